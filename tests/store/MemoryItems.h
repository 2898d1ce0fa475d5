#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/ItemStorage.h"

namespace store_test {

// Items in memory, shared with the test so that it can look at them, break them, take a copy
// after each write (as if the page closed there) or make room run out.
struct Items {
    std::map<std::string, std::string> items;
    // Bytes of names and texts the storage holds at most, as a browser's quota does.
    size_t capacity = SIZE_MAX;
    // The items after each write or removal, when recording.
    bool recording = false;
    std::vector<std::map<std::string, std::string>> moments;

    size_t Used() const {
        size_t used = 0;
        for (const auto& [name, text] : items)
            used += name.size() + text.size();
        return used;
    }
};

class MemoryItems final : public engine::ItemStorage {
public:
    explicit MemoryItems(std::shared_ptr<Items> items) : m_items(std::move(items)) {}

    std::optional<std::string> Get(const std::string& name) const override {
        auto found = m_items->items.find(name);
        if (found == m_items->items.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::string> Set(const std::string& name, const std::string& text) override {
        auto found = m_items->items.find(name);
        const size_t old = found == m_items->items.end() ? 0 : name.size() + found->second.size();
        if (m_items->Used() - old + name.size() + text.size() > m_items->capacity)
            return "the quota has been exceeded";
        m_items->items[name] = text;
        Record();
        return std::nullopt;
    }
    void Remove(const std::string& name) override {
        m_items->items.erase(name);
        Record();
    }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, text] : m_items->items)
            names.push_back(name);
        return names;
    }

private:
    void Record() {
        if (m_items->recording) m_items->moments.push_back(m_items->items);
    }

    std::shared_ptr<Items> m_items;
};

}  // namespace store_test

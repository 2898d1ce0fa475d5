#pragma once

#include <map>
#include <string>

#include "engine/store/Store.h"

namespace engine {

// A store that lives only as long as the object: for tests, and as the read cache of the
// stores that keep their values elsewhere.
class MemoryStore : public Store {
public:
    std::vector<StoreEntry> Entries() const override;

protected:
    const StoreValue* Find(std::string_view key) const override;
    void Write(const StoreEntry& entry) override;
    void EraseAll() override;

private:
    // std::string compares as unsigned bytes, which gives the bytewise key order.
    std::map<std::string, StoreValue, std::less<>> m_values;
};

}  // namespace engine

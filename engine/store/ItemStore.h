#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/ItemStorage.h"
#include "engine/store/Store.h"

namespace engine {

class ItemStore;

struct ItemOpenResult {
    std::unique_ptr<ItemStore> store;
    // One line per item that could not be read, naming its key: those keys read as zero.
    std::vector<std::string> warnings;
};

// The settings store over named items (a browser's localStorage): one item per key, written
// at once. A batch of more than one change is first written whole as one journal item, then
// item by item; a store opened over a journal left behind (the page closed midway) finishes
// it first, so a batch is kept whole or not at all. Items of other names are left alone.
class ItemStore final : public Store {
public:
    static ItemOpenResult Open(std::unique_ptr<ItemStorage> storage);

protected:
    std::optional<std::string> Keep(const StoreChanges& changes) override;
    // The storage keeps each item once it is written: nothing more to do.
    std::optional<std::string> Sync() override;
    // Applies a journal that could not be applied before.
    std::optional<std::string> Recover() override;

private:
    explicit ItemStore(std::unique_ptr<ItemStorage> storage);

    std::optional<std::string> Apply(const StoreChanges& changes);
    // Writes the journal's changes item by item, then lets the journal go.
    std::optional<std::string> FinishJournal();

    std::unique_ptr<ItemStorage> m_storage;
    // What the journal item holds while it has not been applied in full.
    StoreChanges m_journal;
};

}  // namespace engine

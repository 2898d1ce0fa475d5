/*
 * Keeps typed settings as named text items, one per key, over a storage that can only write one
 * item whole at a time. To make a larger change survive an interruption, Keep first writes the
 * batch as a single journal item, then FinishJournal applies it and removes the journal. m_journal
 * mirrors a batch not yet fully applied, so Recover or the next Keep can try it again. Encode and
 * Decode translate single values, EncodeBatch and DecodeBatch whole journals.
 */
#include "engine/store/ItemStore.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/FloatText.h"

namespace engine {

namespace {

// Every name starts with the game's own, so other pages of the same site keep theirs.
constexpr std::string_view kKeyPrefix = "aerodash/key/";
// Both journal names lie outside the key prefix, so Open does not take them for settings and
// erasing all keys does not remove them.
constexpr const char* kJournal = "aerodash/batch";
constexpr const char* kUnreadJournal = "aerodash/unread-batch";

// A value as its item's text: its type's letter, then the value ("i42", "f0.5", "stext").
// A float is written as its shortest text, which reads back bit for bit.
std::string Encode(const StoreValue& value) {
    switch (TypeOf(value)) {
        case StoreType::Int:
            return fmt::format("i{}", std::get<int32_t>(value));
        case StoreType::Float:
            return fmt::format("f{}", std::get<float>(value));
        case StoreType::String:
            return "s" + std::get<std::string>(value);
    }
    return {};
}

template <class T, class Read>
std::optional<StoreValue> Whole(std::string_view text, Read read) {
    T value{};
    const auto [end, error] = read(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text. For an int, "42x" stops early at the x, an empty text
    // has no digits and "3000000000" overflows; each gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<StoreValue> Decode(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string_view rest = text.substr(1);
    switch (text[0]) {
        case 'i':
            return Whole<int32_t>(rest, [](const char* first, const char* last, int32_t& value) {
                return std::from_chars(first, last, value);
            });
        case 'f':
            return Whole<float>(rest, [](const char* first, const char* last, float& value) {
                return ParseFloat(first, last, value);
            });
        case 's':
            // Any bytes are valid here, so a lone "s" is an empty string value.
            return std::string(rest);
    }
    return std::nullopt;
}

// A batch as one text: 'E' (everything erased first) or 'K', then each key and value
// encoded, each with its length in bytes before a colon.
std::string EncodeBatch(const StoreChanges& changes) {
    std::string text(1, changes.eraseAll ? 'E' : 'K');
    // Key "ab" holding 42 adds "2:ab3:i42". With the lengths known in advance, keys and values may
    // themselves contain colons or digits.
    for (const StoreEntry& entry : changes.entries) {
        const std::string value = Encode(entry.value);
        text += fmt::format("{}:{}{}:{}", entry.key.size(), entry.key, value.size(), value);
    }
    return text;
}

// Cuts one sized part off the front, leaving text unchanged on failure. From "2:ab3:i42" it
// returns "ab" and leaves "3:i42". The result points into the caller's text and is valid only as
// long as that is.
std::optional<std::string_view> TakeSized(std::string_view& text) {
    size_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    const size_t digits = static_cast<size_t>(end - text.data());
    // The end is tested before the colon is read. The length is compared by subtraction, since
    // adding a huge stated size could wrap around and pass.
    if (error != std::errc() || digits == text.size() || text[digits] != ':' ||
        text.size() - digits - 1 < size) {
        return std::nullopt;
    }
    const std::string_view part = text.substr(digits + 1, size);
    text.remove_prefix(digits + 1 + size);
    return part;
}

std::optional<StoreChanges> DecodeBatch(std::string_view text) {
    if (text.empty() || (text[0] != 'E' && text[0] != 'K')) return std::nullopt;
    StoreChanges changes;
    changes.eraseAll = text[0] == 'E';
    text.remove_prefix(1);
    while (!text.empty()) {
        const auto key = TakeSized(text);
        // Each step yields nothing once an earlier one has failed, so the single test below covers
        // all three. One bad entry refuses the entire batch.
        const auto encoded = key ? TakeSized(text) : std::nullopt;
        auto value = encoded ? Decode(*encoded) : std::nullopt;
        if (!value) return std::nullopt;
        changes.Put({std::string(*key), std::move(*value)});
    }
    return changes;
}

std::string Problem(const std::string& reason) {
    return fmt::format("The browser cannot keep the settings: {}.", reason);
}

}  // namespace

ItemStore::ItemStore(std::unique_ptr<ItemStorage> storage) : m_storage(std::move(storage)) {}

ItemOpenResult ItemStore::Open(std::unique_ptr<ItemStorage> storage) {
    ItemOpenResult result;
    std::vector<StoreEntry> entries;
    for (const std::string& name : storage->Names()) {
        if (!name.starts_with(kKeyPrefix)) continue;
        const std::string key = name.substr(kKeyPrefix.size());
        const std::optional<std::string> text = storage->Get(name);
        auto value = text ? Decode(*text) : std::nullopt;
        // An unreadable item costs only its own key; the remaining settings still load.
        if (!value) {
            result.warnings.push_back(fmt::format(
                "the settings store's item of key \"{}\" does not hold a value; the key reads as "
                "zero until it is written again",
                key));
            continue;
        }
        entries.push_back({key, std::move(*value)});
    }

    // The storage now belongs to the store, and the local pointer is empty from here on.
    result.store.reset(new ItemStore(std::move(storage)));
    ItemStore& store = *result.store;
    if (const auto journal = store.m_storage->Get(kJournal)) {
        if (auto batch = DecodeBatch(*journal)) {
            // The page closed while a batch was being written: the batch is finished now.
            if (batch->eraseAll) entries.clear();
            for (StoreEntry& entry : batch->entries)
                entries.push_back(std::move(entry));
            store.m_journal = std::move(*batch);
            if (auto problem = store.FinishJournal()) store.SetFailure(std::move(*problem));
        } else {
            // Not a batch this game wrote: kept aside, never applied.
            store.m_storage->Set(kUnreadJournal, *journal);
            store.m_storage->Remove(kJournal);
            result.warnings.push_back(fmt::format(
                "the settings store's unfinished batch could not be read; it is kept in the item "
                "\"{}\" and not applied",
                kUnreadJournal));
        }
    }
    // Later entries of a key (the journal's) win.
    store.Load(std::move(entries));
    return result;
}

std::optional<std::string> ItemStore::Keep(const StoreChanges& changes) {
    // One write is already whole or not at all, so it needs no journal. A pending journal rules
    // this path out: applied later, it could put an older value over the new one.
    if (m_journal.Empty() && !changes.eraseAll && changes.entries.size() == 1) {
        const StoreEntry& entry = changes.entries.front();
        if (auto problem = m_storage->Set(std::string(kKeyPrefix) + entry.key, Encode(entry.value)))
            return Problem(*problem);
        return std::nullopt;
    }
    // A journal not yet applied goes with these changes, so it is never overwritten by less.
    StoreChanges all = m_journal;
    all.Merge(changes);
    // If this write fails, m_journal still holds the earlier batch, matching what is stored.
    if (auto problem = m_storage->Set(kJournal, EncodeBatch(all))) return Problem(*problem);
    m_journal = std::move(all);
    return FinishJournal();
}

std::optional<std::string> ItemStore::Sync() {
    // Nothing is buffered: the storage keeps each item once its write returns.
    return std::nullopt;
}

std::optional<std::string> ItemStore::Recover() {
    return FinishJournal();
}

std::optional<std::string> ItemStore::FinishJournal() {
    if (m_journal.Empty()) return std::nullopt;
    // The journal is removed only after every item is written. A failure or interruption before
    // that leaves the full batch in storage, and applying it again gives the same result.
    if (auto problem = Apply(m_journal)) return problem;
    m_storage->Remove(kJournal);
    m_journal = {};
    return std::nullopt;
}

std::optional<std::string> ItemStore::Apply(const StoreChanges& changes) {
    // Erasing comes first, or it would take the batch's own new values with it. Names returns a
    // separate list, so removing items does not disturb the loop.
    if (changes.eraseAll) {
        for (const std::string& name : m_storage->Names()) {
            if (name.starts_with(kKeyPrefix)) m_storage->Remove(name);
        }
    }
    for (const StoreEntry& entry : changes.entries) {
        if (auto problem = m_storage->Set(std::string(kKeyPrefix) + entry.key, Encode(entry.value)))
            return Problem(*problem);
    }
    return std::nullopt;
}

}  // namespace engine

/*
 * Holds all values in memory and passes changes on to a backend through Keep, Sync and Recover,
 * which return a reason on failure and nothing on success. A setter updates m_values first, so
 * reads see it at once, then records it in m_batch. When no Batch is open, Flush merges m_batch
 * into m_unkept and tries Keep. After a failure, changes gather in m_unkept until DurablePoint
 * gets them through.
 */
#include "engine/store/Store.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr StoreType kTypes[] = {StoreType::Int, StoreType::Float, StoreType::String};

template <class T>
T ValueOrZero(const StoreValue* value) {
    // get_if gives null for another type too, so GetInt on a key holding 2.5f returns 0, just as
    // for a missing key.
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : T{};
}

}  // namespace

const char* ToString(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    return "unknown";
}

std::optional<StoreType> ParseStoreType(std::string_view name) {
    for (StoreType type : kTypes) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

StoreType TypeOf(const StoreValue& value) {
    // Relies on StoreType's values following the order of the variant's alternatives; reordering
    // either one alone mislabels values.
    return static_cast<StoreType>(value.index());
}

// Keeps one entry per key, the last value winning: a=1, b=2, a=3 leaves a=3, b=2.
void StoreChanges::Put(StoreEntry entry) {
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const StoreEntry& e) { return e.key == entry.key; });
    if (same == entries.end()) {
        entries.push_back(std::move(entry));
    } else {
        same->value = std::move(entry.value);
    }
}

// Earlier entries would be erased anyway. Entries put afterwards stay beside the flag, so a
// backend must erase first and then write them.
void StoreChanges::EraseAll() {
    eraseAll = true;
    entries.clear();
}

void StoreChanges::Merge(StoreChanges later) {
    // An erase in the later changes overrides everything gathered here, so they replace it whole.
    if (later.eraseAll) {
        *this = std::move(later);
        return;
    }
    for (StoreEntry& entry : later.entries)
        Put(std::move(entry));
}

Store::Batch::Batch(Store& store) : m_store(store) {
    ++m_store.m_batchDepth;
}

Store::Batch::~Batch() {
    // Nested batches flush once: closing the inner one takes the depth from 2 to 1, and only the
    // outer one reaches 0. The store must outlive its batches.
    if (--m_store.m_batchDepth == 0) m_store.Flush();
}

int32_t Store::GetInt(std::string_view key) const {
    return ValueOrZero<int32_t>(Find(key));
}

float Store::GetFloat(std::string_view key) const {
    return ValueOrZero<float>(Find(key));
}

std::string Store::GetString(std::string_view key) const {
    return ValueOrZero<std::string>(Find(key));
}

void Store::SetInt(std::string_view key, int32_t value) {
    Change({std::string(key), value});
}

void Store::SetFloat(std::string_view key, float value) {
    Change({std::string(key), value});
}

void Store::SetString(std::string_view key, std::string_view value) {
    Change({std::string(key), std::string(value)});
}

void Store::DeleteAll() {
    m_values.clear();
    m_batch.EraseAll();
    if (m_batchDepth == 0) Flush();
}

// The order matters: recover the backend, keep what is waiting, then sync it. A failing step
// returns early with the failure still set, so the next durable point starts again from Recover.
void Store::DurablePoint() {
    if (!m_failure.empty()) {
        if (auto problem = Recover()) {
            SetFailure(std::move(*problem));
            return;
        }
    }
    if (!m_unkept.Empty()) {
        if (auto problem = Keep(m_unkept)) {
            SetFailure(std::move(*problem));
            return;
        }
        m_unkept = {};
    }
    if (auto problem = Sync()) {
        SetFailure(std::move(*problem));
        return;
    }
    if (!m_failure.empty()) {
        m_failure.clear();
        UpdateNotice();
    }
}

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        entries.push_back({key, value});
    return entries;
}

void Store::SetWriteListener(WriteListener listener) {
    m_writeListener = std::move(listener);
}

void Store::SetDeleteAllListener(DeleteAllListener listener) {
    m_deleteAllListener = std::move(listener);
}

void Store::SetNoticeListener(NoticeListener listener) {
    m_noticeListener = std::move(listener);
}

void Store::Load(std::vector<StoreEntry> entries) {
    // Bypasses m_batch, so loaded values are neither written back nor reported to listeners.
    for (StoreEntry& entry : entries)
        m_values.insert_or_assign(std::move(entry.key), std::move(entry.value));
}

void Store::SetOpenNotice(std::string notice) {
    m_openNotice = std::move(notice);
    UpdateNotice();
}

void Store::SetFailure(std::string failure) {
    if (failure == m_failure) return;
    m_failure = std::move(failure);
    UpdateNotice();
}

const StoreValue* Store::Find(std::string_view key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void Store::Change(StoreEntry entry) {
    m_values.insert_or_assign(entry.key, entry.value);
    m_batch.Put(std::move(entry));
    if (m_batchDepth == 0) Flush();
}

// Hands the batch to the disk, unless the disk is failing: then it waits for a durable point
// with the rest of what could not be kept.
void Store::Flush() {
    if (m_batch.Empty()) return;
    StoreChanges batch = std::move(m_batch);
    // Moving alone would leave the eraseAll flag set. Resetting before the listeners run lets a
    // change made by one start a new batch.
    m_batch = {};
    const bool failing = !m_failure.empty();
    // Merges a copy, since the listeners below still need this batch alone.
    m_unkept.Merge(batch);
    if (!failing) {
        if (auto problem = Keep(m_unkept)) {
            SetFailure(std::move(*problem));
        } else {
            m_unkept = {};
        }
    }
    // Listeners hear of changes even when Keep failed, because the values in memory have changed;
    // the erase comes before the values set after it.
    if (batch.eraseAll && m_deleteAllListener) m_deleteAllListener();
    if (m_writeListener) {
        for (const StoreEntry& entry : batch.entries)
            m_writeListener(entry);
    }
}

void Store::UpdateNotice() {
    std::string notice = m_openNotice;
    if (!m_failure.empty()) {
        if (!notice.empty()) notice += '\n';
        notice += m_failure + " Progress is not being saved; the game will try again.";
    }
    // An unchanged text neither raises the version nor calls the listener.
    if (notice == m_notice) return;
    m_notice = std::move(notice);
    ++m_noticeVersion;
    if (m_noticeListener) m_noticeListener(m_notice);
}

}  // namespace engine

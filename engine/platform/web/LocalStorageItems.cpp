/*
 * Reads and writes a browser page's localStorage from C++. A string can't cross from JavaScript in
 * one call, so reading takes two steps: the first looks the text up, parks it in
 * Module.aerodashItem and returns its length; the caller then makes a buffer of that size and
 * aerodash_item_take fills it. The parking slot is shared by values and names, so each take must
 * come before the next lookup.
 */
#include "engine/platform/web/LocalStorageItems.h"

#include <emscripten/emscripten.h>

#include "engine/store/Store.h"

namespace engine {

namespace {

// clang-format off
// Bytes become a string of code units 0-255 through Module.aerodashBytes (web/page-env.js).
EM_JS(int, aerodash_items_usable, (), {
    try {
        return typeof localStorage === 'object' && localStorage !== null ? 1 : 0;
    } catch (e) {
        return 0;  // a page whose storage is turned off is refused access
    }
});

// Returns -1 for an absent item and 0 for an empty one; only the second parks a text to be taken.
EM_JS(int, aerodash_item_size, (const char* name, size_t nameSize), {
    const text = localStorage.getItem(Module.aerodashBytes(name, nameSize));
    if (text === null) return -1;
    Module.aerodashItem = text;
    return text.length;
});

// Writes one byte per code unit and no terminating zero, so the buffer must hold at least the size
// just returned. Clearing the slot lets the page free the text.
EM_JS(void, aerodash_item_take, (char* bytes), {
    const text = Module.aerodashItem;
    for (let i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i);
    Module.aerodashItem = null;
});

EM_JS(int, aerodash_item_set, (const char* name, size_t nameSize, const char* bytes, size_t size,
                               char* reason, int reasonSize), {
    try {
        // setItem throws when the quota is exceeded, so the exception is caught here and becomes a
        // return value.
        localStorage.setItem(Module.aerodashBytes(name, nameSize), Module.aerodashBytes(bytes, size));
        return 1;
    } catch (e) {
        stringToUTF8(e.name + ': ' + e.message, reason, reasonSize);
        return 0;
    }
});

EM_JS(void, aerodash_item_remove, (const char* name, size_t nameSize), {
    localStorage.removeItem(Module.aerodashBytes(name, nameSize));
});

EM_JS(int, aerodash_item_count, (), {
    return localStorage.length;
});

// Gives -1 both for an index past the end and for a key with a code unit above 255, which would
// not fit in a byte.
EM_JS(int, aerodash_item_name_size, (int index), {
    const key = localStorage.key(index);
    if (key === null) return -1;
    for (let i = 0; i < key.length; ++i) {
        if (key.charCodeAt(i) > 255) return -1;
    }
    Module.aerodashItem = key;
    return key.length;
});
// clang-format on

}  // namespace

LocalStorageItems::LocalStorageItems() {
    if (!aerodash_items_usable()) throw StoreError("the browser does not let the page keep data");
}

std::optional<std::string> LocalStorageItems::Get(const std::string& name) const {
    const int size = aerodash_item_size(name.data(), name.size());
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    aerodash_item_take(text.data());
    return text;
}

std::optional<std::string> LocalStorageItems::Set(const std::string& name,
                                                  const std::string& text) {
    char reason[256] = {};
    if (aerodash_item_set(name.data(), name.size(), text.data(), text.size(), reason,
                          sizeof reason)) {
        // Empty means the item was stored; a returned string is the reason it was not.
        return std::nullopt;
    }
    return std::string(reason);
}

void LocalStorageItems::Remove(const std::string& name) {
    aerodash_item_remove(name.data(), name.size());
}

std::vector<std::string> LocalStorageItems::Names() const {
    std::vector<std::string> names;
    const int count = aerodash_item_count();
    for (int i = 0; i < count; ++i) {
        const int size = aerodash_item_name_size(i);
        if (size < 0) continue;
        std::string name(static_cast<size_t>(size), '\0');
        aerodash_item_take(name.data());
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace engine

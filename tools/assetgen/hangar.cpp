/*
 * Loads the aircraft list from JSON and refuses it at the first problem, with an exception that
 * starts with the file's path. The checks go from the outside in: the file, the JSON syntax, the
 * overall shape, the count, then each entry in turn. Whether a silhouette can be built is not
 * decided here, but when the models are made.
 */
#include "hangar.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace assetgen {

namespace {

// Names become file names, so they are kept to plain identifiers.
bool is_identifier(const std::string& s) {
    // The empty string needs its own test, since all_of accepts an empty range. The unsigned char
    // parameter matters too: isalnum is undefined for negative values.
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

std::vector<HangarEntry> read_hangar(const std::filesystem::path& path) {
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(path.string() + ": " + what);
    };
    std::ifstream file(path);
    if (!file) fail("cannot open the aircraft list");
    // With exceptions off, bad syntax yields a discarded value, so the message can carry the path.
    nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    if (doc.is_discarded()) fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("aircraft") || !doc["aircraft"].is_array()) {
        fail("expected an object with an \"aircraft\" array");
    }
    const auto& list = doc["aircraft"];
    if (list.size() != kHangarSize) {
        fail("the hangar holds " + std::to_string(kHangarSize) + " aircraft, found " +
             std::to_string(list.size()));
    }
    std::vector<HangarEntry> hangar;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        // Entries are counted from 0 in messages.
        std::string where = "aircraft " + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("silhouette") || !e["silhouette"].is_string()) {
            fail(where + ": expected string fields \"name\" and \"silhouette\"");
        }
        HangarEntry entry{e["name"].get<std::string>(), e["silhouette"].get<std::string>()};
        if (!is_identifier(entry.name)) {
            fail(where + ": name \"" + entry.name + "\" must be letters, digits or _");
        }
        if (!seen.insert(entry.name).second) fail(where + ": name \"" + entry.name + "\" repeats");
        hangar.push_back(std::move(entry));
    }
    return hangar;
}

}  // namespace assetgen

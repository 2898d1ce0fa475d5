/*
 * Reads JSON content files and checks the values the scene builders take from them, turning the
 * faults it finds into an engine::AssetError that names the file or place. LoadContent parses a
 * whole file into a document. Require then looks up one key, and Strings and AssetName go through
 * Require before they check the type of what it found. The `where` text a caller passes is used
 * only in the error message.
 */
#include "scenes/Content.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"

namespace scenes {

namespace {

// Line and column (from 1) of the byte at offset in bytes.
std::string Place(const std::vector<uint8_t>& bytes, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own document builder, keeping the offset of the first fault (a syntax error or
// a number too large for a double) instead of throwing, so a bad file is read only once.
class Builder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    // False turns off the base class's exceptions, so a fault comes back as a false result from
    // sax_parse.
    explicit Builder(nlohmann::json& document) : json_sax_dom_parser(document, false) {}
    template <class Exception>
    bool parse_error(size_t position, const std::string&, const Exception&) {
        fault = position;
        return false;
    }

    size_t fault = 0;
};

[[noreturn]] void Fail(std::string_view where, std::string_view key, std::string_view what) {
    throw engine::AssetError(std::string(where) + ": \"" + std::string(key) + "\" " +
                             std::string(what));
}

}  // namespace

nlohmann::json LoadContent(const engine::Assets& assets, std::string_view name) {
    const engine::AssetSource& source = assets.Source();
    const std::string file = "content/" + std::string(name) + ".json";
    if (!source.Has(file)) {
        throw engine::AssetError("content file " + source.Where(file) + " is missing");
    }
    const std::vector<uint8_t> bytes = source.Read(file);
    nlohmann::json document;
    Builder builder(document);
    if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
        // The parser's own message names its internals; the place is what an editor needs.
        throw engine::AssetError("content file " + source.Where(file) + " is not valid JSON at " +
                                 Place(bytes, builder.fault));
    }
    return document;
}

const nlohmann::json& Require(const nlohmann::json& object, std::string_view key,
                              std::string_view where) {
    if (!object.is_object()) {
        throw engine::AssetError(std::string(where) + ": expected an object holding \"" +
                                 std::string(key) + "\"");
    }
    auto it = object.find(key);
    if (it == object.end()) Fail(where, key, "is missing");
    // The reference points into object, so it holds only while the caller keeps that document
    // alive and unchanged.
    return *it;
}

std::vector<std::string> Strings(const nlohmann::json& object, std::string_view key,
                                 std::string_view where) {
    const nlohmann::json& list = Require(object, key, where);
    if (!list.is_array()) Fail(where, key, "is not a list of texts");
    std::vector<std::string> strings;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            Fail(where, key, "holds something other than a text at [" + std::to_string(i) + "]");
        }
        strings.push_back(list[i].get<std::string>());
    }
    return strings;
}

std::string AssetName(const nlohmann::json& object, std::string_view key, std::string_view where) {
    const nlohmann::json& value = Require(object, key, where);
    if (!value.is_string()) Fail(where, key, "is not a text");
    const std::string name = value.get<std::string>();
    // all_of is true for an empty range, so an empty name needs its own test. The parameter is
    // unsigned because isalnum is undefined for negative values. Plane_2 passes; ../x fails at its
    // first dot.
    if (name.empty() || !std::all_of(name.begin(), name.end(),
                                     [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
        Fail(where, key, "is \"" + name + "\": a name is letters, digits or _");
    }
    return name;
}

}  // namespace scenes

/*
 * Carries out one save subcommand against a store and turns the result into a process exit code.
 * The words are checked first, so a bad command or value returns before the store is touched. A
 * dump only reads the entries and prints them as JSON; a set or reset changes the store and then
 * goes through a durable point, whose outcome is read from the store's failure text.
 */
#include "engine/store/StoreCommand.h"

#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr const char* kUsage =
    "usage: aerodash save where\n"
    "       aerodash save dump\n"
    "       aerodash save set KEY int|float|string VALUE\n"
    "       aerodash save reset\n";

using Json = nlohmann::ordered_json;

// JSON has no infinities or NaN: name them in a string.
Json FloatJson(float value) {
    // NaN is tested before the sign because every comparison with it is false, so it would
    // otherwise come out as "-inf".
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    return ShortestDouble(value);
}

Json ValueJson(const StoreValue& value) {
    // Both branches must return Json, since std::visit requires one return type for all
    // alternatives.
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                return FloatJson(v);
            } else {
                return Json(v);
            }
        },
        value);
}

void Dump(const Store& store, std::ostream& out) {
    // The ordered JSON type keeps insertion order, so the dump lists keys in the bytewise order
    // that Entries gives.
    Json dump = Json::object();
    for (const StoreEntry& entry : store.Entries()) {
        dump[entry.key] = {{"type", ToString(TypeOf(entry.value))},
                           {"value", ValueJson(entry.value)}};
    }
    // Bytes that are not UTF-8 show as U+FFFD rather than failing the whole dump.
    out << dump.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The whole text must be the number; a problem names what is wrong with it.
template <class T>
std::optional<T> ParseNumber(const std::string& text, std::string& problem) {
    // The caller must pass an empty problem, because the final test takes any text in it as
    // failure.
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) {
        read = ParseFloat(first, last, value);
    } else {
        read = std::from_chars(first, last, value);
    }
    const auto [end, error] = read;
    // Range is checked before leftover text. "12abc" parses as 12 but stops at the "a", so end
    // differs from last and it is "not a number"; empty text fails the same way through the error
    // code.
    if (error == std::errc::result_out_of_range) {
        problem = "out of range";
    } else if (error != std::errc() || end != last) {
        problem = "not a number";
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) problem = "not a finite number";
    }
    if (!problem.empty()) return std::nullopt;
    return value;
}

// Returns 0 once the value is handed to the store, or 2 with the store unchanged. A number that
// fails to parse breaks out of the switch to the shared message at the end: "3000000000" as an int
// gives "out of range" followed by the allowed limits.
int Set(Store& store, const std::string& key, const std::string& typeName, const std::string& text,
        std::ostream& err) {
    const auto type = ParseStoreType(typeName);
    if (!type) {
        err << fmt::format(
            "aerodash save set: unknown type \"{}\" (expected int, float or string)\n", typeName);
        return 2;
    }
    std::string problem;
    switch (*type) {
        case StoreType::Int:
            if (auto value = ParseNumber<int32_t>(text, problem)) {
                store.SetInt(key, *value);
                return 0;
            }
            problem += fmt::format("; an int is a whole number from {} to {}",
                                   std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max());
            break;
        case StoreType::Float:
            if (auto value = ParseNumber<float>(text, problem)) {
                store.SetFloat(key, *value);
                return 0;
            }
            problem += "; a float is a finite decimal number such as 12.5 or -3e-5";
            break;
        // Any text is a valid string, the empty one included, so this case cannot reach the error
        // below.
        case StoreType::String:
            store.SetString(key, text);
            return 0;
    }
    err << fmt::format(
        "aerodash save set: bad {} value \"{}\" for key \"{}\": {}; nothing written\n", typeName,
        text, key, problem);
    return 2;
}

}  // namespace

int RunStoreCommand(Store& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    const std::string command = args.empty() ? "" : args[0];
    // The count includes the command word itself, which is why the message subtracts one from both
    // numbers: "set KEY int" reports 3 expected and 2 given.
    const size_t expectedArgs = command == "set" ? 4 : 1;
    if (command != "dump" && command != "set" && command != "reset") {
        err << (command.empty() ? "aerodash save: missing command\n"
                                : fmt::format("aerodash save: unknown command \"{}\"\n", command))
            << kUsage;
        return 2;
    }
    if (args.size() != expectedArgs) {
        err << fmt::format("aerodash save {}: expected {} argument(s), got {}\n", command,
                           expectedArgs - 1, args.size() - 1)
            << kUsage;
        return 2;
    }
    if (command == "dump") {
        Dump(store, out);
        return 0;
    }
    if (command == "set") {
        // A rejected value returns here, before the durable point.
        if (const int bad = Set(store, args[1], args[2], args[3], err)) return bad;
    } else {
        store.DeleteAll();
    }
    // Exit is a durable point: what was written must survive a power cut too.
    store.DurablePoint();
    // The setters and DeleteAll return nothing, so a change that could not be kept shows up only
    // here.
    if (!store.Failure().empty()) {
        err << "aerodash save " << command << ": " << store.Failure() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace engine

// The command line: any words (the input split at NUL bytes, as argv is) parse into options
// inside their ranges, or are refused with a message.
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"aerodash"};
    std::string word;
    for (char c : fuzz::Text(data, size)) {
        if (c != '\0') {
            word += c;
            continue;
        }
        words.push_back(std::move(word));
        word.clear();
    }
    if (!word.empty()) words.push_back(std::move(word));
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    try {
        const app::Options o = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        if (o.help) return 0;
        FUZZ_CHECK(o.fps >= 1 && o.fps <= 1000);
        FUZZ_CHECK(!o.seconds || *o.seconds > 0.0);
        FUZZ_CHECK(!o.frames || *o.frames > 0);
        FUZZ_CHECK(o.screen.x >= 64 && o.screen.y >= 64);
        FUZZ_CHECK(o.screen.x <= 16384 && o.screen.y <= 16384);
        FUZZ_CHECK(!o.headless || !o.screenshot);
    } catch (const app::CommandLineError&) {
    }
    return 0;
}

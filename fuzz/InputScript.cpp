// Input scripts (--input): any text parses into timed actions or is refused naming the line.
#include <cmath>

#include "engine/platform/headless/InputScript.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        double previous = 0.0;
        for (const engine::ScriptAction& action :
             engine::ParseInputScript(fuzz::Text(data, size), "fuzz")) {
            FUZZ_CHECK(std::isfinite(action.time) && action.time >= previous);
            FUZZ_CHECK(action.line > 0);
            for (int i = 0; i < 3; ++i)
                FUZZ_CHECK(std::isfinite(action.values[i]));
            previous = action.time;
        }
    } catch (const engine::InputScriptError&) {
    }
    return 0;
}

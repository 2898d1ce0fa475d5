// The asset manifest's 9-slice borders: any bytes give borders of 0 or more, or are refused.
#include <stdexcept>

#include "engine/platform/gles/SliceTable.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::SliceTable table =
            engine::SliceTable::Parse(fuzz::Bytes(data, size), "manifest.json");
        const engine::SliceBorder border = table.Of("ui/button");
        for (int i = 0; i < 4; ++i)
            FUZZ_CHECK(border.pixels[i] >= 0.0f);
    } catch (const std::runtime_error&) {
    }
    return 0;
}

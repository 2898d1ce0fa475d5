// The settings store: any file of pages opens (a file that is not a readable store is kept
// aside and a fresh store takes its place), dumps, and keeps what is written to it, or says
// that it cannot.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "fuzz/Check.h"

namespace {

// One folder per process, so parallel fuzzing jobs never share a store.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                                ("aerodash-fuzz-store-" + std::to_string(getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "settings.db";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        FUZZ_CHECK(out != nullptr);
        FUZZ_CHECK(std::fwrite(data, 1, size, out) == size);
        std::fclose(out);
    }
    try {
        auto opened = engine::SqliteStore::Open(file);
        std::ostringstream out, err;
        const int dumped = engine::RunStoreCommand(*opened.store, {"dump"}, out, err);
        FUZZ_CHECK(dumped == 0 || dumped == 1);
        opened.store->SetInt("FuzzWritten", 7);
        opened.store->DurablePoint();
        // A write the store could not keep is told to the player instead.
        const bool kept = opened.store->Failure().empty();
        opened.store.reset();
        auto again = engine::SqliteStore::Open(file);
        FUZZ_CHECK(!kept || again.store->GetInt("FuzzWritten") == 7);
    } catch (const engine::StoreError&) {
    }
    std::filesystem::remove_all(Folder());
    return 0;
}

// Models: any bytes become a model whose every index points inside it, or are refused.
#include "engine/assets/GlbReader.h"
#include "fuzz/Check.h"

namespace {

// Parent, mesh and material are compared as signed numbers, so a negative one, pointing at
// nothing, passes; without the casts it would turn into a huge unsigned value and fail.
void CheckModel(const engine::Model& model) {
    for (const engine::ModelNode& node : model.nodes) {
        FUZZ_CHECK(node.parent < static_cast<int>(model.nodes.size()));
        FUZZ_CHECK(node.mesh < static_cast<int>(model.meshes.size()));
        FUZZ_CHECK(node.material < static_cast<int>(model.materials.size()));
    }
    for (const auto& mesh : model.meshes) {
        // Indices come in threes, one triangle each.
        FUZZ_CHECK(mesh->indices.size() % 3 == 0);
        for (uint32_t index : mesh->indices)
            FUZZ_CHECK(index < mesh->positions.size());
        // Normals and uvs may be missing, but if present there is one per position.
        FUZZ_CHECK(mesh->normals.empty() || mesh->normals.size() == mesh->positions.size());
        FUZZ_CHECK(mesh->uvs.empty() || mesh->uvs.size() == mesh->positions.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // Only an AssetError counts as a refusal; another exception escapes and ends the run.
        CheckModel(engine::ReadGlb(fuzz::Bytes(data, size), "models/fuzz", "fuzz.glb"));
    } catch (const engine::AssetError&) {
    }
    return 0;
}

/*
 * Builds the models of all aircraft and writes them with their paint textures. Building is a
 * separate step that writes nothing, so a bad silhouette can stop the run before any output.
 */
#include "hangar_assets.h"

#include "aircraft.h"
#include "paint.h"

namespace assetgen {

std::vector<Model> build_hangar_models(const std::vector<HangarEntry>& hangar) {
    std::vector<Model> models;
    for (const auto& entry : hangar)
        models.push_back(build_aircraft(entry.name, entry.silhouette));
    return models;
}

void write_hangar(Output& out, const std::vector<HangarEntry>& hangar,
                  const std::vector<Model>& models) {
    for (size_t n = 0; n < hangar.size(); ++n) {
        // Models and entries are paired by position. Model files go by name but textures by list
        // index, so reordering the list renumbers the texture folders.
        out.write_model("models/aircraft/" + hangar[n].name + ".glb", models[n], "aircraft");
        for (int m = 0; m < kSchemeCount; ++m) {
            out.write_png("Textures/" + std::to_string(n) + "/" + std::to_string(m) + ".png",
                          paint_scheme(static_cast<int>(n), m),
                          {{"kind", "paint"}, {"aircraft", hangar[n].name}, {"scheme", m}});
        }
    }
}

}  // namespace assetgen

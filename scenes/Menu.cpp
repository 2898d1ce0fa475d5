/*
 * Builds the menu scene by parsing four content files, loading the assets for them and handing
 * both to the menu's own builder.
 */
#include "scenes/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/Content.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/OutsideLinks.h"

namespace scenes {

void BuildMenu(engine::Scene& scene, bool developerPanel) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    const menu::MenuContent content =
        menu::ParseMenuContent(LoadContent(assets, "aircraft"), LoadContent(assets, "menu"),
                               LoadContent(assets, "map_styles"));
    menu::OutsideContent outside = menu::ParseOutsideContent(LoadContent(assets, "outside"));
    // Either side can switch the panel on; passing false does not switch off one that the content
    // asks for.
    outside.developerPanel = outside.developerPanel || developerPanel;
    menu::BuildMenuScene(scene, content, menu::LoadMenuAssets(assets, content), &outside);
}

}  // namespace scenes

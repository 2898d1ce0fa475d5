/*
 * Builds a small scene where coins and XP can be credited and coins spent by hand. One UI object
 * holds the sound source, the inventory and the level, and the text lines and the bar are then
 * created and handed to the level's fields. Two buttons act on those same components through
 * references captured in their actions.
 */
#include "scenes/Proving.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/state/Inventory.h"
#include "game/state/Level.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

engine::Text& Line(engine::Scene& scene, const char* name, engine::Object& parent,
                   glm::vec2 anchor) {
    return Label(scene, name, parent, anchor, {900, 90}, look::kBody, {},
                 engine::TextAlignment::UpperLeft);
}

}  // namespace

void BuildProving(engine::Scene& scene) {
    engine::Object& canvas = scene.CreateObject("Canvas");
    ScreenCanvas(canvas);
    canvas.AddComponent<engine::EventSystem>();

    engine::Object& ui = scene.CreateObject("UI", &canvas);
    ui.AddComponent<engine::AudioSource>();
    auto& wallet = ui.AddComponent<game::Inventory>();
    wallet.m_buySound = &scene.GetEngine().GetAssets().LoadClip("sounds/buy");
    auto& level = ui.AddComponent<game::Level>();
    level.m_levelTxt = Line(scene, "LevelTxt", ui, {0.5f, 0.8f});
    level.m_xpTxt = Line(scene, "XpTxt", ui, {0.5f, 0.74f});
    level.m_levelInfo = Line(scene, "LevelInfo", ui, {0.5f, 0.68f});
    level.m_xpInfo = Line(scene, "XpInfo", ui, {0.5f, 0.62f});
    engine::Object& bar = Element(scene, "XpBar", ui, {0.5f, 0.56f}, {800, 40});
    // With the pivot on the left edge, that edge stays in place and a change of width goes to the
    // right.
    bar.GetComponent<engine::UiRect>()->SetPivot({0.0f, 0.5f});
    bar.AddComponent<engine::Image>().SetColour({0.2f, 0.8f, 0.3f, 1.0f});
    level.m_xpBar = *bar.GetComponent<engine::UiRect>();

    // A run's worth of reward, and a purchase, for checking what the store keeps.
    engine::Object& earn = Element(scene, "Earn", ui, {0.5f, 0.35f}, {640, 140});
    earn.AddComponent<engine::Image>().SetTexture("ui/button");
    // The actions run after this function has returned, so they capture these Refs by value
    // instead of using its locals.
    engine::Ref<game::Inventory> walletRef(wallet);
    engine::Ref<game::Level> levelRef(level);
    earn.AddComponent<engine::Button>().SetAction("Proving.Earn()", [walletRef, levelRef] {
        walletRef->AddCoins(120);
        levelRef->AddXp(400);
    });
    // Spend asks for 100 coins and one press of Earn credits 120, so a single Earn covers a single
    // Spend with 20 left over.
    engine::Object& spend = Element(scene, "Spend", ui, {0.5f, 0.25f}, {640, 140});
    spend.AddComponent<engine::Image>().SetTexture("ui/button");
    spend.AddComponent<engine::Button>().SetAction("Proving.Spend()",
                                                   [walletRef] { walletRef->UseCoins(100); });
}

}  // namespace scenes

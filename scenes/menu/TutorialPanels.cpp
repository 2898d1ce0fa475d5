// The starter tutorial's overlay: an introduction, then one panel per element of the main
// menu that veils the rest of the screen and says what the element is for. None of it takes
// presses: a tap anywhere moves on, and the main menu's own buttons are blocked meanwhile.
#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/StarterTutoriel.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

namespace {

constexpr glm::vec4 kVeil{0.02f, 0.03f, 0.06f, 0.78f};
constexpr float kPadding = 18.0f;
constexpr glm::vec2 kCardSize{984.0f, 420.0f};
constexpr glm::vec4 kSolidCard{look::kPanel.x, look::kPanel.y, look::kPanel.z, 1.0f};

// A rectangle of the design screen.
struct Box {
    glm::vec2 min, max;
};

// Where an element laid out on the design screen stands, a little enlarged.
Box BoxOf(const engine::Object& element) {
    const engine::RectLayout& layout = element.GetComponent<engine::UiRect>()->Layout();
    const glm::vec2 centre = layout.anchorMin * kDesign;
    const glm::vec2 half = layout.sizeDelta / 2.0f + kPadding;
    return {centre - half, centre + half};
}

Box Union(const std::vector<Box>& boxes) {
    Box all = boxes.front();
    for (const Box& b : boxes) {
        all.min = glm::min(all.min, b.min);
        all.max = glm::max(all.max, b.max);
    }
    return all;
}

void VeilAt(MenuBuild& b, const std::string& name, engine::Object& panel, glm::vec2 min,
            glm::vec2 max) {
    if (max.x <= min.x || max.y <= min.y) return;
    Picture(b.scene, name, panel, Design((min + max) / 2.0f), max - min, "ui/white", kVeil);
}

// The explanation on its card, with the hint to tap.
void Explain(MenuBuild& b, const std::string& name, engine::Object& panel, glm::vec2 centre,
             const std::string& text, const std::string& hint) {
    // Solid under the card's rounded rim: the veiled menu must not show through the text.
    Picture(b.scene, name + "Backing", panel, Design(centre), kCardSize - 24.0f, "ui/white",
            kSolidCard);
    Card(b.scene, name + "Card", panel, Design(centre), kCardSize).SetColour(kSolidCard);
    Label(b.scene, name + "Text", panel, Design({centre.x, centre.y + 40.0f}), kCardSize - 80.0f,
          look::kBody, text);
    Label(b.scene, name + "Hint", panel, Design({centre.x, centre.y - 160.0f}), {900.0f, 60.0f},
          look::kSmall, hint);
}

// A panel that veils everything but the box, explained above or below it.
engine::Object& Highlight(MenuBuild& b, engine::Object& root, const std::string& name, Box box,
                          const std::string& text, const std::string& hint) {
    engine::Object& panel = Filling(b.scene, name, root);
    VeilAt(b, name + "VeilBelow", panel, {0.0f, 0.0f}, {kDesign.x, box.min.y});
    VeilAt(b, name + "VeilAbove", panel, {0.0f, box.max.y}, kDesign);
    VeilAt(b, name + "VeilLeft", panel, {0.0f, box.min.y}, {box.min.x, box.max.y});
    VeilAt(b, name + "VeilRight", panel, {box.max.x, box.min.y}, {kDesign.x, box.max.y});
    const bool roomBelow = box.min.y > kDesign.y - box.max.y;
    const float y = roomBelow ? box.min.y - kMargin - kCardSize.y / 2.0f
                              : box.max.y + kMargin + kCardSize.y / 2.0f;
    Explain(b, name, panel, {kDesign.x / 2.0f, y}, text, hint);
    return panel;
}

}  // namespace

void BuildStarterTutorial(MenuBuild& b) {
    engine::Object& root = Filling(b.scene, "StarterTutoriel", b.canvas);
    auto& tutorial = root.AddComponent<game::StarterTutoriel>();
    tutorial.m_ui = b.menu;

    engine::Object& mainMenu = *b.menu.m_goMainMenu;
    std::vector<engine::Button*> buttons;
    mainMenu.GetComponentsInChildren(buttons, true);
    std::vector<Box> buttonBoxes;
    for (engine::Button* button : buttons) {
        tutorial.m_mainToBlock.emplace_back(*button);
        buttonBoxes.push_back(BoxOf(button->GetObject()));
    }
    const auto box = [&](const char* name) { return BoxOf(*b.canvas.FindChild(name)); };

    engine::Object& starter = Filling(b.scene, "TutorielStarter", root);
    VeilAt(b, "TutorielStarterVeil", starter, {0.0f, 0.0f}, kDesign);
    Label(b.scene, "TutorielStarterTitle", starter, Design({540.0f, 1250.0f}), {984.0f, 130.0f},
          look::kTitle, "Welcome, pilot!")
        .SetBold(true);
    Explain(b, "TutorielStarter", starter, {540.0f, 900.0f},
            "Slide your aircraft between the walls, grab the pickups and outfly the enemy. "
            "Here is what the menu holds.",
            "Tap anywhere to continue");
    tutorial.m_starter = starter;

    const std::string next = "Tap anywhere to continue";
    tutorial.m_level = Highlight(b, root, "TutorielLevel", box("LevelCard"),
                                 "Your pilot level. Every run earns XP; higher levels unlock new "
                                 "aircraft and the next Distance and Timer levels.",
                                 next);
    tutorial.m_btnMainMenu = Highlight(b, root, "TutorielMainMenu", Union(buttonBoxes),
                                       "These buttons lead everywhere: into a run, to your "
                                       "hangar, your records, the shop and the sound settings.",
                                       next);
    tutorial.m_money = Highlight(b, root, "TutorielMoney", box("WalletCard"),
                                 "Your coins and bucks. Runs earn coins, videos in the shop earn "
                                 "bucks too; spend them in the hangar.",
                                 next);
    tutorial.m_shop = Highlight(b, root, "TutorielShop", box("ShopButton"),
                                "The shop: a short video gives 100 coins, and every other "
                                "video adds a buck.",
                                next);
    tutorial.m_ranking = Highlight(b, root, "TutorielRanking", box("ScoresButton"),
                                   "Your records: best score, longest run, top speed and the "
                                   "levels you have reached.",
                                   next);
    tutorial.m_hangar = Highlight(b, root, "TutorielHangar", box("HangarButton"),
                                  "The hangar: eleven aircraft to buy, paint and upgrade, and "
                                  "any of them to try in a test flight.",
                                  next);
    tutorial.m_sound = Highlight(b, root, "TutorielSound", box("SoundButton"),
                                 "Sound: switch the menu music, the run music and the sound "
                                 "effects on or off.",
                                 next);
    tutorial.m_stats = Highlight(b, root, "TutorielStats", box("MainMenuStatsCard"),
                                 "The speed and reactivity of the aircraft you fly. Upgrades in "
                                 "the hangar raise both.",
                                 next);
    tutorial.m_btnPlayGame = Highlight(b, root, "TutorielPlay", box("PlayButton"),
                                       "Ready? Play picks a run: Unlimited, Distance or Timer.",
                                       "Tap anywhere to start flying");
    // Every panel waits hidden for the tutorial to show it: a returning player's tutorial
    // goes only at the end of the first frame, which would draw them all.
    for (engine::Object* panel : root.Children())
        panel->SetActive(false);
}

}  // namespace scenes::menu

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

// One edge of a box on the canvas: a point of the canvas (a fraction of its width or height)
// and an offset from it in reference pixels. The screens' elements keep their sizes on a
// taller canvas while their anchors spread, so a box that follows them is anchored where they
// are; across, the screens keep to a centred column of the design screen's width.
struct Edge {
    float fraction = 0.0f;
    float offset = 0.0f;
};

// A box on the canvas: left, right, bottom and top edges.
struct Box {
    Edge left, right, bottom, top;
};

float FromCentre(float x) {
    return x - kDesign.x / 2.0f;
}

// Where an element of a screen stands on the canvas, a little enlarged.
Box BoxOf(const engine::Object& element) {
    const engine::RectLayout& layout = element.GetComponent<engine::UiRect>()->Layout();
    const glm::vec2 centre = layout.anchorMin * kDesign;
    const glm::vec2 half = layout.sizeDelta / 2.0f + kPadding;
    return {{0.5f, FromCentre(centre.x - half.x)},
            {0.5f, FromCentre(centre.x + half.x)},
            {layout.anchorMin.y, -half.y},
            {layout.anchorMin.y, half.y}};
}

// Compared on the design screen, where the box's elements were laid out.
float OnDesign(Edge e, float size) {
    return e.fraction * size + e.offset;
}

Box Union(const std::vector<Box>& boxes) {
    Box all = boxes.front();
    for (const Box& b : boxes) {
        if (b.left.offset < all.left.offset) all.left = b.left;
        if (b.right.offset > all.right.offset) all.right = b.right;
        if (OnDesign(b.bottom, kDesign.y) < OnDesign(all.bottom, kDesign.y)) all.bottom = b.bottom;
        if (OnDesign(b.top, kDesign.y) > OnDesign(all.top, kDesign.y)) all.top = b.top;
    }
    return all;
}

constexpr Edge kLeft{0.0f, 0.0f}, kRight{1.0f, 0.0f}, kBottom{0.0f, 0.0f}, kTop{1.0f, 0.0f};

void VeilAt(MenuBuild& b, const std::string& name, engine::Object& panel, const Box& box) {
    engine::Image& veil =
        Picture(b.scene, name, panel, {0.0f, 0.0f}, {0.0f, 0.0f}, "ui/white", kVeil);
    auto& rect = *veil.GetObject().GetComponent<engine::UiRect>();
    rect.SetAnchors({box.left.fraction, box.bottom.fraction},
                    {box.right.fraction, box.top.fraction});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetReachesScreenEdges(true);
    rect.SetSizeDelta({box.right.offset - box.left.offset, box.top.offset - box.bottom.offset});
    veil.GetObject().GetTransform().SetLocalPosition({box.left.offset, box.bottom.offset, 0.0f});
}

// The explanation on its card, with the hint to tap, centred at this height of the canvas.
void Explain(MenuBuild& b, const std::string& name, engine::Object& panel, Edge y,
             const std::string& text, const std::string& hint) {
    engine::Object& column = DesignColumn(b.scene, name + "Explanation", panel);
    const auto at = [&](engine::Object& o, float above) {
        o.GetTransform().SetLocalPosition({0.0f, y.offset + above, 0.0f});
    };
    const glm::vec2 anchor{0.5f, y.fraction};
    // Solid under the card's rounded rim: the veiled menu must not show through the text.
    at(Picture(b.scene, name + "Backing", column, anchor, kCardSize - 24.0f, "ui/white", kSolidCard)
           .GetObject(),
       0.0f);
    engine::Image& card = Card(b.scene, name + "Card", column, anchor, kCardSize);
    card.SetColour(kSolidCard);
    at(card.GetObject(), 0.0f);
    at(Label(b.scene, name + "Text", column, anchor, kCardSize - 80.0f, look::kBody, text)
           .GetObject(),
       40.0f);
    at(Label(b.scene, name + "Hint", column, anchor, {900.0f, 60.0f}, look::kSmall, hint)
           .GetObject(),
       -160.0f);
}

// A panel that veils everything but the box, explained above or below it.
engine::Object& Highlight(MenuBuild& b, engine::Object& root, const std::string& name, Box box,
                          const std::string& text, const std::string& hint) {
    engine::Object& panel = Filling(b.scene, name, root);
    VeilAt(b, name + "VeilBelow", panel, {kLeft, kRight, kBottom, box.bottom});
    VeilAt(b, name + "VeilAbove", panel, {kLeft, kRight, box.top, kTop});
    VeilAt(b, name + "VeilLeft", panel, {kLeft, box.left, box.bottom, box.top});
    VeilAt(b, name + "VeilRight", panel, {box.right, kRight, box.bottom, box.top});
    const float below = OnDesign(box.bottom, kDesign.y);
    const bool roomBelow = below > kDesign.y - OnDesign(box.top, kDesign.y);
    const float away = kMargin + kCardSize.y / 2.0f;
    const Edge y = roomBelow ? Edge{box.bottom.fraction, box.bottom.offset - away}
                             : Edge{box.top.fraction, box.top.offset + away};
    Explain(b, name, panel, y, text, hint);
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
    VeilAt(b, "TutorielStarterVeil", starter, {kLeft, kRight, kBottom, kTop});
    Label(b.scene, "TutorielStarterTitle", DesignColumn(b.scene, "TutorielStarterHead", starter),
          Design({540.0f, 1250.0f}), {984.0f, 130.0f}, look::kTitle, "Welcome, pilot!")
        .SetBold(true);
    Explain(b, "TutorielStarter", starter, {900.0f / kDesign.y, 0.0f},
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

// The run set-up chain: the game mode, the level screens of Distance and Timer, then the
// difficulty, the map, the time of day and the steering, which launches the run.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/state/Modes.h"
#include "scenes/menu/MenuControls.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

namespace {

using Align = engine::TextAlignment;
using Menu = engine::Ref<game::InterfaceMainMenu>;

constexpr glm::vec2 kChoice{640.0f, 150.0f};
constexpr glm::vec2 kHalfChoice{456.0f, 140.0f};
constexpr glm::vec4 kBadge{0.86f, 0.16f, 0.18f, 1.0f};
constexpr glm::vec4 kVeil{0.02f, 0.03f, 0.06f, 0.6f};
// Counted from the start of the content's map list, so the order of that list decides which maps
// are free.
constexpr int kFreeMaps = 2;
// The distance from row to row, not a control's height: choices 140 high leave 30 between rows.
constexpr float kMapRow = 170.0f;
constexpr glm::vec2 kOffer{720.0f, 130.0f};
// Used twice: it drops the offer below the last map row and lifts the veil back up over the rows.
constexpr float kOfferGap = 24.0f;

std::string SceneOf(game::GameMode mode) {
    return std::string(game::ModeOf(mode).scene);
}

// Builds the text that describes a button's action, such as "InterfaceMainMenu.ChooseMap(-1)". The
// lambda passed beside it makes the call, so a change to one needs the same change in the other.
std::string Call(const std::string& operation, const std::string& argument) {
    return "InterfaceMainMenu." + operation + "(" + argument + ")";
}

// A choice of the chain: write it, then go on to the next screen.
engine::Button& ChoiceAt(MenuBuild& b, const std::string& name, engine::Object& panel,
                         glm::vec2 centre, glm::vec2 size, const std::string& label,
                         const std::string& choice, const std::string& next,
                         std::function<void(game::InterfaceMainMenu&)> write) {
    Menu menu(b.menu);
    // The choice is written before the screen changes, so the next screen opens with it already
    // made. Everything is captured by value, because the button outlives this function's
    // parameters.
    return PushButton(b.scene, name, panel, Design(centre), size, label, look::kPrimary,
                      choice + "; " + Call("NextMenu", next), [menu, write, next] {
                          write(*menu);
                          menu->NextMenu(next);
                      });
}

void Caption(MenuBuild& b, const std::string& name, engine::Object& panel, glm::vec2 at,
             const std::string& text) {
    Label(b.scene, name, panel, Design(at), {900.0f, 50.0f}, look::kSmall, text);
}

// The count of levels the pilot level opens, on the corner of a mode's control.
engine::Text& Badge(MenuBuild& b, const std::string& name, engine::Button& control) {
    // Placed by fractions of the control: on a choice of 640 by 150 the centre is at 608 across
    // and 127.5 up, so the badge reaches 16 past the right edge.
    engine::Image& badge = Picture(b.scene, name, control.GetObject(), {0.95f, 0.85f},
                                   {96.0f, 96.0f}, "ui/badge", kBadge);
    // No number is set here; the caller hands the returned text to the menu.
    auto& value = Filling(b.scene, name + "Value", badge.GetObject()).AddComponent<engine::Text>();
    value.SetFontSize(look::kSmall);
    value.SetBold(true);
    value.SetAlignment(Align::MiddleCenter);
    return value;
}

// The modes the Play screen offers, top to bottom: a mode with levels opens its level screen
// (titled with its label), the others go straight on to the difficulty.
struct PlayChoice {
    game::GameMode mode;
    const char* label;
    const char* caption;
    const char* levelScreen;  // "" for a mode without levels
};
// Read twice: for the buttons of the Play screen and for the level screens themselves, so
// levelScreen is both a button's target and the name of the panel built for it. A mode given a
// level screen here also needs an entry in LevelScreenOf, whose result both readers dereference.
constexpr PlayChoice kPlayChoices[] = {
    {game::GameMode::Unlimited, "Unlimited", "Endless, faster and faster, with an enemy to beat",
     ""},
    {game::GameMode::Distance, "Distance", "Cover the distance in time", "PlayGameDistance"},
    {game::GameMode::Timer, "Timer", "Survive until the clock stops", "PlayGameChrono"},
};
// The rows land at 1260, 1000 and 740, and each caption 110 lower, at 1150, 890 and 630.
constexpr float kFirstChoiceY = 1260.0f;
constexpr float kChoiceStep = 260.0f;

void BuildPlayGame(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "PlayGame", b.canvas);
    b.menu.m_goPlayGame = panel;
    Title(b.scene, panel, "Play");
    float y = kFirstChoiceY;
    for (const PlayChoice& choice : kPlayChoices) {
        const std::string label = choice.label;
        const glm::vec2 at{540.0f, y};
        if (*choice.levelScreen) {
            engine::Button& control = NextMenuButton(b, "Play" + label, panel, at, kChoice, label,
                                                     look::kPrimary, choice.levelScreen);
            // The entry holds pointers to members of the menu, so one line fills the badge field
            // of whichever mode this is.
            const auto& fields = *game::InterfaceMainMenu::LevelScreenOf(choice.mode);
            b.menu.*fields.badge = Badge(b, label + "Badge", control);
        } else {
            // Without a level screen the mode is chosen right here; the other modes are chosen by
            // the Play control of their level screen.
            const std::string scene = SceneOf(choice.mode);
            ChoiceAt(b, "Play" + label, panel, at, kChoice, label, Call("ChooseLevel", scene),
                     "SelectDifficulty",
                     [scene](game::InterfaceMainMenu& m) { m.ChooseLevel(scene); });
        }
        Caption(b, "Play" + label + "Caption", panel, {540.0f, y - 110.0f}, choice.caption);
        y -= kChoiceStep;
    }
    MenuBackButton(b, "PlayGameBack", panel);
}

// A level of a mode with levels: its objective, its rewards, the pilot level it needs and the
// control that plays it, present only once the pilot level is reached.
void BuildLevelScreen(MenuBuild& b, const std::string& screen, const std::string& title,
                      game::GameMode mode) {
    using Fields = game::InterfaceMainMenu::LevelScreen;
    // Each m.*s.field below writes the menu's own field for this mode, which lets one layout serve
    // both Distance and Timer.
    const Fields& s = *game::InterfaceMainMenu::LevelScreenOf(mode);
    const std::string scene = SceneOf(mode);
    game::InterfaceMainMenu& m = b.menu;
    engine::Object& panel = DesignColumn(b.scene, screen, b.canvas);
    m.*s.panel = panel;
    Title(b.scene, panel, title);
    Card(b.scene, screen + "Card", panel, Design({540.0f, 800.0f}), {984.0f, 560.0f});
    // Labels made with an empty text are the ones handed to the menu, here and below; those with a
    // text are fixed captions that nothing else refers to.
    m.*s.objective = Label(b.scene, screen + "Objective", panel, Design({540.0f, 960.0f}),
                           {900.0f, 200.0f}, look::kBody, "");
    Label(b.scene, screen + "RewardCaption", panel, Design({200.0f, 790.0f}), {220.0f, 70.0f},
          look::kBody, "Reward", Align::MiddleLeft);
    // Right-aligned up to 510, with its unit starting at 522, so the gap of 12 holds however many
    // digits the number has. The coins mirror this: left-aligned from 742, after an icon that ends
    // at 722.
    engine::Text& xp = Label(b.scene, screen + "XpReward", panel, Design({430.0f, 790.0f}),
                             {160.0f, 70.0f}, look::kBody, "", Align::MiddleRight);
    xp.SetBold(true);
    m.*s.xpReward = xp;
    Label(b.scene, screen + "XpCaption", panel, Design({562.0f, 790.0f}), {80.0f, 70.0f},
          look::kSmall, "XP", Align::MiddleLeft);
    Picture(b.scene, screen + "CoinIcon", panel, Design({690.0f, 790.0f}), {64.0f, 64.0f},
            "ui/coin");
    engine::Text& coins = Label(b.scene, screen + "CoinsReward", panel, Design({862.0f, 790.0f}),
                                {240.0f, 70.0f}, look::kBody, "", Align::MiddleLeft);
    coins.SetBold(true);
    m.*s.coinsReward = coins;
    Label(b.scene, screen + "LevelCaption", panel, Design({330.0f, 630.0f}), {480.0f, 70.0f},
          look::kBody, "Pilot level needed", Align::MiddleLeft);
    engine::Text& required =
        Label(b.scene, screen + "LevelRequired", panel, Design({820.0f, 630.0f}), {280.0f, 70.0f},
              look::kBody, "", Align::MiddleRight);
    required.SetBold(true);
    m.*s.levelRequired = required;
    // The button is stored as well as built, so the menu can control its presence. Inside the
    // lambda, m is the menu ChoiceAt passes in, not the local reference of the same name.
    m.*s.play = ChoiceAt(b, screen + "Play", panel, {540.0f, 400.0f}, kPrimarySize, "Play",
                         Call("ChooseLevel", scene), "SelectDifficulty",
                         [scene](game::InterfaceMainMenu& m) { m.ChooseLevel(scene); });
    MenuBackButton(b, screen + "Back", panel);
}

void BuildDifficulty(MenuBuild& b) {
    // The panel's name is the string the earlier screens pass to NextMenu; keep the two the same.
    engine::Object& panel = DesignColumn(b.scene, "SelectDifficulty", b.canvas);
    b.menu.m_goDifficultyLevel = panel;
    Title(b.scene, panel, "Difficulty");
    for (auto [level, y, caption] : {std::tuple{"Normal", 1150.0f, "The classic speed and layouts"},
                                     std::tuple{"Hard", 850.0f, "Faster, with harder layouts"}}) {
        // One word serves as label, as part of the object names and as the argument of
        // SetGameDifficulty, so rewording the label would also change the value passed on.
        const std::string name = level;
        ChoiceAt(b, "Difficulty" + name, panel, {540.0f, y}, kChoice, name,
                 Call("SetGameDifficulty", name), "SelectEnvironment",
                 [name](game::InterfaceMainMenu& m) { m.SetGameDifficulty(name); });
        Caption(b, "Difficulty" + name + "Caption", panel, {540.0f, y - 110.0f}, caption);
    }
    MenuBackButton(b, "DifficultyBack", panel);
}

// A map choice centred at a point of the design screen, in its parent.
engine::Button& MapChoice(MenuBuild& b, engine::Object& parent, glm::vec2 centre, glm::vec2 size,
                          const std::string& label, int map) {
    // A negative map is the random choice: -1 names the object "MapRandom" but is still passed on
    // as -1, while map 2 becomes "Map2".
    const std::string argument = std::to_string(map);
    return ChoiceAt(b, "Map" + (map < 0 ? std::string("Random") : argument), parent, centre, size,
                    label, Call("ChooseMap", argument), "SelectDaytime",
                    [map](game::InterfaceMainMenu& m) { m.ChooseMap(map); });
}

// Two map choices a row, the last one centred when it is alone: where choice `index` of
// `count` stands, from the top middle of its group.
glm::vec2 MapPlace(int index, int count) {
    // Integer division pairs the indices: 0 and 1 share the row at -85, 2 and 3 the row at -255.
    // With a count of 3, index 2 is last and even, so it stands alone at x 0; with a count of 4 it
    // goes to -240 and index 3 to 240.
    const float y = -kMapRow * (0.5f + static_cast<float>(index / 2));
    if (index == count - 1 && index % 2 == 0) return {0.0f, y};
    return {index % 2 == 0 ? -240.0f : 240.0f, y};
}

// A group of map choices, its top middle at a point of the screen; its rows keep their
// spacing on any canvas.
engine::Object& MapGroup(MenuBuild& b, const std::string& name, engine::Object& panel,
                         glm::vec2 top, const std::vector<std::string>& names, int first) {
    // Runs from `first` to the end of the list, so the caller limits a group by shortening the
    // list.
    const int count = static_cast<int>(names.size()) - first;
    // Adding one before halving rounds up: three choices take two rows, 340 high.
    const float height = kMapRow * static_cast<float>((count + 1) / 2);
    // The pivot is the top middle, so the group hangs down from `top` and more rows only extend it
    // downwards.
    engine::Object& group =
        Element(b.scene, name, panel, Design(top), {kDesign.x, height}, {0.5f, 1.0f});
    for (int i = 0; i < count; ++i) {
        // Every choice is anchored at the group's top middle, then moved by MapPlace in fixed
        // units; anchors at fractions of the height would spread the rows with the group. The
        // number is the index in the whole list, not in the group.
        engine::Object& choice = MapChoice(b, group, {kDesign.x / 2.0f, kDesign.y}, kHalfChoice,
                                           names[static_cast<size_t>(first + i)], first + i)
                                     .GetObject();
        const glm::vec2 at = MapPlace(i, count);
        choice.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    }
    return group;
}

void BuildEnvironment(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "SelectEnvironment", b.canvas);
    b.menu.m_goEnvironment = panel;
    Title(b.scene, panel, "Map");
    // The free maps, the random choice, then the extra maps, veiled until they are bought by
    // the offer under them; the purchase removes the offer with its veil.
    const std::vector<std::string>& names = b.content.mapNames;
    // Capped by the list's length: five names give two free maps and three extras, while a single
    // name gives one free map and no offer.
    const int free = std::min<int>(kFreeMaps, static_cast<int>(names.size()));
    MapGroup(b, "FreeMaps", panel, {540.0f, 1415.0f},
             std::vector<std::string>(names.begin(), names.begin() + free), 0);
    // Stands outside both groups, so the veil leaves it open. On the design screen it spans 1235
    // to 1085, ten points clear of the free row above and of the extras below.
    MapChoice(b, panel, {540.0f, 1160.0f}, kChoice, "Random", -1);
    const int extras = static_cast<int>(names.size()) - free;
    if (extras > 0) {
        // Gets the whole list and a starting index, so the extra maps keep their numbers: after
        // two free maps the first extra calls ChooseMap(2).
        engine::Object& group = MapGroup(b, "ExtraMaps", panel, {540.0f, 1075.0f}, names, free);
        // The group's height, read back so that the veil covers exactly its rows, however many the
        // content gives.
        const float rows = group.GetComponent<engine::UiRect>()->Layout().sizeDelta.y;
        Menu menu(b.menu);
        // Created in the group after the map choices, so its veil lies over them, and anchored at
        // the group's bottom middle, so it follows the last row.
        engine::Button& buy =
            PushButton(b.scene, "BuyExtraMaps", group, {0.5f, 0.0f}, kOffer, "", look::kPrimary,
                       "InterfaceMainMenu.Buy3ExtraMaps()", [menu] { menu->Buy3ExtraMaps(); });
        // Down by the gap and half the height, 24 + 65 = 89, which leaves the offer's top edge 24
        // below the rows.
        buy.GetObject().GetTransform().SetLocalPosition({0.0f, -kOfferGap - kOffer.y / 2.0f, 0.0f});
        b.menu.m_buyExtraMapsBtn = buy;
        // The count follows the content, but the price is plain text: no amount is passed to the
        // menu from here.
        engine::Text& label =
            Label(b.scene, "BuyExtraMapsText", buy.GetObject(), {0.42f, 0.5f}, {520.0f, 100.0f},
                  look::kBody, "Unlock " + std::to_string(extras) + " maps: 100");
        label.SetBold(true);
        label.SetColour(InkOn(look::kPrimary));
        Picture(b.scene, "BuyExtraMapsBuck", buy.GetObject(), {0.88f, 0.5f}, {80.0f, 80.0f},
                "ui/buck");
        // Over the extra maps, so they show through; a press on it goes to the offer.
        engine::Image& veil = Picture(b.scene, "BuyExtraMapsVeil", buy.GetObject(), {0.5f, 1.0f},
                                      {kDesign.x - 60.0f, rows}, "ui/button", kVeil);
        veil.SetType(engine::ImageType::Sliced);
        veil.SetRaycastTarget(true);
        // The veil is anchored at the offer's top edge and grows upwards from its own bottom edge.
        // Lifting it by the same gap that lowered the offer puts its bottom at the foot of the
        // rows, and its height then brings it to their top.
        veil.GetObject().GetComponent<engine::UiRect>()->SetPivot({0.5f, 0.0f});
        veil.GetObject().GetTransform().SetLocalPosition({0.0f, kOfferGap, 0.0f});
    }
    MenuBackButton(b, "EnvironmentBack", panel);
}

void BuildDaytime(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "SelectDaytime", b.canvas);
    b.menu.m_goDaytime = panel;
    Title(b.scene, panel, "Time of day");
    // The numbers go to ChooseDaytime as they are, with -1 for random as for the maps; reordering
    // the entries moves the buttons without changing what they choose.
    const std::pair<const char*, int> times[] = {
        {"Dawn", 0}, {"Day", 1}, {"Dusk", 2}, {"Random", -1}};
    float y = 1300.0f;
    for (auto [label, daytime] : times) {
        const std::string argument = std::to_string(daytime);
        // A plain copy for the lambda, since C++17 does not allow a structured binding to be
        // captured.
        const int value = daytime;
        ChoiceAt(b, std::string("Daytime") + label, panel, {540.0f, y}, kChoice, label,
                 Call("ChooseDaytime", argument), "Controls",
                 [value](game::InterfaceMainMenu& m) { m.ChooseDaytime(value); });
        // The rows stand at 1300, 1110, 920 and 730, closer than on the Play screen because no
        // captions go between them.
        y -= 190.0f;
    }
    MenuBackButton(b, "DaytimeBack", panel);
}

void BuildControls(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "Controls", b.canvas);
    b.menu.m_goControls = panel;
    Title(b.scene, panel, "Steering");
    Menu menu(b.menu);
    const std::tuple<const char*, int, const char*> methods[] = {
        {"Touch", 0, "Hold the left or right side of the screen"},
        {"Joystick", 1, "A stick appears under your thumb"},
        {"Tilt", 2, "Tilt the phone to steer"}};
    float y = 1250.0f;
    for (auto [label, method, caption] : methods) {
        const int value = method;
        // Built with PushButton and not ChoiceAt, because the chain ends here: the press calls
        // ChooseControls and names no next screen.
        engine::Button& choice = PushButton(b.scene, std::string("Controls") + label, panel,
                                            Design({540.0f, y}), kChoice, label, look::kPrimary,
                                            Call("ChooseControls", std::to_string(method)),
                                            [menu, value] { menu->ChooseControls(value); });
        Caption(b, std::string("Controls") + label + "Caption", panel, {540.0f, y - 110.0f},
                caption);
        // Only the tilt entry has this number. The picture is a child of its control, so it moves
        // along with it, and the menu gets the reference to show or hide it.
        if (method == 2) {
            // Shown over the tilt control on a device without a gyroscope.
            b.menu.m_cantGyroLogo = Picture(b.scene, "CantGyroLogo", choice.GetObject(),
                                            {0.9f, 0.5f}, {90.0f, 90.0f}, "ui/lock");
        }
        y -= 250.0f;
    }
    MenuBackButton(b, "ControlsBack", panel);
}

}  // namespace

// Built in the order the player meets them, though the links between them are only names used on a
// press, so a button may lead to a screen built after it: the Play screen already names
// "SelectDifficulty".
void BuildSetupScreens(MenuBuild& b) {
    BuildPlayGame(b);
    for (const PlayChoice& choice : kPlayChoices) {
        // The same test as on the Play screen, so a level screen is built exactly for the modes
        // whose button leads to one.
        if (*choice.levelScreen) BuildLevelScreen(b, choice.levelScreen, choice.label, choice.mode);
    }
    BuildDifficulty(b);
    BuildEnvironment(b);
    BuildDaytime(b);
    BuildControls(b);
}

}  // namespace scenes::menu

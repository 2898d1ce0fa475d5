// The hangar's screens: the aircraft choice and purchase, the paint schemes and the upgrades.
#include <array>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/state/Modes.h"
#include "scenes/menu/MenuControls.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

namespace {

using Align = engine::TextAlignment;
using Menu = engine::Ref<game::InterfaceMainMenu>;
using Hangar = engine::Ref<game::MenuPlane>;

// At centres 300 and 780 two of these cover 72 to 528 and 552 to 1008, which leaves a gap of 24.
constexpr glm::vec2 kHalfButton{456.0f, 140.0f};
constexpr glm::vec2 kBuyButton{420.0f, 130.0f};
constexpr glm::vec2 kArrow{150.0f, 150.0f};
constexpr glm::vec2 kPriceIcon{64.0f, 64.0f};
constexpr glm::vec4 kPreviewColour{1.0f, 1.0f, 1.0f, 0.45f};

// Makes a button with no caption and puts a picture on it as its child. The description spells out
// the action as text, and nothing ties it to the lambda, so a change to one needs the same change
// to the other.
engine::Button& ArrowAt(MenuBuild& b, const std::string& name, engine::Object& panel,
                        glm::vec2 centre, const char* texture, const std::string& description,
                        std::function<void()> action) {
    engine::Button& arrow = PushButton(b.scene, name, panel, Design(centre), kArrow, "",
                                       look::kSecondary, description, std::move(action));
    Picture(b.scene, name + "Icon", arrow.GetObject(), {0.5f, 0.5f}, {96.0f, 96.0f}, texture);
    return arrow;
}

// A price with its currency's icon.
engine::Text& PriceAt(MenuBuild& b, const std::string& name, engine::Object& parent,
                      glm::vec2 centre, const char* currency) {
    // Icon and text are placed around the centre: with x = 300 the icon is centred at 190 and the
    // text box at 362. The icon then ends at 222 and the 240-wide box starts at 242, which leaves
    // 20 between them.
    Picture(b.scene, name + "Icon", parent, Design({centre.x - 110.0f, centre.y}), kPriceIcon,
            currency);
    engine::Text& price = Label(b.scene, name, parent, Design({centre.x + 62.0f, centre.y}),
                                {240.0f, 70.0f}, look::kBody, "", Align::MiddleLeft);
    price.SetBold(true);
    return price;
}

// The screen's fields for the icons of the four bonus kinds, in this order.
using BonusIconFields = std::array<engine::Ref<engine::Image>*, 4>;

// The icons of the four bonus kinds stacked at one place: a screen shows the one of the
// aircraft in view ("<prefix>BonusBullets", ...).
void BonusIconsAt(MenuBuild& b, const std::string& prefix, engine::Object& parent, glm::vec2 centre,
                  const BonusIconFields& fields) {
    // Each name suffix and texture stands at the same index as its field in BonusIconFields. The
    // four fields share one type, so a changed order here would still compile and put the wrong
    // icon in a field.
    static constexpr std::array<std::pair<const char*, const char*>, 4> kKinds{{
        {"Bullets", "ui/icon_machinegun"},
        {"HomingMissile", "ui/icon_missile"},
        {"Laser", "ui/icon_laser"},
        {"Boost", "ui/icon_boost"},
    }};
    const glm::vec2 size{90.0f, 90.0f};
    for (size_t i = 0; i < kKinds.size(); ++i) {
        *fields[i] = Picture(b.scene, prefix + "Bonus" + kKinds[i].first, parent, Design(centre),
                             size, kKinds[i].second);
    }
}

// Builds the hangar panel and stores its controls in the menu's fields, through which texts can be
// filled in and controls shown or hidden later. The controls for an owned aircraft, for one on
// sale and for one beyond the pilot's level take up the same area of the panel, so showing two of
// these groups at once would make them overlap.
void BuildHangar(MenuBuild& b) {
    game::InterfaceMainMenu& m = b.menu;
    Menu menu(m);
    // The button actions copy these two Refs, because they run after this function and its locals
    // are gone.
    Hangar hangar(b.hangar);
    engine::Object& panel = DesignColumn(b.scene, "HangarMenu", b.canvas);
    m.m_goHangar = panel;
    Title(b.scene, panel, "Hangar");
    engine::Text& name = Label(b.scene, "HangarPlaneName", panel, Design({540.0f, 1430.0f}),
                               {800.0f, 80.0f}, look::kBody, "");
    name.SetBold(true);
    m.m_hangarPlaneName = name;
    ArrowAt(b, "PreviousPlane", panel, {110.0f, 1150.0f}, "ui/arrow_left", "MenuPlane.Previous()",
            [hangar] { hangar->Previous(); });
    ArrowAt(b, "NextPlane", panel, {970.0f, 1150.0f}, "ui/arrow_right", "MenuPlane.Next()",
            [hangar] { hangar->Next(); });
    AbilityBars(b, panel, "Hangar", 870.0f, m.m_speedBarHangarMenu, m.m_reactivityBarHangarMenu);

    // The bonus of the aircraft in view: its uses, then the icon of its kind.
    m.m_hangarNbBonus = Label(b.scene, "HangarNbBonus", panel, Design({470.0f, 700.0f}),
                              {200.0f, 90.0f}, look::kBody, "", Align::MiddleRight);
    BonusIconsAt(b, "Hangar", panel, {610.0f, 700.0f},
                 {&m.m_hangarBonusBullets, &m.m_hangarBonusHomingMissile, &m.m_hangarBonusLaser,
                  &m.m_hangarBonusBoost});

    // An owned aircraft: select it, or select it and customise it.
    m.m_hangarSelectBtn =
        PushButton(b.scene, "HangarSelect", panel, Design({540.0f, 520.0f}), kPrimarySize, "Select",
                   look::kPrimary, "MenuPlane.Select()", [hangar] { hangar->Select(); });
    // The keyboard's and controller's focus starts here rather than on the arrows above.
    m.m_hangarSelectBtn->SetPrimary(true);
    m.m_increasePlaneBtn = PushButton(
        b.scene, "HangarUpgrade", panel, Design({300.0f, 360.0f}), kHalfButton, "Upgrade",
        look::kSecondary, "MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomAircraft)",
        [hangar, menu] {
            // The aircraft in view is selected before the screen changes, so the upgrade screen
            // opens with the choice already made.
            hangar->Select();
            menu->NextMenu("CustomAircraft");
        });
    m.m_colorPlaneBtn =
        PushButton(b.scene, "HangarPaint", panel, Design({780.0f, 360.0f}), kHalfButton, "Paint",
                   look::kSecondary,
                   "MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomPainter)", [hangar, menu] {
                       hangar->Select();
                       menu->NextMenu("CustomPainter");
                   });

    // An aircraft for sale: its prices and the two ways to pay.
    engine::Object& buy = Filling(b.scene, "HangarBuyPanel", panel);
    m.m_hangarBuyPanel = buy;
    Card(b.scene, "HangarBuyCard", buy, Design({540.0f, 450.0f}), {984.0f, 300.0f});
    m.m_hangarCoinsPrice = PriceAt(b, "HangarCoinsPrice", buy, {300.0f, 540.0f}, "ui/coin");
    m.m_hangarBucksPrice = PriceAt(b, "HangarBucksPrice", buy, {780.0f, 540.0f}, "ui/buck");
    m.m_hangarBuyCoinsBtn =
        PushButton(b.scene, "HangarBuyCoins", buy, Design({300.0f, 400.0f}), kBuyButton, "Buy",
                   look::kPrimary, "MenuPlane.Buy(true)", [hangar] { hangar->Buy(true); });
    // The twin has the place, size and caption of the real button, so the layout stays the same
    // whichever of the two is shown.
    m.m_hangarImpossibleBuyCoinsBtn =
        Twin(b.scene, "HangarImpossibleBuyCoins", buy, Design({300.0f, 400.0f}), kBuyButton, "Buy",
             look::kPrimary, m);
    m.m_hangarBuyBucksBtn =
        PushButton(b.scene, "HangarBuyBucks", buy, Design({780.0f, 400.0f}), kBuyButton, "Buy",
                   look::kPrimary, "MenuPlane.Buy(false)", [hangar] { hangar->Buy(false); });
    m.m_hangarImpossibleBuyBucksBtn =
        Twin(b.scene, "HangarImpossibleBuyBucks", buy, Design({780.0f, 400.0f}), kBuyButton, "Buy",
             look::kPrimary, m);

    // An aircraft the pilot level does not reach yet: its first child says which level.
    engine::Image& locked =
        Card(b.scene, "HangarLevelRequired", panel, Design({540.0f, 450.0f}), {984.0f, 300.0f});
    m.m_hangarLevelRequired = locked.GetObject();
    // This label has to be created before the lock picture to stay the first child. Positions here
    // are fractions of the card, not design coordinates: on its width of 984, 0.6 puts the label's
    // centre about 590 from the left edge, and the lock's 0.2 is about 197.
    Label(b.scene, "HangarLevelRequiredTxt", locked.GetObject(), {0.6f, 0.5f}, {600.0f, 180.0f},
          look::kBody);
    Picture(b.scene, "HangarLock", locked.GetObject(), {0.2f, 0.5f}, {130.0f, 130.0f}, "ui/lock");

    ScreenBackButton(b, "HangarBack", panel,
                     "MenuPlane.RevertSelection(); InterfaceMainMenu.NextMenu(MainMenu)",
                     [hangar, menu] {
                         // Leaving this way gives up an aircraft that was browsed to but not
                         // selected, and does so before the menu changes.
                         hangar->RevertSelection();
                         menu->NextMenu("MainMenu");
                     });
    // The scene name comes from the game's modes, not from a literal, and goes into both the
    // description and the action. The action copies the string, so it does not depend on this
    // local.
    const std::string trial(game::ModeOf(game::GameMode::TestFlight).scene);
    PushButton(b.scene, "HangarTestFlight", panel, Design({780.0f, 118.0f}), kHalfButton,
               "Test flight", look::kSecondary,
               "MenuPlane.TrySelect(); InterfaceMainMenu.ChooseLevel(" + trial +
                   "); InterfaceMainMenu.NextMenu(Controls)",
               [hangar, menu, trial] {
                   hangar->TrySelect();
                   menu->ChooseLevel(trial);
                   menu->NextMenu("Controls");
               });
}

// Builds the paint screen on the hangar's pattern: arrows step through the previews, and below
// them the select button and the purchase panel share one area, for a scheme that is owned or
// still on sale. Its actions go to the same MenuPlane as the hangar's, so both screens work on one
// shared state.
void BuildPainter(MenuBuild& b) {
    game::InterfaceMainMenu& m = b.menu;
    Menu menu(m);
    Hangar hangar(b.hangar);
    engine::Object& panel = DesignColumn(b.scene, "CustomPainter", b.canvas);
    m.m_goCustomPainter = panel;
    Title(b.scene, panel, "Paint");
    // The schemes are previewed on the model that the painter's camera looks at.
    ArrowAt(b, "PreviousPaint", panel, {110.0f, 1150.0f}, "ui/arrow_left",
            "MenuPlane.PreviousTexture()", [hangar] { hangar->PreviousTexture(); });
    ArrowAt(b, "NextPaint", panel, {970.0f, 1150.0f}, "ui/arrow_right", "MenuPlane.NextTexture()",
            [hangar] { hangar->NextTexture(); });
    m.m_colorPlaneSelectBtn = PushButton(
        b.scene, "PaintSelect", panel, Design({540.0f, 520.0f}), kPrimarySize, "Use this paint",
        look::kPrimary, "MenuPlane.SelectTexture()", [hangar] { hangar->SelectTexture(); });
    m.m_colorPlaneSelectBtn->SetPrimary(true);
    engine::Object& buy = Filling(b.scene, "PaintBuyPanel", panel);
    m.m_colorPlaneBuyPanel = buy;
    Card(b.scene, "PaintBuyCard", buy, Design({540.0f, 450.0f}), {984.0f, 300.0f});
    // One price holds for all schemes, so the text is set once here and the label is not kept in a
    // menu field, unlike the aircraft prices.
    PriceAt(b, "PaintBucksPrice", buy, {540.0f, 540.0f}, "ui/buck")
        .SetText(std::to_string(game::MenuPlane::kPaintSchemeBucks));
    m.m_colorPlaneBuyBucksBtn =
        PushButton(b.scene, "PaintBuyBucks", buy, Design({540.0f, 400.0f}), kBuyButton, "Buy",
                   look::kPrimary, "MenuPlane.BuyTexture()", [hangar] { hangar->BuyTexture(); });
    m.m_colorPlaneImpossibleBuyBucksBtn =
        Twin(b.scene, "PaintImpossibleBuyBucks", buy, Design({540.0f, 400.0f}), kBuyButton, "Buy",
             look::kPrimary, m);
    // Leaving drops a preview that was not put in use.
    ScreenBackButton(b, "PaintBack", panel,
                     "MenuPlane.RevertTexture(); InterfaceMainMenu.NextMenu(HangarMenu)",
                     [hangar, menu] {
                         hangar->RevertTexture();
                         menu->NextMenu("HangarMenu");
                     });
}

// Holds what differs between the ability cards: the purchase method and the menu fields that
// UpgradeCard fills. BuildUpgrades sets these members by position and many share a type, so
// swapping two there would compile and silently connect the wrong control.
struct UpgradeControls {
    // Takes true to pay in coins and false to pay in bucks.
    void (game::MenuPlane::*buy)(bool inCoins);
    engine::Ref<engine::UiRect>* bar;
    engine::Ref<engine::UiRect>* preview;
    engine::Ref<engine::Text>* level;
    engine::Ref<engine::Text>* coinsPrice;
    engine::Ref<engine::Text>* bucksPrice;
    engine::Ref<engine::Button>* buyCoins;
    engine::Ref<engine::Button>* buyBucks;
    engine::Ref<engine::Button>* twinCoins;
    engine::Ref<engine::Button>* twinBucks;
};

// One ability's card: its level, its bar with the next upgrade's preview behind it, and its
// prices with the purchase controls.
void UpgradeCard(MenuBuild& b, engine::Object& screen, const std::string& ability, float y,
                 glm::vec4 colour, const UpgradeControls& c) {
    // Every position is derived from y, so the card moves as a whole. For y = 740 the caption is
    // at 890, the bar at 810, the prices at 720 and the buttons at 610. The buttons, 130 high,
    // reach down to 545, and the card, 420 high, ends at 530.
    engine::Object& panel = DesignGroup(b.scene, ability + "Upgrade", screen, {540.0f, y});
    Card(b.scene, ability + "UpgradeCard", panel, Design({540.0f, y}), {984.0f, 420.0f});
    // The ability's name is the caption, a part of the object names and a part of the
    // descriptions: Speed gives CustomSpeedLevel and MenuPlane.BuySpeed(true). It has to agree
    // with the method in c.buy for the description to be true.
    Label(b.scene, ability + "UpgradeCaption", panel, Design({250.0f, y + 150.0f}), {340.0f, 70.0f},
          look::kBody, ability, Align::MiddleLeft)
        .SetBold(true);
    *c.level = Label(b.scene, "Custom" + ability + "Level", panel, Design({800.0f, y + 150.0f}),
                     {380.0f, 70.0f}, look::kBody, "", Align::MiddleRight);
    // The preview is made first because FillOver needs it to place the ability's own bar over it.
    engine::UiRect& preview = Bar(b.scene, ability + "RaiseBar", panel, Design({540.0f, y + 70.0f}),
                                  {900.0f, 40.0f}, kPreviewColour);
    *c.preview = preview;
    *c.bar = FillOver(b.scene, ability + "Bar", preview, colour);
    *c.coinsPrice =
        PriceAt(b, "Custom" + ability + "CoinsPrice", panel, {300.0f, y - 20.0f}, "ui/coin");
    *c.bucksPrice =
        PriceAt(b, "Custom" + ability + "BucksPrice", panel, {780.0f, y - 20.0f}, "ui/buck");
    const glm::vec2 coins{300.0f, y - 130.0f}, bucks{780.0f, y - 130.0f};
    Hangar hangar(b.hangar);
    // The member pointer is copied into a local for the actions to capture. Capturing c by
    // reference would tie them to the temporary that BuildUpgrades passes, which is gone by the
    // time a button is pressed.
    const auto buy = c.buy;
    *c.buyCoins = PushButton(b.scene, ability + "BuyCoins", panel, Design(coins), kBuyButton, "Buy",
                             look::kPrimary, "MenuPlane.Buy" + ability + "(true)",
                             [hangar, buy] { ((*hangar).*buy)(true); });
    *c.twinCoins = Twin(b.scene, ability + "ImpossibleBuyCoins", panel, Design(coins), kBuyButton,
                        "Buy", look::kPrimary, b.menu);
    *c.buyBucks = PushButton(b.scene, ability + "BuyBucks", panel, Design(bucks), kBuyButton, "Buy",
                             look::kPrimary, "MenuPlane.Buy" + ability + "(false)",
                             [hangar, buy] { ((*hangar).*buy)(false); });
    *c.twinBucks = Twin(b.scene, ability + "ImpossibleBuyBucks", panel, Design(bucks), kBuyButton,
                        "Buy", look::kPrimary, b.menu);
}

// Builds the upgrade screen as three cards down the panel. The ability cards are 420 high and
// centred at 1190 and 740, so they cover 980 to 1400 and 530 to 950, and the bonus card covers 270
// to 490. That leaves gaps of 30 and 40, which any change of height or position has to respect.
void BuildUpgrades(MenuBuild& b) {
    game::InterfaceMainMenu& m = b.menu;
    engine::Object& panel = DesignColumn(b.scene, "CustomAircraft", b.canvas);
    m.m_goCustomAircraft = panel;
    Title(b.scene, panel, "Upgrades");
    UpgradeCard(
        b, panel, "Speed", 1190.0f, kSpeedColour,
        {&game::MenuPlane::BuySpeed, &m.m_speedBarCustomMenu, &m.m_speedBarRaiseCustomMenu,
         &m.m_customSpeedLevel, &m.m_customSpeedCoinsPrice, &m.m_customSpeedBucksPrice,
         &m.m_improvePlaneSpeedBuyCoinsBtn, &m.m_improvePlaneSpeedBuyBucksBtn,
         &m.m_improvePlaneSpeedImpossibleBuyCoinsBtn, &m.m_improvePlaneSpeedImpossibleBuyBucksBtn});
    UpgradeCard(b, panel, "Reactivity", 740.0f, kReactivityColour,
                {&game::MenuPlane::BuyReactivity, &m.m_reactivityBarCustomMenu,
                 &m.m_reactivityBarRaiseCustomMenu, &m.m_customReactivityLevel,
                 &m.m_customReactivityCoinsPrice, &m.m_customReactivityBucksPrice,
                 &m.m_improvePlaneReactivityBuyCoinsBtn, &m.m_improvePlaneReactivityBuyBucksBtn,
                 &m.m_improvePlaneReactivityImpossibleBuyCoinsBtn,
                 &m.m_improvePlaneReactivityImpossibleBuyBucksBtn});

    // The bonus block: the uses of the aircraft's bonus and one more use for 10 bucks.
    engine::Object& block = Filling(b.scene, "CustomBonusBlock", panel);
    Card(b.scene, "CustomBonusCard", block, Design({540.0f, 380.0f}), {984.0f, 220.0f});
    m.m_customNbBonus = Label(b.scene, "CustomNbBonus", block, Design({200.0f, 380.0f}),
                              {200.0f, 90.0f}, look::kBody, "", Align::MiddleRight);
    BonusIconsAt(b, "Custom", block, {340.0f, 380.0f},
                 {&m.m_customBonusBullets, &m.m_customBonusHomingMissile, &m.m_customBonusLaser,
                  &m.m_customBonusBoost});
    // The price comes from the constant in MenuPlane, so the label follows a change made there.
    PriceAt(b, "CustomBonusPrice", block, {560.0f, 380.0f}, "ui/buck")
        .SetText(std::to_string(game::MenuPlane::kBonusUseBucks));
    Hangar hangar(b.hangar);
    m.m_customBonusBuyBtn = PushButton(b.scene, "CustomBonusBuy", block, Design({850.0f, 380.0f}),
                                       {300.0f, 130.0f}, "+1 use", look::kPrimary,
                                       "MenuPlane.BuyBonus()", [hangar] { hangar->BuyBonus(); });
    m.m_customBonusImpossibleBuyBtn =
        Twin(b.scene, "CustomBonusImpossibleBuy", block, Design({850.0f, 380.0f}), {300.0f, 130.0f},
             "+1 use", look::kPrimary, m);
    // No action is passed here, while the hangar and paint screens pass their own because they
    // have a selection or preview to undo.
    MenuBackButton(b, "UpgradesBack", panel);
}

}  // namespace

// Runs the three builders on the same MenuBuild, so their panels share one canvas and their
// actions reach the same menu and MenuPlane. Each fills its own menu fields and reads none set by
// another.
void BuildHangarScreens(MenuBuild& b) {
    BuildHangar(b);
    BuildPainter(b);
    BuildUpgrades(b);
}

}  // namespace scenes::menu

// The header over every screen (pilot level and wallet), the main menu, the records, the
// shop with its reward video, and the sound screen.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/flow/Radio.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/outside/AdSettings.h"
#include "game/outside/RewardedAdsButton.h"
#include "game/state/Level.h"
#include "scenes/menu/MenuControls.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

namespace {

using Menu = engine::Ref<game::InterfaceMainMenu>;
using Align = engine::TextAlignment;

// Four of these stand in one row, centred at x = 162, 414, 666 and 918. The step of 252 less the
// width of 228 leaves gaps of 24, and the row runs from 48 to 1032, the same edges as the 984-wide
// cards centred on 540. Another width needs new centres to keep that.
constexpr glm::vec2 kRowButton{228.0f, 140.0f};

// Hands the panel to the menu and has AbilityBars write the two bars straight into the menu's
// fields. The buttons carry only a screen's name, so the last argument must be a name that
// NextMenu understands, whatever the caption says: "Records" opens "Scores" and the sound button
// opens "Radio".
void BuildMainMenu(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "MainMenu", b.canvas);
    b.menu.m_goMainMenu = panel;
    Title(b.scene, panel, "AERODASH");
    AbilityBars(b, panel, "MainMenu", 830.0f, b.menu.m_speedBarMainMenu,
                b.menu.m_reactivityBarMainMenu);
    NextMenuButton(b, "PlayButton", panel, {540.0f, 600.0f}, kPrimarySize, "Play", look::kPrimary,
                   "PlayGame");
    const float y = 410.0f;
    NextMenuButton(b, "HangarButton", panel, {162.0f, y}, kRowButton, "Hangar", look::kSecondary,
                   "HangarMenu");
    NextMenuButton(b, "ScoresButton", panel, {414.0f, y}, kRowButton, "Records", look::kSecondary,
                   "Scores");
    NextMenuButton(b, "ShopButton", panel, {666.0f, y}, kRowButton, "Shop", look::kSecondary,
                   "Shop");
    // The label is left empty because the icon placed below covers the middle of the button.
    engine::Button& sound = NextMenuButton(b, "SoundButton", panel, {918.0f, y}, kRowButton, "",
                                           look::kSecondary, "Radio");
    // Centred on the button; the music player colours it by its switches.
    b.radio.m_icon =
        Picture(b.scene, "RadioIcon", sound.GetObject(), {0.5f, 0.5f}, {96.0f, 96.0f}, "ui/radio");
}

// Lays out one caption and one value per table row. The values start as empty text and are handed
// to the menu, so a new record needs a row here and a text field in the menu to receive it.
void BuildScores(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "Scores", b.canvas);
    b.menu.m_goScores = panel;
    Title(b.scene, panel, "Records");
    Card(b.scene, "ScoresCard", panel, Design({540.0f, 1030.0f}), {984.0f, 780.0f});
    // field points at the menu's own reference, so the loop can fill a different member on each
    // pass. The pointers are used only inside this function, while the menu is certainly there.
    struct Row {
        const char* name;
        const char* caption;
        engine::Ref<engine::Text>* field;
    };
    const Row rows[] = {
        {"Highscore", "Highscore", &b.menu.m_bestHighscore},
        {"BestChrono", "Best time (s)", &b.menu.m_bestChrono},
        {"SpeedMax", "Top speed", &b.menu.m_speedMaxTxt},
        {"TimerLevel", "Timer level", &b.menu.m_chronoLevelTxt},
        {"DistanceLevel", "Distance level", &b.menu.m_distanceLevelTxt},
        {"TotalCoins", "Coins earned", &b.menu.m_totalCoins},
    };
    // y grows upwards, so the rows go down from 1330 in steps of 120 to 730. With labels 90 high
    // they cover 1375 to 685, which leaves 45 free at both ends of the card (1420 to 640). A
    // seventh row at 610 would fall outside it, so the card has to grow with the table.
    float y = 1330.0f;
    for (const Row& row : rows) {
        Label(b.scene, std::string(row.name) + "Caption", panel, Design({356.0f, y}),
              {520.0f, 90.0f}, look::kBody, row.caption, Align::MiddleLeft);
        engine::Text& value =
            Label(b.scene, std::string(row.name) + "Value", panel, Design({800.0f, y}),
                  {380.0f, 90.0f}, look::kBody, "", Align::MiddleRight);
        value.SetBold(true);
        *row.field = value;
        y -= 120.0f;
    }
    // The handler runs long after building is over, so it keeps its own reference to the menu and
    // not b, which is a local of BuildMenuScene. This Back control names its target, the main
    // menu, where the shop's and the sound screen's leave the choice to BackButton().
    Menu menu(b.menu);
    ScreenBackButton(b, "ScoresBack", panel, "InterfaceMainMenu.NextMenu(MainMenu)",
                     [menu] { menu->NextMenu("MainMenu"); });
}

// A plain offer page: nothing is paid or played here, and the button only leads on to the
// ShopRewardVideo screen, where the video is started.
void BuildShop(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "Shop", b.canvas);
    b.menu.m_goShop = panel;
    Title(b.scene, panel, "Shop");
    Card(b.scene, "ShopCard", panel, Design({540.0f, 1100.0f}), {984.0f, 420.0f});
    Picture(b.scene, "ShopCoin", panel, Design({400.0f, 1220.0f}), {120.0f, 120.0f}, "ui/coin");
    Picture(b.scene, "ShopBuck", panel, Design({680.0f, 1220.0f}), {120.0f, 120.0f}, "ui/buck");
    // The amounts are fixed text, repeated in the two captions of BuildShopRewardVideo. Nothing
    // ties them to what is paid out, so a change of the reward means changing these texts as well.
    Label(b.scene, "ShopOffer", panel, Design({540.0f, 1030.0f}), {900.0f, 200.0f}, look::kBody,
          "Watch a short video for 100 coins.\nEvery other video also gives a buck.");
    NextMenuButton(b, "ShopRewardButton", panel, {540.0f, 700.0f}, kPrimarySize, "Free coins",
                   look::kPrimary, "ShopRewardVideo");
    MenuBackButton(b, "ShopBack", panel);
}

// Builds two versions of the announcement on the same spot of one card, one for a video that also
// gives a buck and one for coins only. The menu receives both groups, since they are readable only
// when one of them is shown at a time.
void BuildShopRewardVideo(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "ShopRewardVideo", b.canvas);
    b.menu.m_goShopRewardVideo = panel;
    Title(b.scene, panel, "Reward video");
    Card(b.scene, "RewardCard", panel, Design({540.0f, 1100.0f}), {984.0f, 420.0f});
    // The pictures and the caption hang under one object, so the whole announcement can be
    // switched through the single reference m_bucksRewards.
    engine::Object& withBuck = Filling(b.scene, "BucksRewards", panel);
    Picture(b.scene, "RewardCoin", withBuck, Design({400.0f, 1220.0f}), {120.0f, 120.0f},
            "ui/coin");
    Picture(b.scene, "RewardBuck", withBuck, Design({680.0f, 1220.0f}), {120.0f, 120.0f},
            "ui/buck");
    Label(b.scene, "RewardWithBuck", withBuck, Design({540.0f, 1030.0f}), {900.0f, 200.0f},
          look::kBody, "Next video:\n100 coins and 1 buck");
    b.menu.m_bucksRewards = withBuck;
    // The counterpart without a buck: its lone coin sits in the middle at 540, where the other
    // group has its pair at 400 and 680.
    engine::Object& coinsOnly = Filling(b.scene, "BucksNextRewards", panel);
    Picture(b.scene, "NextRewardCoin", coinsOnly, Design({540.0f, 1220.0f}), {120.0f, 120.0f},
            "ui/coin");
    Label(b.scene, "RewardCoinsOnly", coinsOnly, Design({540.0f, 1030.0f}), {900.0f, 200.0f},
          look::kBody, "Next video: 100 coins\nThe one after gives a buck too");
    b.menu.m_bucksNextRewards = coinsOnly;

    // The reward button becomes usable once the advertising service has a video ready.
    engine::Button& watch = FaceButton(b.scene, "WatchVideoButton", panel, Design({540.0f, 700.0f}),
                                       kPrimarySize, "Watch video", look::kPrimary);
    // Switched off before the advertising service is looked up. Without a service no
    // RewardedAdsButton is added below, and the button stays on the screen but cannot be pressed.
    watch.SetInteractable(false);
    if (engine::AdsClient::Find(b.scene.GetEngine())) {
        auto& reward = watch.GetObject().AddComponent<game::RewardedAdsButton>();
        reward.myPlacementId = std::string(game::AdSettings::RewardVideoMainMenu);
    }
    MenuBackButton(b, "RewardBack", panel);
}

// The three switches and the track button call the radio directly, not the menu. The switches are
// made with empty labels, and those labels go to the radio, which therefore owns what they say.
void BuildRadioScreen(MenuBuild& b) {
    engine::Object& panel = DesignColumn(b.scene, "Radio", b.canvas);
    b.menu.m_goRadio = panel;
    Title(b.scene, panel, "Sound");
    // One reference is made here and copied into the four handlers, so none of them depends on b
    // after the build.
    engine::Ref<game::Radio> radio(b.radio);
    const glm::vec2 size{640.0f, 170.0f};
    engine::Button& menuMusic =
        PushButton(b.scene, "MenuMusicButton", panel, Design({540.0f, 1270.0f}), size, "",
                   look::kSecondary, "Radio.ActivateMenu()", [radio] { radio->ActivateMenu(); });
    engine::Button& gameMusic =
        PushButton(b.scene, "GameMusicButton", panel, Design({540.0f, 1060.0f}), size, "",
                   look::kSecondary, "Radio.ActivateGame()", [radio] { radio->ActivateGame(); });
    engine::Button& sounds = PushButton(
        b.scene, "GameSoundsButton", panel, Design({540.0f, 850.0f}), size, "", look::kSecondary,
        "Radio.ActivateAllSounds()", [radio] { radio->ActivateAllSounds(); });
    // The labels exist only once their buttons do, so this follows the PushButton calls. Each
    // label must go to the field that matches its button's action; swapped, a switch would carry
    // the caption of another one.
    b.radio.m_menuTxtBtn = LabelOf(menuMusic);
    b.radio.m_gameTxtBtn = LabelOf(gameMusic);
    b.radio.m_allSoundsTxtBtn = LabelOf(sounds);
    PushButton(b.scene, "NextTrackButton", panel, Design({540.0f, 640.0f}), kPrimarySize,
               "Next track", look::kPrimary, "Radio.Next()", [radio] { radio->Next(); });
    MenuBackButton(b, "RadioBack", panel);
}

}  // namespace

// Fills fields of two components: the level card goes to game::Level, the wallet card to the menu.
// The texts start empty and the bar is only created here, so the values come from those
// components.
void BuildHeader(MenuBuild& b) {
    // Over every screen, below the banner's strip at the top.
    engine::Object& header = DesignColumn(b.scene, "Header", b.canvas);
    // Both cards share this centre line and reach from 1615 to 1765. They span 48 to 516 and 564
    // to 1032, so the gap between them equals the left margin of 48. The lines inside are placed
    // relative to y and move along with it.
    const float y = 1690.0f;
    Card(b.scene, "LevelCard", header, Design({282.0f, y}), {468.0f, 150.0f});
    // The component is dereferenced without a check, so Level must be on the canvas object before
    // this runs. BuildMenuScene adds it ahead of the builders.
    auto& level = *b.canvas.GetComponent<game::Level>();
    engine::Text& levelTxt = Label(b.scene, "LevelTxt", header, Design({190.0f, y + 32.0f}),
                                   {250.0f, 60.0f}, look::kBody, "", Align::MiddleLeft);
    levelTxt.SetBold(true);
    level.m_levelTxt = levelTxt;
    level.m_xpTxt = Label(b.scene, "XpTxt", header, Design({400.0f, y + 32.0f}), {210.0f, 60.0f},
                          look::kSmall, "", Align::MiddleRight);
    level.m_xpBar =
        Bar(b.scene, "XpBar", header, Design({282.0f, y - 35.0f}), {420.0f, 28.0f}, kGood);

    // Coins at y + 35 and bucks at y - 35 put the two 60-high lines at 1725 and 1655, 10 apart.
    Card(b.scene, "WalletCard", header, Design({798.0f, y}), {468.0f, 150.0f});
    Picture(b.scene, "CoinIcon", header, Design({620.0f, y + 35.0f}), {56.0f, 56.0f}, "ui/coin");
    b.menu.m_coins = Label(b.scene, "CoinsTxt", header, Design({820.0f, y + 35.0f}),
                           {320.0f, 60.0f}, look::kBody, "", Align::MiddleLeft);
    Picture(b.scene, "BuckIcon", header, Design({620.0f, y - 35.0f}), {56.0f, 56.0f}, "ui/buck");
    b.menu.m_bucks = Label(b.scene, "BucksTxt", header, Design({820.0f, y - 35.0f}),
                           {320.0f, 60.0f}, look::kBody, "", Align::MiddleLeft);
}

// The five builders don't use one another's results, so their order here carries no data. The
// header is not among them: BuildMenuScene calls BuildHeader itself, after the hangar and setup
// screens.
void BuildMainScreens(MenuBuild& b) {
    BuildMainMenu(b);
    BuildScores(b);
    BuildShop(b);
    BuildShopRewardVideo(b);
    BuildRadioScreen(b);
}

}  // namespace scenes::menu

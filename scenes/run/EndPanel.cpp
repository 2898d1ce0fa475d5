#include "scenes/run/EndPanel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MainCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/flow/Radio.h"
#include "game/results/AircraftTestEndGame.h"
#include "game/results/Colours.h"
#include "game/results/EndGame.h"
#include "game/run/DeleteExplosionSound.h"
#include "game/run/JoystickController.h"
#include "game/run/Player.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Level.h"
#include "game/state/Modes.h"
#include "scenes/run/Combat.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

using game::GameMode;

// The aircraft's own explosion keeps its model's size.
constexpr float kExplosionScale = 1.0f;
// At rest the camera stands back from the run's view, on the track's middle line.
constexpr glm::vec3 kCameraStepBack{0.0f, 2.0f, -6.0f};
constexpr glm::vec2 kWide{640.0f, 140.0f};
constexpr glm::vec2 kModeControl{320.0f, 140.0f};
// The row of the other modes' controls: their spacing, at most the panel's inner width, and
// the gap left between two of them.
constexpr float kModeSpacing = 0.34f;
constexpr float kModeRow = 0.84f;
constexpr float kModeGap = 20.0f;
constexpr glm::vec2 kMarker{80.0f, 80.0f};
// The badge sits on the control's corner, clear of its label.
constexpr glm::vec2 kCorner{1.0f, 1.0f};
// The menu's badge red, on which white text reads.
constexpr glm::vec4 kBadge{0.86f, 0.16f, 0.18f, 1.0f};
constexpr glm::vec2 kLine{900.0f, 80.0f};
// A line of the title type, and the two lines of a banner.
constexpr glm::vec2 kTitleLine{900.0f, 130.0f};
constexpr glm::vec2 kBanner{900.0f, 150.0f};
constexpr glm::vec4 kXpTrack{1.0f, 1.0f, 1.0f, 0.2f};
constexpr glm::vec2 kBar{700.0f, 36.0f};

// What the end of a run acts on besides its panel.
struct EndStage {
    engine::AudioSource* radio = nullptr;
    engine::Object* explosion = nullptr;
    engine::Object* joystick = nullptr;
    engine::Object* plane = nullptr;
    engine::Object* weapons = nullptr;
    glm::vec3 cameraRest{0.0f};
    engine::Assets* assets = nullptr;
};

engine::AudioSource& BuildRunMusic(engine::Scene& scene, engine::Assets& assets) {
    engine::Object& object = scene.CreateObject("Music");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetGroup(engine::MixGroup::Music);
    auto& radio = object.AddComponent<game::Radio>();
    radio.m_inMenu = false;
    radio.m_musics = {&assets.LoadClip("music/run_0"), &assets.LoadClip("music/run_1")};
    return source;
}

// Where the aircraft flies, following the rig sideways; its sound goes when sound effects
// are off.
engine::Object& BuildExplosion(engine::Scene& scene, engine::Assets& assets,
                               engine::Object& aircraft) {
    engine::Object& explosion = scene.CreateObject("Explosion", aircraft.Parent());
    explosion.GetTransform().SetLocalPosition(aircraft.GetTransform().LocalPosition());
    ExplosionModel(scene, explosion, kExplosionScale);
    engine::Object& sound = scene.CreateObject("ExplosionSound", &explosion);
    sound.AddComponent<game::DeleteExplosionSound>();
    auto& boom = sound.AddComponent<engine::AudioSource>();
    boom.SetClip(&assets.LoadClip("sounds/explosion"));
    boom.SetPlayOnStart(true);
    explosion.SetActive(false);
    return explosion;
}

// The first object, in tree order, carrying a behaviour of this class.
engine::Object* Carrying(engine::Object& object, std::string_view className) {
    for (const auto& component : object.Components()) {
        if (component->ClassName() == className) return &object;
    }
    for (engine::Object* child : object.Children()) {
        if (engine::Object* found = Carrying(*child, className)) return found;
    }
    return nullptr;
}

engine::Object* Carrying(const engine::Scene& scene, std::string_view className) {
    for (engine::Object* root : scene.Roots()) {
        if (engine::Object* found = Carrying(*root, className)) return found;
    }
    return nullptr;
}

EndStage BuildStage(engine::Scene& scene, engine::Object& ui, game::Player& player) {
    EndStage stage;
    stage.assets = &scene.GetEngine().GetAssets();
    stage.radio = &BuildRunMusic(scene, *stage.assets);
    stage.explosion = &BuildExplosion(scene, *stage.assets, player.GetObject());
    stage.plane = &player.GetObject();
    // The run's weapon, built with the bonus before the display.
    stage.weapons = Carrying(scene, "Weapon");
    auto* steering = player.GetObject().GetComponent<game::JoystickController>();
    if (engine::Joystick* joystick = steering ? steering->m_joy.Get() : nullptr)
        stage.joystick = &joystick->GetObject();
    if (engine::Camera* camera = engine::MainCamera(scene)) {
        stage.cameraRest = camera->GetObject().GetTransform().Position() + kCameraStepBack;
        stage.cameraRest.x = 0.0f;
    }
    // The end's sounds play on the panel's parent.
    ui.AddComponent<engine::AudioSource>();
    return stage;
}

engine::Object& Panel(engine::Scene& scene, engine::Object& ui, glm::vec2 centre, glm::vec2 size,
                      float titleY, const std::string& title) {
    engine::Object& panel = Filling(scene, "EndGame", ui);
    // The panel holds presses off the run's controls beneath it.
    Card(scene, "EndGamePanel", panel, centre, size).SetRaycastTarget(true);
    Label(scene, "EndGameTitle", panel, {0.5f, titleY}, {900, 140}, look::kTitle, title);
    return panel;
}

// Last of the panel, so that it darkens everything and catches every press while shown.
engine::Image& FadeCover(engine::Scene& scene, engine::Object& panel) {
    engine::Image& cover = ScreenCover(scene, "FadeOut", panel, {0.0f, 0.0f, 0.0f, 0.0f});
    cover.GetObject().SetActive(false);
    return cover;
}

engine::Text& Line(engine::Scene& scene, const std::string& name, engine::Object& page, float y,
                   float size = look::kBody, const std::string& text = {}) {
    return Label(scene, name, page, {0.5f, y}, size > look::kBody ? kTitleLine : kLine, size, text);
}

engine::Text& News(engine::Scene& scene, const std::string& name, engine::Object& page, float y,
                   glm::vec4 colour, const std::string& text = {}) {
    engine::Text& news = Line(scene, name, page, y, look::kBody, text);
    news.SetColour(colour);
    news.SetBold(true);
    return news;
}

engine::Text& ContinuePrompt(engine::Scene& scene, const std::string& name, engine::Object& page) {
    return Line(scene, name, page, 0.2f, look::kSmall, "Tap to continue");
}

// Page 0: the outcome and the records.
engine::Object& BuildOutcomePage(engine::Scene& scene, engine::Object& panel, GameMode mode,
                                 game::EndGame& end, game::Player& player) {
    engine::Object& page = DesignColumn(scene, "Outcome", panel);
    engine::Object& records = Filling(scene, "Records", page);
    end.m_score = Line(scene, "ScoreTxt", records, 0.70f);
    end.m_highscore = Line(scene, "HighscoreTxt", records, 0.65f);
    end.m_chrono = Line(scene, "ChronoTxt", records, 0.60f);
    end.m_bestChrono = Line(scene, "BestChronoTxt", records, 0.55f);
    records.SetActive(game::ModeOf(mode).rewards == game::Rewards::ByPoints);

    engine::Text& win = News(scene, "WinBanner", page, 0.65f, game::kGoodNews);
    engine::Text& loose = News(scene, "LooseBanner", page, 0.65f, game::kBadNews);
    for (engine::Text* banner : {&win, &loose})
        banner->GetObject().GetComponent<engine::UiRect>()->SetSizeDelta(kBanner);
    win.GetObject().SetActive(false);
    loose.GetObject().SetActive(false);
    end.m_win = win;
    end.m_loose = loose;

    engine::Text& highscore =
        News(scene, "NewHighscore", page, 0.47f, game::kGoodNews, "New highscore!");
    engine::Text& best =
        News(scene, "NewBestChrono", page, 0.42f, game::kGoodNews, "New best time!");
    highscore.GetObject().SetActive(false);
    best.GetObject().SetActive(false);
    player.m_newHighscore = highscore.GetObject();
    player.m_newBestChrono = best.GetObject();

    // Shown by the panel once taps are taken; the next page has a prompt of its own, and the
    // last one none.
    end.m_continueTxt = ContinuePrompt(scene, "ContinueTxt", page).GetObject();
    return page;
}

// Page 1: what the run earned, the pilot level and the balances.
engine::Object& BuildRewardPage(engine::Scene& scene, engine::Object& panel, game::EndGame& end) {
    engine::Object& page = DesignColumn(scene, "Rewards", panel);
    auto& level = panel.AddComponent<game::Level>();
    level.m_levelTxt = Line(scene, "LevelTxt", page, 0.70f, look::kTitle);
    level.m_xpBar = Bar(scene, "XpBar", page, {0.5f, 0.64f}, kBar, game::kGoodNews, kXpTrack);
    level.m_xpTxt = Line(scene, "XpTxt", page, 0.60f);
    level.m_xpInfo = News(scene, "XpInfo", page, 0.55f, game::kGoodNews);
    level.m_levelInfo = News(scene, "LevelInfo", page, 0.51f, game::kGoodNews);

    auto& wallet = panel.AddComponent<game::Inventory>();
    wallet.m_inGame = true;
    wallet.m_coins = News(scene, "CoinsInfo", page, 0.45f, game::kGoodNews);
    const auto balance = [&](const char* name, const char* icon, float y) -> engine::Text& {
        Picture(scene, std::string(name) + "Icon", page, {0.40f, y}, kMarker, icon);
        engine::Text& text = Label(scene, std::string(name) + "Txt", page, {0.58f, y}, {300, 80});
        text.SetAlignment(engine::TextAlignment::MiddleLeft);
        return text;
    };
    end.m_coins = balance("Coins", "ui/coin", 0.39f);
    end.m_bucks = balance("Bucks", "ui/buck", 0.34f);
    ContinuePrompt(scene, "RewardsContinueTxt", page);
    return page;
}

// A control that leaves for another mode's run, with its lock marker (second child) and its
// badge, shown by the panel once it knows the pilot level.
engine::Button& ModeControl(engine::Scene& scene, engine::Object& page, const game::Mode& choice,
                            glm::vec2 at, glm::vec2 size, engine::Ref<game::EndGame> end,
                            engine::Ref<engine::Text>* badgeValue) {
    const std::string sceneName(choice.scene);
    engine::Button& control = PushButton(scene, std::string(choice.label) + "Btn", page, at, size,
                                         std::string(choice.label), look::kSecondary,
                                         "EndGame.ChangeMode(" + sceneName + ")",
                                         [end, sceneName] { end->ChangeMode(sceneName); });
    engine::Object& button = control.GetObject();
    // The corner shows either the lock or the count of levels open, as in the menu.
    engine::Image& lock = Picture(scene, "Lock", button, kCorner, kMarker, "ui/lock");
    lock.GetObject().SetActive(false);
    engine::Image& badge = Picture(scene, "Badge", button, kCorner, kMarker, "ui/badge", kBadge);
    badge.GetObject().SetActive(false);
    if (badgeValue) {
        engine::Text& value =
            Label(scene, "BadgeTxt", badge.GetObject(), {0.5f, 0.5f}, kMarker, look::kSmall);
        value.SetBold(true);
        *badgeValue = value;
    }
    return control;
}

// Page 2: the controls of the next run. The control of the run's own mode is hidden: from
// its own scene it would replay the next level past the pilot-level gate.
engine::Object& BuildNextRunPage(engine::Scene& scene, engine::Object& panel, GameMode mode,
                                 game::EndGame& end) {
    engine::Object& page = DesignColumn(scene, "NextRun", panel);
    engine::Ref<game::EndGame> self(end);
    end.m_restartBtn = PushButton(scene, "RestartBtn", page, {0.5f, 0.70f}, kWide, "PLAY AGAIN",
                                  look::kPrimary, "EndGame.Restart()", [self] { self->Restart(); })
                           .GetObject();
    engine::Button& next =
        PushButton(scene, "NextLevelBtn", page, {0.5f, 0.70f}, kWide, "PLAY LEVEL", look::kPrimary,
                   "EndGame.NextLevel()", [self] { self->NextLevel(); });
    end.m_nextLevelTxt = *next.GetObject().Child(0)->GetComponent<engine::Text>();
    next.GetObject().SetActive(false);
    end.m_nextLevelBtn = next.GetObject();

    engine::Button& difficulty = PushButton(
        scene, "DifficultyBtn", page, {0.5f, 0.61f}, kWide, "DIFFICULTY", look::kSecondary,
        "EndGame.ChangeDifficulty()", [self] { self->ChangeDifficulty(); });
    end.m_difficultyTxt = *difficulty.GetObject().Child(0)->GetComponent<engine::Text>();

    // The other modes' controls in one row centred on the panel, narrower when many.
    const auto offered = std::count_if(game::kModes.begin(), game::kModes.end(),
                                       [&](const game::Mode& m) { return !m.label.empty(); });
    const int others = static_cast<int>(offered) - (game::ModeOf(mode).label.empty() ? 0 : 1);
    const float spacing = std::min(kModeSpacing, kModeRow / static_cast<float>(others));
    const glm::vec2 size{std::min(kModeControl.x, spacing * kDesign.x - kModeGap), kModeControl.y};
    float x = 0.5f - spacing * static_cast<float>(others - 1) / 2.0f;
    for (const game::Mode& choice : game::kModes) {
        if (choice.label.empty()) continue;
        const bool own = choice.id == mode;
        // The level modes' controls carry the count of levels open.
        const game::EndGame::ModeControlFields* fields =
            game::EndGame::LevelModeControlOf(choice.id);
        engine::Button& control = ModeControl(scene, page, choice, {own ? 0.5f : x, 0.50f}, size,
                                              self, fields ? &(end.*fields->badgeValue) : nullptr);
        if (fields) end.*fields->control = control;
        if (own) {
            control.GetObject().SetActive(false);
        } else {
            x += spacing;
        }
    }
    PushButton(scene, "MenuBtn", page, {0.5f, 0.38f}, kWide, "MENU", look::kSecondary,
               "EndGame.Menu()", [self] { self->Menu(); });
    return page;
}

// What both endings are given: the panel's fade cover, the stage, the leaving sound and the
// sound of a tap (`click`).
void WireEndScene(engine::Scene& scene, engine::Object& panel, const EndStage& stage,
                  const char* click, game::EndSceneData& end) {
    end.m_blackScreen = FadeCover(scene, panel);
    end.m_radio = stage.radio;
    end.m_musicBtnQuitGame = &stage.assets->LoadClip("sounds/leave");
    end.m_clicSound = &stage.assets->LoadClip(click);
    end.m_plane = stage.plane;
    end.m_explosion = stage.explosion;
    end.m_joystick = stage.joystick;
    end.m_weapons = stage.weapons;
    end.m_cameraPosition = stage.cameraRest;
}

engine::Object& BuildRunEnd(engine::Scene& scene, engine::Object& ui, game::Player& player,
                            GameMode mode, const EndStage& stage) {
    engine::Object& panel = Panel(scene, ui, {0.5f, 0.5f}, {960, 1400}, 0.80f, "Run over");
    auto& end = panel.AddComponent<game::EndGame>();
    end.m_childs = {BuildOutcomePage(scene, panel, mode, end, player),
                    BuildRewardPage(scene, panel, end), BuildNextRunPage(scene, panel, mode, end)};
    WireEndScene(scene, panel, stage, "sounds/page", end);
    end.m_endWinMusic = &stage.assets->LoadClip("sounds/win");
    end.m_endLooseMusic = &stage.assets->LoadClip("sounds/lose");
    return panel;
}

engine::Object& BuildTestFlightEnd(engine::Scene& scene, engine::Object& ui,
                                   const EndStage& stage) {
    engine::Object& panel = Panel(scene, ui, {0.5f, 0.62f}, {960, 480}, 0.66f, "Test flight over");
    Line(scene, "BackTxt", panel, 0.57f, look::kBody, "Tap to return to the menu");
    auto& end = panel.AddComponent<game::AircraftTestEndGame>();
    WireEndScene(scene, panel, stage, "sounds/click", end);
    return panel;
}

}  // namespace

engine::Object& BuildEndOfRunPanel(engine::Scene& scene, engine::Object& ui, game::Player& player,
                                   GameMode mode) {
    const EndStage stage = BuildStage(scene, ui, player);
    engine::Object& panel = game::ModeOf(mode).trial ? BuildTestFlightEnd(scene, ui, stage)
                                                     : BuildRunEnd(scene, ui, player, mode, stage);
    panel.SetActive(false);
    return panel;
}

}  // namespace scenes

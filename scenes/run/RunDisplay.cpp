#include "scenes/run/RunDisplay.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/results/Chronos.h"
#include "game/results/Interface.h"
#include "game/results/Score.h"
#include "game/run/EnvironmentMove.h"
#include "game/run/JoystickController.h"
#include "game/run/Player.h"
#include "game/run/RunPause.h"
#include "game/state/Modes.h"
#include "scenes/run/Combat.h"
#include "scenes/run/EndPanel.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

constexpr float kMargin = 48.0f;
constexpr glm::vec2 kPauseButton{640, 140};

// Places an element by its pivot at an offset from its anchor point, in reference pixels.
engine::Object& Offset(engine::Object& o, glm::vec2 offset) {
    o.GetTransform().SetLocalPosition({offset.x, offset.y, 0.0f});
    return o;
}

engine::Text& Corner(engine::Scene& scene, const char* name, engine::Object& parent,
                     glm::vec2 anchor, glm::vec2 offset, engine::TextAlignment alignment,
                     float size = look::kBody) {
    engine::Text& text = Label(scene, name, parent, anchor, {480, 120}, size);
    text.GetObject().GetComponent<engine::UiRect>()->SetPivot(anchor);
    text.SetAlignment(alignment);
    Offset(text.GetObject(), offset);
    return text;
}

void BuildSpeedometer(engine::Scene& scene, engine::Object& group, game::Interface& display) {
    // The whole dial, faint, under the filled sweep of the gauge: the number always sits on it.
    engine::Image& dial =
        Picture(scene, "SpeedometerDial", group, {0, 0}, {320, 320}, "ui/gauge", {1, 1, 1, 0.45f});
    dial.GetObject().GetComponent<engine::UiRect>()->SetPivot({0, 0});
    Offset(dial.GetObject(), {kMargin, kMargin});
    engine::Image& gauge = Picture(scene, "Speedometer", group, {0, 0}, {320, 320}, "ui/gauge");
    gauge.GetObject().GetComponent<engine::UiRect>()->SetPivot({0, 0});
    Offset(gauge.GetObject(), {kMargin, kMargin});
    gauge.SetType(engine::ImageType::Filled);
    gauge.SetFill(engine::FillMethod::Radial360, engine::FillOrigin::Bottom);
    gauge.SetFillAmount(0.0f);
    display.m_speed = gauge;
    engine::Text& speed =
        Label(scene, "SpeedTxt", gauge.GetObject(), {0.5f, 0.5f}, {240, 110}, look::kTitle, "000");
    display.m_speedTxt = speed;
    Label(scene, "SpeedUnit", gauge.GetObject(), {0.5f, 0.27f}, {160, 50}, look::kSmall, "km/h");
}

void BuildJoystick(engine::Scene& scene, engine::Object& group, game::Player& player) {
    // The joystick appears where the thumb lands in the lower half of the screen.
    engine::Object& zone = Filling(scene, "Joystick", group);
    zone.GetComponent<engine::UiRect>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    auto& joystick = zone.AddComponent<engine::Joystick>();
    engine::Image& base =
        Picture(scene, "JoystickBase", zone, {0.5f, 0.5f}, {300, 300}, "ui/joystick_base");
    engine::Image& knob = Picture(scene, "JoystickKnob", base.GetObject(), {0.5f, 0.5f}, {140, 140},
                                  "ui/joystick_knob");
    joystick.SetBase(*base.GetObject().GetComponent<engine::UiRect>());
    joystick.SetHandle(*knob.GetObject().GetComponent<engine::UiRect>());

    engine::Image& hint = Picture(scene, "JoystickHint", group, {0.5f, 0.22f}, {300, 300},
                                  "ui/joystick_base", {1, 1, 1, 0.5f});
    auto* controller = player.GetObject().GetComponent<game::JoystickController>();
    controller->m_joy = joystick;
    controller->m_joyIllu = hint;
    Offset(Label(scene, "JoystickHintTxt", hint.GetObject(), {0.5f, 0.0f}, {800, 80}, look::kSmall,
                 "Hold and slide to steer")
               .GetObject(),
           {0, -60});
}

// The run's texts stand over a moving scene of any colour: each gets a rim that holds, and
// the bold type, whose strokes stay solid inside the rim even at the small size.
void OutlineTexts(engine::Object& root) {
    if (auto* text = root.GetComponent<engine::Text>()) {
        text->SetOutlined(true);
        text->SetBold(true);
    }
    for (engine::Object* child : root.Children())
        OutlineTexts(*child);
}

// The pause overlay over the whole display, its presses caught by its cover, and the big
// 3-2-1 of the resume.
void BuildPauseOverlay(engine::Scene& scene, engine::Object& ui) {
    auto& pause = ui.AddComponent<game::RunPause>();
    engine::Object& overlay = Filling(scene, "PauseOverlay", ui);
    ScreenCover(scene, "PauseShade", overlay, look::kPanel);
    Label(scene, "PausedTxt", overlay, {0.5f, 0.64f}, {900, 160}, look::kTitle, "Paused");
    engine::Ref<game::RunPause> owner(pause);
    PushButton(scene, "ResumeBtn", overlay, {0.5f, 0.50f}, kPauseButton, "RESUME", look::kPrimary,
               "RunPause.Resume()", [owner] { owner->Resume(); });
    PushButton(scene, "PauseMenuBtn", overlay, {0.5f, 0.40f}, kPauseButton, "MENU",
               look::kSecondary, "RunPause.Menu()", [owner] { owner->Menu(); });
    pause.m_overlay = overlay;
    pause.m_count = Label(scene, "PauseCount", ui, {0.5f, 0.56f}, {600, 400}, 2.5f * look::kTitle);
}

}  // namespace

void BuildRunDisplay(engine::Scene& scene, game::GameMode mode, game::Player& player,
                     engine::Object& track, const CombatParts& combat) {
    engine::Object& canvas = scene.CreateObject("Canvas");
    ScreenCanvas(canvas);
    canvas.AddComponent<engine::EventSystem>();

    engine::Object& ui = Filling(scene, "UI", canvas);
    auto& display = ui.AddComponent<game::Interface>();
    ui.AddComponent<game::Chronos>().m_player = player;
    ui.AddComponent<game::Score>();

    engine::Object& group = Filling(scene, "InGame", ui);
    display.m_game = group;
    display.m_score = Corner(scene, "ScoreTxt", group, {0, 1}, {kMargin, -kMargin},
                             engine::TextAlignment::UpperLeft);
    display.m_chrono = Corner(scene, "ChronoTxt", group, {0.5f, 1}, {0, -kMargin},
                              engine::TextAlignment::UpperCenter, look::kTitle);
    display.m_highscore = Corner(scene, "HighscoreTxt", group, {1, 1}, {-kMargin, -kMargin},
                                 engine::TextAlignment::UpperRight);
    display.m_bestChrono = Corner(scene, "BestChronoTxt", group, {1, 1}, {-kMargin, -170},
                                  engine::TextAlignment::UpperRight, look::kSmall);
    // The messages' heights are set by the display itself; these give their x.
    display.m_infoChrono =
        Label(scene, "InfoChrono", group, {0.72f, 1.0f}, {300, 100}, look::kBody);
    display.m_infoChrono->GetObject().GetComponent<engine::UiRect>()->SetPivot({0.5f, 1.0f});
    // Centred: it rises between the speedometer and the combat controls, over neither.
    display.m_infoScore = Label(scene, "InfoScore", group, {0.5f, 0.0f}, {300, 100}, look::kBody);
    BuildSpeedometer(scene, group, display);
    BuildJoystick(scene, group, player);
    // Over the joystick's zone, so that a press on a button goes to the button.
    BuildCombatControls(scene, group, combat);
    if (game::ModeOf(mode).distanceGoal) {
        auto* move = track.GetComponent<game::EnvironmentMove>();
        move->m_distanceTxt = Corner(scene, "DistanceTxt", group, {0.5f, 1}, {0, -190},
                                     engine::TextAlignment::UpperCenter);
    }
    player.m_debug = Label(scene, "DebugTxt", ui, {0.5f, 0.02f}, {1000, 60}, look::kSmall);
    OutlineTexts(group);

    display.m_endGame = BuildEndOfRunPanel(scene, ui, player, mode);
    BuildPauseOverlay(scene, ui);

    engine::Image& cover = ScreenCover(scene, "BlackScreen", ui, {0, 0, 0, 1});
    cover.SetRaycastTarget(false);
    display.m_blackScreen = cover;
}

}  // namespace scenes

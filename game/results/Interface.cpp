/*
 * Shows the run's values as they are pushed in and animates what moves on screen by itself.
 * Starting blanks the messages, blacks out the screen and launches two sequences, one that follows
 * the speed for good and one that uncovers the scene. Both kinds of message go through one shared
 * animation, which turns pixel heights into local ones, then raises or lowers the text while it
 * fades. Started has to run before a message is shown, since it finds the rects that the animation
 * moves.
 */
#include "game/results/Interface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/results/DigitPattern.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/state/RunState.h"
#include "game/state/Tween.h"

namespace game {

namespace {

constexpr glm::vec4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

void SetIfWired(const engine::Ref<engine::Text>& text, std::string_view value) {
    // Serves the optional texts: a scene without one simply doesn't show that value.
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The placement of a message, which must be a laid-out interface element.
engine::Ref<engine::UiRect> RectOf(const engine::Text& message, std::string_view field) {
    auto* rect = message.GetObject().GetComponent<engine::UiRect>();
    if (!rect) {
        // Failing at start names the field and the object at fault. MessageAnimation later
        // dereferences the rect without a check of its own.
        throw std::logic_error(
            fmt::format("Interface.{} on \"{}\" has no UiRect to place it on screen", field,
                        message.GetObject().Path()));
    }
    return rect;
}

// The local y at which the rect's pivot sits `screenY` pixels above the screen's bottom
// edge, found through the interface layout so that it holds on any screen size. The rect
// is left where it was.
float LocalYAtScreenY(engine::UiRect& rect, float screenY, glm::vec2 screen) {
    engine::Transform& t = rect.GetObject().GetTransform();
    // A copy, since placing the pivot below overwrites the transform's position and this is what
    // puts it back.
    const glm::vec3 kept = t.LocalPosition();
    // The current screen x is passed back in, so only the height is being asked about.
    rect.SetPivotScreenPosition({rect.PivotScreenPosition(screen).x, screenY}, screen);
    float y = t.LocalPosition().y;
    t.SetLocalPosition(kept);
    return y;
}

// Only the height moves; x and z keep what the scene laid out.
void SetLocalY(engine::Transform& t, float y) {
    const glm::vec3& p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

}  // namespace

void Interface::DeclareFields(engine::FieldVisitor& fields) {
    // The required fields are used without a null check in this class's start, speed, fade or end
    // code, while the optional ones are tested at each use. A field moved from one group to the
    // other needs its uses changed too.
    fields.Required("m_speed", m_speed);
    fields.Required("m_blackScreen", m_blackScreen);
    fields.Optional("m_highscore", m_highscore);
    fields.Optional("m_bestChrono", m_bestChrono);
    fields.Optional("m_score", m_score);
    fields.Optional("m_chrono", m_chrono);
    fields.Required("m_infoChrono", m_infoChrono);
    fields.Optional("m_infoScore", m_infoScore);
    fields.Required("m_speedTxt", m_speedTxt);
    fields.Required("m_game", m_game);
    fields.Required("m_endGame", m_endGame);
}

Interface& Interface::Of(const engine::Scene& scene) {
    engine::Object* ui = scene.Find("UI");
    Interface* display = ui ? ui->GetComponent<Interface>() : nullptr;
    if (!display) {
        throw std::logic_error(
            fmt::format("scene \"{}\" has no active object named \"UI\" carrying the run display",
                        scene.Name()));
    }
    return *display;
}

void Interface::Started() {
    m_useChrono = false;
    m_useScore = false;
    m_infoChronoRect = RectOf(*m_infoChrono, "m_infoChrono");
    if (engine::Text* message = m_infoScore.Get())
        m_infoScoreRect = RectOf(*message, "m_infoScore");

    engine::Store& store = GetEngine().GetStore();
    if (m_highscore) {
        int32_t highscore = store.GetInt(keys::Highscore);
        // A stored 0 counts as no record.
        m_highscore->SetText(highscore == 0 ? "No highscore yet!" : std::to_string(highscore));
    }
    if (m_bestChrono) {
        float best = store.GetFloat(keys::UnlimitedBestTime);
        // The cast drops the fraction, so 83.9 reads as 83 seconds. The test is on the uncut
        // value: a best time of 0.5 shows 0 seconds, not the text for no record.
        m_bestChrono->SetText(best == 0.0f
                                  ? "Best\nNone yet!"
                                  : fmt::format("Best\n{} seconds", static_cast<int>(best)));
    }
    m_infoChrono->SetText("");
    SetIfWired(m_infoScore, "");
    m_blackScreen->GetObject().SetActive(true);
    // Must be set before FadeIn starts, because that sequence ends as soon as it finds the cover
    // transparent.
    m_blackScreen->SetColour(kOpaqueBlack);
    Speedometer();
    FadeIn();
}

void Interface::ScoreSet(int _value) {
    SetIfWired(m_score, fmt::format("{} Pts", _value));
}

void Interface::ChronoSet(int _value) {
    SetIfWired(m_chrono, DigitPattern(static_cast<float>(_value), 2));
}

void Interface::InfoChrono(std::string_view _text, const glm::vec4& _colour) {
    engine::Text* message = m_infoChrono.Get();
    if (!message) return;
    m_useChrono = false;
    // Only the red, green and blue last: the animation writes its own alpha from the first step
    // on.
    message->SetColour(_colour);
    message->SetText(_text);
    InfoChronoAnimation();
}

void Interface::InfoScore(std::string_view _text, const glm::vec4& _colour) {
    engine::Text* message = m_infoScore.Get();
    if (!message) return;
    m_useScore = false;
    // The colour needs a visible alpha here. This animation ends once the alpha is 0, so a
    // transparent colour would clear the message before its first step.
    message->SetColour(_colour);
    message->SetText(_text);
    InfoScoreAnimation();
}

void Interface::EndGame() {
    m_game->SetActive(false);
    m_endGame->SetActive(true);
}

engine::Sequence Interface::Speedometer() {
    // Has no end of its own, and relies on both speed fields staying in the scene.
    for (;;) {
        const float speed = RunState::Speed();
        // The fill is a share of the top speed: half of SpeedMax fills half the dial.
        m_speed->SetFillAmount(speed / Constants::SpeedMax);
        m_speedTxt->SetText(DigitPattern(speed, 3));
        co_await engine::EndOfFrame{};
    }
}

engine::Sequence Interface::FadeIn() {
    float elapsed = 0.0f;
    for (;;) {
        engine::Image& cover = *m_blackScreen;
        if (Same(cover.Colour(), kTransparent)) {
            // The cover is switched off once it is clear, not left in place as an invisible image.
            // A quarter of the way through the fade its alpha is 0.75.
            cover.GetObject().SetActive(false);
            co_return;
        }
        cover.SetColour(
            glm::mix(kOpaqueBlack, kTransparent, Fraction(elapsed, Constants::FadeInDuration)));
        elapsed += GetEngine().GetTime().FrameTime();
        co_await engine::NextFrame{};
    }
}

engine::Sequence Interface::InfoChronoAnimation() {
    // The time message sits below the top edge, whatever the screen's height, clear of a notch.
    const engine::DeviceServices& device = GetEngine().Device();
    // Screen heights count up from the bottom, so the inset is subtracted: a screen 2400 pixels
    // high with a top inset of 100 gives 2300. This is worked out anew for each message.
    const float top = static_cast<float>(device.ScreenSize().y - device.SafeAreaInsets().top);
    return MessageAnimation(m_infoChrono, m_infoChronoRect, m_useChrono,
                            top + Constants::StartYPosChrono, top + Constants::EndYPosChrono,
                            MessageEnd::AtHeight);
}

engine::Sequence Interface::InfoScoreAnimation() {
    // Measured from the bottom edge above a home bar, which would hide the message.
    const float bottom = static_cast<float>(GetEngine().Device().SafeAreaInsets().bottom);
    // The flag goes by reference, so the running animation sees later changes to the member
    // itself.
    return MessageAnimation(m_infoScore, m_infoScoreRect, m_useScore,
                            bottom + Constants::StartYPosScore, bottom + Constants::EndYPosScore,
                            MessageEnd::Faded);
}

engine::Sequence Interface::MessageAnimation(engine::Ref<engine::Text> message,
                                             engine::Ref<engine::UiRect> rect, bool& allowed,
                                             float startY, float endY, MessageEnd end) {
    allowed = true;
    const glm::vec2 screen(GetEngine().Device().ScreenSize());
    // Both ends are converted once, up front, and the steps then blend in local units. The
    // conversion leaves the rect where it stood, so the second call isn't affected by the first.
    const float from = LocalYAtScreenY(*rect, startY, screen);
    const float to = LocalYAtScreenY(*rect, endY, screen);
    float elapsed = 0.0f;
    // A message removed from the scene ends its animation.
    auto going = [&] {
        if (!allowed || !message || !rect) return false;
        // Height and alpha follow the same fraction, so both tests are met when the duration is
        // up. They differ at the start: equal start and end heights would finish a time message at
        // once, while a score message would still fade in place.
        return end == MessageEnd::AtHeight
                   ? !Same(rect->GetObject().GetTransform().LocalPosition().y, to)
                   : !Same(message->Colour().a, 0.0f);
    };
    while (going()) {
        // At a quarter of the duration the text has covered a quarter of the way and its alpha is
        // 0.75.
        const float t = Fraction(elapsed, Constants::InformationsChrono);
        SetLocalY(rect->GetObject().GetTransform(), glm::mix(from, to, t));
        glm::vec4 colour = message->Colour();
        colour.a = glm::mix(1.0f, 0.0f, t);
        message->SetColour(colour);
        elapsed += GetEngine().GetTime().FrameTime();
        co_await engine::EndOfFrame{};
    }
    if (!message || !rect) co_return;
    // Emptied before the alpha returns to 1, or the old text would show again at full strength.
    message->SetText("");
    glm::vec4 colour = message->Colour();
    colour.a = 1.0f;
    message->SetColour(colour);
    // Back to the start height, which the next time message depends on: left at the end height, it
    // would count as finished before its first step.
    SetLocalY(rect->GetObject().GetTransform(), from);
}

}  // namespace game

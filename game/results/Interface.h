#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

// The in-run display: the speedometer, score and chrono, the stored records, the floating
// messages that announce a change of score or time, the start fade-in and the hand-off to
// the end-of-run panel. It computes nothing of its own; the score and the chrono push their
// values in, and the speedometer reads the player's speed every frame.
class Interface : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Interface"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;

    // The display on the scene object named "UI"; throws std::logic_error naming the scene
    // when there is none, since every run behaviour that reports to it needs it.
    static Interface& Of(const engine::Scene& scene);

    void ScoreSet(int _value);
    void ChronoSet(int _value);
    void InfoChrono(std::string_view _text, const glm::vec4& _colour);
    void InfoScore(std::string_view _text, const glm::vec4& _colour);
    void EndGame();

    // Scene data.
    engine::Ref<engine::Image> m_speed;
    engine::Ref<engine::Image> m_blackScreen;
    engine::Ref<engine::Text> m_highscore;
    engine::Ref<engine::Text> m_bestChrono;
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::Text> m_chrono;
    engine::Ref<engine::Text> m_infoChrono;
    engine::Ref<engine::Text> m_infoScore;
    engine::Ref<engine::Text> m_speedTxt;
    engine::Ref<engine::Object> m_game;
    engine::Ref<engine::Object> m_endGame;

private:
    // What ends a message's animation besides a newer message: reaching its end height
    // (the time message) or fading out (the score message).
    enum class MessageEnd { AtHeight, Faded };

    engine::Sequence Speedometer();
    engine::Sequence FadeIn();
    engine::Sequence InfoChronoAnimation();
    engine::Sequence InfoScoreAnimation();
    // Heights are screen pixels above the bottom edge.
    engine::Sequence MessageAnimation(engine::Ref<engine::Text> message,
                                      engine::Ref<engine::UiRect> rect, bool& allowed, float startY,
                                      float endY, MessageEnd end);

    bool m_useChrono = false;
    bool m_useScore = false;
    // Where the messages are placed on screen.
    engine::Ref<engine::UiRect> m_infoChronoRect;
    engine::Ref<engine::UiRect> m_infoScoreRect;
};

}  // namespace game

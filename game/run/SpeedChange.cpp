/*
 * Plays a timed change of camera view and run speed as a coroutine: rise, hold, return. Start()
 * ends the previous change, resets the bookkeeping and launches RunCourse(), which calls
 * GiveLasting() during the rise. View and passing factor are written as absolute values, while the
 * lasting part is added in increments, m_given recording what the run already has.
 */
#include "game/run/SpeedChange.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/state/RunState.h"
#include "game/state/Tween.h"

namespace game {

namespace {

constexpr float kReturnSeconds = 1.0f;

}  // namespace

// Each step does its work, then adds the frame time and waits for the end of the frame.
engine::Sequence RunCourse(engine::Behaviour& owner, SpeedChange& change,
                           engine::Ref<engine::Camera> camera, SpeedChangeCourse course,
                           std::function<void()> done) {
    // Camera, course and done are the coroutine's own copies; owner and change are references and
    // must outlive it.
    const engine::Time& time = owner.GetEngine().GetTime();
    const float startField = camera ? camera->fieldOfView : 0.0f;
    const float sceneField = RunState::SceneFieldOfView();
    const float startFactor = RunState::SpeedFactor();
    const bool passing = course.factor != 1.0f;
    auto view = [&camera](float field) {
        if (camera) camera->fieldOfView = field;
    };

    float t = 0.0f;
    while (t < course.riseSeconds) {
        if (RunState::Over()) co_return;
        const float k = Fraction(t, course.riseSeconds);
        view(glm::mix(startField, course.fieldGoal, k));
        change.GiveLasting(k);
        if (passing) RunState::SetSpeedFactor(glm::mix(startFactor, course.factor, k));
        t += time.FrameTime();
        co_await engine::EndOfFrame{};
    }
    if (RunState::Over()) co_return;
    // Frames rarely land on the end: at 0.04 s each, a 0.1 s rise last blends at 0.8, so the exact
    // goal is set here.
    view(course.fieldGoal);
    change.GiveLasting(1.0f);
    if (passing) RunState::SetSpeedFactor(course.factor);
    co_await engine::Seconds{course.holdSeconds};

    t = 0.0f;
    while (t < kReturnSeconds) {
        if (RunState::Over()) co_return;
        view(glm::mix(course.fieldGoal, sceneField, Fraction(t, kReturnSeconds)));
        if (passing)
            RunState::SetSpeedFactor(
                glm::mix(course.factor, 1.0f, Fraction(t, course.riseSeconds)));
        t += time.FrameTime();
        co_await engine::EndOfFrame{};
    }
    if (RunState::Over()) co_return;
    view(sceneField);
    if (passing) RunState::SetSpeedFactor(1.0f);
    // Reached only by a full course; a stop or the run's end skips it.
    if (done) done();
}

engine::Sequence SpeedChange::Start(engine::Behaviour& owner, engine::Ref<engine::Camera> camera,
                                    SpeedChangeCourse course, std::function<void()> done) {
    // Must come before m_lasting is overwritten, since it pays out the rest of the old change.
    Stop();
    m_lasting = course.lasting;
    m_given = 0.0f;
    m_sequence = RunCourse(owner, *this, std::move(camera), course, std::move(done));
    return m_sequence;
}

void SpeedChange::Stop() {
    m_sequence.Stop();
    m_sequence = {};
    GiveLasting(1.0f);
}

// Adds only the difference: with a lasting 5, share 0.5 adds 2.5, a later share 1 adds the other
// 2.5, and repeating that adds 0.
void SpeedChange::GiveLasting(float share) {
    const float goal = m_lasting * share;
    RunState::AddSpeed(goal - m_given);
    m_given = goal;
}

}  // namespace game

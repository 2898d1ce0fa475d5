#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"

namespace engine {
class Behaviour;
}

namespace game {

// The course of a speed change of a run, shared by the pickups and the boost: the camera's
// view rises to `fieldGoal` over the rise with the speed, is held, then returns over a
// second to the scene's view (never to a view another change left behind). A lasting change
// adds `lasting` to the run's settled speed over the rise; a passing one multiplies the
// settled speed by `factor` from the rise until the speed's own return, a rise long into the
// view's return. Once the run has ended the course writes nothing more.
struct SpeedChangeCourse {
    float fieldGoal = 60.0f;
    float riseSeconds = 0.1f;
    float holdSeconds = 1.0f;
    float lasting = 0.0f;
    float factor = 1.0f;  // 1: no passing change
};

// The change a behaviour has under way. A new change stops the one under way first; a
// stopped change still gives the rest of its lasting part at once, so interrupting a boost
// never takes any of it away.
class SpeedChange {
public:
    // Runs `course` as a sequence of `owner`, calling `done` once it has run its course.
    engine::Sequence Start(engine::Behaviour& owner, engine::Ref<engine::Camera> camera,
                           SpeedChangeCourse course, std::function<void()> done = {});
    void Stop();
    bool Running() const { return m_sequence.Running(); }

private:
    friend engine::Sequence RunCourse(engine::Behaviour& owner, SpeedChange& change,
                                      engine::Ref<engine::Camera> camera, SpeedChangeCourse course,
                                      std::function<void()> done);
    // Gives the lasting part up to `share` (0..1) of it.
    void GiveLasting(float share);

    engine::Sequence m_sequence;
    float m_lasting = 0.0f;  // of the change under way
    float m_given = 0.0f;
};

}  // namespace game

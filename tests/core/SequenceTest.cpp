/*
 * Checks at which point of a frame a behaviour's coroutine resumes, and what ends it. The fixture
 * builds a scene with one behaviour, runs a frame to get past its start and empties the journal. A
 * test then starts a sequence, steps frames and reads the journal, in which frame ticks and
 * sequence steps share one order.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Object;
using engine::Scene;
using engine::Seconds;
using engine::Sequence;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

// Journals its frame ticks, so a resume can be placed in the frame.
class Sequencer : public Recorder {
public:
    Sequencer(Object& o, Journal& j) : Recorder(o, j, "seq") {}
    void PhysicsTick() override {}
    void Started() override {}
    void Created() override {}

    // Done after two frames: step2 and step3 fall in the first, and step4 in the second, because
    // an end-of-frame wait begun at the end of a frame lasts until the end of the next.
    Sequence Steps() {
        Note("step1");
        co_await NextFrame{};
        Note("step2");
        co_await EndOfFrame{};
        Note("step3");
        co_await EndOfFrame{};
        Note("step4");
    }

    Sequence Wait(float seconds) {
        co_await Seconds{seconds};
        Note("waited");
    }

    // Has no end of its own, so it stops only when something outside stops it.
    Sequence Forever() {
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }
};

// Member order matters: j and seq come before t, so they are initialised before the scene lambda
// can use them, and j is still there when the engine is destroyed and the behaviour may journal
// that.
struct Fixture {
    Journal j;
    Sequencer* seq = nullptr;
    TestEngine t{[this](Scene& s) { seq = &s.CreateObject("S").AddComponent<Sequencer>(j); }};
    Fixture() {
        t.Frame(0.125f);
        j.clear();
    }
};

TEST(Sequence, FirstStepRunsInsideTheStartingCall) {
    Fixture f;
    // The returned handle is dropped. The next test does the same and still sees the later steps,
    // so the handle does not keep the sequence alive.
    f.seq->Steps();
    EXPECT_EQ(f.j, Journal{"seq.step1"});
}

TEST(Sequence, NextFrameResumesAfterTheNextFramesTicksAndEndOfFrameAfterTheSameFrames) {
    Fixture f;
    f.seq->Steps();
    f.t.Frame();
    f.t.Frame();
    EXPECT_EQ(
        (Journal{"seq.step1", "seq.frame", "seq.step2", "seq.step3", "seq.frame", "seq.step4"}),
        f.j);
}

TEST(Sequence, SecondsResumeOnTheFirstFrameWhoseSummedTimeReachesTheWait) {
    struct Case {
        float wait;
        float dt;
        int framesUntilResume;
    };
    // The steps are exact in binary, so four of 0.125 reach 0.5 with no rounding. A wait of 0.3
    // passes at 0.375, the third frame, and a wait of zero still takes one frame.
    for (Case c : {Case{0.5f, 0.125f, 4}, Case{0.5f, 0.25f, 2}, Case{0.3f, 0.125f, 3},
                   Case{0.0f, 0.125f, 1}, Case{1.0f, 0.5f, 2}}) {
        Fixture f;
        f.seq->Wait(c.wait);
        for (int i = 1; i <= c.framesUntilResume; ++i) {
            EXPECT_EQ(std::count(f.j.begin(), f.j.end(), "seq.waited"), 0)
                << "wait " << c.wait << " resumed early, before frame " << i;
            f.t.Frame(c.dt);
        }
        EXPECT_EQ(std::count(f.j.begin(), f.j.end(), "seq.waited"), 1) << "wait " << c.wait;
    }
}

TEST(Sequence, StopsByHandleByRemovalAndByDeactivation) {
    enum class How { Handle, RemoveBehaviour, RemoveObject, Deactivate };
    for (How how : {How::Handle, How::RemoveBehaviour, How::RemoveObject, How::Deactivate}) {
        Fixture f;
        Sequence s = f.seq->Forever();
        f.t.Frame();
        ASSERT_TRUE(s.Running());
        switch (how) {
            case How::Handle:
                s.Stop();
                break;
            case How::RemoveBehaviour:
                f.t.Scene().Remove(*f.seq);
                break;
            case How::RemoveObject:
                f.t.Scene().Remove(f.seq->GetObject());
                break;
            case How::Deactivate:
                f.seq->GetObject().SetActive(false);
                break;
        }
        f.t.Frame();
        // Counted one frame after the stop, so the test leaves open whether that frame still
        // ticks; the three after it must not.
        size_t ticks = static_cast<size_t>(std::count(f.j.begin(), f.j.end(), "seq.tick"));
        f.t.Frames(3);
        EXPECT_EQ(static_cast<size_t>(std::count(f.j.begin(), f.j.end(), "seq.tick")), ticks)
            << "way " << static_cast<int>(how);
        // The handle must still answer after its behaviour or object is removed. Deactivation ends
        // the sequence for good rather than pausing it.
        EXPECT_FALSE(s.Running());
        EXPECT_EQ(f.t.Scene().Sequences().WaitingCount(), 0u);
    }
}

TEST(Sequence, FinishedSequenceIsNoLongerRunning) {
    Fixture f;
    Sequence s = f.seq->Steps();
    EXPECT_TRUE(s.Running());
    f.t.Frames(2);
    EXPECT_FALSE(s.Running());
    s.Stop();  // stopping a finished sequence is harmless
}

}  // namespace

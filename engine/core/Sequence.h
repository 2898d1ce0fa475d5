#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class SequenceScheduler;

// A timed sequence: a coroutine member function of a behaviour returning Sequence.
// Calling it runs its first step at once; `co_await NextFrame{}`, `EndOfFrame{}` or
// `Seconds{s}` hand control back to the engine. The behaviour owns the running frame,
// so removing it, deactivating its object or Stop() ends the sequence.
class Sequence {
public:
    struct promise_type;
    Sequence() = default;

    void Stop();
    bool Running() const;

private:
    Sequence(Behaviour& owner, uint64_t id);
    Ref<Behaviour> m_owner;
    uint64_t m_id = 0;
};

enum class SequenceWait { None, NextFrame, EndOfFrame, Seconds };

struct Sequence::promise_type {
    // The compiler hands a member coroutine's object first (GCC deduces it as a reference).
    template <class B, class... Args>
    requires std::derived_from<std::remove_cvref_t<B>, Behaviour> promise_type(B& owner, Args&&...)
        : promise_type(static_cast<Behaviour&>(owner), 0) {}
    promise_type(Behaviour& owner, int);
    ~promise_type();

    Sequence get_return_object() { return Sequence(*owner, id); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    // Frames come from a pool so that sequences started during a run allocate nothing
    // once the pool has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);

    coro::coroutine_handle<promise_type> Handle() {
        return coro::coroutine_handle<promise_type>::from_promise(*this);
    }

    Behaviour* owner;
    uint64_t id;
    SequenceScheduler* scheduler;
    SequenceWait wait = SequenceWait::None;
    uint64_t waitFrame = 0;  // the frame whose pass may resume it (see SequenceScheduler)
    float waitSeconds = 0.0f;
    float elapsed = 0.0f;
};

using SequenceHandle = coro::coroutine_handle<Sequence::promise_type>;

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) const;
    void await_resume() const noexcept {}
};

// Resumes waiting sequences at their points of the frame. Entries of finished or
// stopped sequences are cleared in place and compacted after each pass.
class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();

    void BeginFrame() { ++m_frame; }
    uint64_t Frame() const { return m_frame; }
    // After the frame ticks: sequences waiting for the next frame or for seconds.
    void ResumeFrameWaiters(float frameTime);
    // After drawing: sequences waiting for the end of the frame.
    void ResumeEndOfFrameWaiters();

    void Wait(Sequence::promise_type& p, SequenceWait wait, float seconds = 0.0f);
    void Forget(Sequence::promise_type& p);
    size_t WaitingCount() const;

private:
    void Compact();

    // A scheduler is born inside a frame (its scene is built there), which counts as frame 1.
    uint64_t m_frame = 1;
    bool m_inEndOfFramePass = false;
    std::vector<Sequence::promise_type*> m_waiting;
};

}  // namespace engine

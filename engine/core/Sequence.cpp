#include "engine/core/Sequence.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Free lists of coroutine frames by size class; frames are recycled, never returned. The
// pool starts with a block of frames in every class up to 1 KiB (where the game's sequences
// are), and an empty class takes a whole block, so that a run starting many sequences at once
// (messages, score and speed animations, the enemy's arrival) finds frames waiting.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
    static constexpr std::size_t kBlockFrames = 16;
    static constexpr std::size_t kPresizedClasses = 16;  // 1 KiB, 136 KiB in all

    FramePool() {
        for (std::size_t c = 0; c < kPresizedClasses; ++c)
            AddBlock(c);
    }

    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (!m_free[c]) AddBlock(c);
        Node* node = m_free[c];
        m_free[c] = node->next;
        return node;
    }

    void Release(void* frame, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        auto* node = static_cast<Node*>(frame);
        node->next = m_free[c];
        m_free[c] = node;
    }

    ~FramePool() {
        for (void* block : m_blocks)
            ::operator delete(block);
    }

private:
    struct Node {
        Node* next;
    };
    void AddBlock(std::size_t c) {
        const std::size_t frame = (c + 1) * kGranule;
        auto* block = static_cast<char*>(::operator new(frame* kBlockFrames));
        m_blocks.push_back(block);
        for (std::size_t i = kBlockFrames; i-- > 0;) {
            auto* node = reinterpret_cast<Node*>(block + i * frame);
            node->next = m_free[c];
            m_free[c] = node;
        }
    }
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::array<Node*, kClasses> m_free{};
    std::vector<void*> m_blocks;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

uint64_t NextSequenceId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Sequence::Sequence(Behaviour& owner, uint64_t id) : m_owner(owner), m_id(id) {}

void Sequence::Stop() {
    if (Behaviour* owner = m_owner.Get()) owner->StopSequence(m_id);
}

bool Sequence::Running() const {
    Behaviour* owner = m_owner.Get();
    return owner && owner->IsSequenceRunning(m_id);
}

Sequence::promise_type::promise_type(Behaviour& o, int)
    : owner(&o), id(NextSequenceId()), scheduler(&o.GetScene().Sequences()) {
    owner->m_sequences.push_back(this);
}

Sequence::promise_type::~promise_type() {
    scheduler->Forget(*this);
    auto& list = owner->m_sequences;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void* Sequence::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
    Pool().Release(frame, size);
}

void NextFrame::await_suspend(SequenceHandle h) const {
    h.promise().scheduler->Wait(h.promise(), SequenceWait::NextFrame);
}

void EndOfFrame::await_suspend(SequenceHandle h) const {
    h.promise().scheduler->Wait(h.promise(), SequenceWait::EndOfFrame);
}

void Seconds::await_suspend(SequenceHandle h) const {
    h.promise().scheduler->Wait(h.promise(), SequenceWait::Seconds, seconds);
}

SequenceScheduler::SequenceScheduler() {
    m_waiting.reserve(64);
}

SequenceScheduler::~SequenceScheduler() = default;

void SequenceScheduler::Wait(Sequence::promise_type& p, SequenceWait wait, float seconds) {
    p.wait = wait;
    p.waitSeconds = seconds;
    p.elapsed = 0.0f;
    // A wait begun during a pass is served by the next frame's pass, never the same one.
    p.waitFrame = m_frame;
    if (wait == SequenceWait::EndOfFrame && !m_inEndOfFramePass) p.waitFrame = m_frame - 1;
    m_waiting.push_back(&p);
}

void SequenceScheduler::Forget(Sequence::promise_type& p) {
    std::replace(m_waiting.begin(), m_waiting.end(), &p,
                 static_cast<Sequence::promise_type*>(nullptr));
}

size_t SequenceScheduler::WaitingCount() const {
    return static_cast<size_t>(
        std::count_if(m_waiting.begin(), m_waiting.end(), [](auto* p) { return p != nullptr; }));
}

void SequenceScheduler::ResumeFrameWaiters(float frameTime) {
    // Index loop: resumed sequences append new waits, served from the next frame on.
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        Sequence::promise_type* p = m_waiting[i];
        if (!p || p->waitFrame >= m_frame) continue;
        if (p->wait == SequenceWait::Seconds) {
            p->elapsed += frameTime;
            if (p->elapsed < p->waitSeconds) continue;
        } else if (p->wait != SequenceWait::NextFrame) {
            continue;
        }
        m_waiting[i] = nullptr;
        p->wait = SequenceWait::None;
        p->Handle().resume();
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrameWaiters() {
    m_inEndOfFramePass = true;
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        Sequence::promise_type* p = m_waiting[i];
        if (!p || p->wait != SequenceWait::EndOfFrame || p->waitFrame >= m_frame) continue;
        m_waiting[i] = nullptr;
        p->wait = SequenceWait::None;
        p->Handle().resume();
    }
    m_inEndOfFramePass = false;
    Compact();
}

void SequenceScheduler::Compact() {
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), nullptr), m_waiting.end());
}

}  // namespace engine

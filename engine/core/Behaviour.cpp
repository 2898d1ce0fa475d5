#include "engine/core/Behaviour.h"

#include <algorithm>

namespace engine {

Behaviour::~Behaviour() {
    StopAllSequences();
}

void Behaviour::StopAllSequences() {
    // Destroying a frame runs its promise's destructor, which unlists it from here.
    while (!m_sequences.empty())
        m_sequences.back()->Handle().destroy();
}

bool Behaviour::IsSequenceRunning(uint64_t id) const {
    return std::any_of(m_sequences.begin(), m_sequences.end(),
                       [id](const auto* p) { return p->id == id; });
}

void Behaviour::StopSequence(uint64_t id) {
    auto it = std::find_if(m_sequences.begin(), m_sequences.end(),
                           [id](const auto* p) { return p->id == id; });
    if (it != m_sequences.end()) (*it)->Handle().destroy();
}

}  // namespace engine

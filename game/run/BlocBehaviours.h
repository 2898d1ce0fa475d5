#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/run/BlocFunctions.h"
#include "game/state/Keys.h"

namespace game {

// One block of the track's ring. It carries one obstacle layout drawn from a pool, and
// swaps it for a fresh one each time it wraps to the far end of the ring. A run opens with
// starter layouts on "Bloc 1" (and on "Bloc 2" from a start speed of 55 on).
class BlocBehaviours : public engine::Behaviour {
public:
    static constexpr int BLOCS_NUMBER = 3;
    static constexpr int PTS_WIN_BY_NEW_BLOC = 50;

    using Pool = std::vector<engine::Ref<BlocFunctions>>;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "BlocBehaviours"; }
    void Created() override;

    // Attaches a random free layout of `_blocs`. When none is free the block stays empty
    // (and says so in the log, once per block) instead of drawing for ever.
    void SelectBloc(const Pool& _blocs);
    // Parks the carried layout and attaches a fresh one of the active pool.
    void SetBloc();

    // The layout pools of the run, refilled by every block's created hook: the active pool
    // (normal or hard, by difficulty) and the three pools by tag.
    static inline Pool m_blocs;
    static inline Pool m_starterBlocs;
    static inline Pool m_hardBlocs;
    static inline Pool m_normalBlocs;

private:
    static constexpr int kNone = -1;

    int m_index = kNone;  // in its pool, of the layout carried; kNone when empty
    int m_blocGroup = 0;  // 1 while the layout carried comes from the starter pool
    GameMode m_mode = GameMode::Unlimited;
    bool m_reportedEmpty = false;
};

}  // namespace game

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// An obstacle layout (walls, obstacles, pickups) of the track's pools. It is either free,
// parked under the reset holder (or, for a starter layout, still where the scene put it),
// or carried by exactly one track block. Layouts are moved, never created or destroyed,
// while a run is under way.
class BlocFunctions : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "BlocFunctions"; }
    int ExecutionOrder() const override;
    void Created() override;

    // Attaches to the block whose object is `_parent`, at its position; a layout already
    // taken logs "ERROR !!!!!!! Not Enable!" and stays where it is.
    void Snap(engine::Object& _parent);
    // Parks under the reset holder and becomes free.
    void UnSnap();

    bool IsEnable() const { return m_isEnable; }
    void SetIsEnable(bool enable) { m_isEnable = enable; }

    // The reset holder, the scene object named "ResetParent".
    static inline engine::Ref<engine::Object> m_resetPosition;

private:
    bool m_isEnable = true;
};

}  // namespace game

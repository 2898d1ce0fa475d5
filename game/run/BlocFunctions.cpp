/*
 * Moves obstacle layouts between the reset holder and the track's blocks by changing their parent,
 * with one flag per layout telling whether it is free. Creation looks up the shared holder first,
 * because parking needs it.
 */
#include "game/run/BlocFunctions.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ExecutionOrder.h"

namespace game {

namespace {

void MoveTo(engine::Object& layout, engine::Object& parent) {
    // The local transform stays; the layout's origin lands on the parent's.
    layout.SetParent(&parent, false);
    // Without this the layout would sit off the parent by its own local position.
    layout.GetTransform().SetPosition(parent.GetTransform().Position());
}

}  // namespace

int BlocFunctions::ExecutionOrder() const {
    return kOrderTrackLayouts;
}

void BlocFunctions::Created() {
    m_isEnable = true;
    m_resetPosition = GetScene().Find("ResetParent");
    if (!m_resetPosition) {
        throw std::logic_error(fmt::format(
            "layout \"{}\" needs an active scene object named \"ResetParent\" to park under",
            GetObject().Path()));
    }
    // A starter layout skips parking, yet is free all the same, as the flag is already set above.
    if (!GetObject().CompareTag("StarterBloc")) UnSnap();
}

void BlocFunctions::Snap(engine::Object& _parent) {
    if (!m_isEnable) {
        GetEngine().GetLog().Print("ERROR !!!!!!! Not Enable!");
        return;
    }
    m_isEnable = false;
    MoveTo(GetObject(), _parent);
}

void BlocFunctions::UnSnap() {
    MoveTo(GetObject(), *m_resetPosition);
    m_isEnable = true;
}

}  // namespace game

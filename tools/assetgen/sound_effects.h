#pragma once

#include "output.h"

namespace assetgen {

inline constexpr int kEffectRate = 44100;

// sounds/<clip>.wav, 16-bit mono at 44.1 kHz, peaking just under full scale. The
// manifest's "sound_fields" maps each behaviour's sound field (as Behaviour.field)
// to its clip; each clip's entry also says what it is for. engine_prop and
// engine_jet loop seamlessly; machinegun and leave last exactly as long as the
// burst and the fade they time.
void write_sound_effects(Output& out);

}  // namespace assetgen

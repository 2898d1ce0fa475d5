#pragma once

#include "output.h"

namespace assetgen {

inline constexpr int kEffectRate = 44100;
// libvorbis's quality scale: the effects take a fifth of their 16-bit samples, so the page's
// first download stays small. Lower qualities smear the fades into clicks and push the peaks
// to full scale. The game decodes each clip whole when its scene loads, so a short sound
// still starts at once.
inline constexpr float kEffectQuality = 0.8f;

// sounds/<clip>.ogg, mono Ogg Vorbis at 44.1 kHz, peaking just under full scale. The
// manifest's "sound_fields" maps each behaviour's sound field (as Behaviour.field)
// to its clip; each clip's entry also says what it is for. engine_prop and
// engine_jet loop seamlessly; machinegun and leave last exactly as long as the
// burst and the fade they time.
void write_sound_effects(Output& out);

}  // namespace assetgen

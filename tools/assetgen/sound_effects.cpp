/*
 * Synthesises the game's sound effects and writes them as Ogg files. The table in clips() pairs
 * each file name with the function that makes its samples, a description and the game fields it
 * fills; write_sound_effects() runs the functions in turn, fades the ends of one-shots, sets the
 * peak level and records the fields. The makers combine a few building blocks: bell, glide,
 * swept_noise and thump. Phases are counted in cycles, not radians, and noise comes from fixed
 * seeds, so every effect has its own repeatable noise.
 */
#include "sound_effects.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "synth.h"

namespace assetgen {

namespace {

constexpr int kRate = kEffectRate;
constexpr float kPeak = 0.89f;  // -1 dB: loud and clear, never clipped

// Rounds to the nearest sample, so that a product falling just below a whole number does not lose
// one.
size_t samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}
double time_of(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A struck bell: a few inharmonic partials, the higher ones dying first.
Signal bell(double freq, double seconds, double decay) {
    // Each row is a frequency ratio and a strength. The ratio also multiplies the decay, so the
    // partial at 4.07 dies 4.07 times as fast as the fundamental.
    constexpr double kPartials[][2] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {4.07, 0.15}};
    Signal s(samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        double v = 0.0;
        for (const auto& p : kPartials)
            v += p[1] * std::exp(-decay * p[0] * t) * sine(freq * p[0] * t);
        // A 2 ms ramp from zero keeps the strike from starting with a jump.
        s[i] = static_cast<float>(v * std::min(1.0, t / 0.002));
    }
    return s;
}

// A tone whose pitch follows `freq(t)`, integrated so glides stay smooth.
Signal glide(double seconds, const std::function<double(double)>& freq,
             const std::function<float(double phase)>& wave,
             const std::function<float(double)>& level) {
    Signal s(samples(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        s[i] = wave(phase) * level(t);
        // Adding up freq(t) / kRate gives the true phase of a moving pitch; freq(t) * t would bend
        // it. The phase is not wrapped, so a wave function may also scale it for overtones.
        phase += freq(t) / kRate;
    }
    return s;
}

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `level(t)`.
Signal swept_noise(double seconds, std::uint64_t seed, const std::function<float(double)>& centre,
                   float q, const std::function<float(double)>& level) {
    Signal s = white_noise(samples(seconds), seed);
    // One filter runs through the whole clip and keeps its state, so the centre can move with each
    // sample without a break.
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        s[i] = f.step(s[i], centre(t), q, kRate).band * level(t);
    }
    return s;
}

// The pitch closes in on to_hz at a rate of 12 per second: from 130 to 45 Hz, it is at about 45 +
// 85 * 0.37 = 76 Hz after a twelfth of a second.
Signal thump(double seconds, double from_hz, double to_hz, double decay) {
    return glide(
        seconds, [=](double t) { return to_hz + (from_hz - to_hz) * std::exp(-t * 12.0); },
        [](double p) { return sine(p); },
        [=](double t) { return static_cast<float>(std::exp(-decay * t)); });
}

Signal chime() {
    Signal s = bell(1318.5, 0.5, 7.0);
    // The second note is a fifth higher and 0.08 s late; lasting 0.42 s, it ends together with the
    // first.
    mix_into(s, bell(1975.5, 0.42, 7.0), samples(0.08));
    return s;
}

// A rising major triad. It starts from an empty signal and relies on mix_into to lengthen it for
// each note.
Signal time_chime() {
    Signal s;
    for (int k = 0; k < 3; ++k) {
        const double notes[] = {1046.5, 1318.5, 1568.0};
        mix_into(s, bell(notes[k], 0.4, 8.0), samples(0.07 * k), 0.8f);
    }
    return s;
}

// The glide triples from 700 to 2100 Hz, and the bell at 2093 Hz enters before it ends to carry on
// near its final pitch.
Signal speed_chime() {
    Signal s = glide(
        0.3, [](double t) { return 700.0 * std::pow(3.0, t / 0.3); },
        [](double p) { return sine(p); },
        [](double t) { return static_cast<float>(0.5 * std::sin(std::numbers::pi * t / 0.3)); });
    mix_into(s, bell(2093.0, 0.35, 8.0), samples(0.2));
    return s;
}

Signal thud() {
    Signal s = thump(0.4, 130.0, 45.0, 9.0);
    Signal n = white_noise(samples(0.4), 3);
    OnePole lp;
    for (size_t i = 0; i < n.size(); ++i) {
        // The noise dies at 25 per second against 9 for the thump, so it marks the impact and
        // leaves the low tone to ring.
        n[i] = lp.low(n[i], 350.0f, kRate) * static_cast<float>(std::exp(-time_of(i) * 25.0));
    }
    mix_into(s, n, 0, 1.5f);
    return s;
}

Signal time_thud() {
    Signal s = thud();
    for (auto [at, f] : {std::pair{0.05, 330.0}, {0.2, 247.0}}) {
        // Captured by copy under a new name: clang 14 cannot capture a structured binding.
        mix_into(s,
                 glide(
                     0.22, [f = f](double) { return f; }, [](double p) { return soft_saw(p, 4); },
                     [](double t) { return adsr(t, 0.01, 0.05, 0.6f, 0.15, 0.07) * 0.4f; }),
                 samples(at));
    }
    return s;
}

Signal boost() {
    const double len = 1.0;
    // The centre rises from 300 to 3000 Hz. Its exponent is t and not t / len, so it ends there
    // only while len is 1.
    Signal s = swept_noise(
        len, 5, [](double t) { return static_cast<float>(300.0 * std::pow(10.0, t)); }, 1.5f,
        [=](double t) {
            // The sine stays at or above zero because t stays below len; a negative base would
            // make this power NaN.
            return static_cast<float>(std::pow(std::sin(std::numbers::pi * t / len), 1.5));
        });
    mix_into(s, thump(len, 90.0, 60.0, 3.0), 0, 0.3f);
    return s;
}

Signal machine_gun() {
    const double len = 1.5, rate = 14.0;
    Signal s(samples(len), 0.0f);
    Rng rng(9);
    // Stops early enough for the last shot to fit: k / 14 < 1.44 holds up to k = 20, so 21 shots,
    // the last from 1.43 to 1.49 s.
    for (int k = 0; k * (1.0 / rate) < len - 0.06; ++k) {
        float gain = rng.range(0.8f, 1.0f);
        // A seed per shot makes each crack differ a little, as does the random gain.
        Signal crack = swept_noise(
            0.06, 100 + static_cast<std::uint64_t>(k), [](double) { return 1800.0f; }, 0.9f,
            [](double t) { return static_cast<float>(std::exp(-t * 70.0)); });
        mix_into(crack, thump(0.06, 160.0, 80.0, 50.0), 0, 0.6f);
        mix_into(s, crack, samples(k / rate), gain);
    }
    // The game takes the length of the burst from this clip, so it is held to exactly len.
    s.resize(samples(len));
    return s;
}

Signal laser_charge() {
    const double len = 1.5;
    // Rises three octaves, from 220 to 1760 Hz.
    auto freq = [=](double t) { return 220.0 * std::pow(8.0, t / len); };
    Signal s(samples(len));
    // Both phases are summed sample by sample because both rates change: the tone's pitch, and the
    // wobble, which quickens from 5 to 18 Hz.
    double phase = 0.0, wobble = 0.0;
    OnePole lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        double f = freq(t) * (1.0 + 0.01 * std::sin(2.0 * std::numbers::pi * wobble));
        float tone = soft_saw(phase, 6) + 0.5f * sine(phase * 0.5);
        // Swells from 0.2 towards full strength, then drops to nothing in the last 0.05 s.
        float level = static_cast<float>(0.2 + 0.8 * t / len) *
                      std::min(1.0f, static_cast<float>((len - t) / 0.05));
        // The cutoff stays at four times the pitch, so the tone keeps its colour as it rises
        // instead of growing duller.
        s[i] = lp.low(tone, static_cast<float>(4.0 * f), kRate) * level;
        phase += f / kRate;
        wobble += (5.0 + 13.0 * t / len) / kRate;
    }
    return s;
}

Signal missile_launch() {
    const double len = 1.2;
    Signal s = white_noise(samples(len), 13);
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        float env = static_cast<float>(std::min(1.0, t / 0.02) * std::exp(-t * 2.5));
        s[i] = f.step(s[i], 2500.0f, 0.7f, kRate).high * env;
    }
    // The high-pass leaves the hiss without a low end, which this short thump supplies.
    mix_into(s, thump(0.3, 150.0, 60.0, 12.0), 0, 0.8f);
    return s;
}

Signal explosion() {
    const double len = 2.2;
    Signal s = white_noise(samples(len), 17);
    Svf f;
    Rng crackle(18);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        // The cutoff sinks from 2000 towards 150 Hz, so the blast darkens into a rumble.
        float cutoff = static_cast<float>(150.0 + 1850.0 * std::exp(-t * 3.0));
        float env = static_cast<float>(std::min(1.0, t / 0.005) * std::exp(-t * 2.2));
        // About one sample in 500 pops at first, and fewer as the sound fades. The second draw is
        // made only for a pop, so changing the odds shifts all later crackle.
        float pop = crackle.uniform() < 0.002f * static_cast<float>(std::exp(-t))
                        ? crackle.range(-1.0f, 1.0f)
                        : 0.0f;
        // The pops are added after the filter, which would otherwise blunt them.
        s[i] = f.step(s[i], cutoff, 0.8f, kRate).low * env * 1.8f + pop * 0.3f;
    }
    mix_into(s, thump(len, 75.0, 32.0, 3.5), 0, 0.9f);
    return s;
}

// A soft tap: a low sine that rises over 4 ms rather than starting at full strength, which
// would sound as a full-band snap.
Signal click() {
    Signal s = glide(
        0.06, [](double) { return 880.0; }, [](double p) { return sine(p); },
        [](double t) {
            return static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t / 0.014));
        });
    return s;
}

Signal till() {
    Signal s = swept_noise(
        0.05, 21, [](double) { return 3000.0f; }, 2.0f,
        [](double t) { return static_cast<float>(std::exp(-t * 80.0)); });
    // Two bells a major third apart, 0.02 s apart in time, ring on long after the short tick of
    // noise.
    mix_into(s, bell(2093.0, 0.85, 3.0), samples(0.04), 0.7f);
    mix_into(s, bell(2637.0, 0.8, 3.0), samples(0.06), 0.5f);
    return s;
}

Signal buzz() {
    Signal s;
    // Two pulses of 0.17 s, with 0.05 s of silence between them.
    for (double at : {0.0, 0.22}) {
        Signal pulse = glide(
            0.17, [](double) { return 110.0; }, [](double p) { return soft_saw(p, 10); },
            [](double t) {
                // The tremolo at 30 Hz moves the level between 0.7 and 1, which gives the buzz its
                // rattle.
                return adsr(t, 0.005, 0.02, 0.8f, 0.15, 0.02) * (0.85f + 0.15f * sine(t * 30.0));
            });
        // A new filter for each pulse, so the second starts from rest just like the first.
        OnePole lp;
        for (auto& v : pulse)
            v = lp.low(v, 1400.0f, kRate);
        mix_into(s, pulse, samples(at));
    }
    return s;
}

// A loop of exactly `len` seconds: every tone and modulation has a whole number of
// cycles in it, and the noise is filtered round the loop twice so its filter state
// at the end meets the start.
Signal looped_noise(double len, std::uint64_t seed, float cutoff, bool band) {
    Signal n = white_noise(samples(len), seed);
    Signal out(n.size());
    Svf f;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n.size(); ++i) {
            auto o = f.step(n[i], cutoff, 0.7f, kRate);
            out[i] = band ? o.band : o.low;
        }
    }
    return out;
}

Signal engine_prop() {
    // Any change of length or frequency must keep their product whole: 27.5 * 2 = 55 and 55 * 2 =
    // 110 cycles.
    const double len = 2.0;
    Signal noise = looped_noise(len, 31, 500.0f, false);
    Signal s(samples(len));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        // 55 Hz firing with a 27.5 Hz blade chop: both whole cycles per loop.
        double chop = 0.65 + 0.35 * sine(27.5 * t);
        double tone = 0.0;
        for (int k = 1; k <= 6; ++k)
            tone += sine(55.0 * k * t) / (k * k * 0.6 + 0.4);
        s[i] = static_cast<float>(chop * (tone + 2.5 * noise[i]));
    }
    return s;
}

Signal engine_jet() {
    const double len = 2.0;
    Signal roar = looped_noise(len, 37, 900.0f, true);
    Signal s(samples(len));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        // The slow sine shifts the phase by up to two cycles either way, so the whine drifts about
        // 6 Hz around 2200. At 0.5 Hz it completes exactly one cycle in the loop, the slowest that
        // still closes.
        double whine = 0.08 * sine(2200.0 * t + 2.0 * sine(0.5 * t)) + 0.04 * sine(3300.0 * t);
        s[i] = static_cast<float>(3.0 * roar[i] + whine + 0.25 * sine(60.0 * t));
    }
    return s;
}

// A brass-like note: softened saw whose brightness opens with the attack.
Signal brass(double freq, double hold, double release) {
    Signal s(samples(hold + release));
    OnePole lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        float env = adsr(t, 0.03, 0.1, 0.75f, hold, release);
        float tone = soft_saw(freq * t * (1.0 + 0.003 * std::sin(30.0 * t)), 8);
        // The envelope drives both the level and the cutoff, which goes from 600 Hz at silence to
        // 3600 at full strength.
        s[i] = lp.low(tone, 600.0f + 3000.0f * env, kRate) * env;
    }
    return s;
}

Signal fanfare() {
    Signal s;
    const double notes[] = {523.25, 659.25, 783.99};
    for (int k = 0; k < 3; ++k)
        mix_into(s, brass(notes[k], 0.12, 0.08), samples(0.15 * k), 0.6f);
    for (double f : {523.25, 659.25, 783.99, 1046.5})
        mix_into(s, brass(f, 1.2, 0.6), samples(0.45), 0.35f);
    return s;
}

// Four notes falling by semitones. They start 0.42 s apart, which is the hold of 0.3 plus the
// release of 0.12, so each begins as the one before ends; only the last is held longer.
Signal sad_phrase() {
    Signal s;
    const double notes[] = {392.0, 369.99, 349.23, 329.63};
    for (int k = 0; k < 4; ++k) {
        double hold = k < 3 ? 0.3 : 0.8;
        Signal n = glide(
            hold + 0.12,
            [f = notes[k]](double t) {
                return f * (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 5.0 * t));
            },
            [](double p) { return 0.6f * triangle(p) + 0.4f * soft_saw(p, 5); },
            [hold](double t) { return adsr(t, 0.04, 0.1, 0.8f, hold, 0.12); });
        mix_into(s, n, samples(0.42 * k), 0.7f);
    }
    return s;
}

Signal page_tick() {
    Signal s = glide(
        0.12, [](double) { return 2000.0; }, [](double p) { return sine(p); },
        [](double t) { return static_cast<float>(std::exp(-t / 0.008)); });
    mix_into(s,
             swept_noise(
                 0.05, 41, [](double) { return 4000.0f; }, 1.0f,
                 [](double t) { return static_cast<float>(std::exp(-t * 120.0)); }),
             0, 0.5f);
    s.resize(samples(0.12));
    return s;
}

// The band sinks from 2500 to 2500 * 0.12 = 300 Hz while the level rises for a quarter of a second
// and then falls steadily to zero.
Signal leave() {
    const double len = 1.0;
    return swept_noise(
        len, 43, [=](double t) { return static_cast<float>(2500.0 * std::pow(0.12, t / len)); },
        1.2f,
        [=](double t) { return static_cast<float>(std::min(t / 0.25, 1.0) * (1.0 - t / len)); });
}

Signal siren() {
    const double len = 1.6;
    // Swings between 600 and 900 Hz, and 1.25 Hz over 1.6 s makes exactly two swings.
    return glide(
        len, [=](double t) { return 750.0 + 150.0 * triangle(1.25 * t); },
        [](double p) { return 0.8f * sine(p) + 0.2f * sine(2.0 * p); },
        [=](double t) { return adsr(t, 0.08, 0.1, 0.9f, len - 0.15, 0.15); });
}

Signal blip() {
    Signal s;
    for (auto [at, f] : {std::pair{0.0, 880.0}, {0.1, 1320.0}}) {
        mix_into(s,
                 glide(
                     0.08, [f = f](double) { return f; }, [](double p) { return sine(p); },
                     [](double t) { return adsr(t, 0.004, 0.02, 0.7f, 0.05, 0.026); }),
                 samples(at));
    }
    return s;
}

// The band rises from 1500 to 1500 * 2.7 = 4050 Hz as the level swells and fades, with a faint
// click near the start.
Signal swish() {
    const double len = 0.25;
    Signal s = swept_noise(
        len, 47, [=](double t) { return static_cast<float>(1500.0 * std::pow(2.7, t / len)); },
        1.0f, [=](double t) { return static_cast<float>(std::sin(std::numbers::pi * t / len)); });
    mix_into(s, click(), samples(0.02), 0.3f);
    return s;
}

Signal spray() {
    const double len = 0.45;
    Signal s = white_noise(samples(len), 53);
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = time_of(i);
        float env = adsr(t, 0.03, 0.1, 0.7f, len - 0.12, 0.12);
        s[i] = f.step(s[i], 6000.0f, 0.8f, kRate).high * env;
    }
    return s;
}

// The fields are the keys that will point to this file; a clip that fills none leaves the list
// empty. A looping clip must be built to close on itself.
struct Clip {
    const char* name;
    std::function<Signal()> make;
    const char* use;
    std::vector<std::string> fields;
    bool loops = false;
};

std::vector<Clip> clips() {
    return {
        {"pickup_good", chime, "BonusScore pickup", {"Player.m_bonusSound"}},
        {"pickup_time", time_chime, "BonusTime pickup", {"Player.m_bonusTimer"}},
        {"pickup_speed", speed_chime, "BonusBoost pickup", {"Player.m_bonusSpeed"}},
        {"pickup_bad", thud, "MalusBrake pickup", {"Player.m_malusSpeed"}},
        {"pickup_bad_time", time_thud, "MalusTime pickup", {"Player.m_malusTimer"}},
        {"boost", boost, "boost", {"Boost.m_boostSound"}},
        {"machinegun",
         machine_gun,
         "machine-gun burst; its length is the burst",
         {"Weapon.m_sounds[0]"}},
        {"laser_charge", laser_charge, "laser charge", {"Weapon.m_sounds[1]"}},
        {"missile", missile_launch, "homing missile launch", {}},
        {"explosion", explosion, "explosion effect's sound object", {}},
        {"click", click, "tap", {"AircraftTestEndGame.m_clicSound", "MenuPlane.m_clicSound"}},
        {"buy", till, "purchase", {"Inventory.m_buySound"}},
        {"refused", buzz, "refused purchase", {"InterfaceMainMenu.m_soundWrong"}},
        {"engine_prop", engine_prop, "propeller aircraft engine, looped", {}, true},
        {"engine_jet", engine_jet, "jet engine, looped", {}, true},
        {"win", fanfare, "end of a won run", {"EndGame.m_endWinMusic"}},
        {"lose", sad_phrase, "end of a failed run", {"EndGame.m_endLooseMusic"}},
        {"page", page_tick, "result page step", {"EndGame.m_clicSound"}},
        {"leave",
         leave,
         "leaving a run; its length is the fade",
         {"EndGame.m_musicBtnQuitGame", "AircraftTestEndGame.m_musicBtnQuitGame"}},
        {"enemy_arrive", siren, "enemy aircraft arriving", {}},
        {"message", blip, "run message", {}},
        {"menu_change", swish, "menu screen change", {"InterfaceMainMenu.m_audioChangeMenu"}},
        {"paint", spray, "paint scheme change", {"MenuPlane.m_paintSound"}},
    };
}

}  // namespace

void write_sound_effects(Output& out) {
    for (const auto& clip : clips()) {
        Signal s = clip.make();
        // Loops must meet themselves, so only one-shots get faded ends.
        if (!clip.loops) fade_ends(s, 0.002, 0.01, kRate);
        // Comes after the fades, so the peak is measured on the samples that are written, and
        // makers need not watch their own level.
        normalise(s, kPeak);
        std::string path = std::string("sounds/") + clip.name + ".ogg";
        out.write_ogg(path, s, kRate, kEffectQuality,
                      {{"kind", "sound"}, {"use", clip.use}, {"loops", clip.loops}});
        for (const auto& field : clip.fields)
            out.section("sound_fields")[field] = path;
    }
}

}  // namespace assetgen

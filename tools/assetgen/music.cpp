/*
 * Composes the background tunes from short tables and writes each as an Ogg file. A tune's bars
 * are grouped into two-bar phrases by plan(), and compose() walks them, laying chords, bass,
 * arpeggio and drums bar by bar and then the melody over the phrase. Every note is synthesised as
 * its own signal and mixed into one Score at its start time; the finished mix is faded and
 * normalised. Pitches stay semitones above the tonic until hz() turns them into frequencies. Noise
 * seeds come from a counter, so the output repeats from run to run.
 */
#include "music.h"

#include <cmath>
#include <numbers>
#include <string>

#include "synth.h"

namespace assetgen {

namespace {

constexpr int kRate = kMusicRate;
constexpr float kPeak = 0.25f;
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

// A note of the motif on an eighth-note grid, its pitch a step of the major
// pentatonic scale above the key's root (5 steps to the octave).
struct MotifNote {
    int start;   // eighths from the phrase start
    int length;  // eighths
    int step;
};

// The bar count is even in every tune, because compose() works in phrases of two bars.
struct Tune {
    const char* name;
    const char* radio;  // which scene's music player takes it
    double bpm;
    int bars;
    int root;                // MIDI note of the key's tonic
    std::vector<int> verse;  // one chord per bar, as major-scale degrees (0 = I)
    std::vector<int> bridge;
    std::vector<MotifNote> motif;  // two bars long
    bool drums;
};

// MIDI note 69 is 440 Hz and 12 semitones double the frequency, so note 60 gives about 261.6 Hz.
double hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int pentatonic(int step) {
    // Rounds down for negative steps too, which plain division would not, so the table index stays
    // within 0 to 4. Step 7 is octave 1, index 2: 16 semitones. Step -1 is octave -1, index 4: -3
    // semitones.
    int octave = step >= 0 ? step / 5 : -((4 - step) / 5);
    return 12 * octave + kPentatonic[step - 5 * octave];
}

// The triad on a scale degree, as semitones above the tonic.
std::vector<int> triad(int degree) {
    std::vector<int> notes;
    for (int k = 0; k < 3; ++k) {
        // Takes every other scale note and wraps past the seventh into the next octave: degree 4
        // uses 4, 6 and 8, giving 7, 11 and 14 semitones.
        int d = degree + 2 * k;
        notes.push_back(kMajor[d % 7] + 12 * (d / 7));
    }
    return notes;
}

// Moves a pitch to the nearest tone of the chord, so strong beats agree with it.
int snap_to_chord(int semis, const std::vector<int>& chord) {
    int best = semis, distance = 99;
    for (int c : chord) {
        for (int octave = -2; octave <= 3; ++octave) {
            int candidate = c + 12 * octave;
            // The strict comparison keeps the first of two equally near tones: 14 against the
            // chord 0, 4, 7 is 2 away from both 12 and 16, and becomes 12.
            if (std::abs(candidate - semis) < distance) {
                distance = std::abs(candidate - semis);
                best = candidate;
            }
        }
    }
    return best;
}

class Score {
public:
    Score(double seconds) : mix_(static_cast<size_t>(seconds * kRate), 0.0f) {}

    void add(const Signal& s, double at, float gain) {
        mix_into(mix_, s, static_cast<size_t>(at * kRate), gain);
    }
    // Moves the mix out, so it is called last, when all notes are in.
    Signal take() { return std::move(mix_); }

private:
    Signal mix_;
};

size_t length_of(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

Signal lead_note(double freq, double hold) {
    // The extra 0.25 s leaves room for the note to die away after its hold.
    Signal s(length_of(hold + 0.25));
    OnePole lp;
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato fades in on held notes only.
        double vib = 1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.2) * 3.0)) *
                               std::sin(2.0 * std::numbers::pi * 5.5 * t);
        float tone = 0.6f * soft_saw(phase, 5) + 0.4f * triangle(phase);
        s[i] = lp.low(tone, 2400.0f, kRate) * adsr(t, 0.012, 0.15, 0.7f, hold, 0.2);
        // Phase is counted in cycles and summed sample by sample, so the vibrato bends the pitch
        // smoothly; multiplying a changing frequency by t would make the swing grow as the note
        // goes on.
        phase += freq * vib / kRate;
    }
    return s;
}

Signal pad_note(double freq, double hold) {
    Signal s(length_of(hold + 0.8));
    OnePole lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Two voices a few cents apart for warmth.
        float tone = 0.5f * (soft_saw(freq * t, 4) + soft_saw(freq * 1.004 * t + 0.3, 4));
        s[i] = lp.low(tone, 1200.0f, kRate) * adsr(t, 0.35, 0.3, 0.8f, hold, 0.8);
    }
    return s;
}

Signal bass_note(double freq, double hold) {
    Signal s(length_of(hold + 0.08));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float tone = sine(freq * t) + 0.3f * sine(2.0 * freq * t) + 0.1f * triangle(freq * t);
        s[i] = tone * adsr(t, 0.008, 0.12, 0.6f, hold, 0.08);
    }
    return s;
}

Signal pluck(double freq) {
    Signal s(length_of(0.35));
    // The decay reaches about 2% by the end of the 0.35 s, so the cut is hardly heard.
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        s[i] = (sine(freq * t) + 0.25f * sine(3.0 * freq * t)) *
               static_cast<float>(std::exp(-t * 11.0));
    }
    return s;
}

Signal kick() {
    Signal s(length_of(0.3));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        s[i] = sine(phase) * static_cast<float>(std::exp(-t * 12.0));
        // The pitch drops from 138 Hz towards 48 Hz, which makes the thump; as it changes, the
        // phase is summed here too.
        phase += (48.0 + 90.0 * std::exp(-t * 30.0)) / kRate;
    }
    return s;
}

Signal snare(std::uint64_t seed) {
    Signal s = white_noise(length_of(0.2), seed);
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float env = static_cast<float>(std::exp(-t * 22.0));
        // Band-passed noise gives the rattle and the 190 Hz sine the body, both under one decay.
        s[i] = (f.step(s[i], 1900.0f, 0.8f, kRate).band * 1.5f + 0.5f * sine(190.0 * t)) * env;
    }
    return s;
}

Signal hat(std::uint64_t seed) {
    Signal s = white_noise(length_of(0.05), seed);
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Keeps the high-pass output only, with a decay fast enough to fit the 0.05 s buffer.
        s[i] = f.step(s[i], 3500.0f, 0.7f, kRate).high * static_cast<float>(std::exp(-t * 90.0));
    }
    return s;
}

enum class Phrase { Intro, Theme, Answer, Bridge, BridgeAnswer, Outro };

// Two-bar phrases: intro, then the theme and its answer twice, the bridge (the
// motif lifted, over other chords) and the theme again, an octave up at the end.
std::vector<Phrase> plan(int pairs) {
    const Phrase cycle[] = {Phrase::Theme,  Phrase::Answer,       Phrase::Theme, Phrase::Answer,
                            Phrase::Bridge, Phrase::BridgeAnswer, Phrase::Theme, Phrase::Answer};
    std::vector<Phrase> p = {Phrase::Intro};
    // Intro and outro take two of the pairs and the cycle fills the rest, starting over after
    // eight. 13 pairs give the intro, one full cycle, Theme, Answer, Theme and the outro.
    for (int i = 0; i + 2 < pairs; ++i)
        p.push_back(cycle[i % 8]);
    p.push_back(Phrase::Outro);
    return p;
}

Signal compose(const Tune& tune) {
    const double beat = 60.0 / tune.bpm, bar = 4.0 * beat, eighth = beat / 2.0;
    // At 96 bpm a beat lasts 0.625 s and a bar 2.5 s, so 26 bars make 65 s. The 2 s more are for
    // notes that ring past the last bar.
    Score score(tune.bars * bar + 2.0);
    std::vector<Phrase> phrases = plan(tune.bars / 2);
    // Each snare and hat hit gets the next number as its seed, so no two share a seed.
    std::uint64_t hits = 0;
    for (size_t p = 0; p < phrases.size(); ++p) {
        Phrase phrase = phrases[p];
        bool bridge = phrase == Phrase::Bridge || phrase == Phrase::BridgeAnswer;
        bool high = p + 3 >= phrases.size();  // the last theme rings an octave up
        for (int b = 0; b < 2; ++b) {
            int bar_index = static_cast<int>(p) * 2 + b;
            double t0 = bar_index * bar;
            const auto& progression = bridge ? tune.bridge : tune.verse;
            // The chord follows the bar's number in the whole tune, not in the phrase. The first
            // bridge is phrase 5 and starts at bar 10, so with four chords it enters on the third,
            // 10 % 4 = 2.
            int degree = progression[bar_index % progression.size()];
            std::vector<int> chord = triad(degree);
            for (int c : chord)
                score.add(pad_note(hz(tune.root + c), bar - 0.1), t0, 0.09f);
            int bass_root = tune.root - 24 + kMajor[degree % 7];
            if (tune.drums) {
                for (int e = 0; e < 8; ++e) {
                    // Over the eighths this plays root, octave, root, fifth, twice a bar.
                    int semis = e % 4 == 3 ? 7 : (e % 2 == 1 ? 12 : 0);
                    score.add(bass_note(hz(bass_root + semis), eighth * 0.8), t0 + e * eighth,
                              0.32f);
                }
                for (int s = 0; s < 16 && phrase != Phrase::Intro; ++s) {
                    // Sixteenth notes climb the triad, climb it again an octave higher, and start
                    // over after six.
                    int note = chord[s % 3] + 12 * ((s / 3) % 2);
                    score.add(pluck(hz(tune.root + 12 + note)), t0 + s * eighth / 2.0, 0.07f);
                }
                for (int k = 0; k < 4; ++k)
                    score.add(kick(), t0 + k * beat, 0.55f);
                if (phrase != Phrase::Intro) {
                    // The snare falls on the second and fourth beats.
                    score.add(snare(++hits), t0 + beat, 0.3f);
                    score.add(snare(++hits), t0 + 3 * beat, 0.3f);
                }
                for (int e = 0; e < 8; ++e)
                    score.add(hat(++hits), t0 + e * eighth, e % 2 ? 0.06f : 0.1f);
            } else {
                // Without drums the bass holds the root for half the bar and the fifth for the
                // other half.
                score.add(bass_note(hz(bass_root), 2.0 * beat - 0.05), t0, 0.32f);
                score.add(bass_note(hz(bass_root + 7), 2.0 * beat - 0.05), t0 + 2.0 * beat, 0.28f);
                for (int e = 0; e < 8; ++e) {
                    // Picks chord tones in the order 0, 2, 1 and goes up an octave for the second
                    // half of the bar.
                    int note = chord[(e * 2) % 3] + (e >= 4 ? 12 : 0);
                    score.add(pluck(hz(tune.root + note)), t0 + e * eighth, 0.05f);
                }
            }
        }
        if (phrase == Phrase::Intro) continue;
        if (phrase == Phrase::Outro) {
            // The outro has no motif, just the tonic held for both bars.
            score.add(lead_note(hz(tune.root + 12), 2.0 * bar), p * 2 * bar, 0.3f);
            continue;
        }
        const auto& motif = tune.motif;
        for (size_t n = 0; n < motif.size(); ++n) {
            // A copy, since the step is altered below and the motif is used again by later
            // phrases.
            MotifNote m = motif[n];
            if (bridge) m.step += 2;
            // The answer comes home: its last note falls to the tonic.
            bool answer = phrase == Phrase::Answer || phrase == Phrase::BridgeAnswer;
            // Step 5 is the tonic an octave up; 7 is the same step with the bridge's lift of 2.
            if (answer && n + 1 == motif.size()) m.step = phrase == Phrase::Answer ? 5 : 7;
            // The note before the last goes one step lower, after any bridge lift.
            if (answer && n + 2 == motif.size()) m.step -= 1;
            int semis = 12 + pentatonic(m.step) + (high ? 12 : 0);
            int bar_index = static_cast<int>(p) * 2 + m.start / 8;
            // Only notes on the first beat of a bar are snapped. The first theme note of run_1 is
            // step 2, 16 semitones; bar 2 has the chord 5, 9, 12, whose nearest tone is 17.
            if (m.start % 8 == 0) {
                const auto& progression = bridge ? tune.bridge : tune.verse;
                semis = snap_to_chord(semis, triad(progression[bar_index % progression.size()]));
            }
            double at = p * 2 * bar + m.start * eighth;
            score.add(lead_note(hz(tune.root + semis), m.length * eighth * 0.92), at, 0.3f);
        }
    }
    Signal s = score.take();
    fade_ends(s, 0.01, 3.0, kRate);
    // Normalising comes last, on the whole mix, so the gains above set the balance between the
    // parts.
    normalise(s, kPeak);
    return s;
}

// Each motif's last note ends at eighth 16, filling the two bars exactly; a start of 16 or more
// would take its chord from the next phrase's bar.
std::vector<Tune> tunes() {
    return {
        {"menu_0",
         "menu",
         96.0,
         26,
         55,
         {0, 3, 5, 4},
         {3, 4, 2, 5},
         {{0, 4, 2}, {4, 2, 3}, {6, 2, 4}, {8, 6, 3}, {14, 2, 1}},
         false},
        {"menu_1",
         "menu",
         80.0,
         22,
         53,
         {0, 5, 3, 4},
         {3, 0, 1, 4},
         {{0, 6, 4}, {6, 2, 3}, {8, 8, 2}},
         false},
        {"run_0",
         "run",
         120.0,
         32,
         60,
         {0, 4, 5, 3},
         {3, 4, 2, 5},
         {{0, 2, 4}, {2, 1, 3}, {3, 1, 4}, {4, 3, 5}, {8, 1, 4}, {9, 1, 3}, {10, 2, 2}, {12, 4, 3}},
         true},
        {"run_1",
         "run",
         126.0,
         36,
         62,
         {0, 5, 3, 4},
         {5, 3, 0, 4},
         {{0, 1, 2}, {1, 1, 3}, {2, 2, 4}, {4, 2, 3}, {6, 2, 5}, {8, 3, 4}, {11, 1, 3}, {12, 4, 2}},
         true},
    };
}

}  // namespace

void write_music(Output& out) {
    for (const auto& tune : tunes()) {
        std::string path = std::string("music/") + tune.name + ".ogg";
        out.write_ogg(path, compose(tune), kRate, kMusicQuality,
                      {{"kind", "music"}, {"bpm", tune.bpm}, {"bars", tune.bars}});
        // Tunes for the same scene share one list, in the order of the table.
        out.section("sound_fields")[std::string("Radio.m_musics (") + tune.radio + " scene)"]
            .push_back(path);
    }
}

}  // namespace assetgen

// Effects and music: format, length, level and character, checked numerically.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include "asset_folder.h"
#include "ogg_reader.h"
#include "wav_reader.h"

namespace assets_test {
namespace {

// Takes the bare clip name: "boost" reads sounds/boost.ogg.
Sound effect(const std::string& name) {
    return read_ogg(asset_dir() / "sounds" / (name + ".ogg"));
}

// Both ends are inclusive, and equal ends demand a fixed length, as for the two engine loops.
struct Length {
    const char* clip;
    double min_seconds, max_seconds;
};

// Lengths the game times things by, and lengths a short effect should keep to.
const Length kLengths[] = {
    {"pickup_good", 0.2, 1.0},
    {"pickup_time", 0.2, 1.0},
    {"pickup_speed", 0.2, 1.0},
    {"pickup_bad", 0.2, 1.0},
    {"pickup_bad_time", 0.2, 1.0},
    {"boost", 0.5, 1.5},
    {"machinegun", 1.4, 1.6},
    {"laser_charge", 1.3, 1.7},
    {"missile", 0.5, 2.0},
    {"explosion", 1.0, 3.0},
    {"click", 0.02, 0.2},
    {"buy", 0.3, 1.5},
    {"refused", 0.2, 0.8},
    {"engine_prop", 2.0, 2.0},
    {"engine_jet", 2.0, 2.0},
    {"win", 1.5, 4.0},
    {"lose", 1.5, 4.0},
    {"page", 0.03, 0.3},
    {"leave", 0.8, 1.2},
    {"enemy_arrive", 0.8, 2.5},
    {"message", 0.1, 0.5},
    {"menu_change", 0.1, 0.5},
    {"paint", 0.2, 0.8},
};

TEST(SoundEffects, EveryClipIsMonoOggOfTheRightLengthLoudAndUnclipped) {
    // A sound file added without a row in the table fails here, so no clip escapes the checks that
    // walk the table.
    EXPECT_EQ(files_of_kind("sound").size(), std::size(kLengths));
    for (const auto& l : kLengths) {
        SCOPED_TRACE(l.clip);
        Sound s = effect(l.clip);
        EXPECT_EQ(s.channels, 1);
        EXPECT_TRUE(s.rate == 44100 || s.rate == 22050);
        // The millisecond of slack matters for clips whose two limits are equal: 2.0 accepts 1.999
        // to 2.001 seconds.
        EXPECT_GE(s.seconds(), l.min_seconds - 1e-3);
        EXPECT_LE(s.seconds(), l.max_seconds + 1e-3);
        EXPECT_GT(s.peak(), 0.5f) << "audible";
        EXPECT_LT(s.peak(), 0.99f) << "never at full scale";
        // One sample at 44100 Hz lasts about 23 microseconds, so a tolerance of one microsecond
        // makes the manifest agree with the decoded length to the sample.
        EXPECT_NEAR(manifest()["files"]["sounds/" + std::string(l.clip) + ".ogg"]
                        .at("seconds")
                        .get<double>(),
                    s.seconds(), 1e-6);
    }
}

TEST(SoundEffects, OneShotsStartAndEndSilentSoTheyDoNotClick) {
    for (const auto& l : kLengths) {
        // A loop may be cut at a level other than silence, since its end runs on into its start;
        // the engine loops have their own test of that join.
        if (manifest()["files"]["sounds/" + std::string(l.clip) + ".ogg"].at("loops")) continue;
        Sound s = effect(l.clip);
        EXPECT_LT(std::fabs(s.samples.front()), 0.02f) << l.clip;
        EXPECT_LT(std::fabs(s.samples.back()), 0.02f) << l.clip;
    }
}

TEST(SoundEffects, EngineLoopsJoinWithoutAJump) {
    for (const char* clip : {"engine_prop", "engine_jet"}) {
        Sound s = effect(clip);
        // Steps between neighbouring samples show how fast the waveform normally moves, which
        // gives a limit that suits each clip.
        std::vector<float> steps;
        for (size_t i = 1; i < s.samples.size(); ++i)
            steps.push_back(std::fabs(s.samples[i] - s.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile, so rare spikes do not loosen the limit: 88200 samples make 88199
        // steps, and the one at index 87317 is used.
        float typical = steps[steps.size() * 99 / 100];
        // On looping, the last sample is followed by the first, so this difference is the step
        // heard at the join.
        EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), typical) << clip;
    }
}

// A count of zero crossings stands in for brightness without a spectrum. A limit of 1e9 means no
// upper bound, as a signal cannot cross more often than it has samples.
struct Character {
    const char* clip;
    double min_crossings, max_crossings;  // per second over the whole clip
};

// Deep sounds cross zero rarely, bright ones often.
const Character kCharacters[] = {
    {"explosion", 0, 600},      {"pickup_bad", 0, 600}, {"engine_prop", 0, 1000},
    {"pickup_good", 1500, 1e9}, {"buy", 1500, 1e9},     {"paint", 4000, 1e9},
    {"click", 1000, 4000},      {"refused", 0, 1500},
};

TEST(SoundEffects, EachClipHasItsOwnCharacter) {
    for (const auto& c : kCharacters) {
        Sound s = effect(c.clip);
        double z = s.crossings_per_second(0.0, s.seconds());
        EXPECT_GE(z, c.min_crossings) << c.clip;
        EXPECT_LE(z, c.max_crossings) << c.clip;
    }
    // The laser charge whines upwards; the leaving whoosh falls away.
    Sound laser = effect("laser_charge");
    // Both windows last 0.4 seconds, one near the start and one late, and the rate must more than
    // double between them.
    EXPECT_GT(laser.crossings_per_second(1.0, 1.4), 2.0 * laser.crossings_per_second(0.1, 0.5));
    Sound leave = effect("leave");
    EXPECT_LT(leave.crossings_per_second(0.6, 0.9), leave.crossings_per_second(0.1, 0.4));
}

TEST(SoundEffects, NoTwoClipsAreTheSame) {
    std::vector<Sound> all;
    for (const auto& l : kLengths)
        all.push_back(effect(l.clip));
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            double zi = all[i].crossings_per_second(0, all[i].seconds());
            double zj = all[j].crossings_per_second(0, all[j].seconds());
            // Relative to the longer clip: 1.00 and 1.04 seconds differ by less than 5% (0.052),
            // so such a pair must differ in crossings instead.
            bool other_length = std::fabs(all[i].seconds() - all[j].seconds()) >
                                0.05 * std::max(all[i].seconds(), all[j].seconds());
            bool other_pitch = std::fabs(zi - zj) > 0.05 * std::max(zi, zj);
            // Either difference is enough; a pair fails only when length and crossing rate are
            // both within 5%.
            EXPECT_TRUE(other_length || other_pitch)
                << kLengths[i].clip << " and " << kLengths[j].clip;
        }
    }
}

// Keys of the manifest's "sound_fields", whose values are paths under "files"; the spelling must
// match the generator's exactly.
const char* const kFields[] = {
    "Inventory.m_buySound",
    "Player.m_bonusSound",
    "Player.m_bonusTimer",
    "Player.m_bonusSpeed",
    "Player.m_malusSpeed",
    "Player.m_malusTimer",
    "Boost.m_boostSound",
    "Weapon.m_sounds[0]",
    "Weapon.m_sounds[1]",
    "EndGame.m_endWinMusic",
    "EndGame.m_endLooseMusic",
    "EndGame.m_musicBtnQuitGame",
    "EndGame.m_clicSound",
    "AircraftTestEndGame.m_clicSound",
    "AircraftTestEndGame.m_musicBtnQuitGame",
    "InterfaceMainMenu.m_audioChangeMenu",
    "InterfaceMainMenu.m_soundWrong",
    "MenuPlane.m_clicSound",
    "MenuPlane.m_paintSound",
};

TEST(SoundEffects, EverySoundFieldOfTheGameHasAClip) {
    const auto& fields = manifest().at("sound_fields");
    for (const char* f : kFields) {
        // ASSERT leaves the test before the lookup below, because [] on a const object needs the
        // key to exist.
        ASSERT_TRUE(fields.contains(f)) << f;
        EXPECT_TRUE(manifest()["files"].contains(fields[f].get<std::string>())) << f;
    }
    // Two mappings are pinned by value, since the loop above would accept any existing file for
    // them.
    EXPECT_EQ(fields["Weapon.m_sounds[0]"], "sounds/machinegun.ogg");
    EXPECT_EQ(fields["EndGame.m_musicBtnQuitGame"], "sounds/leave.ogg");
}

TEST(Music, TracksLastAMinuteAndSitWellUnderTheEffects) {
    // Mean loudness over all effects, each clip weighing the same whatever its length.
    float effects_rms = 0.0f;
    for (const auto& l : kLengths)
        effects_rms += effect(l.clip).active_rms() / std::size(kLengths);
    auto tracks = files_of_kind("music");
    ASSERT_EQ(tracks.size(), 4u);
    for (const auto& path : tracks) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(path.ends_with(".ogg")) << "music is compressed";
        Sound s = read_ogg(asset_dir() / path);
        EXPECT_EQ(s.channels, 1);
        EXPECT_GE(s.seconds(), 60.0);
        EXPECT_LE(s.seconds(), 75.0);
        // Music peaks between 0.22 and 0.28, while the effects must peak above 0.5.
        EXPECT_NEAR(s.peak(), 0.25f, 0.03f);
        // At least 6 dB quieter than the effects on average.
        EXPECT_LT(s.active_rms(), 0.5f * effects_rms);
        // Music all the way through, ending in a fade.
        for (double t = 0.0; t + 5.0 < s.seconds() - 3.0; t += 5.0) {
            // The copy keeps the rate and format while its samples are replaced by a five-second
            // slice. Slices end before the last three seconds, which are left to the fade: a
            // 60-second track is checked from 0, 5 and so on up to 50.
            Sound window = s;
            window.samples.assign(s.samples.begin() + static_cast<long>(t * s.rate),
                                  s.samples.begin() + static_cast<long>((t + 5.0) * s.rate));
            EXPECT_GT(window.active_rms(), 0.02f) << "silent from " << t << " s";
        }
        EXPECT_LT(std::fabs(s.samples.back()), 0.01f);
    }
}

// Beats per minute from the autocorrelation of the rise in loudness, searched
// between 80 and 160 so the kick, not the hi-hat, sets the beat.
double estimate_bpm(const Sound& s) {
    // Ten milliseconds of samples, 441 at 44100 Hz, so that lags below count hundredths of a
    // second. The sample indexing takes the sound to be mono.
    const int frame = s.rate / 100;
    std::vector<double> energy;
    for (size_t at = 0; at + frame <= s.samples.size(); at += frame) {
        double e = 0.0;
        for (int i = 0; i < frame; ++i)
            e += s.samples[at + i] * s.samples[at + i];
        // Root mean square of the frame; a last frame that is not full is left out.
        energy.push_back(std::sqrt(e / frame));
    }
    std::vector<double> rise(energy.size(), 0.0);
    // Only increases are kept, so the start of a beat counts and its decay does not.
    for (size_t i = 1; i < energy.size(); ++i)
        rise[i] = std::max(0.0, energy[i] - energy[i - 1]);
    double best = 0.0;
    int best_lag = 0;
    // Lags run from 37 to 75 frames, the integer forms of 160 and 80 beats per minute; 120 beats
    // per minute repeats every 50 frames.
    for (int lag = 100 * 60 / 160; lag <= 100 * 60 / 80; ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i + lag < rise.size(); ++i)
            sum += rise[i] * rise[i + lag];
        // The strict comparison keeps the shortest lag on a tie.
        if (sum > best) {
            best = sum;
            best_lag = lag;
        }
    }
    // A minute has 6000 frames. Silence leaves the lag at 0 and the result infinite, which fails
    // the caller's upper limit.
    return 6000.0 / best_lag;
}

TEST(Music, RunTracksKeepARunningTempo) {
    for (const char* track : {"run_0", "run_1"}) {
        std::string path = "music/" + std::string(track) + ".ogg";
        double bpm = estimate_bpm(read_ogg(asset_dir() / path));
        // Whole-frame lags make the estimate coarse: 46 frames give 130.4 and 47 give 127.7, a
        // step of about 2%, which the 3% allowance covers.
        EXPECT_GE(bpm, 100.0 * 0.97) << track;
        EXPECT_LE(bpm, 130.0 * 1.03) << track;
        EXPECT_NEAR(bpm, manifest()["files"][path].at("bpm").get<double>(), 0.03 * bpm) << track;
    }
}

// Energy per pitch class (C = 0) over C4..F6, from Goertzel filters on windows
// spread through the track; windows long enough to split neighbouring semitones.
std::array<double, 12> pitch_classes(const Sound& s) {
    std::array<double, 12> energy{};
    // At 44100 Hz this resolves about 5.4 Hz, against 15.6 Hz between C4 and its neighbour C
    // sharp.
    const size_t window = 8192;
    for (int w = 0; w < 24; ++w) {
        // Starts fall at 1/50, 3/50 and so on to 47/50 of the track.
        size_t start = s.samples.size() * (2 * w + 1) / 50;
        for (int midi = 60; midi < 90; ++midi) {
            // Note 69 is A at 440 Hz and each semitone multiplies by the twelfth root of 2, so
            // note 60 is about 261.6 Hz.
            double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
            // The filter's two states start from zero for each note and window; carrying them over
            // would mix one note's energy into the next.
            double k = 2.0 * std::cos(2.0 * std::numbers::pi * f / s.rate), a = 0.0, b = 0.0;
            for (size_t i = start; i < start + window && i < s.samples.size(); ++i) {
                double next = s.samples[i] + k * a - b;
                b = a;
                a = next;
            }
            // Squared magnitude from the last two states. The remainder by 12 folds octaves
            // together: notes 60, 72 and 84 all add to C.
            energy[static_cast<size_t>(midi % 12)] += a * a + b * b - k * a * b;
        }
    }
    return energy;
}

TEST(Music, EveryTrackKeepsToOneMajorKey) {
    // Semitones above the tonic for the seven notes of a major scale.
    const int major[] = {0, 2, 4, 5, 7, 9, 11};
    for (const auto& path : files_of_kind("music")) {
        auto energy = pitch_classes(read_ogg(asset_dir() / path));
        std::array<int, 12> order{};
        for (int i = 0; i < 12; ++i)
            order[static_cast<size_t>(i)] = i;
        // Sorts pitch class numbers by falling energy, leaving the energies in place.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return energy[a] > energy[b]; });
        // As a set, the seven strongest can be compared with a scale whatever their order of
        // loudness.
        std::set<int> loudest(order.begin(), order.begin() + 7);
        bool in_a_key = false;
        for (int tonic = 0; tonic < 12; ++tonic) {
            std::set<int> scale;
            for (int step : major)
                scale.insert((tonic + step) % 12);
            // A tonic of 7 gives 7, 9, 11, 0, 2, 4, 6, and all seven must match; one strong note
            // outside the scale is enough to fail.
            in_a_key = in_a_key || scale == loudest;
        }
        EXPECT_TRUE(in_a_key) << path << ": its seven strongest pitch classes are no major scale";
    }
}

}  // namespace
}  // namespace assets_test

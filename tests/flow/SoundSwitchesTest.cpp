/*
 * Checks that each of three switch functions reads its own store key and reports on only for the
 * value 1.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/store/MemoryStore.h"
#include "game/flow/SoundSwitches.h"

namespace {

TEST(SoundSwitches, ASwitchIsOnOnlyWhenItsKeyReadsOne) {
    struct Switch {
        const char* key;
        bool (*on)(const engine::Store&);
    };
    const Switch switches[] = {{"MenuMusic", &game::MenuMusicOn},
                               {"GameMusic", &game::GameMusicOn},
                               {"AllGameSounds", &game::SoundEffectsOn}};
    for (const Switch& s : switches) {
        for (std::optional<int> stored :
             {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1},
              std::optional<int>{2}, std::optional<int>{-1}}) {
            // A new store for each value; the empty optional leaves the key unset.
            engine::MemoryStore store;
            if (stored) store.SetInt(s.key, *stored);
            // An empty optional never equals 1, so a missing key must read as off. The -99 only
            // labels failures.
            EXPECT_EQ(s.on(store), stored == 1) << s.key << " " << stored.value_or(-99);
            // The other switches are their own keys.
            for (const Switch& other : switches) {
                if (&other != &s) {
                    EXPECT_FALSE(other.on(store)) << other.key;
                }
            }
        }
    }
}

}  // namespace

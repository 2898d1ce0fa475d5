#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "game/combat/Enemy.h"
#include "game/run/Player.h"
#include "scenes/SceneList.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

constexpr int kSecond = 60;  // frames

// The run's enemy, which waits out of sight until its speed comes.
const game::Enemy& EnemyOf(HeadlessGame& game) {
    const engine::Object* carrier = game.engine.CurrentScene()->FindWithTag("Enemy");
    const game::Enemy* enemy = carrier ? carrier->GetComponent<game::Enemy>() : nullptr;
    if (!enemy) throw std::logic_error("the run has no enemy");
    return *enemy;
}

long AllocationsOver(HeadlessGame& game, int frames, bool pilot) {
    const long before = testing_support::Allocations();
    for (int i = 0; i < frames; ++i)
        game.Frame(pilot);
    return testing_support::Allocations() - before;
}

// The whole game's Unlimited run flown by the autopilot: warm for ten seconds, while its
// enemy still waits for its speed (55, about 40 s into a Normal run), then on through the
// enemy's arrival and twenty seconds of enemy, messages, pickups and block wraps: not one
// allocation.
TEST(GameAllocation, AnUnlimitedRunThroughItsEnemysArrivalAllocatesNothingOnceWarm) {
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);
    HeadlessGame game(scenes, AERODASH_ASSET_DIR);
    game.engine.LoadScene("Race_Unlimited");
    AllocationsOver(game, 10 * kSecond, true);
    ASSERT_EQ(EnemyOf(game).CurrentState(), game::Enemy::State::Waiting) << "the enemy came early";
    long allocations = 0;
    int frames = 0;
    for (; frames < 60 * kSecond && EnemyOf(game).CurrentState() == game::Enemy::State::Waiting;
         ++frames) {
        allocations += AllocationsOver(game, 1, true);
    }
    ASSERT_FALSE(game::Player::Dead()) << "the autopilot crashed before the enemy came";
    ASSERT_NE(EnemyOf(game).CurrentState(), game::Enemy::State::Waiting) << "no enemy in flight";
    allocations += AllocationsOver(game, 20 * kSecond, true);
    EXPECT_EQ(allocations, 0);
    EXPECT_FALSE(game::Player::Dead());
}

TEST(GameAllocation, TheMenuAllocatesNothingOnceWarm) {
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);
    HeadlessGame game(scenes, AERODASH_ASSET_DIR);
    game.engine.LoadScene("Menu");
    AllocationsOver(game, 10 * kSecond, false);
    EXPECT_EQ(game.engine.CurrentScene()->Name(), "Menu");
    EXPECT_EQ(AllocationsOver(game, 20 * kSecond, false), 0);
}

}  // namespace

// The enemy aircraft: when it comes, how it flies in and holds station, the four ways it
// leaves (overtaken, fled, destroyed, or gone with the run), its messages and scores, and
// when the next one comes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/combat/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using combat_test::kStationZ;
using combat_test::kStep;
using combat_test::Setup;
using game::GameMode;
using game::Player;
using game::Score;

// Full colours and the all-zero rest colour that the message's text is compared with. A fade is
// judged on all four channels, alpha included.
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
// A starting score large enough that the 1000 lost to a fled enemy shows as a plain difference,
// with the total still above zero.
constexpr int kScoreBefore = 5000;

// Dead() and Activate() together give four states. Dead without Activate is waiting and dead with
// it is a wreck; alive without Activate is arriving and alive with it is on station. Testing
// Dead() alone can't tell a wreck from an enemy that has yet to come.
bool Waiting(const game::Enemy& e) {
    return e.Dead() && !e.Activate();
}
bool Wreck(const game::Enemy& e) {
    return e.Dead() && e.Activate();
}
// Compares channel by channel, so a single channel off by the tolerance or more fails the whole
// colour.
bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(tolerance)));
}

// A boost (negative) or a brake (positive) with the whole of its second to run.
void SpeedChange(CombatWorld& w, float goal) {
    w.enemy->SetSpeedGoal(goal);
    // The extra tenth of a second lets the change finish and its outcome be judged before the
    // caller starts another.
    w.Seconds(1.1f);
}

TEST(EnemyArrival, WaitsHiddenUntilTheFirstPhysicsTick) {
    CombatWorld w;
    EXPECT_TRUE(Waiting(*w.enemy));
    // No tick has run yet, so these checks see the scene exactly as the setup leaves it.
    EXPECT_FALSE(w.ModelShown());
    EXPECT_FALSE(w.explosion->ActiveSelf());
    EXPECT_FALSE(w.enemyObject->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(Near(w.message->Colour(), kTransparent));
}

TEST(EnemyArrival, AHardUnlimitedRunMeetsItsFirstEnemyOnTheFirstPhysicsTick) {
    CombatWorld w;
    w.Frame();
    EXPECT_FALSE(w.enemy->Dead());
    EXPECT_FALSE(w.enemy->Activate());
    EXPECT_TRUE(w.ModelShown());
    EXPECT_EQ(w.message->GetText(), "An enemy is around!\nDon't let it go!");
    EXPECT_EQ(w.Played("Arrival@Carrier/Enemy"), 1);
    EXPECT_EQ(w.Played("Chime@Canvas/UI/Game/EnemyMessage"), 1);
}

TEST(EnemyArrival, OnNormalTheFirstEnemyWaitsForSpeed55) {
    CombatWorld w({.difficulty = "Normal"});
    w.Frames(5);
    EXPECT_TRUE(Waiting(*w.enemy)) << "at 39";
    // 54.99 and 55.0 bracket the threshold and show that it is inclusive: reaching 55 is enough.
    Player::SetSpeed(54.99f);
    w.Frame();
    EXPECT_TRUE(Waiting(*w.enemy));
    Player::SetSpeed(55.0f);
    w.Frame();
    EXPECT_FALSE(w.enemy->Dead());
}

TEST(EnemyArrival, FliesInOverFourSecondsWithItsColliderOffThenJoinsTheRig) {
    CombatWorld w;
    w.Frame();
    // The first tick only places the carrier. Its position can therefore be matched exactly
    // against the start points, before the flight moves it.
    const glm::vec3 start = w.carrier->GetTransform().Position();
    EXPECT_TRUE(std::any_of(w.starts.begin(), w.starts.end(), [&](engine::Object* p) {
        return p->GetTransform().Position() == start;
    }));
    const auto* hull = w.enemyObject->GetComponent<engine::Collider>();
    // Counts from 1 because the frame that placed the enemy has already run; that tick is taken
    // off again when the flight time is worked out.
    int ticks = 1;
    // At 50 ticks a second the four-second flight takes about 200 ticks, so the cap of 400 only
    // stops a flight that would not end.
    while (!w.enemy->Activate() && ticks < 400) {
        EXPECT_FALSE(hull->Enabled()) << "tick " << ticks;
        w.Frame();
        ++ticks;
    }
    const float flight = static_cast<float>(ticks - 1) * kStep;
    EXPECT_GE(flight, 4.0f - 1e-4f);
    // The flight can end only on a tick, so it may overrun the four seconds by up to one step.
    EXPECT_LE(flight, 4.0f + kStep + 1e-4f);
    EXPECT_TRUE(hull->Enabled());
    // Joining the rig makes the carrier's local position an offset from the rig, which the drift
    // and the speed changes build on.
    EXPECT_EQ(w.carrier->Parent(), w.rig);
    EXPECT_NEAR(w.CarrierZ(), kStationZ, 1e-4f);
    EXPECT_NEAR(w.carrier->GetTransform().Position().x, w.rig->GetTransform().Position().x, 1e-4f);
}

TEST(EnemyArrival, CannotCrashWhileArrivingButCrashesOnceOnStation) {
    CombatWorld w;
    // A rock around the station, which the flight in passes through.
    engine::Object& rock = w.Scene().CreateObject("Rock");
    rock.SetTag("Environment");
    rock.GetTransform().SetPosition({0.0f, 1.5f + combat_test::kEnemyHeight, kStationZ});
    // The 6 units of width reach past the 1.5 units the enemy may drift to either side, so the
    // drift can't carry it clear of the rock.
    rock.AddComponent<engine::BoxCollider>().SetSize({6.0f, 3.0f, 2.0f});
    w.Frame();
    while (!w.enemy->Activate()) {
        ASSERT_FALSE(w.enemy->Dead()) << "crashed while arriving";
        w.Frame();
    }
    // The collider comes on in the tick that ends the flight; one more tick lets physics report
    // the overlap.
    w.Frame();
    EXPECT_TRUE(Wreck(*w.enemy));
    EXPECT_EQ(w.message->GetText(), "Enemy crashed!");
}

TEST(EnemyArrival, EveryStartPointAndEveryPaintSchemeComes) {
    // A fixed seed keeps the sequence of start points and paints the same from run to run, so 40
    // enemies either cover all the values or miss them repeatably.
    CombatWorld w({.seed = 5});
    std::set<int> points, schemes;
    float speed = 55.0f;
    for (int enemy = 0; enemy < 40; ++enemy) {
        // Each enemy needs the speed of the last outcome plus 15, so the speed climbs in step: 55,
        // 70, 85 and so on, up to 640 for the fortieth.
        Player::SetSpeed(speed);
        w.Frame();
        ASSERT_FALSE(w.enemy->Dead()) << "enemy " << enemy;
        const glm::vec3 start = w.carrier->GetTransform().Position();
        for (size_t p = 0; p < w.starts.size(); ++p)
            if (w.starts[p]->GetTransform().Position() == start) points.insert(static_cast<int>(p));
        const std::string& paint = w.materials[4]->mainTexture->path;
        // The last character is the scheme's digit: "Textures/4/2" gives 2, and the rest must be
        // the folder of aircraft 4. This reading holds only while scheme numbers have one digit.
        schemes.insert(paint.back() - '0');
        EXPECT_EQ(paint.substr(0, paint.size() - 1), "Textures/4/");
        ASSERT_TRUE(w.UntilOnStation());
        // Overtaking leaves no wreck, so the next enemy can come on the very next tick.
        w.enemy->Overtake();
        speed += game::Enemy::NEXT_SPEED_TO_CREATE;
    }
    EXPECT_EQ(points, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(schemes, (std::set<int>{0, 1, 2, 3}));
}

// A store naming an aircraft the game lacks, or holding an index outside the hangar, sends
// the first aircraft as the enemy, in the first aircraft's paints; the store keeps its values.
TEST(EnemyModel, AStoredAircraftTheHangarLacksComesAsTheFirstOne) {
    struct Case {
        std::string plane;
        int rank;
    };
    // The first two cases vary the name with index 0; the last two put the index past either end
    // of the hangar.
    for (const Case& c : {Case{"Concorde", 0}, Case{"", 0}, Case{"X", 99}, Case{"X", -2}}) {
        SCOPED_TRACE(testing::Message() << "\"" << c.plane << "\", aircraft " << c.rank);
        CombatWorld w({.rank = c.rank, .plane = c.plane});
        ASSERT_EQ(w.enemyObject->Children().size(), 1u);
        EXPECT_EQ(w.enemyObject->Child(0)->Name(), "EnemyModel");
        Player::SetSpeed(55.0f);
        w.Frame();
        ASSERT_FALSE(w.enemy->Dead());
        // Stops the case here when no paint was set, since the next line reads through the
        // pointer.
        ASSERT_TRUE(w.materials[0]->mainTexture);
        EXPECT_EQ(w.materials[0]->mainTexture->path.substr(0, 11), "Textures/0/");
        // The fallback applies to the enemy alone: the bad index and name must still be in the
        // store after the enemy has come.
        EXPECT_EQ(w.store.GetInt(game::keys::PlaneNum(game::GameMode::Unlimited)), c.rank);
        EXPECT_EQ(w.store.GetString(game::keys::Plane(game::GameMode::Unlimited)), c.plane);
    }
}

TEST(EnemyModel, IsTheAircraftsOwnModelLargerQuieterAndHiddenUntilItComes) {
    CombatWorld w;
    ASSERT_EQ(w.enemyObject->Children().size(), 1u);
    engine::Object& model = *w.enemyObject->Child(0);
    EXPECT_EQ(model.Name(), "EnemyModel");
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(1.5f));
    EXPECT_FLOAT_EQ(model.GetComponent<engine::AudioSource>()->Volume(), 0.1f);
    EXPECT_FALSE(model.ActiveSelf());
}

// On station: the drift, the mirrored roll.
TEST(EnemyOnStation, DriftsWithinItsBoundsAtItsStation) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    float widest = 0.0f;
    for (int i = 0; i < 60 / kStep; ++i) {
        w.Frame();
        // The carrier is the rig's child by now, so the local position is the drift itself, free
        // of the rig's own movement.
        const glm::vec3 local = w.carrier->GetTransform().LocalPosition();
        ASSERT_LE(std::abs(local.x), 1.5f + 1e-4f);
        ASSERT_LE(std::abs(local.y), 0.1f + 1e-4f);
        ASSERT_NEAR(local.z, 4.4f, 1e-4f);
        widest = std::max(widest, std::abs(local.x));
    }
    // An enemy that stood still would pass all the bounds above, so the drift must also be seen to
    // reach some width.
    EXPECT_GT(widest, 0.3f) << "a minute without drifting";
}

// A stored aircraft index, a steering direction and the roll in degrees expected from them. The
// values fit -20 * direction * (rank + 1) / 11: rank 10 at full steering gives -20, rank 0 gives
// -1.818, and rank 10 at -0.5 gives 10.
struct Mirror {
    int rank;
    float direction;
    float roll;
};

// GoogleTest finds this overload through the type's namespace and uses it to name the parameter in
// its output, in place of a dump of raw bytes.
void PrintTo(const Mirror& m, std::ostream* os) {
    *os << "rank " << m.rank << ", direction " << m.direction;
}

class EnemyRollTest : public testing::TestWithParam<Mirror> {};

TEST_P(EnemyRollTest, RollsAsThePlayersSteeringWould) {
    const Mirror& m = GetParam();
    CombatWorld w({.rank = m.rank});
    ASSERT_TRUE(w.UntilOnStation());
    w.enemy->SetDirection(m.direction);
    w.Frame();
    const glm::quat expected = engine::Transform::FromEuler({0.0f, 0.0f, m.roll});
    // The dot product of two unit quaternions is 1 or -1 when they stand for the same rotation,
    // since q and -q turn alike. Hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(w.enemyObject->GetTransform().Rotation(), expected)), 1.0f,
                1e-5f);
}

// A stored index outside the hangar (edited outside) rolls as the first aircraft.
INSTANTIATE_TEST_SUITE_P(Ranks, EnemyRollTest,
                         testing::Values(Mirror{0, 1.0f, -1.8181819f}, Mirror{10, 1.0f, -20.0f},
                                         Mirror{10, -0.5f, 10.0f}, Mirror{4, 0.0f, 0.0f},
                                         Mirror{11, 1.0f, -1.8181819f},
                                         Mirror{99, 1.0f, -1.8181819f},
                                         Mirror{-2, -1.0f, 1.8181819f}));

// Every way an enemy on station ends, in both runs that have one.
struct Outcome {
    const char* name;
    // Called with the enemy on station, and must have ended its stay by the time it returns. A
    // failed ASSERT inside leaves only this function; the test body goes on.
    std::function<void(CombatWorld&)> cause;
    bool wreck;        // else waiting for the next one
    int points;        // in an Unlimited run
    const char* text;  // the message, nullptr when the outcome posts none
    glm::vec4 colour;
};

struct OutcomeCase {
    Outcome outcome;
    GameMode mode;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.outcome.name << " in mode " << static_cast<int>(c.mode);
}
// Needed beside the overload above because the threshold tests take a bare Outcome as their
// parameter.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.name;
}

class EnemyOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

TEST_P(EnemyOutcomeTest, EndsTheStayWithItsStateScoreAndMessage) {
    const auto& [o, mode] = GetParam();
    // Every case carries the homing missile, so the one that fires it needs no setup of its own.
    CombatWorld w({.mode = mode, .bonus = "HomingMissile"});
    ASSERT_TRUE(w.UntilOnStation());
    // Both runs start from a known score: Unlimited is judged by the difference, a test flight by
    // staying at zero.
    Score::m_score = mode == GameMode::Unlimited ? kScoreBefore : 0;
    o.cause(w);
    EXPECT_TRUE(w.enemy->Dead()) << o.name;
    EXPECT_EQ(w.enemy->Activate(), o.wreck) << o.name;
    EXPECT_EQ(w.explosion->ActiveSelf(), o.wreck) << o.name;
    EXPECT_FALSE(w.ModelShown()) << o.name;
    EXPECT_FALSE(w.enemyObject->GetComponent<engine::Collider>()->Enabled()) << o.name;
    // The carrier must leave the rig, or a wreck would travel along with the player instead of
    // scrolling away.
    EXPECT_EQ(w.carrier->Parent(), nullptr) << o.name;
    if (mode == GameMode::Unlimited) {
        EXPECT_EQ(Score::GetScore() - kScoreBefore, o.points) << o.name;
    } else {
        EXPECT_EQ(Score::GetScore(), 0) << o.name;
        EXPECT_EQ(Score::m_score, 0) << o.name << ": a test flight keeps no score";
    }
    // An outcome without a message leaves the arrival's second line in place, and there is no new
    // fade to follow.
    if (!o.text) {
        EXPECT_EQ(w.message->GetText(), "Destroy or overtake it!") << o.name << ": the arrival's";
        return;
    }
    EXPECT_EQ(w.message->GetText(), o.text) << o.name;
    float brightest = 0.0f;
    // Follows the one-second fade in and keeps its peak. Projecting on the expected colour and
    // dividing by that colour's own square gives the share reached: (0, 0.5, 0, 0.5) against green
    // is 1 / 2 = 0.5. A message in the wrong colour would fall short of 1 or overshoot it.
    for (int i = 0; i < 1.2f / kStep; ++i) {
        w.Frame();
        if (glm::dot(w.message->Colour(), o.colour) > glm::dot(o.colour, o.colour) * brightest)
            brightest = glm::dot(w.message->Colour(), o.colour) / glm::dot(o.colour, o.colour);
    }
    EXPECT_NEAR(brightest, 1.0f, 0.03f) << o.name << ": faded in";
    // With the 1.2 seconds above this makes 2.3, past the end of a second in and a second out.
    w.Seconds(1.1f);
    EXPECT_TRUE(Near(w.message->Colour(), kTransparent)) << o.name << ": faded out";
}

// The tick after the touch is what lets physics report the contact to the enemy.
void Overlap(CombatWorld& w, const std::string& tag) {
    w.Touch(tag);
    w.Frame();
}

// The threshold tests pick entries 0, 1, 2 and 5 by position, so an entry added anywhere but at
// the end changes which outcomes they run.
const Outcome kOutcomes[] = {
    {"two boosts",
     [](CombatWorld& w) {
         // The station is 4.4 ahead of the rig and a boost takes off 3.3: one leaves the enemy 1.1
         // ahead, the second puts it 2.2 behind, which counts as overtaken.
         SpeedChange(w, -3.3f);
         ASSERT_FALSE(w.enemy->Dead()) << "one boost leaves it ahead";
         SpeedChange(w, -3.3f);
     },
     false, 1000, "Enemy overtaked!", kGreen},
    {"three brakes",
     [](CombatWorld& w) {
         // Each brake adds 3.3 to the 4.4: 7.7, then 11.0, then 14.3. The limit for fleeing lies
         // between the last two.
         SpeedChange(w, 3.3f);
         SpeedChange(w, 3.3f);
         ASSERT_FALSE(w.enemy->Dead()) << "two brakes leave it 11 ahead";
         SpeedChange(w, 3.3f);
     },
     false, -1000, "Oh no!\nThe enemy has fled!", kRed},
    {"a crash into the scenery", [](CombatWorld& w) { Overlap(w, "Environment"); }, true, 500,
     "Enemy crashed!", kGreen},
    {"the machine gun's zone", [](CombatWorld& w) { Overlap(w, "Weapon"); }, true, 1000,
     "Enemy destroyed!", kGreen},
    {"a homing missile",
     [](CombatWorld& w) {
         w.Seconds(0.2f);  // the lock's next look
         ASSERT_TRUE(w.fireButton->Interactable()) << "locked on at its station";
         w.weapon->Fire();
         // Gives the missile up to 50 ticks, one second, and stops at the hit, so that the caller
         // starts watching the message while it is still fading in.
         for (int i = 0; i < 50 && !w.enemy->Dead(); ++i)
             w.Frame();
     },
     true, 1500, "Enemy destroyed!", kGreen},
    {"the laser", [](CombatWorld& w) { w.enemy->Laser(); }, true, 2000, "Enemy destroyed!", kGreen},
    {"the player flying into it",
     [](CombatWorld& w) {
         // Moves the carrier back to the rig and down by the enemy's height, which brings the
         // enemy itself level with the player.
         w.carrier->GetTransform().SetLocalPosition({0.0f, -combat_test::kEnemyHeight, 0.0f});
         w.Frame();
         EXPECT_EQ(Player::Speed(), 0.0f) << "the run ended";
     },
     true, 0, nullptr, kGreen},
};

// Pairs each of the seven outcomes with both modes, fourteen cases in all.
std::vector<OutcomeCase> AllOutcomes() {
    std::vector<OutcomeCase> cases;
    for (GameMode mode : {GameMode::Unlimited, GameMode::TestFlight}) {
        for (const Outcome& o : kOutcomes)
            cases.push_back({o, mode});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EnemyOutcomeTest, testing::ValuesIn(AllOutcomes()));

TEST(EnemyOutcome, ABoostAndABrakeCancelOut) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    Score::m_score = kScoreBefore;
    // 4.4 - 3.3 + 3.3 brings the enemy back to its station. At 1.1 ahead in between it hasn't been
    // passed, so nothing is scored.
    SpeedChange(w, -3.3f);
    SpeedChange(w, 3.3f);
    EXPECT_FALSE(w.enemy->Dead());
    EXPECT_TRUE(w.enemy->Activate());
    EXPECT_NEAR(w.CarrierZ(), kStationZ, 1e-4f);
    EXPECT_EQ(Score::GetScore(), kScoreBefore);
}

TEST(EnemyOutcome, StayMessagesNameTheCrashAndTheHit) {
    struct Stay {
        const char* tag;
        int points;
        const char* text;
    };
    for (const Stay& s : {Stay{"Environment", 500, "The enemy\nhas crashed!"},
                          Stay{"Weapon", 1000, "You've destroyed\nthe enemy!"}}) {
        CombatWorld w;
        ASSERT_TRUE(w.UntilOnStation());
        Score::m_score = 0;
        engine::Object& thing = w.Touch(s.tag);
        // Called directly, with no tick in between: a tick would report the contact first by the
        // ordinary route, whose messages are worded differently.
        w.enemy->TriggerStay(*thing.GetComponent<engine::Collider>());
        EXPECT_TRUE(Wreck(*w.enemy)) << s.tag;
        EXPECT_EQ(Score::GetScore(), s.points) << s.tag;
        EXPECT_EQ(w.message->GetText(), s.text) << s.tag;
        // Physics can repeat a stay on tick after tick, so a second call on the same contact must
        // add no points.
        w.enemy->TriggerStay(*thing.GetComponent<engine::Collider>());
        EXPECT_EQ(Score::GetScore(), s.points) << s.tag << ": a wreck counts once";
    }
}

TEST(EnemyOutcome, ALaserOnAWreckShowsItsMessageAndScoresNothing) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    Score::m_score = 0;
    w.enemy->Laser();
    w.Seconds(2.5f);
    w.enemy->Laser();
    EXPECT_EQ(w.message->GetText(), "Enemy destroyed!");
    EXPECT_EQ(Score::GetScore(), 2000);
}

// A speed change still under way when the enemy is destroyed ends with the stay: it
// neither holds the wreck in place nor counts a second outcome.
struct LateChange {
    float goal;
    int before;  // changes that leave the enemy on station; the next one would end the stay
};

void PrintTo(const LateChange& c, std::ostream* os) {
    *os << (c.goal < 0.0f ? "boosts" : "brakes");
}

class EnemyLateSpeedChangeTest : public testing::TestWithParam<LateChange> {};

TEST_P(EnemyLateSpeedChangeTest, EndingAfterTheDestructionScoresNothingMore) {
    const auto [goal, before] = GetParam();
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    Score::m_score = kScoreBefore;
    for (int i = 0; i < before; ++i)
        SpeedChange(w, goal);
    ASSERT_FALSE(w.enemy->Dead());
    w.enemy->SetSpeedGoal(goal);  // would take it past the rig, or 14.3 ahead
    // Leaves about 0.7 seconds of the change to run when the laser hits; the full second that
    // follows carries it past its end.
    w.Seconds(0.3f);
    w.enemy->Laser();
    const float wreckZ = w.CarrierZ();
    w.Seconds(1.0f);
    // Only the laser's 2000 may count. A late overtaking would add 1000 more, and a late escape
    // would take 1000 away.
    EXPECT_EQ(Score::GetScore(), kScoreBefore + 2000);
    EXPECT_EQ(w.message->GetText(), "Enemy destroyed!");
    EXPECT_TRUE(Wreck(*w.enemy));
    // In one second the wreck should fall back by about the player's speed; the factor 0.9 leaves
    // some slack.
    EXPECT_LT(w.CarrierZ(), wreckZ - 0.9f * Player::Speed()) << "the wreck scrolls away";
    w.Seconds(4.0f);
    EXPECT_TRUE(Waiting(*w.enemy)) << "the wreck is gone";
    EXPECT_FALSE(w.explosion->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BoostsAndBrakes, EnemyLateSpeedChangeTest,
                         testing::Values(LateChange{-3.3f, 1}, LateChange{3.3f, 2}));

// The next enemy's threshold: the speed at the outcome plus 15.
class EnemyThresholdTest : public testing::TestWithParam<Outcome> {};

TEST_P(EnemyThresholdTest, TheNextEnemyComesFifteenFasterThanTheLastOutcome) {
    const Outcome& o = GetParam();
    CombatWorld w({.bonus = "HomingMissile"});
    ASSERT_TRUE(w.UntilOnStation());
    // Sets the speed at the outcome, so the next enemy is due at 61 + 15 = 76. The changes after
    // the outcome show that the threshold was fixed then and doesn't follow the speed.
    Player::SetSpeed(61.0f);
    o.cause(w);
    ASSERT_TRUE(w.enemy->Dead()) << o.name;
    Player::SetSpeed(75.9f);
    // Long enough for a wreck to scroll out, so that speed alone is what holds the next enemy
    // back.
    w.Seconds(5.0f);
    EXPECT_TRUE(Waiting(*w.enemy)) << o.name << ": too slow, and any wreck has gone";
    Player::SetSpeed(76.0f);
    w.Frame();
    EXPECT_FALSE(w.enemy->Dead()) << o.name;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EnemyThresholdTest,
                         testing::Values(kOutcomes[0], kOutcomes[1], kOutcomes[2], kOutcomes[5]));

TEST(EnemyOutcome, AWreckKeepsTheNextEnemyWaitingUntilItHasGone) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    Player::SetSpeed(60.0f);
    w.enemy->Laser();
    // Far above the 75 that follows from an outcome at 60, which leaves the wreck as the only
    // thing in the way.
    Player::SetSpeed(200.0f);
    w.Frame();
    EXPECT_TRUE(Wreck(*w.enemy)) << "fast enough, but the wreck is still there";
    while (w.enemy->Activate())
        w.Frame();
    EXPECT_LT(w.CarrierZ(), -150.0f);
    EXPECT_FALSE(w.explosion->ActiveSelf());
    // The wreck's removal and the next arrival fall on separate ticks, so one more frame is
    // needed.
    w.Frame();
    EXPECT_FALSE(w.enemy->Dead());
}

TEST(EnemyOutcome, TheWreckScrollsWithTheTrack) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    Player::SetSpeed(80.0f);
    w.enemy->Laser();
    const float z = w.CarrierZ();
    // 50 ticks make one second, so at speed 80 the wreck moves back 80 units.
    w.Frames(50);
    EXPECT_NEAR(w.CarrierZ(), z - 80.0f, 1e-2f);
}

TEST(EnemyOutcome, DestroyedWhileArrivingItsWreckScrollsAwayAndNeverTakesStation) {
    CombatWorld w;
    // Above the first enemy's threshold, and a round speed for the scrolling distance checked
    // below.
    Player::SetSpeed(80.0f);
    w.Frame();
    ASSERT_EQ(w.enemy->CurrentState(), game::Enemy::State::Arriving);
    w.enemy->Laser();
    EXPECT_EQ(w.enemy->CurrentState(), game::Enemy::State::Wreck);
    const float z = w.CarrierZ();
    w.Frames(50);
    EXPECT_NE(w.carrier->Parent(), w.rig) << "a wreck does not join the rig";
    // The full 80 units of scrolling show that the flight in has stopped: had it gone on, it would
    // have moved the carrier as well.
    EXPECT_NEAR(w.CarrierZ(), z - 80.0f, 1e-2f);
}

TEST(EnemyOutcome, ExplosionsSoundOnlyWithSoundEffects) {
    for (int sounds : {1, 0}) {
        CombatWorld w({.sounds = sounds});
        w.Frame();
        // With sounds off the explosion's sound object isn't there at all, rather than being there
        // and silent.
        EXPECT_EQ(w.Find("ExplosionSound") != nullptr, sounds == 1);
        ASSERT_TRUE(w.UntilOnStation());
        w.enemy->Laser();
        EXPECT_EQ(w.Played("Boom@Carrier/Explosion/ExplosionSound"), sounds) << sounds;
        EXPECT_EQ(w.Played("Arrival@Carrier/Enemy"), 1) << "the enemy's own sound";
    }
}

TEST(EnemyMessages, TheArrivalMessageShowsItsTwoLinesInRedOneAfterTheOther) {
    CombatWorld w;
    w.Frame();
    EXPECT_EQ(w.message->GetText(), "An enemy is around!\nDon't let it go!");
    // Just short of the one-second peak, so the red is nearly full; the tolerance covers the
    // remainder.
    w.Seconds(0.98f);
    EXPECT_TRUE(Near(w.message->Colour(), kRed, 0.05f));
    // About 2.1 seconds in, the first line has faded in and out and the second has taken its
    // place.
    w.Seconds(1.1f);
    EXPECT_EQ(w.message->GetText(), "Destroy or overtake it!");
    w.Seconds(0.9f);
    EXPECT_TRUE(Near(w.message->Colour(), kRed, 0.1f));
    // Some 4.2 seconds in, both lines are over. The text stays as it was; only its colour returns
    // to transparent.
    w.Seconds(1.2f);
    EXPECT_EQ(w.message->GetText(), "Destroy or overtake it!");
    EXPECT_TRUE(Near(w.message->Colour(), kTransparent));
}

TEST(EnemyMessages, ANewMessageTakesTheTextOverFromOneStillFading) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    w.enemy->Laser();
    w.Seconds(0.5f);
    Overlap(w, "Environment");  // a wreck crashes into nothing: no message
    EXPECT_EQ(w.message->GetText(), "Enemy destroyed!");
    w.enemy->Laser();  // on the wreck, while the first message is half faded in
    // Half a second into the new fade the green should be near 0.5; had the first fade simply
    // carried on, it would be near 1.
    w.Seconds(0.5f);
    EXPECT_NEAR(w.message->Colour().g, 0.5f, 0.05f) << "faded in from the start again";
    // The new message is now about 0.98 seconds old and almost full, while the first would be 1.5
    // seconds old and half gone.
    w.Seconds(0.48f);
    EXPECT_GT(w.message->Colour().g, 0.95f) << "the first message would be fading out now";
}

TEST(EnemyOff, TheRunsEndTakesTheEnemyAway) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    w.enemy->Off();
    EXPECT_FALSE(w.carrier->ActiveSelf());
    // The enemy sits under the carrier, so switching the carrier off takes it out of the scene
    // too.
    EXPECT_FALSE(w.enemyObject->ActiveInHierarchy());
}

}  // namespace

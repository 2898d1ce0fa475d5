// Steering by tilting the device: gravity's sideways pull, its saturation, the camera's
// bank, and devices without a gyroscope.
#include <vector>

#include <gtest/gtest.h>

#include "tests/run_looks/SteeringScene.h"

namespace {

using run_looks::Flight;
using run_looks::kCameraPitch;
using run_looks::Signed;
using run_looks::SteeringScene;

// Takes the flight by value, so the fields a test names survive and only the control method is
// overwritten, whatever it held.
Flight Gyro(Flight flight = {}) {
    flight.controllerMode = 2;
    return flight;
}

// Gravity is set before the frame so that its single physics step already sees it. The reading
// stays in the input afterwards, so further ticks go on steering by it.
void Tilt(SteeringScene& run, float gravityX) {
    run.Input().gravity = {gravityX, -0.9f, 0.0f};
    run.Tick();
}

struct Reading {
    float gravityX;
    float input;  // the steering input it leaves
};

// A series of readings on one device: below 0.5 g the input is twice the reading, from 0.5 g
// on the last usable one holds.
TEST(GyroSteeringTest, ReadingsPastHalfAGKeepTheLastOneBelow) {
    SteeringScene run(Gyro({.rank = 10}));
    // The order matters, as one scene takes the whole series and a rejected reading is checked
    // against the row before it. 0.7 still gives 0.6, twice the earlier 0.3, while -0.49 is
    // accepted and gives -0.98. Exactly 0.5 and -0.5 are already rejected.
    const std::vector<Reading> readings = {{0.3f, 0.6f},     {0.7f, 0.6f},   {0.5f, 0.6f},
                                           {-0.8f, 0.6f},    {-0.2f, -0.4f}, {-0.5f, -0.4f},
                                           {-0.49f, -0.98f}, {1.0f, -0.98f}, {0.0f, 0.0f}};
    for (const Reading& r : readings) {
        Tilt(run, r.gravityX);
        // Rank 10 banks 20 degrees at full input, against the sign of the input: 0.6 gives -12
        // degrees.
        EXPECT_NEAR(run.Roll(), -20.0f * r.input, 1e-3f) << "gravity x " << r.gravityX;
    }
}

struct Tilted {
    int rank;
    float gravityX;
    float roll;
    float unitsPerSecond;  // power 9, speed 50
};

class GyroTiltTest : public testing::TestWithParam<Tilted> {};

TEST_P(GyroTiltTest, RollsTheAircraftAndTheCameraAndSlidesTheRig) {
    const Tilted& t = GetParam();
    SteeringScene run(Gyro({.rank = t.rank}));
    Tilt(run, t.gravityX);
    EXPECT_NEAR(run.Roll(), t.roll, 0.005f);
    const glm::vec3 camera = run.Camera().GetTransform().EulerAngles();
    EXPECT_NEAR(Signed(camera.z), t.roll, 0.005f) << "the camera banks with the aircraft";
    EXPECT_NEAR(Signed(camera.x), kCameraPitch, 1e-3f) << "and keeps looking down the track";
    EXPECT_NEAR(Signed(camera.y), 0.0f, 1e-3f);
    const float start = run.RigX();
    // Fifty steps of 0.02 s make one second, so the distance equals the speed: a reading of 0.25
    // is input 0.5, and half of 9 is 4.5.
    run.Tick(50);
    EXPECT_NEAR(run.RigX() - start, t.unitsPerSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Readings, GyroTiltTest,
                         testing::Values(Tilted{10, 0.25f, -10.0f, 4.5f},
                                         Tilted{0, -0.45f, 1.64f, -8.1f},
                                         Tilted{10, 0.0f, 0.0f, 0.0f}));

TEST(GyroSteeringTest, WithoutAGyroscopeNothingEverSteers) {
    SteeringScene run(Gyro({.rank = 10, .gyroscope = false}));
    // The last reading lies past the 0.5 g limit, so both the usable and the rejected range are
    // tried without the sensor.
    for (float g : {0.3f, -0.4f, 0.8f}) {
        Tilt(run, g);
        EXPECT_FLOAT_EQ(run.Roll(), 0.0f);
        EXPECT_FLOAT_EQ(run.RigX(), 0.0f);
        EXPECT_NEAR(Signed(run.Camera().GetTransform().EulerAngles().x), kCameraPitch, 1e-3f);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "interference/lanes.h"
#include "interference/level_step.h"

namespace {

struct TestWidth {
    static constexpr std::size_t count = laneCount;
};
using L = Lanes<TestWidth>;

// Every d1 a wave can add: v - 31.5 for every single v from 15.5 to 47.5, and -100 for a
// contribution that is not a number.
std::vector<float> everyContribution() {
    std::vector<float> d1{-100.0F};
    for (float v = 15.5F; v <= 47.5F; v = std::nextafter(v, 64.0F)) d1.push_back(toSingle(double(v) - 31.5));
    while (d1.size() % laneCount != 0) d1.push_back(0);
    return d1;
}

}  // namespace

TEST(LevelStep, EqualsTheDoubleExpressionForEveryLevelAndContribution) {
    const std::vector<float> contributions = everyContribution();
    long nearTies = 0, nearTiesTheStepWouldMiss = 0, ties = 0;
    for (std::size_t first = 0; first < contributions.size(); first += laneCount) {
        L::Float d1;
        std::memcpy(&d1, &contributions[first], sizeof d1);
        const LevelSteps<TestWidth> steps = levelStepsOf<TestWidth>(d1);
        for (std::size_t lane = 0; lane < laneCount; ++lane) {
            const float change = contributions[first + lane];
            const bool nearTie = steps.nearTie[lane] != 0, tie = steps.step[lane] > tieStep / 2;
            ASSERT_EQ(steps.step[lane] - (tie ? tieStep : 0), std::floor(change)) << change;
            ASSERT_EQ(tie, change == std::floor(change)) << change;
            ASSERT_EQ(isNearTie(change), nearTie) << change;
            nearTies += nearTie;
            ties += tie;
            for (int level = 0; level <= 63; ++level) {
                const int expected = levelAfter(level, change);
                const int stepped = stepLevel(level, steps.step[lane]);
                if (nearTie) {
                    nearTiesTheStepWouldMiss += stepped != expected;
                } else if (stepped != expected) {
                    FAIL() << "level " << level << ", d1 " << change << ": " << stepped << " instead of " << expected;
                }
            }
        }
    }
    // Ties are the 33 whole numbers from -16 to 16 and -100. The fallback is rare, and needed: some
    // contributions near a tie move a level differently from a whole step.
    EXPECT_GE(ties, 34);
    EXPECT_LT(nearTies, 1000);
    EXPECT_GT(nearTiesTheStepWouldMiss, 0);
}

TEST(LevelStep, TiesRoundToTheEvenLevel) {
    struct Case {
        int level;
        float d1;
        int expected;
    };
    const Case cases[] = {
        {31, 0, 30},
        {32, 0, 32},
        {0, 0, 0},
        {63, 0, 62},  // a zero contribution takes half away
        {31, 1, 32},
        {32, 1, 32},
        {10, -3, 6},
        {11, -3, 8},  // so does any whole one
        {5, -100, 0},
        {63, 16, 63},
        {0, -16, 0},  // and the level stays within 0..63
        {31, 1.0F / 1024, 31},
        {31, -1.0F / 1024, 30},  // just off a tie: no doubt which way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", d1 " << c.d1);
        EXPECT_EQ(levelAfter(c.level, c.d1), c.expected);
        L::Float d1{};
        d1 += c.d1;
        const LevelSteps<TestWidth> steps = levelStepsOf<TestWidth>(d1);
        EXPECT_EQ(steps.nearTie[0], 0);
        EXPECT_EQ(stepLevel(c.level, steps.step[0]), c.expected);
    }
}

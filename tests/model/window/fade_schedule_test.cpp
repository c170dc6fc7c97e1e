// SPDX-License-Identifier: GPL-3.0-or-later
// The closing fade's opacity steps.

#include "model/window/fade_schedule.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

TEST(FadeSchedule, ClearsTheWindowAtTheEightyFifthStepAndNeverGoesBelowZero) {
    const std::vector<int> fromOpaque = FadeSchedule(255);
    // Each step takes off 3: entry 83 is 255 - 84 * 3 = 3, entry 84 is 0 and the last one stays
    // there.
    ASSERT_EQ(fromOpaque.size(), 86u);
    EXPECT_EQ(fromOpaque.front(), 252);
    EXPECT_EQ(fromOpaque[83], 3);
    EXPECT_EQ(fromOpaque[84], 0);
    EXPECT_EQ(fromOpaque[85], 0);

    const std::vector<int> fromHundred = FadeSchedule(100);
    ASSERT_EQ(fromHundred.size(), 86u);
    // 100 - 33 * 3 = 1; the next step would give -2 and is held at 0.
    EXPECT_EQ(fromHundred[32], 1);
    EXPECT_EQ(fromHundred[33], 0);
    EXPECT_EQ(fromHundred.back(), 0);
}

} // namespace
} // namespace tarvik::model

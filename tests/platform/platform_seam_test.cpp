// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

// FakePlatform installs itself when constructed and gives way to the system's platform at the end
// of the block. Meanwhile shellOpen lands in the fake's record, where the test reads target and
// parameters back.
TEST(PlatformSeam, ReplacementServesWhileInstalledThenTheSystemsOwnAgain) {
    Platform* const system = &platform();
    EXPECT_EQ(system, &systemPlatform());
    {
        test::FakePlatform fake;
        EXPECT_EQ(&platform(), &fake);
        platform().shellOpen("tool", "-x");
        ASSERT_EQ(fake.opens.size(), 1u);
        EXPECT_EQ(fake.opens[0].target, "tool");
        EXPECT_EQ(fake.opens[0].parameters, "-x");
    }
    EXPECT_EQ(&platform(), system);
}

} // namespace
} // namespace tarvik::platform

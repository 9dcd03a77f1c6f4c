#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::platform_init(argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Starts the platform layer and program hooks before the tests; an already set QT_QPA_PLATFORM is
 * kept.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app.h"
#include "platform/clock.h"
#include "shell/program_hooks.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::platform_init(argc, argv);
    install_program_hooks();
    return RUN_ALL_TESTS();
}

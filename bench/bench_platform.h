#pragma once
// The layer started once for a benchmark program, headless unless a platform is chosen.
#include <cstdlib>

#include "platform/app.h"
#include "shell/program_hooks.h"

inline void start_bench_platform() {
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "dealcraft_bench";
        static char* argv[] = {name, nullptr};
        platform::platform_init(argc, argv);
        install_program_hooks();
        return true;
    }();
    (void)started;
}

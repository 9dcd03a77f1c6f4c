/*
 * Starts the platform layer before the shell, whose result becomes the exit code.
 */
#include "platform/app.h"
#include "shell/app_main.h"

int main(int argc, char** argv) {
    platform::platform_init(argc, argv);
    return app_main();
}

#pragma once

namespace platform {

// Brings up the layer (the Qt application) once; later calls do nothing.
void platform_init(int& argc, char** argv);
bool platform_ready();
// Lets Qt deliver what it has (input, window-system events) without waiting.
void process_system_events();

}  // namespace platform

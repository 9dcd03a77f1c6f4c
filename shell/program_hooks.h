#pragma once

// Gives the folders below the answers of the folders above them: each upper folder installs its own
// hooks. Called once, before the first window is made.
void install_program_hooks();

#pragma once

// Brings every record of the program back to the value it has before start-up: the deal window
// goes, the layer forgets its queue, paints and window classes, then each folder resets its own
// records, lowest first. The working folder, the clock and the hooks that start-up installs stay.
void reset_program_state();

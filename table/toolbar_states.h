#pragma once

// Gives the toolbar requests of the folders below (engine/toolbar_requests.h) their answers.
void install_toolbar_state_hooks();

// Puts back the view mode a movie saved, when it saved one (the deal window is destroyed).
void restore_saved_view_mode();

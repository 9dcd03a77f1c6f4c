#include "lessons/navigation_state.h"

NavigationState g_navigation;
void reset_navigation_state() { g_navigation = NavigationState{}; }

MoviePosition movie_position() { return MoviePosition{}; }
void nav_next() {}
void update_nav_buttons_state() {}
void variation_clear() {}
void enable_nav_button(int, bool) {}

/*
 * Holds the navigation and replay flags and clears them together.
 */
#include "engine/navigation_state.h"

NavigationState g_navigation;
void reset_navigation_state() { g_navigation = NavigationState{}; }

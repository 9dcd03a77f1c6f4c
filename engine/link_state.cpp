/*
 * Holds the one link record and resets it to its defaults.
 */
#include "engine/link_state.h"

LinkState g_links;
void reset_link_state() { g_links = LinkState{}; }

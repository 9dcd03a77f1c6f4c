/*
 * Holds the shared hand-series list and empties it on request.
 */
#include "problems/hand_series.h"

HandSeriesList g_hand_series;
void reset_hand_series() { g_hand_series = HandSeriesList{}; }

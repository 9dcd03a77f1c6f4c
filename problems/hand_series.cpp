#include "problems/hand_series.h"

HandSeriesList g_hand_series;

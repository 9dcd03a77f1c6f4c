#include "engine/end_of_play.h"

void announce_play_result() {}

#include "table/card_animation.h"
CardInMotion g_card_in_motion;

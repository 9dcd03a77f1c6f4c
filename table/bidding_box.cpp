#include "table/bidding_box.h"
void bidding_box_off() {}
void draw_bidding_box(platform::Canvas&, const platform::Rect&, int) {}

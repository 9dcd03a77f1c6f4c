#include "table/bidding_box.h"
void bidding_box_off() {}

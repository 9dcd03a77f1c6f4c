#pragma once
void bidding_box_off();

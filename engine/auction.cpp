#include "engine/auction.h"
void show_contract_when_auction_empty() {}

/*
 * Works out which calls the seat on turn may make, from the last bid, its bidder and the doubling
 * in the auction state. The box's own record is only reset or closed here.
 */
#include "engine/bidding_box_state.h"

#include <algorithm>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"

BiddingBoxState g_bidding_box;

void reset_bidding_box_state() { g_bidding_box = BiddingBoxState{}; }

int strain_rank(int strain) { return is_notrump(strain) ? 5 : is_suit(strain) ? 5 - strain : 0; }

// The stored level can be negative when a contract is shown without an auction; the clamp makes
// that 0, no bid.
int last_bid_level() { return std::clamp(g_auction.last_bid_level, 0, 7); }

namespace {

bool opponents(int a, int b) { return is_seat(a) && is_seat(b) && a != b && partner_of(a) != b; }

}  // namespace

void bidding_box_off() {
    g_bidding_box.open = 0;
    g_bidding_box.hovered = g_bidding_box.pressed = BOX_BUTTON_NONE;
}

int can_double() {
    const int seat = g_play.turn_seat;
    return last_bid_level() > 0 && opponents(g_auction.last_bidder, seat) && g_contract.doubled == UNDOUBLED ? 1 : 0;
}

int can_redouble() {
    const int seat = g_play.turn_seat;
    if (g_contract.doubled != DOUBLED || !is_seat(seat) || !is_seat(g_auction.last_bidder)) return 0;
    return g_auction.last_bidder == seat || g_auction.last_bidder == partner_of(seat) ? 1 : 0;
}

int bidding_box_first_level() {
    const int level = last_bid_level();
    if (level == 0) return 1;
    // After three spades level 3 is still open for notrump; after three notrump the lowest is 4,
    // and after seven notrump 8, which strain_offered() refuses.
    return level + (is_notrump(g_auction.last_bid_strain) ? 1 : 0);
}

bool strain_offered(int level, int strain) {
    if (level < 1 || level > 7 || strain < 0 || strain > 5) return false;
    const int last = last_bid_level();
    if (level > last) return true;
    if (level < last) return false;
    return strain_rank(strain) > strain_rank(g_auction.last_bid_strain);
}

int set_seat_to_move(int seat) {
    int before = g_play.turn_seat;
    g_play.turn_seat = seat;
    return before;
}

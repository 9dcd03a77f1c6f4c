#include "table/bidding_box.h"

// The bidding box's state and legality; its drawing and mouse tracking come with the table's painters.

#include <algorithm>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"
#include "lessons/questions.h"

BiddingBoxState g_bidding_box;

void reset_bidding_box_state() { g_bidding_box = BiddingBoxState{}; }

namespace {
bool opponents(int a, int b) { return is_seat(a) && is_seat(b) && a != b && partner_of(a) != b; }
int last_bid_level() { return std::clamp(g_auction.last_bid_level, 0, 7); }
// Notrump ranks above spades: clubs 1 ... spades 4, notrump 5.
int strain_rank(int strain) { return is_notrump(strain) ? 5 : is_suit(strain) ? 5 - strain : 0; }
}  // namespace

void bidding_box_off() { g_bidding_box.open = 0; }

void open_bidding_box() {
    if (g_auction.row > 20) return;
    reset_question_choice();
    g_auction.entry_level = g_auction.entry_strain = -1;
    g_bidding_box.open = 1;
    g_bidding_box.hovered = BOX_BUTTON_NONE;
}

int can_double() {
    return last_bid_level() >= 1 && opponents(g_play.turn_seat, g_auction.last_bidder) && g_contract.doubled == 0;
}

int can_redouble() {
    return last_bid_level() >= 1 && is_seat(g_play.turn_seat) && !opponents(g_play.turn_seat, g_auction.last_bidder) &&
           g_contract.doubled == 2;
}

int bidding_box_first_level() {
    int level = std::max(1, last_bid_level());
    if (last_bid_level() >= 1 && is_notrump(g_auction.last_bid_strain)) ++level;
    return level;
}

bool strain_offered(int level, int strain) {
    if (level < 1 || level > 7 || strain < 0 || strain > 4) return false;
    if (level > last_bid_level()) return true;
    if (level < last_bid_level()) return false;
    return strain_rank(strain) > strain_rank(g_auction.last_bid_strain);
}

void draw_call_text(platform::Canvas&, const platform::Rect&, int, int) {}
const char* call_word_pass(int) { return "Pass"; }
const char* call_word_double(int) { return "Dbl"; }
const char* call_word_redouble(int) { return "Rdbl"; }
const char* notrump_word(int) { return "NT"; }
void draw_bidding_box(platform::Canvas&, const platform::Rect&, int) {}
int bidding_box_track_mouse(platform::Window*, int, int) { return 0; }
int bidding_box_release(int, int) { return 0; }

int set_seat_to_move(int seat) {
    int before = g_play.turn_seat;
    g_play.turn_seat = seat;
    return before;
}

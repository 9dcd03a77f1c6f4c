#pragma once

// Seats, suits and ranks by number, as the language tables, the card pictures and the engine share
// them (the rest of the card and call codes is in engine/deal_types.h).

// Seats: 1 South, 2 West, 3 North, 4 East, 0 none; play and bidding go clockwise in that order.
enum SeatId { SEAT_NONE = 0, SOUTH = 1, WEST = 2, NORTH = 3, EAST = 4 };
// Suits: 1 spades, 2 hearts, 3 diamonds, 4 clubs. Strains add 0 (and 5) for notrump.
enum SuitId { SPADES = 1, HEARTS = 2, DIAMONDS = 3, CLUBS = 4 };
// Ranks 2 to 14; 15 in a card cursor is no card.
enum : int {
    RANK_TWO = 2,
    RANK_TEN = 10,
    RANK_JACK = 11,
    RANK_QUEEN = 12,
    RANK_KING = 13,
    RANK_ACE = 14,
    NO_RANK = 15,
};

inline bool is_seat(int seat) { return seat >= SOUTH && seat <= EAST; }
inline bool is_suit(int suit) { return suit >= SPADES && suit <= CLUBS; }
inline bool is_rank(int rank) { return rank >= RANK_TWO && rank <= RANK_ACE; }

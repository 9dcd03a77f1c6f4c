#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What the trick search has proved about positions at the start of a trick: for each layout of the
// cards still held (ranks taken relative, so that cards which touch once the cards between them are
// played count as one) and the seat on lead, a lower and an upper bound. An entry is exact for any
// deal of the same strain; the memo goes when another deal or strain comes, so that it holds only
// positions the play can meet again.
struct TrickMemo {
    std::vector<std::uint64_t> keys;  // two words a slot; a second word of 0 marks an empty slot
    std::vector<std::uint32_t> data;  // lower bound, upper bound, the card that decided
    std::size_t used = 0;
    std::uint64_t south_cards = 0, north_cards = 0;  // the deal the entries were made for
    int strain = -1;

    std::size_t bytes() const { return keys.capacity() * sizeof(std::uint64_t) + data.capacity() * sizeof(std::uint32_t); }
};

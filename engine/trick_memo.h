#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What the trick search has proved about positions at the start of a trick. Positions are grouped
// by the seat on lead and every hand's suit lengths; within a group an entry names, suit by suit,
// who holds the top cards that decided the result (ranks taken relative, so that cards which touch
// once the cards between them are played count as one); the lower cards of each suit were only
// followed or thrown and do not matter. An entry is exact for any deal of the same strain; the memo
// goes when another deal or strain comes, so that it holds only positions the play can meet again.
struct TrickMemoEntry {
    // Per suit a 32-bit lane (suits 0 and 1 in the first word): two bits a card still held, its
    // holder, the top card highest; `mask` covers the top cards that decided, `holders` their holders.
    std::uint64_t holders[2] = {}, mask[2] = {};
    std::uint8_t lower = 0, upper = 0;  // bounds on the result from this position
    std::uint8_t best = 0xFF;           // the lead that decided: suit*16 + place from the top
    std::uint8_t tops[4] = {};          // per suit, how many top cards `mask` covers
};

// Most entries a group keeps; once full, the oldest goes first.
inline constexpr std::size_t TRICK_MEMO_ENTRIES = 64;

struct TrickMemoGroup {
    std::uint64_t lengths = 0;  // 4 bits a hand and suit
    std::uint32_t lead = 0;     // seat on lead, the kind of search, and 1 << 8 for a group in use
    std::uint32_t count = 0;    // entries ever stored; the next one replaces entry[count % size]
    std::vector<TrickMemoEntry> entry;  // grows as the group needs, up to TRICK_MEMO_ENTRIES
};

struct TrickMemo {
    std::vector<TrickMemoGroup> groups;
    std::size_t used = 0;     // groups in use
    std::size_t entries = 0;  // room for entries the groups hold
    std::uint64_t south_cards = 0, north_cards = 0;  // the deal the entries were made for
    int strain = -1;

    std::size_t bytes() const { return groups.capacity() * sizeof(TrickMemoGroup) + entries * sizeof(TrickMemoEntry); }
};

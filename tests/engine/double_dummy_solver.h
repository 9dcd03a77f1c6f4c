#pragma once
// A plain brute-force double-dummy solver for small endings, written for the tests only and sharing
// nothing with the engine's search: every legal card is tried, with no grouping and no pruning, and
// positions at the start of a trick are remembered.
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dd {

// A card is bit (suit-1)*13 + (rank-2); seats 1 South, 2 West, 3 North, 4 East.
inline int card_bit(int suit, int rank) { return (suit - 1) * 13 + (rank - 2); }
inline int bit_suit(int bit) { return bit / 13 + 1; }
inline int bit_rank(int bit) { return bit % 13 + 2; }
inline int seat_after(int seat) { return seat % 4 + 1; }
inline bool ns(int seat) { return seat == 1 || seat == 3; }

struct Position {
    std::array<std::uint64_t, 5> hand{};  // [seat]: cards not yet played
    int trump = 0;                        // 0 notrump
    int leader = 1;                       // of the trick in progress
    std::array<int, 4> trick{};           // cards played to it so far, from the leader on
    int played = 0;                       // how many

    int to_play() const {
        int seat = leader;
        for (int i = 0; i < played; ++i) seat = seat_after(seat);
        return seat;
    }
    bool empty() const { return hand[1] == 0 && hand[2] == 0 && hand[3] == 0 && hand[4] == 0 && played == 0; }
};

inline std::uint64_t suit_mask(int suit) { return std::uint64_t{0x1FFF} << ((suit - 1) * 13); }

// The cards the seat on play may play, as a mask.
inline std::uint64_t legal_mask(const Position& p) {
    const std::uint64_t h = p.hand[p.to_play()];
    if (p.played == 0) return h;
    const std::uint64_t follow = h & suit_mask(bit_suit(p.trick[0]));
    return follow ? follow : h;
}

inline std::vector<int> legal_cards(const Position& p) {
    std::vector<int> cards;
    const std::uint64_t allowed = legal_mask(p);
    for (int b = 0; b < 52; ++b)
        if (allowed >> b & 1) cards.push_back(b);
    return cards;
}

// The seat whose card wins a complete trick.
inline int trick_winner(const Position& p) {
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        const int c = p.trick[i], w = p.trick[best];
        const bool trumps = p.trump != 0 && bit_suit(c) == p.trump && bit_suit(w) != p.trump;
        if (trumps || (bit_suit(c) == bit_suit(w) && c > w)) best = i;
    }
    int seat = p.leader;
    for (int i = 0; i < best; ++i) seat = seat_after(seat);
    return seat;
}

// The card is played; a fourth card closes the trick. Returns the trick's winner, or 0.
inline int play(Position& p, int card) {
    p.hand[p.to_play()] &= ~(std::uint64_t{1} << card);
    p.trick[p.played++] = card;
    if (p.played < 4) return 0;
    const int winner = trick_winner(p);
    p.leader = winner;
    p.played = 0;
    return winner;
}

class Solver {
public:
    // The most tricks North-South can take from here on, the trick in progress included.
    int ns_tricks(const Position& p) {
        if (p.empty()) return 0;
        const bool start = p.played == 0;
        const Key key = start ? key_of(p) : Key{};
        if (start)
            if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        const bool maximise = ns(p.to_play());
        int best = maximise ? -1 : 99;
        for (std::uint64_t m = legal_mask(p); m; m &= m - 1) {
            Position next = p;
            const int winner = play(next, std::countr_zero(m));
            const int v = (winner && ns(winner) ? 1 : 0) + ns_tricks(next);
            best = maximise ? std::max(best, v) : std::min(best, v);
        }
        if (start) memo_[key] = best;
        return best;
    }

    // Whether North-South can win a trick before East-West have won `ew_goal` tricks.
    bool ns_win_a_trick_first(const Position& p, int ew_goal) {
        if (ew_goal <= 0 || p.empty()) return false;
        const bool maximise = ns(p.to_play());
        for (std::uint64_t m = legal_mask(p); m; m &= m - 1) {
            Position next = p;
            const int winner = play(next, std::countr_zero(m));
            bool v;
            if (winner && ns(winner)) v = true;
            else v = ns_win_a_trick_first(next, winner ? ew_goal - 1 : ew_goal);
            if (v == maximise) return v;
        }
        return !maximise;
    }

private:
    // The cards still held and the leader, at the start of a trick.
    using Key = std::array<std::uint64_t, 5>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::uint64_t h = 0;
            for (std::uint64_t v : k) h = (h ^ v) * 0x9E3779B97F4A7C15ull + (h >> 31);
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    static Key key_of(const Position& p) {
        return {p.hand[1], p.hand[2], p.hand[3], p.hand[4], static_cast<std::uint64_t>(p.leader)};
    }
    std::unordered_map<Key, int, KeyHash> memo_;
};

}  // namespace dd

#pragma once
// A plain double-dummy solver, written for the tests only and sharing nothing with the engine's
// search: the legal cards are tried (cards of one hand that touch once), with no sure-trick cut-offs;
// a seat's cards stop being tried once one gives the answer its side wants, and what is proved at
// the start of a trick is remembered by the order of the cards still held.
#include <algorithm>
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

inline int tricks_left(const Position& p) { return std::popcount(p.hand[p.to_play()]); }

// The legal cards worth trying: of two cards of one hand with no other card still in play between
// them only the higher (they do the same); a card that beats the trick so far first, the cheapest of
// them, then the rest from the lowest; on lead from the highest.
inline std::vector<int> tried_cards(const Position& p) {
    const std::uint64_t allowed = legal_mask(p);
    const std::uint64_t mine = p.hand[p.to_play()];
    std::uint64_t in_play = p.hand[1] | p.hand[2] | p.hand[3] | p.hand[4];
    for (int i = 0; i < p.played; ++i) in_play |= std::uint64_t{1} << p.trick[i];
    std::vector<int> cards;
    for (int b = 51; b >= 0; --b) {
        if (!(allowed >> b & 1)) continue;
        // The next card above it in its suit that is still in play.
        int above = -1;
        for (int c = b + 1; c % 13 != 0 && c < 52; ++c)
            if (in_play >> c & 1) {
                above = c;
                break;
            }
        if (above >= 0 && (mine >> above & 1)) continue;
        cards.push_back(b);
    }
    if (p.played == 0) return cards;
    int best = p.trick[0];
    auto beats = [&](int c) {
        return (p.trump && bit_suit(c) == p.trump && bit_suit(best) != p.trump) || (bit_suit(c) == bit_suit(best) && c > best);
    };
    for (int i = 1; i < p.played; ++i)
        if (beats(p.trick[i])) best = p.trick[i];
    std::vector<int> ordered;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (beats(*it)) ordered.push_back(*it);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (!beats(*it)) ordered.push_back(*it);
    return ordered;
}

// At the start of a trick: the cards of the leader that are the highest still held in their suit,
// and the ones just below them, when the leader holds those too; with trumps only when the other
// side holds none.
inline int cashable_tricks(const Position& p) {
    const int leader = p.leader;
    if (p.trump && ((p.hand[seat_after(leader)] | p.hand[seat_after(seat_after(seat_after(leader)))]) & suit_mask(p.trump)))
        return 0;
    const std::uint64_t others = (p.hand[1] | p.hand[2] | p.hand[3] | p.hand[4]) & ~p.hand[leader];
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 14; rank >= 2; --rank) {
            const int b = card_bit(suit, rank);
            if (others >> b & 1) break;
            if (p.hand[leader] >> b & 1) ++n;
        }
    return n;
}

class Solver {
public:
    // The most tricks North-South can take from here on, the trick in progress included.
    int ns_tricks(const Position& p) {
        int low = 0, high = tricks_left(p);
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (ns_can_take(p, mid)) low = mid;
            else high = mid - 1;
        }
        return low;
    }

    // Whether North-South can take at least `target` of the tricks from here on. Every legal card
    // is tried in turn, the search of a seat's cards stopping once one of them gives its side the
    // answer it wants; what is proved at the start of a trick is remembered as bounds.
    bool ns_can_take(const Position& p, int target) {
        if (target <= 0) return true;
        if (target > tricks_left(p)) return false;
        const bool start = p.played == 0;
        Bounds* b = nullptr;
        if (start) {
            b = &bounds_[key_of(p)];
            if (b->low < 0) {
                b->low = 0;
                b->high = tricks_left(p);
            }
            if (b->low >= target) return true;
            if (b->high < target) return false;
            // The leader's winners, cashed one after another, when nobody can ruff them.
            const int sure = cashable_tricks(p);
            if (ns(p.leader) && sure >= target) return true;
            if (!ns(p.leader) && tricks_left(p) - sure < target) return false;
        }
        const bool maximise = ns(p.to_play());
        bool result = !maximise;
        for (int card : tried_cards(p)) {
            Position next = p;
            const int winner = play(next, card);
            if (ns_can_take(next, target - (winner && ns(winner) ? 1 : 0)) == maximise) {
                result = maximise;
                break;
            }
        }
        if (start) {
            // The map may have grown: look the entry up again.
            Bounds& after = bounds_[key_of(p)];
            if (result) after.low = std::max(after.low, target);
            else after.high = std::min(after.high, target - 1);
        }
        return result;
    }

    // Whether North-South can win a trick before East-West have won `ew_goal` tricks.
    bool ns_win_a_trick_first(const Position& p, int ew_goal) {
        if (ew_goal <= 0 || p.empty()) return false;
        const bool start = p.played == 0;
        Key key{};
        if (start) {
            key = key_of(p);
            key[4] |= static_cast<std::uint64_t>(ew_goal) << 8;
            if (auto it = first_.find(key); it != first_.end()) return it->second;
        }
        const bool maximise = ns(p.to_play());
        bool result = !maximise;
        for (std::uint64_t m = legal_mask(p); m; m &= m - 1) {
            Position next = p;
            const int winner = play(next, std::countr_zero(m));
            bool v;
            if (winner && ns(winner)) v = true;
            else v = ns_win_a_trick_first(next, winner ? ew_goal - 1 : ew_goal);
            if (v == maximise) {
                result = v;
                break;
            }
        }
        if (start) first_[key] = result;
        return result;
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
    struct Bounds {
        int low = -1, high = -1;
    };
    // Only the order of the cards still held matters, not which cards have gone: each suit is
    // written as the holders of its cards from the top down, with their number.
    static Key key_of(const Position& p) {
        Key k{};
        for (int suit = 1; suit <= 4; ++suit) {
            std::uint64_t code = 0, n = 0;
            for (int rank = 14; rank >= 2; --rank) {
                const int b = card_bit(suit, rank);
                for (int seat = 1; seat <= 4; ++seat)
                    if (p.hand[seat] >> b & 1) {
                        code = code << 2 | static_cast<std::uint64_t>(seat - 1);
                        ++n;
                    }
            }
            k[suit - 1] = code << 4 | n;
        }
        k[4] = static_cast<std::uint64_t>(p.leader);
        return k;
    }
    std::unordered_map<Key, Bounds, KeyHash> bounds_;
    std::unordered_map<Key, bool, KeyHash> first_;
};

}  // namespace dd

// The defenders' look-ahead: the search over the remaining tricks and the win-or-ruff heuristic.
#include "engine/trick_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/play_state.h"

namespace {

int trump_suit() { return is_suit(g_contract.trump) ? g_contract.trump : NOTRUMP; }

// A higher card of the winning suit beats the winner, and so does a trump on a side suit. With
// spades as trumps the spade two beats the heart ace, never the other way round.
bool beats(int suit, int rank, int win_suit, int win_rank) {
    int trump = trump_suit();
    return (suit == win_suit && rank > win_rank) || (trump != NOTRUMP && suit == trump && win_suit != trump);
}

bool holds(int seat, int suit, int rank) { return g_deal.card_owner[suit][rank] == seat; }

// ---- The memo ----

constexpr std::size_t MEMO_FIRST_GROUPS = std::size_t{1} << 8;
// Beyond either bound (about 50 MB in all) the memo starts again.
constexpr std::size_t MEMO_MOST_GROUPS = std::size_t{1} << 17;
constexpr std::size_t MEMO_MOST_ENTRIES = std::size_t{1} << 20;
constexpr std::uint32_t GROUP_IN_USE = 1u << 8;
// A group's first room for entries.
constexpr std::size_t MEMO_FIRST_ENTRIES = 4;

void memo_clear(TrickMemo& m) {
    m.groups.clear();
    m.groups.shrink_to_fit();
    m.used = 0;
    m.entries = 0;
}

// Where the group's search for a slot starts.
std::size_t memo_home(const TrickMemo& m, std::uint64_t lengths, std::uint32_t lead) {
    std::uint64_t h = (lengths ^ (std::uint64_t{lead} * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & (m.groups.size() - 1);
}

// The group's slot, looked for from its home `i` on.
std::size_t memo_slot_from(const TrickMemo& m, std::size_t i, std::uint64_t lengths, std::uint32_t lead) {
    const std::size_t mask = m.groups.size() - 1;
    while (m.groups[i].lead != 0 && (m.groups[i].lengths != lengths || m.groups[i].lead != lead)) i = (i + 1) & mask;
    return i;
}

std::size_t memo_slot(const TrickMemo& m, std::uint64_t lengths, std::uint32_t lead) {
    return memo_slot_from(m, memo_home(m, lengths, lead), lengths, lead);
}

void memo_grow(TrickMemo& m, std::size_t size) {
    std::vector<TrickMemoGroup> old = std::move(m.groups);
    m.groups.assign(size, TrickMemoGroup{});
    for (TrickMemoGroup& g : old)
        if (g.lead != 0) {
            TrickMemoGroup& to = m.groups[memo_slot(m, g.lengths, g.lead)];
            to = std::move(g);
        }
}

// The group, from its home in a memo that is not empty.
const TrickMemoGroup* memo_find(const TrickMemo& m, std::size_t home, std::uint64_t lengths, std::uint32_t lead) {
    const TrickMemoGroup& g = m.groups[memo_slot_from(m, home, lengths, lead)];
    return g.lead != 0 ? &g : nullptr;
}

TrickMemoGroup& memo_group(TrickMemo& m, std::uint64_t lengths, std::uint32_t lead) {
    if (m.groups.empty()) memo_grow(m, MEMO_FIRST_GROUPS);
    std::size_t i = memo_slot(m, lengths, lead);
    if (m.groups[i].lead == 0) {
        if (2 * (m.used + 1) > m.groups.size() || m.entries >= MEMO_MOST_ENTRIES) {
            if (m.groups.size() >= MEMO_MOST_GROUPS || m.entries >= MEMO_MOST_ENTRIES) {
                memo_clear(m);
                memo_grow(m, MEMO_FIRST_GROUPS);
            } else {
                memo_grow(m, m.groups.size() * 2);
            }
            i = memo_slot(m, lengths, lead);
        }
        ++m.used;
        m.entries -= m.groups[i].entry.capacity();
        m.groups[i].entry = {};
        m.groups[i].count = 0;
        m.groups[i].lengths = lengths;
        m.groups[i].lead = lead;
    }
    return m.groups[i];
}

constexpr int NO_BEST = 0xFF;

// ---- The search ----

// Seats 0 South, 1 West, 2 North, 3 East (the seat less one); suits 0..3; a suit is a mask of ranks,
// bit rank-2.
inline bool ns_index(int i) { return (i & 1) == 0; }

// The cards of a suit mask, from a table: the search counts them at every card.
struct CardCounts {
    std::uint8_t n[8192];
    constexpr CardCounts() : n{} {
        for (int v = 1; v < 8192; ++v) n[v] = static_cast<std::uint8_t>(n[v >> 1] + (v & 1));
    }
};
constexpr CardCounts CARD_COUNTS;
inline int cards_in(unsigned suit_mask) { return CARD_COUNTS.n[suit_mask & 0x1FFF]; }
inline int top_bit(unsigned v) { return 31 - std::countl_zero(v); }

// The k-th highest card (k from 1) of each 7-bit mask, as a bit index.
struct RankedFromTop {
    std::uint8_t r[128][8];
    constexpr RankedFromTop() : r{} {
        for (int v = 0; v < 128; ++v) {
            int k = 0;
            for (int b = 6; b >= 0; --b)
                if (v >> b & 1) r[v][++k] = static_cast<std::uint8_t>(b);
        }
    }
};
constexpr RankedFromTop RANKED_FROM_TOP;
// The k-th highest card of a suit mask that holds at least k, k from 1.
inline int ranked_from_top(unsigned suit_mask, int k) {
    const unsigned high = suit_mask >> 7;
    const int above = cards_in(high);
    return k <= above ? 7 + RANKED_FROM_TOP.r[high][k] : RANKED_FROM_TOP.r[suit_mask & 127][k - above];
}

struct Move {
    std::int8_t suit, rank;  // rank as a bit index; the lowest card of its group
    std::int8_t top;         // the highest card of the group
    int score;

    static Move of(int suit, int rank, int top, int score) {
        using Byte = std::int8_t;
        return Move{static_cast<Byte>(suit), static_cast<Byte>(rank), static_cast<Byte>(top), score};
    }
};

// Calls `f` with the place in the trick (0 to 3) as a constant.
template <class F>
auto at_place(int pos, F f) {
    switch (pos) {
    case 0: return f(std::integral_constant<int, 0>{});
    case 1: return f(std::integral_constant<int, 1>{});
    case 2: return f(std::integral_constant<int, 2>{});
    default: return f(std::integral_constant<int, 3>{});
    }
}

struct TrickInPlay {
    int leader = 0;
    int suit[4] = {}, rank[4] = {};
    int win_seat = 0, win_suit = 0, win_rank = 0;  // after the cards so far
    std::uint64_t table[4] = {};  // the cards on the table after each place: 16 bits a suit
};

class Search {
public:
    std::uint16_t hand[4][4] = {};
    int trump = -1;  // suit index, -1 notrump
    bool quick = false;
    long* steps = nullptr;
    long limit = 0;
    bool aborted = false;
    TrickMemo* memo = nullptr;
    TrickInPlay tricks[15];
    int depth = 0;  // index into tricks of the trick in progress
    // Cards that decided before, by seat, suit and rank: among cards alike they go first.
    std::uint32_t history[4][4][13] = {};
    // The same, scaled down and capped as the move lists use it.
    std::uint8_t history_score[4][4][16] = {};
    static constexpr int HISTORY_SHIFT = 4;
    // The lead that decided last, by trick and seat (suit*16 + place from the top), tried first when
    // the memo names none.
    std::uint8_t killer[15][4];
    Search() { forget_order(); }
    void forget_order() {
        std::fill(&killer[0][0], &killer[0][0] + 60, std::uint8_t{0xFF});
        std::fill(&history[0][0][0], &history[0][0][0] + 4 * 4 * 13, 0u);
        std::fill(&history_score[0][0][0], &history_score[0][0][0] + 4 * 4 * 16, std::uint8_t{0});
    }

    // Full search: whether North-South take at least `need` of the tricks from here on. Quick
    // search: whether East-West take the next `need` tricks one after the other. The goal side is
    // North-South in the full search, East-West in the quick one.
    bool goal_side(int seat) const { return quick ? !ns_index(seat) : ns_index(seat); }

    int cards_left(int seat) const {
        return cards_in((hand[seat][0])) + cards_in((hand[seat][1])) +
               cards_in((hand[seat][2])) + cards_in((hand[seat][3]));
    }
    // Each suit's cards still held, kept up to date by take and give_back.
    std::uint16_t held[4] = {};
    unsigned suit_cards(int s) const { return held[s]; }

    // The cards of `mine` above every card of the suit that others hold.
    static unsigned top_run(unsigned mine, unsigned all) {
        const unsigned others = all & ~mine;
        return others ? mine & ~((2u << top_bit(others)) - 1) : mine;
    }

    // Tricks the leader's side takes one after the other on top cards of the leader's, nobody able
    // to ruff them; `rel` gets those top cards, suit by suit. `each`, when given, gets the tricks of
    // each suit, and each[4] 1 when the others count only because the top trumps draw the
    // opponents' first; `plain`, when given, gets each suit's tricks on its top cards alone, and
    // `least` the fewest top cards that still give that suit's tricks in `each`.
    int quick_tricks(int leader, std::uint16_t* rel, int* each = nullptr, int* plain = nullptr,
                     std::uint16_t* least = nullptr) const {
        int total = 0;
        const int o1 = (leader + 1) & 3, o2 = (leader + 3) & 3;
        // Top trumps enough to draw the opponents' trumps, cashed first, leave nothing to ruff with.
        bool drawn = trump < 0 || (!hand[o1][trump] && !hand[o2][trump]);
        if (!drawn && hand[leader][trump]) {
            drawn = cards_in(top_run(hand[leader][trump], suit_cards(trump))) >=
                    std::max(cards_in(hand[o1][trump]), cards_in(hand[o2][trump]));
            if (each) each[4] = drawn ? 1 : 0;
        }
        const bool ruff1 = !drawn && hand[o1][trump], ruff2 = !drawn && hand[o2][trump];
        for (int s = 0; s < 4; ++s) {
            const unsigned mine = hand[leader][s], others = suit_cards(s) & ~mine;
            // Without the suit's top card, no trick in it.
            if (!mine || others > mine) continue;
            const unsigned tops = top_run(mine, suit_cards(s));
            int n = cards_in(tops);
            const int len1 = cards_in(hand[o1][s]), len2 = cards_in(hand[o2][s]);
            const bool ruffable = s != trump && (ruff1 || ruff2);
            if (s != trump) {
                if (ruff1) n = std::min(n, len1);
                if (ruff2) n = std::min(n, len2);
            }
            if (!n) continue;
            rel[s] = static_cast<std::uint16_t>(tops);
            if (plain) plain[s] = n, least[s] = top_cards(tops, n);
            int got = n;
            // Once the top cards have drawn every card the opponents hold in the suit, the rest of
            // the leader's cards of it are tricks too. Partner's cards must fall under the top cards
            // or lie below the leader's: a higher one left over would win a trick and leave partner
            // on lead with none of the suit to return.
            const unsigned p_cards = hand[(leader + 2) & 3][s];
            if (!ruffable && n >= std::max(len1, len2) && cards_in(mine) > n) {
                if (cards_in(p_cards) <= n) {
                    got = cards_in(mine);
                    // As many top cards as the longest other hand holds draw the suit.
                    if (plain) least[s] = top_cards(tops, std::max({len1, len2, cards_in(p_cards)}));
                } else if (top_bit(p_cards) < std::countr_zero(mine)) {
                    got = cards_in(mine);
                    rel[s] |= static_cast<std::uint16_t>(mine & -mine);  // the leader's lowest card decided
                    if (plain) least[s] = rel[s];
                }
            }
            total += got;
            if (each) each[s] = got;
        }
        return total;
    }

    // The cards of the suits, top down to the lowest card `r` names in each: what an entry keeps.
    int zone_cards(const std::uint16_t* r) const {
        int n = 0;
        for (int s = 0; s < 4; ++s)
            if (const unsigned kept = suit_cards(s) & r[s]) n += cards_in(suit_cards(s) >> std::countr_zero(kept));
        return n;
    }
    static constexpr std::uint16_t NO_REL = 0xFFFF;
    // `best` takes `r` when it has none yet or `r` depends on fewer cards.
    void keep_smaller(const std::uint16_t* r, std::uint16_t* best) const {
        if (best[0] == NO_REL || zone_cards(r) < zone_cards(best)) std::copy(r, r + 4, best);
    }

    // The top `k` cards of `cards`.
    static unsigned top_cards(unsigned cards, int k) {
        unsigned kept = 0;
        for (; k > 0 && cards; --k) {
            const unsigned bit = 1u << top_bit(cards);
            kept |= bit;
            cards &= ~bit;
        }
        return kept;
    }

    // Keeps in `rel` only the leader's quick tricks (counted in `each`, with `plain` and `least` as
    // quick_tricks gives them) that reach `target`, the biggest suits first, and of each suit only
    // the top cards its share needs: a result that needed fewer tricks holds whatever the other
    // cards are. The first m of a suit's tricks on top cards need only its top m cards; drawn trumps
    // keep all that drew.
    // A `forced` suit (-1 for none) keeps at least its top card.
    static void fewest_suits(const int* each, const int* plain, const std::uint16_t* least, int trump, int target,
                             std::uint16_t* rel, int forced = -1) {
        int keep[4] = {};
        int got = 0;
        if (each[4] && trump >= 0) {
            keep[trump] = each[trump];
            got += each[trump];
        }
        if (forced >= 0 && !keep[forced] && each[forced] > 0) {
            keep[forced] = std::clamp(target - got, 1, each[forced]);
            got += each[forced];
        }
        while (got < target) {
            int best = -1;
            for (int s = 0; s < 4; ++s)
                if (!keep[s] && each[s] > 0 && (best < 0 || each[s] > each[best])) best = s;
            if (best < 0) return;  // cannot happen: the suits reach the target
            keep[best] = std::min(each[best], target - got);
            got += each[best];
        }
        for (int s = 0; s < 4; ++s) {
            if (!keep[s]) rel[s] = 0;
            else if (keep[s] <= plain[s] && !(each[4] && s == trump)) rel[s] = static_cast<std::uint16_t>(top_cards(rel[s], keep[s]));
            else rel[s] = least[s];
        }
    }

    // How quick_tricks_with_entry counted: the suit that reaches partner (-1 for none), whether
    // partner's tricks came after the leader's own, and partner's quick tricks as quick_tricks gives
    // them.
    struct EntryCount {
        int suit = -1;
        bool after_own = false;
        int each[5] = {}, plain[4] = {};
        std::uint16_t via[4] = {}, least[4] = {};
    };

    // The leader's own sure tricks, or partner's once a low card reaches his top card of a suit
    // that nobody can ruff at once; `own` and `rel` come in as the leader's own quick tricks.
    int quick_tricks_with_entry(int leader, int own, std::uint16_t* rel, EntryCount* how = nullptr) const {
        int best = own;
        const int partner = (leader + 2) & 3;
        for (int s = 0; s < 4; ++s) {
            const unsigned p_cards = hand[partner][s];
            if (!hand[leader][s] || !p_cards) continue;
            const unsigned all = suit_cards(s);
            if (top_bit(all) != top_bit(p_cards)) continue;
            bool ruff = false;
            if (trump >= 0 && s != trump)
                for (int o : {(leader + 1) & 3, (leader + 3) & 3})
                    if (!hand[o][s] && hand[o][trump]) ruff = true;
            if (ruff) continue;
            EntryCount c;
            std::uint16_t* via = c.via;
            const int n = quick_tricks(partner, via, c.each, c.plain, c.least);
            // With nobody left to ruff, the leader cashes his own first and then crosses; partner
            // throws only cards he does not need on them.
            const int o1 = (leader + 1) & 3, o2 = (leader + 3) & 3;
            if ((trump < 0 || (!hand[o1][trump] && !hand[o2][trump])) && best + n <= cards_left(partner)) {
                best += n;
                for (int k = 0; k < 4; ++k) rel[k] |= via[k];
                c.suit = s, c.after_own = true;
            } else if (n > best) {
                best = n;
                for (int k = 0; k < 4; ++k) rel[k] = via[k];
                c.suit = s;
            }
            if (how) *how = c;
            break;
        }
        return best;
    }

    // Tricks a side cannot fail to take: each of its trumps above every trump of the other side
    // wins the trick it falls on, and one hand's cards fall on different tricks. `rel` gets those
    // trumps.
    int top_trump_tricks(int a, std::uint16_t* rel) const {
        if (trump < 0) return 0;
        const unsigned above = above_other_trumps(a);
        const unsigned ours = (hand[a][trump] | hand[(a + 2) & 3][trump]) & above;
        rel[trump] = static_cast<std::uint16_t>(ours);
        return std::max(cards_in(hand[a][trump] & above), cards_in(hand[(a + 2) & 3][trump] & above));
    }

    // The trump ranks above every trump of the side after `a` (all of them when it holds none).
    unsigned above_other_trumps(int a) const {
        const unsigned other = hand[(a + 1) & 3][trump] | hand[(a + 3) & 3][trump];
        return other ? ~((2u << top_bit(other)) - 1) & 0x1FFFu : 0x1FFFu;
    }

    // The top `target` of side a's trumps above the other side's, in one hand that holds that many
    // (the one whose last of them is higher): all that a cut-off on top_trump_tricks(a) needing that
    // many tricks depended on.
    void fewest_trumps(int a, int target, std::uint16_t* rel) const {
        const unsigned above = above_other_trumps(a);
        const unsigned one = hand[a][trump] & above, two = hand[(a + 2) & 3][trump] & above;
        const bool one_will = cards_in(one) >= target, two_will = cards_in(two) >= target;
        const unsigned from = one_will && two_will ? (top_cards(one, target) > top_cards(two, target) ? one : two)
                        : one_will           ? one
                        : two_will           ? two
                        : cards_in(one) >= cards_in(two) ? one : two;
        rel[0] = rel[1] = rel[2] = rel[3] = 0;
        rel[trump] = static_cast<std::uint16_t>(top_cards(from, target));
    }

    // With the opponents' trumps not drawn: the leader's top cards of the other suits, cashed while
    // the opponents must follow, and then his side's trumps above theirs, each a trick of its own
    // (partner keeps his if he has other cards to throw). `total` and `rel` come in as the leader's
    // own quick tricks; `rel` leaves with the cards that decided.
    int side_then_trumps(int leader, int total, std::uint16_t* rel) const {
        if (trump < 0) return 0;
        const int partner = (leader + 2) & 3;
        if (!(hand[(leader + 1) & 3][trump] | hand[(leader + 3) & 3][trump])) return 0;
        const int run = cards_in(rel[trump]);
        if (run >= std::max(cards_in(hand[(leader + 1) & 3][trump]), cards_in(hand[(leader + 3) & 3][trump]))) return 0;
        const int side = total - run;
        const unsigned above = above_other_trumps(leader);
        const int mine = cards_in(hand[leader][trump] & above), partners = cards_in(hand[partner][trump] & above);
        const int trumps = std::max(mine, side + partners <= cards_left(partner) ? partners : 0);
        rel[trump] = static_cast<std::uint16_t>((hand[leader][trump] | hand[partner][trump]) & above);
        return side + trumps;
    }

    // 1 when the other side wins whatever the leader leads: each suit he holds has its top card with
    // an opponent and partner cannot ruff it. `rel` gets those top cards.
    int lead_lost(int leader, std::uint16_t* rel) const {
        const int partner = (leader + 2) & 3;
        for (int s = 0; s < 4; ++s) {
            if (!hand[leader][s]) continue;
            const int top = top_bit(suit_cards(s));
            if (!((hand[(leader + 1) & 3][s] | hand[(leader + 3) & 3][s]) >> top & 1)) return 0;
            if (trump >= 0 && s != trump && !hand[partner][s] && hand[partner][trump]) return 0;
        }
        for (int s = 0; s < 4; ++s)
            if (hand[leader][s]) rel[s] = static_cast<std::uint16_t>(1u << top_bit(suit_cards(s)));
        return 1;
    }

    // The cards the seat may play, one of each group of equal cards (the lowest), best first.
    int moves(int seat, int pos, Move* out) const {
        return at_place(pos, [&](auto place) { return moves_at<decltype(place)::value>(seat, out); });
    }

    template <int POS>
    int moves_at(int seat, Move* out) const {
        int n;
        if constexpr (POS == 0) n = lead_moves(seat, out);
        else n = follow_moves<POS>(seat, out);
        sort_moves(out, n);
        return n;
    }
    static void sort_moves(Move* out, int n) {
        for (int i = 1; i < n; ++i) {
            const Move m = out[i];
            int j = i;
            for (; j > 0 && m.score > out[j - 1].score; --j) out[j] = out[j - 1];
            out[j] = m;
        }
    }

    // How often the card decided before, for ordering cards otherwise alike.
    int decided_before(int seat, int s, int r) const {
        return history_score[seat][s][r];
    }

    // On lead: top cards of side suits, then a low card to partner's top card or to a ruff, then top
    // trumps (drawing trumps early seldom proves quickest), then low cards.
    int lead_moves(int seat, Move* out) const {
        int n = 0;
        const int partner = (seat + 2) & 3, o1 = (seat + 1) & 3, o2 = (seat + 3) & 3;
        for (int s = 0; s < 4; ++s) {
            const unsigned mine = hand[seat][s];
            if (!mine) continue;
            const unsigned others = suit_cards(s) & ~mine;
            const unsigned p_cards = hand[partner][s];
            const bool partner_top = p_cards && !(((others & ~p_cards) | mine) >> top_bit(p_cards));
            const bool side_suit = trump >= 0 && s != trump;
            const bool opp_can_ruff =
                side_suit && ((!hand[o1][s] && hand[o1][trump]) || (!hand[o2][s] && hand[o2][trump]));
            const bool to_ruff = side_suit && !p_cards && hand[partner][trump];
            // The fourth hand may ruff it after partner has played: such a lead seldom decides, so
            // it goes after the other plain leads.
            const bool last_ruffs = side_suit && !hand[o2][s] && hand[o2][trump];
            const int length = cards_in(mine);
            unsigned rest = mine;
            while (rest) {
                const int top = top_bit(rest);
                const int low = group_low(rest, top, others);
                const bool top_of_suit = !(others >> top);
                int score;
                if (top_of_suit && !opp_can_ruff) score = trump == s ? 55 : 100;
                else if (partner_top && !opp_can_ruff) score = 70 - low;
                else if (to_ruff) score = 60 - low;
                else score = 30 - low - (top_of_suit ? 0 : 2 * length) - (last_ruffs ? 20 : 0);
                // A plain low lead that decided before may go ahead of the leads to partner or to a
                // ruff; elsewhere what decided before only orders cards scored alike.
                const int before = decided_before(seat, s, low);
                score = score < 60 ? 256 * 60 + 8 * before + score : score * 256 + before;
                out[n++] = Move::of(s, low, top, score);
            }
        }
        return n;
    }

    // The cards of `rest` from `top` down that no card of `apart` separates: `rest` loses them, and
    // the lowest is returned.
    static int group_low(unsigned& rest, int top, unsigned apart) {
        rest &= ~(1u << top);
        // The highest card apart below the top: the group stops above it.
        const unsigned below_top = apart & ((1u << top) - 1);
        const unsigned floor = below_top ? (2u << top_bit(below_top)) - 1 : 0;
        const unsigned group = rest & ~floor;
        rest &= floor;
        return group ? std::countr_zero(group) : top;
    }

    template <int POS>
    int follow_moves(int seat, Move* out) const {
        const TrickInPlay& tr = tricks[depth];
        const int led = tr.suit[0];
        int n = 0;
        const bool follows = hand[seat][led] != 0;
        const int partner = (seat + 2) & 3;
        const bool partner_wins = tr.win_seat == partner;
        // The highest card of the suit led the opponent still to play holds (only the next seat,
        // when one is left), and whether he may ruff.
        int opp_high = -1;
        bool opp_ruff = false;
        int opp_trump = -1;  // his top trump when he may ruff
        if constexpr (POS < 3) {
            const int o = (seat + 1) & 3;
            if (hand[o][led]) opp_high = top_bit(hand[o][led]);
            else if (trump >= 0 && led != trump && hand[o][trump]) opp_ruff = true, opp_trump = top_bit(hand[o][trump]);
        }
        const bool ruffed = tr.win_suit != led;
        const bool partner_sure = partner_wins && !opp_ruff && (ruffed ? true : tr.win_rank > opp_high);
        const std::uint64_t table = tr.table[POS - 1];
        for (int s = follows ? led : 0; s < (follows ? led + 1 : 4); ++s) {
            const unsigned mine = hand[seat][s];
            if (!mine) continue;
            const unsigned held_by_others = suit_cards(s) & ~mine;
            const unsigned others = (held_by_others | static_cast<unsigned>(table >> (16 * s))) & ~mine & 0x1FFFu;
            // The cards of the suit that would win the trick so far.
            const unsigned winners = s == tr.win_suit ? ~((2u << tr.win_rank) - 1) : s == trump ? ~0u : 0u;
            const int length = cards_in(mine);
            unsigned rest = mine;
            while (rest) {
                const int top = top_bit(rest);
                // Cards that lose this trick whatever comes after are alike across the cards on the
                // table, which are gone once it ends.
                const bool loses = !(winners >> top & 1);
                const int low = group_low(rest, top, loses ? held_by_others : others);
                int score;
                if (follows) {
                    const bool beat = !ruffed && low > tr.win_rank;
                    const bool sure = beat && !opp_ruff && low > opp_high;
                    if (partner_sure) score = 100 - low;
                    else if (sure) score = 90 - low;
                    else if (beat && POS == 1) score = 20 + low;
                    else if (beat) score = 50 + low;
                    else score = 30 - low;
                } else if (s == trump) {
                    const bool beat = !ruffed || low > tr.win_rank;
                    if (partner_sure) score = 10 - low;
                    // Against a next hand that may overruff, the lowest trump above his goes first.
                    else if (beat) score = (opp_ruff && low < opp_trump ? 60 : 90) - low;
                    else score = 5 - low;
                } else {
                    // A discard: low cards of a suit with no top card first.
                    const bool top_of_suit = !(others >> top);
                    score = 40 - low - (top_of_suit ? 20 : 0) + length;
                }
                score = score * 256 + decided_before(seat, s, low);
                out[n++] = Move::of(s, low, top, score);
            }
        }
        return n;
    }

    // The suit's cards still held, top first: their holders two bits each.
    void suit_codes(std::uint32_t* code) const {
        for (int s = 0; s < 4; ++s) {
            unsigned all = suit_cards(s);
            // The seat's two bits: West 01, North 10, East 11.
            const unsigned low = hand[1][s] | hand[3][s], high = hand[2][s] | hand[3][s];
            std::uint32_t c = 0;
            while (all) {
                const int r = top_bit(all);
                all ^= 1u << r;
                c = c << 2 | ((high >> r & 1) << 1) | (low >> r & 1);
            }
            code[s] = c;
        }
    }
    std::uint64_t lengths_key() const {
        std::uint64_t k = 0;
        for (int seat = 0; seat < 4; ++seat)
            for (int s = 0; s < 4; ++s) k |= std::uint64_t(cards_in((hand[seat][s]))) << (4 * (seat * 4 + s));
        return k;
    }
    // A guess at North-South's tricks from their high cards, in a suit their trumps, and the tricks
    // of three plays where every hand plays the card the ordering puts first (after the first, the
    // second and the third lead): a line fitted on 500 random deals apart from the benchmark's. It
    // orders the questions only; the answer does not depend on it.
    int guess_tricks(int leader) {
        const int left = cards_left(leader);
        if (left == 0) return 0;
        int points = 0, all_points = 0, trumps = 0, all_trumps = 0;
        for (int s = 0; s < 4; ++s)
            for (int r = 9; r < 13; ++r) {
                const unsigned bit = 1u << r;
                if (suit_cards(s) & bit) all_points += r - 8;
                if ((hand[0][s] | hand[2][s]) & bit) points += r - 8;
            }
        if (trump >= 0) {
            trumps = cards_in(hand[0][trump] | hand[2][trump]);
            all_trumps = cards_in(suit_cards(trump));
        }
        // Scaled to a whole deal's 40 points, 13 trumps and 13 tricks, the fit's own terms.
        const double p = all_points ? 40.0 * points / all_points : 20.0;
        const double t = all_trumps ? 13.0 * trumps / all_trumps : 6.5;
        const double play = 13.0 * (playout(leader, 0) + playout(leader, 1) + playout(leader, 2)) / (3.0 * left);
        const double whole = trump >= 0 ? 0.24 * p + 0.617 * t + 0.546 * play - 6.105 : 0.436 * p + 0.249 * play - 4.38;
        // Rounded up: a guess one too high costs a question that fails, which is cheap, one too low
        // a question that makes, which costs nearly as much as the answer itself.
        return static_cast<int>(std::ceil(std::clamp(whole, 0.0, 13.0) * left / 13.0));
    }

    // Tricks North-South take when every hand plays the card the ordering puts first, the opening
    // lead being the ordering's `first` (counted from 0).
    int playout(int leader, int first = 0) {
        const int saved_depth = depth;
        depth = 14;
        int ns = 0;
        struct Played { int seat, suit, rank, shift; };
        Played undo[52];
        int u = 0;
        const int left = cards_left(leader);
        for (int t = 0; t < left; ++t) {
            tricks[depth] = TrickInPlay{};
            tricks[depth].leader = leader;
            for (int pos = 0; pos < 4; ++pos) {
                const int seat = (leader + pos) & 3;
                Move list[13];
                const int n = moves(seat, pos, list);
                const int pick = t == 0 && pos == 0 ? std::min(first, n - 1) : 0;
                const int shift = take(seat, list[pick].suit, list[pick].rank);
                put(pos, seat, list[pick].suit, list[pick].rank);
                undo[u++] = Played{seat, list[pick].suit, list[pick].rank, shift};
            }
            leader = tricks[depth].win_seat;
            if (ns_index(leader)) ++ns;
        }
        while (u > 0) {
            --u;
            give_back(undo[u].seat, undo[u].suit, undo[u].rank, undo[u].shift);
        }
        depth = saved_depth;
        return ns;
    }

    // Whether the goal side reaches `need` from a new trick that `leader` leads. `rel` gets the
    // cards whose holders decided it: any position where the same hands hold the cards of each suit
    // from its top down to the lowest of them, and every hand has the same suit lengths, has the
    // same result. Only that lowest card counts, so a suit's cards above it may be left out.
    bool trick_start(int leader, int need, std::uint16_t* rel) {
        rel[0] = rel[1] = rel[2] = rel[3] = 0;
        if (need <= 0) return true;
        const int left = cards_left(leader);
        if (need > left) return false;
        // The memo is looked at only after the sure tricks: its group is on its way meanwhile.
        const std::uint32_t lead = GROUP_IN_USE | static_cast<std::uint32_t>(leader) | (quick ? 4u : 0u);
        const std::size_t home = memo->groups.empty() ? 0 : memo_home(*memo, lengths, lead);
        if (!memo->groups.empty()) __builtin_prefetch(&memo->groups[home]);
        // Sure tricks of either side may decide before any card is tried.
        const bool ns_leads = ns_index(leader);
        std::uint16_t cash_rel[4] = {}, own_rel[4] = {}, other_rel[4] = {};
        int each[5] = {}, plain[4] = {};
        std::uint16_t least[4] = {};
        const int own = quick_tricks(leader, cash_rel, each, plain, least);
        std::uint16_t combo_rel[4] = {cash_rel[0], cash_rel[1], cash_rel[2], cash_rel[3]};
        const std::uint16_t own_cash[4] = {cash_rel[0], cash_rel[1], cash_rel[2], cash_rel[3]};
        EntryCount entry;
        const int cash = quick_tricks_with_entry(leader, own, cash_rel, &entry);
        const int own_trumps = top_trump_tricks(leader, own_rel);
        int other_trumps = top_trump_tricks((leader + 1) & 3, other_rel);
        const int other_top_trumps = other_trumps;
        const int combo = side_then_trumps(leader, own, combo_rel);
        const std::uint16_t* leader_rel = cash >= own_trumps ? cash_rel : own_rel;
        int leader_sure = std::max(cash, own_trumps);
        if (combo > leader_sure) leader_sure = combo, leader_rel = combo_rel;
        const std::uint16_t* decided = nullptr;
        bool result = false;
        // Whatever the leader leads, the other side may win the trick. In the full search that one
        // trick decides only when the other side has no top trumps and one trick is all it needs.
        std::uint16_t lost_rel[4] = {};
        const bool lost_counts = quick || (other_trumps == 0 && (ns_leads ? need == left : need == 1));
        const int lost = lost_counts ? lead_lost(leader, lost_rel) : 0;
        if (lost > other_trumps) {
            other_trumps = lost;
            for (int s = 0; s < 4; ++s) other_rel[s] = lost_rel[s];
        }
        if (!quick) {
            const int ns_sure = ns_leads ? leader_sure : other_trumps, ew_sure = ns_leads ? other_trumps : leader_sure;
            // The side whose sure tricks decide, and how many of them it takes to.
            bool by_leader = false;
            int target = 0;
            if (ns_sure >= need) by_leader = ns_leads, target = need, result = true;
            else if (left - ew_sure < need) by_leader = !ns_leads, target = left - need + 1;
            if (target) rel[0] = NO_REL;  // nothing kept yet for keep_smaller
            if (!target) {
            } else if (by_leader) {
                // Of the counts that reach the target, the one that depends on the fewest cards.
                std::uint16_t r[4];
                if (own >= target) {
                    std::copy(own_cash, own_cash + 4, r);
                    fewest_suits(each, plain, least, trump, target, r);
                    keep_smaller(r, rel);
                }
                if (cash >= target && cash != own) {
                    // Partner's tricks: only as many as the target wants beyond the leader's own,
                    // the suit that reaches him among them.
                    std::copy(entry.via, entry.via + 4, r);
                    fewest_suits(entry.each, entry.plain, entry.least, trump, entry.after_own ? target - own : target, r,
                                 entry.suit);
                    if (entry.after_own)
                        for (int s = 0; s < 4; ++s) r[s] |= own_cash[s];
                    keep_smaller(r, rel);
                }
                if (own_trumps >= target) {
                    fewest_trumps(leader, target, r);
                    keep_smaller(r, rel);
                }
                if (combo >= target) keep_smaller(combo_rel, rel);
                return result;
            } else {
                std::uint16_t r[4];
                if (other_top_trumps >= target) {
                    fewest_trumps((leader + 1) & 3, target, r);
                    keep_smaller(r, rel);
                }
                if (lost >= target) keep_smaller(lost_rel, rel);
                return result;
            }
        } else {
            // East-West run tricks only while North-South take none.
            const int ns_sure = ns_leads ? leader_sure : other_trumps;
            if (!ns_leads && cash >= need) decided = cash_rel, result = true;
            else if (!ns_leads && lost) decided = lost_rel;
            else if (ns_leads && cash > 0) decided = cash_rel;
            else if (left - ns_sure < need) decided = ns_leads ? leader_rel : other_rel;
        }
        if (decided) {
            for (int s = 0; s < 4; ++s) rel[s] = decided[s];
            if (decided == cash_rel && cash == own) {
                // The fewest of the leader's tricks that decide: all the goal side needs, or, against
                // it, one more than it may lose (one trick ends East-West's run).
                const bool goal = quick ? !ns_leads : ns_leads;
                fewest_suits(each, plain, least, trump, goal ? need : quick ? 1 : left - need + 1, rel);
            } else if ((decided == own_rel && own_trumps == leader_sure) || (decided == other_rel && other_top_trumps == other_trumps)) {
                // Top trumps: as many as decide. They may fall late, so against the goal side they
                // must leave it short of its tricks even in the quick search.
                const int side = decided == own_rel ? leader : (leader + 1) & 3;
                const bool goal = quick ? !ns_index(side) : ns_index(side);
                fewest_trumps(side, goal ? need : left - need + 1, rel);
            }
            return result;
        }
        int best = NO_BEST;
        // The entries that fit the cards: an entry the search's result merges into is one of them.
        std::uint8_t fits[TRICK_MEMO_ENTRIES];
        int fitting = 0;
        if (const TrickMemoGroup* g = memo->groups.empty() ? nullptr : memo_find(*memo, home, lengths, lead)) {
            const std::uint64_t codes0 = codes(0), codes1 = codes(1);
            // The newest entries first: the search meets again what it met last. Of the entries that
            // decide, the one that depends on the fewest cards.
            const TrickMemoEntry* hit = nullptr;
            int hit_cards = 64;
            for (int i = static_cast<int>(g->entry.size()) - 1; i >= 0; --i) {
                const TrickMemoEntry& e = g->entry[i];
                if (((codes0 & e.mask[0]) ^ e.holders[0]) | ((codes1 & e.mask[1]) ^ e.holders[1])) continue;
                if (e.lower >= need || e.upper < need) {
                    const int n = e.tops[0] + e.tops[1] + e.tops[2] + e.tops[3];
                    if (n < hit_cards) hit = &e, hit_cards = n;
                    continue;
                }
                if (best == NO_BEST) best = e.best;
                fits[fitting++] = static_cast<std::uint8_t>(i);
            }
            if (hit) {
                for (int s = 0; s < 4; ++s) {
                    const int k = hit->tops[s];
                    rel[s] = k ? static_cast<std::uint16_t>(1u << ranked_from_top(suit_cards(s), k)) : 0;
                }
                return hit->lower >= need;
            }
        }
        ++depth;
        // The lead sets the rest of the trick's record.
        tricks[depth].leader = leader;
        preferred = best;
        result = play_card_at<0>(need, rel);
        --depth;
        if (aborted) return false;
        if (cut_card != NO_BEST) best = cut_card;
        // The entry keeps each suit from its top down to the lowest card that mattered.
        TrickMemoEntry e;
        for (int s = 0; s < 4; ++s) {
            const unsigned kept = suit_cards(s) & rel[s];
            const int count = cards_in(suit_cards(s));
            const int k = kept ? cards_in(suit_cards(s) >> std::countr_zero(kept)) : 0;
            const std::uint64_t all = (std::uint64_t{1} << (2 * count)) - 1;
            const std::uint64_t mask = (all & ~((std::uint64_t{1} << (2 * (count - k))) - 1)) << (32 * (s & 1));
            e.mask[s >> 1] |= mask;
            e.tops[s] = static_cast<std::uint8_t>(k);
            e.holders[s >> 1] |= codes(s >> 1) & mask;
        }
        TrickMemoGroup& g = memo_group(*memo, lengths, lead);
        // The search below met only positions with fewer cards, so the group's entries are as they
        // were unless the memo started again (the group then comes back empty).
        const std::size_t n = g.entry.size();
        TrickMemoEntry* slot = nullptr;
        for (int f = 0; f < fitting && !slot; ++f) {
            const std::size_t i = fits[f];
            if (i < n && g.entry[i].mask[0] == e.mask[0] && g.entry[i].mask[1] == e.mask[1] &&
                g.entry[i].holders[0] == e.holders[0] && g.entry[i].holders[1] == e.holders[1])
                slot = &g.entry[i];
        }
        if (!slot) {
            if (n < TRICK_MEMO_ENTRIES) {
                const std::size_t had = g.entry.capacity();
                // Room for a few at once: a group that is used at all mostly gets several.
                if (had == 0) g.entry.reserve(MEMO_FIRST_ENTRIES);
                g.entry.push_back(e);
                memo->entries += g.entry.capacity() - had;
                slot = &g.entry.back();
            } else {
                slot = &g.entry[g.count % TRICK_MEMO_ENTRIES];
            }
            ++g.count;
            *slot = e;
            slot->lower = 0;
            slot->upper = static_cast<std::uint8_t>(left);
        }
        if (result) slot->lower = static_cast<std::uint8_t>(std::max<int>(slot->lower, need));
        else slot->upper = static_cast<std::uint8_t>(std::min<int>(slot->upper, need - 1));
        slot->best = static_cast<std::uint8_t>(best);
        return result;
    }

    // The card's place among the cards of its suit still held, from the top, and back.
    int place_of(int s, int r) const { return cards_in(suit_cards(s) >> r) - 1; }
    int rank_at(int s, int place) const {
        return place < cards_in(suit_cards(s)) ? ranked_from_top(suit_cards(s), place + 1) : -1;
    }

    // The holders of each suit's cards, two bits a card (the seat's index: West 01, North 10, East
    // 11), the top card highest; and every hand's suit lengths, four bits each. Both follow every
    // card taken from a hand and given back.
    std::uint32_t code[4] = {};
    std::uint64_t lengths = 0;
    // The holders as the memo's entries keep them: suits 0 and 1 in the first word.
    std::uint64_t codes(int half) const { return code[2 * half] | std::uint64_t{code[2 * half + 1]} << 32; }

    void start_codes() {
        for (int s = 0; s < 4; ++s) held[s] = hand[0][s] | hand[1][s] | hand[2][s] | hand[3][s];
        suit_codes(code);
        lengths = lengths_key();
    }
    // The place of rank r among the suit's cards still held, from the lowest: its two bits' shift.
    int code_shift(int s, int r) const { return 2 * cards_in(suit_cards(s) & ((1u << r) - 1)); }
    // The card's two bits' shift, which give_back takes again: the cards below it stay as they are.
    int take(int seat, int s, int r) {
        const int shift = code_shift(s, r);
        const std::uint32_t c = code[s], below = (1u << shift) - 1;
        code[s] = (c & below) | ((c >> 2) & ~below);
        hand[seat][s] &= static_cast<std::uint16_t>(~(1u << r));
        held[s] &= static_cast<std::uint16_t>(~(1u << r));
        lengths -= std::uint64_t{1} << (4 * (seat * 4 + s));
        return shift;
    }
    void give_back(int seat, int s, int r, int shift) {
        hand[seat][s] |= static_cast<std::uint16_t>(1u << r);
        held[s] |= static_cast<std::uint16_t>(1u << r);
        lengths += std::uint64_t{1} << (4 * (seat * 4 + s));
        const std::uint32_t c = code[s], below = (1u << shift) - 1;
        code[s] = (c & below) | ((c & ~below) << 2) | (static_cast<std::uint32_t>(seat) << shift);
    }

    void put(int pos, int seat, int s, int r) {
        TrickInPlay& tr = tricks[depth];
        tr.suit[pos] = s;
        tr.rank[pos] = r;
        tr.table[pos] = (pos ? tr.table[pos - 1] : 0) | std::uint64_t{1} << (16 * s + r);
        if (pos == 0 || (s == tr.win_suit && r > tr.win_rank) || (s == trump && tr.win_suit != trump)) {
            tr.win_seat = seat;
            tr.win_suit = s;
            tr.win_rank = r;
        }
    }

    int preferred = NO_BEST;  // the card the memo names for the lead being tried
    int cut_card = NO_BEST;   // the lead that decided the last trick started

    // The card at place pos of the trick in progress, and every card after it; `rel` as for
    // trick_start.
    bool play_card(int pos, int need, std::uint16_t* rel) {
        return at_place(pos, [&](auto place) { return play_card_at<decltype(place)::value>(need, rel); });
    }
    template <int POS>
    bool play_card_at(int need, std::uint16_t* rel) {
        constexpr int pos = POS;
        TrickInPlay& tr = tricks[depth];
        const int seat = (tr.leader + pos) & 3;
        Move list[13];
        const int n = moves_at<POS>(seat, list);
        if (pos == 0) {
            // The memo's card first, then the killer.
            int front = 0;
            for (const int want : {preferred, static_cast<int>(killer[depth][seat])}) {
                if (want == NO_BEST) continue;
                const int ps = want >> 4, pr = rank_at(ps, want & 15);
                for (int i = front; i < n; ++i)
                    if (list[i].suit == ps && pr >= list[i].rank && pr <= list[i].top) {
                        std::rotate(list + front, list + i, list + i + 1);
                        ++front;
                        break;
                    }
            }
        }
        preferred = NO_BEST;
        const bool mine = goal_side(seat);
        const int saved_seat = tr.win_seat, saved_suit = tr.win_suit, saved_rank = tr.win_rank;
        std::uint16_t all[4] = {}, sub[4];
        // Per suit, above how many low cards a card that failed left its proof: any other card of
        // the seat's in that suit below it fails as well (the two swap places in every line of the
        // proof, which depended on no card that low).
        int failed_below[4] = {-1, -1, -1, -1};
        for (int i = 0; i < n; ++i) {
            const Move& m = list[i];
            if (m.top < failed_below[m.suit]) continue;
            if (++*steps > limit) {
                aborted = true;
                return false;
            }
            const int shift = take(seat, m.suit, m.rank);
            put(pos, seat, m.suit, m.rank);
            bool r;
            if constexpr (POS < 3) {
                r = play_card_at<POS + 1>(need, sub);
            } else {
                const int winner = tr.win_seat;
                if (!quick) {
                    r = trick_start(winner, need - (ns_index(winner) ? 1 : 0), sub);
                } else if (ns_index(winner)) {
                    r = false;
                    sub[0] = sub[1] = sub[2] = sub[3] = 0;
                } else {
                    r = trick_start(winner, need - 1, sub);
                }
                // A card that won over another of its suit: its rank mattered.
                if (cards_in(static_cast<unsigned>(tr.table[3] >> (16 * tr.win_suit))) > 1)
                    sub[tr.win_suit] |= static_cast<std::uint16_t>(1u << tr.win_rank);
            }
            give_back(seat, m.suit, m.rank, shift);
            tr.win_seat = saved_seat;
            tr.win_suit = saved_suit;
            tr.win_rank = saved_rank;
            if (aborted) return false;
            if (r == mine) {
                std::uint32_t& h = history[seat][m.suit][m.rank];
                h += static_cast<std::uint32_t>(14 - depth);
                history_score[seat][m.suit][m.rank] = static_cast<std::uint8_t>(std::min<std::uint32_t>(h >> HISTORY_SHIFT, 255));
                if (pos == 0) {
                    cut_card = m.suit << 4 | place_of(m.suit, m.rank);
                    killer[depth][seat] = static_cast<std::uint8_t>(cut_card);
                }
                for (int s = 0; s < 4; ++s) rel[s] = sub[s];
                return r;
            }
            // The card stood for the cards of its group left in the hand: where those mattered, the
            // group must be one in any position the result is kept for, so the card played counts too.
            if (m.top != m.rank && (sub[m.suit] & ((2u << m.top) - 1))) sub[m.suit] |= static_cast<std::uint16_t>(1u << m.rank);
            for (int s = 0; s < 4; ++s) all[s] |= sub[s];
            const unsigned lowest = sub[m.suit] ? static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(sub[m.suit]))) : 16u;
            if (static_cast<int>(lowest) > m.top) failed_below[m.suit] = std::max<int>(failed_below[m.suit], static_cast<int>(lowest));
        }
        if (pos == 0) cut_card = NO_BEST;
        for (int s = 0; s < 4; ++s) rel[s] = all[s];
        return !mine;
    }
};

// The memo of the current deal: a deal whose declarer's cards or strain differ starts it again.
TrickMemo& memo_for_deal() {
    TrickMemo& m = g_defenders.memo;
    std::uint64_t south = 0, north = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            const int owner = std::abs(g_deal.card_owner[suit][rank]);
            const std::uint64_t bit = std::uint64_t{1} << ((suit - 1) * 13 + rank - 2);
            if (owner == SOUTH) south |= bit;
            if (owner == NORTH) north |= bit;
        }
    if (m.strain != trump_suit() || m.south_cards != south || m.north_cards != north) {
        memo_clear(m);
        m.strain = trump_suit();
        m.south_cards = south;
        m.north_cards = north;
    }
    return m;
}

// The cards still held, the strain, the budget and the memo of the current deal.
void load_search(Search& search, bool quick) {
    search.trump = is_suit(g_contract.trump) ? g_contract.trump - 1 : -1;
    search.quick = quick;
    search.steps = &g_defenders.search_steps;
    search.limit = g_defenders.search_limit > 0 ? g_defenders.search_limit : SEARCH_CARD_LIMIT;
    search.memo = &memo_for_deal();
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            const int owner = g_deal.card_owner[suit][rank];
            if (owner >= SOUTH && owner <= EAST)
                search.hand[owner - 1][suit - 1] |= static_cast<std::uint16_t>(1u << (rank - 2));
        }
    search.start_codes();
}

}  // namespace

std::size_t trick_memo_bytes() { return g_defenders.memo.bytes(); }

// Each list holds its length, then the ranks from the top down, then 255: ace, queen and five give
// 3, 14, 12, 5, 255. A 13-card suit fills 15 places. solve_tricks walks these lists without
// rebuilding them, so they must be taken from the deal before a search starts.
void build_suit_lists() {
    for (int seat = SOUTH; seat <= EAST; ++seat)
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            unsigned char* list = g_defenders.rank_lists[seat][suit];
            int n = 0;
            for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
                if (holds(seat, suit, rank)) list[1 + n++] = static_cast<unsigned char>(rank);
            list[0] = static_cast<unsigned char>(n);
            list[1 + n] = 255;
        }
}

int solve_tricks(int t, int p) {
    const int needed = g_contract.tricks_needed;
    if (t < 1 || t > 13 || p < 1 || p > 4) return 0;
    const PlayRecordEntry& e = g_play_record.entry[t][p];
    if (!is_seat(e.seat) || !is_suit(e.suit) || !is_rank(e.rank)) return 0;

    Search search;
    load_search(search, !g_defenders.full_search);

    // The trick in progress, up to the card searched from.
    TrickInPlay& tr = search.tricks[0];
    tr.leader = is_seat(g_play_record.entry[t][1].seat) ? g_play_record.entry[t][1].seat - 1 : e.seat - 1;
    for (int k = 1; k <= p; ++k) {
        const PlayRecordEntry& c = g_play_record.entry[t][k];
        if (!is_suit(c.suit) || !is_rank(c.rank)) return 0;
        // Already off the hands: only the trick takes it.
        search.put(k - 1, is_seat(c.seat) ? c.seat - 1 : 0, c.suit - 1, c.rank - 2);
    }
    int count = e.ns_tricks_before;
    int next_t = t, next_p = p + 1, seat = next_seat(e.seat) - 1;
    if (p == 4) {
        seat = tr.win_seat;
        if (ns_index(seat)) ++count;
        if (search.quick && ns_index(seat)) return needed;  // North-South's trick came
        if (t == 13) return count >= needed ? needed : 0;
        next_t = t + 1;
        next_p = 1;
        search.tricks[0] = TrickInPlay{};
        search.tricks[0].leader = seat;
    }
    // Tricks still to be played, the one in progress included.
    const int left = 13 - next_t + 1;
    // A layout the play cannot reach (a hand short or over) has no verdict.
    const int on_table = p == 4 ? 0 : p;
    for (int s = 0; s < 4; ++s) {
        const bool played = ((s - search.tricks[0].leader) & 3) < on_table;
        if (search.cards_left(s) + (played ? 1 : 0) != left) return SEARCH_UNDECIDED;
    }
    const int target = needed - count;
    int need = target;
    if (search.quick) {
        need = left - target + 1;
        if (need <= 0) return 0;
    }
    if (!search.quick && need <= 0) return needed;
    if (!search.quick && need > left) return 0;

    // The seat to play next tries its cards; the first that decides for its side ends the search.
    PlayRecordEntry& next = g_play_record.entry[next_t][next_p];
    Move list[13];
    const int pos = next_p - 1;
    const int n = search.moves(seat, pos, list);
    if (n == 0) return 0;
    const bool mine = search.goal_side(seat);
    bool found = false, undecided = false;
    int chosen = 0;
    std::uint16_t rel[4];
    const TrickInPlay saved = search.tricks[0];
    for (int i = 0; i < n; ++i) {
        const Move& m = list[i];
        chosen = i;
        if (++g_defenders.search_steps > search.limit) {
            undecided = true;
            break;
        }
        const int shift = search.take(seat, m.suit, m.rank);
        search.put(pos, seat, m.suit, m.rank);
        bool r;
        if (pos < 3) {
            r = search.play_card(pos + 1, need, rel);
        } else {
            const int winner = search.tricks[0].win_seat;
            if (!search.quick) r = search.trick_start(winner, need - (ns_index(winner) ? 1 : 0), rel);
            else r = ns_index(winner) ? false : search.trick_start(winner, need - 1, rel);
        }
        search.give_back(seat, m.suit, m.rank, shift);
        search.tricks[0] = saved;
        if (search.aborted) {
            undecided = true;
            break;
        }
        if (r == mine) {
            found = true;
            break;
        }
    }
    // The card decided on, or the one the search was looking at when its budget ran out.
    const Move& m = list[chosen];
    next.seat = seat + 1;
    next.suit = m.suit + 1;
    next.rank = m.rank + 2;
    next.ns_tricks_before = count;
    if (undecided) {
        ++g_defenders.search_runouts;
        return SEARCH_UNDECIDED;
    }
    // The goal side's success: declarer's contract in the full search, the defenders' run of
    // tricks in the quick one.
    const bool goal = found ? mine : !mine;
    const bool makes = search.quick ? !goal : goal;
    return makes ? needed : 0;
}

int declarer_side_tricks(int leader) {
    if (!is_seat(leader)) return -1;
    Search search;
    load_search(search, false);
    const int left = search.cards_left(leader - 1);
    for (int seat = 0; seat < 4; ++seat)
        if (search.cards_left(seat) != left) return -1;
    // Questions near the answer cost most, and the two that prove it (it makes, one more does
    // not) cannot be saved; so ask first at a guess from the cards and step by one from there.
    int low = 0, high = left;
    int mid = std::clamp(search.guess_tricks(leader - 1), 0, left);
    if (mid == 0) mid = 1;
    while (low < high) {
        std::uint16_t rel[4];
        const bool makes = search.trick_start(leader - 1, mid, rel);
        if (search.aborted) {
            ++g_defenders.search_runouts;
            return -1;
        }
        if (makes) {
            low = mid, mid = mid + 1;
        } else {
            high = mid - 1, mid = mid - 1;
            // What decided a question that failed is the defenders' play and declarer's side lines;
            // the next question most often makes, and that would mislead its order.
            search.forget_order();
        }
    }
    return low;
}

// Picks a card that takes the trick from an opponent, or returns 0. It starts from the winner
// settled in the entry before, reckons with the hands still to play, then tries following suit,
// the highlighted cards and a ruff, in that order. It can change the deal, because a card may be
// exchanged with partner.
int pick_defender_winner(PlayTreeNode* node) {
    const int seat = node ? node->seat : g_play.seat_on_play;
    const int p = node ? position_of_card(node->play_number) : g_play.trick_position;
    const int t = g_play.trick_number;
    if (!is_seat(seat) || t < 1 || t > 13 || p < 2 || p > 4) return 0;  // on lead: nothing to beat
    const int led = g_play.trick_suit_led[t];
    if (!is_suit(led)) return 0;
    const int trump = trump_suit();
    const PlayRecordEntry& so_far = g_play_record.entry[t][p - 1];
    int win_seat = so_far.win_seat, win_suit = so_far.win_suit, win_rank = so_far.win_rank;

    // Who is likely to win the trick after this defender.
    const int looked_at = p == 2 ? 2 : p == 3 ? 1 : 0;
    int s = seat;
    for (int k = 0; k < looked_at; ++k) {
        s = next_seat(s);
        const bool not_ruffed = led == trump || win_suit != trump || trump == NOTRUMP;
        // A hand that can follow suit cannot win a trick already ruffed. Otherwise its top card
        // above the winner takes over: king and jack behind a winning ten move win_rank to 13.
        if (g_deal.suit_length[s][led] > 0) {
            if (!not_ruffed || win_suit != led) continue;
            for (int rank = RANK_ACE; rank > win_rank; --rank)
                if (holds(s, led, rank)) {
                    win_seat = s;
                    win_rank = rank;
                    break;
                }
        } else if (trump && g_deal.suit_length[s][trump] > 0) {
            for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
                if (holds(s, trump, rank)) {
                    if (beats(trump, rank, win_suit, win_rank)) {
                        win_seat = s;
                        win_suit = trump;
                        win_rank = rank;
                    }
                    break;
                }
        }
    }
    if (win_seat == partner_of(seat)) return 0;

    const int partner = partner_of(seat);
    // A defender with no card of the suit still counts as able to follow until the void has shown,
    // since the exchange below can give him one.
    const bool may_follow = g_deal.suit_length[seat][led] > 0 || g_play.void_shown[seat][led] == 0;
    if (may_follow && win_suit == led) {
        // Counting up from the winner finds the cheapest card: jack and king over a ten give the
        // jack.
        for (int rank = win_rank + 1; rank <= 14; ++rank)
            if (holds(seat, led, rank)) return defender_card(led, rank);
        if (p >= 3) {
            for (int list = 0; list < 2; ++list)
                for (int slot = 1; slot <= 13; ++slot) {
                    const int v = g_defenders.pitch_lists[list][slot];
                    if (v >= 0 || v <= -100) continue;  // not highlighted, or used
                    const int suit = card_code_suit(-v), rank = card_code_rank(-v);
                    if (suit != led || !is_rank(rank) || rank <= win_rank) continue;
                    const int owner = g_deal.card_owner[suit][rank];
                    if (owner == seat) return defender_card(suit, rank);
                    if (owner != partner) continue;
                    // Partner's winner comes across for a highlighted card of this defender's.
                    const int other = 1 - list;
                    for (int o = 1; o <= 13; ++o) {
                        const int w = g_defenders.pitch_lists[other][o];
                        if (w >= 0 || w <= -100) continue;
                        const int os = card_code_suit(-w), orank = card_code_rank(-w);
                        if (!is_suit(os) || !is_rank(orank)) continue;
                        // The exchange must fit the play so far: the card given is this defender's
                        // own, in a suit partner has not shown to be void in.
                        if (g_deal.card_owner[os][orank] != seat || g_play.void_shown[partner][os] != 0) continue;
                        g_deal.card_owner[os][orank] = partner;
                        g_deal.card_owner[suit][rank] = seat;
                        // One card goes each way, so both hands keep their size, but the suit
                        // lengths shift and have to be counted again.
                        recount_suit_lengths(1, 4, 1, 4);
                        if (node) collect_west_cards(node);
                        return defender_card(suit, rank);
                    }
                    goto no_card;
                }
        }
    }
no_card:
    if ((g_play.void_shown[seat][led] != 0 || g_deal.suit_length[seat][led] == 0) && led != trump && trump &&
        g_play.void_shown[seat][trump] == 0) {
        // Lowest trump first, so the ruff is as cheap as possible; if the seven has already
        // ruffed, a five is passed over and the nine played.
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (holds(seat, trump, rank) && beats(trump, rank, win_suit, win_rank)) return defender_card(trump, rank);
    }
    return 0;
}

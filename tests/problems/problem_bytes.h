#pragma once
// Builds problem files byte by byte for the tests, in the file's own format (values biased by 30).
#include <string>
#include <vector>

#include "engine/deal_types.h"

struct TreeRecord {
    int rank, suit, last_child, seat, sibling, play, kind;
    std::vector<int> west;                  // 13 card codes
    std::vector<std::vector<int>> pitch;    // for a Free node other than the root: 2 lists of 14
};

class ProblemBytes {
public:
    std::string series = "XYZ ";
    int tricks = 10, strain = 2;
    int owner[5][16] = {};  // [suit][rank 2..15]
    std::vector<TreeRecord> nodes;
    std::vector<std::vector<int>> rules;  // 50 values each
    int last_rule = -1;                   // written as given; -1 with no rules
    bool explicit_last_rule = false;
    std::vector<int> text = {0};          // values, ended by 0
    int auction[5][4][2] = {};            // [round][column][level, kind]

    ProblemBytes() {
        // A plain deal: spades to South, hearts to West, diamonds to North, clubs to East.
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) owner[suit][rank] = suit;
    }

    static std::vector<int> west_of(const ProblemBytes& p) {
        std::vector<int> w;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank)
                if (p.owner[suit][rank] == WEST) w.push_back(card_code(suit, rank));
        while (w.size() < 13) w.push_back(200);
        return w;
    }

    // A node with West's present cards.
    void add_node(int rank, int suit, int last_child, int seat, int sibling, int play, int kind,
                  std::vector<std::vector<int>> pitch = {}) {
        TreeRecord r{rank, suit, last_child, seat, sibling, play, kind, west_of(*this), std::move(pitch)};
        if (kind == 2 && play != 1 && r.pitch.empty()) r.pitch = {std::vector<int>(14, 0), std::vector<int>(14, 0)};
        nodes.push_back(r);
    }

    std::string bytes() const {
        std::string out;
        auto v = [&](int value) { out.push_back(static_cast<char>(value + 30)); };
        out += series.substr(0, 4);
        v(tricks);
        v(strain);
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 15; ++rank) v(owner[suit][rank]);
        for (const TreeRecord& n : nodes) {
            for (int x : {n.rank, n.suit, n.last_child, n.seat, n.sibling, n.play, n.kind}) v(x);
            for (int c : n.west) v(c);
            for (const auto& list : n.pitch)
                for (int c : list) v(c);
        }
        out.push_back(static_cast<char>(222));
        v(explicit_last_rule ? last_rule : static_cast<int>(rules.size()) - 1);
        for (const auto& r : rules)
            for (int x : r) v(x);
        for (int x : text) v(x);
        for (int round = 0; round < 5; ++round)
            for (int column = 0; column < 4; ++column) {
                v(auction[round][column][0]);
                v(auction[round][column][1]);
            }
        return out;
    }
};

// A text of plain characters, suit symbols written {S} {H} {D} {C}; ended by 0.
inline std::vector<int> text_values(const std::string& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{' && i + 2 < s.size() && s[i + 2] == '}') {
            const char c = s[i + 1];
            out.push_back(c == 'H' ? 3 : c == 'D' ? 4 : c == 'C' ? 5 : 6);
            i += 2;
        } else {
            out.push_back(static_cast<unsigned char>(s[i]));
        }
    }
    return out;
}

// A rule of conditions (who, kind, operands...) and an action, without bound cards.
inline std::vector<int> make_rule(const std::vector<std::vector<int>>& conditions, int action,
                                  const std::vector<int>& bound = {}) {
    std::vector<int> r(50, 0);
    r[0] = static_cast<int>(conditions.size()) - 1;
    std::size_t at = 1;
    for (const auto& c : conditions) {
        r[at++] = c[0] + 200;
        for (std::size_t i = 1; i < c.size(); ++i) r[at++] = c[i];
    }
    r[36] = action;
    for (int i = 0; i < 13; ++i) r[37 + i] = i < static_cast<int>(bound.size()) ? bound[i] : 200;
    return r;
}

#!/usr/bin/env python3
"""Writes the declarer-play problems of the bundled courseware.

courseware/HTYPES lists the series; the problems sit in the book folder courseware/hands/STARTER:
DRAW1.P01, 4 spades, where trumps must be drawn before dummy's diamonds give their discards;
HOLD1.P01, 3NT, where declarer must hold up his spade stopper once; FINES1.P01, 4 spades, where
the heart finesse brings the tenth trick. Run from anywhere; the written bytes are committed.
"""
import os

BIAS = 30
SOUTH, WEST, NORTH, EAST = 1, 2, 3, 4
SUITS = {"S": 1, "H": 2, "D": 3, "C": 4}
RANKS = {r: i for i, r in enumerate("  23456789TJQKA") if i >= 2}
BOUND, DEAD, FREE = 0, 1, 2

def cards(hand):
    out = []
    for group in hand.split():
        suit = SUITS[group[0]]
        out += [(suit, RANKS[r]) for r in group[1:]]
    return out


def code(card):
    suit, rank = card
    return suit * 20 + rank


def card(text):
    return (SUITS[text[0]], RANKS[text[1]])


def owners(hands):
    table = {}
    for seat, hand in hands.items():
        for c in cards(hand):
            table[c] = seat
    assert len(table) == 52, "every card dealt once"
    for seat in hands:
        assert len(cards(hands[seat])) == 13
    return table


def biased(values):
    out = bytearray()
    for v in values:
        assert 0 <= v + BIAS <= 255, v
        out.append(v + BIAS)
    return bytes(out)


def node(card_text, last_child, seat, sibling, play, kind, west, pitch=None):
    suit, rank = card(card_text)
    out = biased([rank, suit, last_child, seat, sibling, play, kind])
    out += biased([code(c) for c in west])
    if kind == FREE and play != 1:
        for lst in pitch:
            slots = [0] + [code(card(c)) for c in lst]
            slots += [0] * (14 - len(slots))
            out += biased(slots)
    return out


# Conditions: who+200, kind, operands.
IS_TO_LEAD, HAS_CARD, SUIT_LENGTH = 1, 2, 3


def rule(conditions, action):
    values = [len(conditions) - 1]
    for cond in conditions:
        values += [cond[0] + 200] + list(cond[1:])
    assert len(values) <= 36
    values += [0] * (36 - len(values))
    values.append(action)
    values += [200] * 13
    assert len(values) == 50
    return biased(values)


HIGH = 15


def action(suit_letter, rank):
    return SUITS[suit_letter] * 20 + rank


# The solution text: {S} {H} {D} {C} are the suit symbols, | a line break.
SYMBOLS = {"{H}": 3, "{D}": 4, "{C}": 5, "{S}": 6}

def solution_values(text):
    values = []
    i = 0
    while i < len(text):
        for token, v in SYMBOLS.items():
            if text.startswith(token, i):
                values.append(v)
                i += len(token)
                break
        else:
            ch = text[i]
            values.append(16 if ch == "|" else ord(ch))
            i += 1
    return values + [0]


EMPTY, PASS = (0, 0), (0, 1)


def auction_bytes(rows):
    # Rounds 1 to 5, columns West, North, East, South: level, kind (5 notrump). South deals.
    rows = rows + [[EMPTY] * 4] * (5 - len(rows))
    out = bytearray()
    for row in rows:
        for level, kind in row:
            out += biased([level, kind])
    return bytes(out)


class Problem:
    """One problem: its deal, the author's opening of the play tree (the lead, dummy's card and
    East's card, after which the defenders use their rules, discard lists and search), the rules,
    the solution text and the auction."""

    def __init__(self, series, name, level, strain, hands, lead, dummy, east, pitch_west, pitch_east,
                 rules, solution, auction):
        self.series, self.name = series, name
        self.level, self.strain = level, strain
        self.hands, self.lead, self.dummy, self.east = hands, lead, dummy, east
        self.pitch_west, self.pitch_east = pitch_west, pitch_east
        self.rules, self.solution, self.auction = rules, solution, auction

    def bytes(self):
        table = owners(self.hands)
        for c in [self.lead] + self.pitch_west:
            assert table[card(c)] == WEST, c
        for c in [self.east] + self.pitch_east:
            assert table[card(c)] == EAST, c
        assert table[card(self.dummy)] == NORTH
        out = bytearray(biased([ord(c) for c in self.series[:4].ljust(4, "X")]))
        out += biased([self.level + 6, self.strain])
        for suit in range(1, 5):
            out += biased([table[(suit, rank)] for rank in range(2, 15)] + [0])
        west = cards(self.hands[WEST])
        out += node(self.lead, 0, WEST, 0, 1, BOUND, west)
        out += node(self.dummy, 0, NORTH, 0, 2, BOUND, west)
        out += node(self.east, -1, EAST, 0, 3, FREE, west, [self.pitch_west, self.pitch_east])
        out.append(222)
        out += biased([len(self.rules) - 1])
        for r in self.rules:
            out += r
        out += biased(solution_values(self.solution))
        out += auction_bytes(self.auction)
        return bytes(out)


PROBLEMS = [
    Problem(
        "DRAW", "DRAW1.P01", 4, 1,
        {
            NORTH: "S864 H75 DAKQJ C8762",
            SOUTH: "SAKQJT HA63 D53 CA54",
            WEST: "S97 HKQJT9 D94 CKQT9",
            EAST: "S532 H842 DT8762 CJ3",
        },
        "HK", "H5", "H2",
        ["D4", "D9", "H9", "C9", "HT", "CT", "HJ", "CQ", "HQ", "CK", "S7", "S9"],
        ["D2", "D6", "D7", "D8", "H4", "H8", "DT", "C3", "CJ", "S2", "S3", "S5"],
        [
            # West cashes his top heart while South still follows.
            rule([(WEST, IS_TO_LEAD), (SOUTH, SUIT_LENGTH, 2, 3, 0), (WEST, HAS_CARD, 2, 12)], action("H", HIGH)),
            # Otherwise the clubs, from the top.
            rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 4, 13)], action("C", 13)),
            rule([(WEST, IS_TO_LEAD)], action("C", HIGH)),
            rule([(EAST, IS_TO_LEAD)], action("C", HIGH)),
            rule([(EAST, IS_TO_LEAD)], action("H", HIGH)),
        ],
        "You have two heart losers and two club losers. Dummy's diamonds give you two discards, "
        "but only if nobody can ruff them.|"
        "Win the {H}A and draw trumps at once with the {S}A, {S}K and {S}Q. Only then lead your "
        "small diamond to the {D}A, cash the {D}K and throw your heart losers on the {D}Q and {D}J.|"
        "If you cash the diamonds first and throw a heart on the {D}Q, West ruffs it, and you still "
        "lose a heart and two clubs: one down.",
        [[EMPTY, EMPTY, EMPTY, (1, 1)], [(2, 2), (3, 1), PASS, (4, 1)], [PASS, PASS, PASS, EMPTY]],
    ),
    Problem(
        "HOLD", "HOLD1.P01", 3, 0,
        {
            NORTH: "S832 HQ52 D9876 CAK3",
            SOUTH: "SA54 HAK3 DKQJT C742",
            WEST: "SKQJT7 HJT9 D52 CJT9",
            EAST: "S96 H8764 DA43 CQ865",
        },
        "SK", "S2", "S6",
        ["H9", "C9", "HT", "CT", "D2", "HJ", "CJ", "D5", "S7", "ST", "SJ", "SQ"],
        ["H4", "C5", "H6", "C6", "H7", "C8", "D3", "H8", "CQ", "D4", "S9", "DA"],
        [
            # The defenders go on with the spades whenever they can.
            rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 1, 12)], action("S", HIGH)),
            rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 1, 11)], action("S", HIGH)),
            rule([(EAST, IS_TO_LEAD), (EAST, HAS_CARD, 1, 9)], action("S", 9)),
            rule([(EAST, IS_TO_LEAD), (EAST, HAS_CARD, 1, 6)], action("S", 6)),
            rule([(WEST, IS_TO_LEAD)], action("H", HIGH)),
            rule([(EAST, IS_TO_LEAD)], action("H", HIGH)),
        ],
        "Count your tricks: one spade, three hearts and two clubs make six; the diamonds bring "
        "the other three once the {D}A is gone. East holds that ace.|"
        "Duck the first spade: play low from dummy and from your hand. Win the second spade with "
        "the {S}A. Between you and dummy you hold six spades, and 7 - 6 = 1: hold up once.|"
        "Now drive out the {D}A. East wins it but has no spade left to lead, and you take nine tricks.|"
        "If you win the first spade, East wins the {D}A and returns a spade, and West cashes four "
        "spades: one down.",
        [[EMPTY, EMPTY, EMPTY, (1, 5)], [PASS, (3, 5), PASS, PASS], [PASS, EMPTY, EMPTY, EMPTY]],
    ),
    Problem(
        "FINES", "FINES1.P01", 4, 1,
        {
            NORTH: "S765 HAQ5 DK654 C864",
            SOUTH: "SAKQJ4 H43 DA32 CA52",
            WEST: "S98 HKJ97 DQJT9 CKQJ",
            EAST: "ST32 HT862 D87 CT973",
        },
        "CK", "C4", "C3",
        ["H7", "D9", "H9", "DT", "S8", "HJ", "DJ", "S9", "DQ", "HK", "CJ", "CQ"],
        ["H2", "D7", "H6", "C7", "H8", "C9", "D8", "HT", "CT", "S2", "S3", "ST"],
        [
            # The defenders cash their clubs, then lead diamonds.
            rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 4, 12)], action("C", HIGH)),
            rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 4, 11)], action("C", HIGH)),
            rule([(WEST, IS_TO_LEAD)], action("D", HIGH)),
            rule([(EAST, IS_TO_LEAD), (EAST, HAS_CARD, 4, 10)], action("C", HIGH)),
            rule([(EAST, IS_TO_LEAD)], action("D", HIGH)),
        ],
        "You have two club losers and a diamond loser, so the {H}K must not take a trick.|"
        "Win the {C}A and draw trumps with the {S}A, {S}K and {S}Q: East holds three of them, so it "
        "takes three rounds. Then lead a heart from your hand "
        "towards dummy. When West plays low, finesse the {H}Q: it wins, because West holds the king.|"
        "Cash the {H}A and the top diamonds; you lose two clubs and a diamond and make ten tricks.|"
        "If you play dummy's hearts from the top instead, the {H}A and then the {H}Q, West wins his "
        "{H}K and you go one down.",
        [[EMPTY, EMPTY, EMPTY, (1, 1)], [PASS, (2, 1), PASS, (4, 1)], [PASS, PASS, PASS, EMPTY]],
    ),
]


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "courseware")
    series = {"DRAW": "Draw trumps first", "HOLD": "Hold up your stopper", "FINES": "Take the finesse"}
    with open(os.path.join(top, "HTYPES"), "wb") as f:
        for p in PROBLEMS:
            f.write(("%s,%s\r\n" % (p.series, series[p.series])).encode("cp1252"))
    # The problems sit in the book's folder, where its chapters' links find them.
    folder = os.path.join(top, "hands", "STARTER")
    os.makedirs(folder, exist_ok=True)
    for p in PROBLEMS:
        with open(os.path.join(folder, p.name), "wb") as f:
            f.write(p.bytes())


if __name__ == "__main__":
    main()

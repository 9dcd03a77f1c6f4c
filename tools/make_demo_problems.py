#!/usr/bin/env python3
"""Writes the demonstration declarer-play problem of the bundled courseware.

courseware/HTYPES lists the series; courseware/hands/DEMO/DRAW1.P01 is the problem: 4 spades by
South, where trumps must be drawn before dummy's diamonds give their discards. Run from the
repository's top folder; the written bytes are committed beside this script.
"""
import os

BIAS = 30
SOUTH, WEST, NORTH, EAST = 1, 2, 3, 4
SUITS = {"S": 1, "H": 2, "D": 3, "C": 4}
RANKS = {r: i for i, r in enumerate("  23456789TJQKA") if i >= 2}
BOUND, DEAD, FREE = 0, 1, 2

HANDS = {
    NORTH: "S864 H75 DAKQJ C8762",
    SOUTH: "SAKQJT HA63 D53 CA54",
    WEST: "S97 HKQJT9 D94 CKQT9",
    EAST: "S532 H842 DT8762 CJ3",
}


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


def owners():
    table = {}
    for seat, hand in HANDS.items():
        for c in cards(hand):
            table[c] = seat
    assert len(table) == 52, "every card dealt once"
    for seat in HANDS:
        assert len(cards(HANDS[seat])) == 13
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
SOLUTION = (
    "You have two heart losers and two club losers. Dummy's diamonds give you two discards, "
    "but only if nobody can ruff them.|"
    "Win the {H}A and draw trumps at once with the {S}A, {S}K and {S}Q. Only then lead your "
    "small diamond to the {D}A, cash the {D}K and throw your heart losers on the {D}Q and {D}J.|"
    "If you cash the diamonds first, West ruffs the third round and the defenders take two "
    "hearts and two clubs as well: one down."
)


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


def auction():
    # Rounds 1 to 5, columns West, North, East, South: level, kind. South deals.
    empty, p = (0, 0), (0, 1)
    rows = [
        [empty, empty, empty, (1, 1)],
        [(2, 2), (3, 1), p, (4, 1)],
        [p, p, p, empty],
        [empty] * 4,
        [empty] * 4,
    ]
    out = bytearray()
    for row in rows:
        for level, kind in row:
            out += biased([level, kind])
    return bytes(out)


def problem():
    table = owners()
    out = bytearray(biased([ord(c) for c in "DRAW"]))
    out += biased([10, 1])  # 4 spades
    for suit in range(1, 5):
        out += biased([table[(suit, rank)] for rank in range(2, 15)] + [0])
    west = cards(HANDS[WEST])
    # The opening lead, dummy's heart, and East's heart, after which the defenders use their rules.
    out += node("HK", 0, WEST, 0, 1, BOUND, west)
    out += node("H5", 0, NORTH, 0, 2, BOUND, west)
    pitch_west = ["D4", "D9", "H9", "C9", "HT", "CT", "HJ", "CQ", "HQ", "CK", "S7", "S9"]
    pitch_east = ["D2", "D6", "D7", "D8", "H4", "H8", "DT", "C3", "CJ", "S2", "S3", "S5"]
    out += node("H2", -1, EAST, 0, 3, FREE, west, [pitch_west, pitch_east])
    out.append(222)
    rules = [
        # West cashes his top heart while South still follows.
        rule([(WEST, IS_TO_LEAD), (SOUTH, SUIT_LENGTH, 2, 3, 0), (WEST, HAS_CARD, 2, 12)], action("H", HIGH)),
        # Otherwise the clubs, from the top.
        rule([(WEST, IS_TO_LEAD), (WEST, HAS_CARD, 4, 13)], action("C", 13)),
        rule([(WEST, IS_TO_LEAD)], action("C", HIGH)),
        rule([(EAST, IS_TO_LEAD)], action("C", HIGH)),
        rule([(EAST, IS_TO_LEAD)], action("H", HIGH)),
    ]
    out += biased([len(rules) - 1])
    for r in rules:
        out += r
    out += biased(solution_values(SOLUTION))
    out += auction()
    return bytes(out)


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "courseware")
    with open(os.path.join(top, "HTYPES"), "wb") as f:
        f.write(b"DRAW,Draw trumps first\r\n")
    folder = os.path.join(top, "hands", "DEMO")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "DRAW1.P01"), "wb") as f:
        f.write(problem())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the demo book "First Steps in Card Play" (code STARTER): its glossary, cover and splash
picture, into courseware/hands/STARTER and, with its three chapters, into the fixture working
folder tests/fixtures/book,
which also gets a start document, a book index and the seeds of the book and glossary fuzz programs.

Run from anywhere: python3 tools/book_art/make_demo_book.py
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COURSEWARE = os.path.join(ROOT, "courseware", "hands", "STARTER")
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "book")
FUZZ = os.path.join(ROOT, "tests", "fuzz", "corpus")

TITLE = "First Steps in Card Play"
CODE = "STARTER"
CHAPTERS = [
    ("1. Counting your winners", "CH1.LIN"),
    ("2. The simple finesse", "CH2.LIN"),
    ("3. Drawing trumps", "CH3.LIN"),
]

# The BK record the start document "BOOKS\BOOK.LIN" needs to declare the book.
BK_RECORD = "bk|%s,%s,%s|" % (TITLE, CODE, ",".join("%s,%s" % c for c in CHAPTERS))

HEADING = ("bt||ff|1Times New Roman|fh|15|fb|17|fm|1|ff|2Times New Roman|fh|23|fb|24|fi|21|fm|2|"
           "cr|10|cg|10|cb|1128|cr|2176|cg|20|cb|20|\n")


def title_page(title, subtitle, intro):
    return (HEADING + "nt|^-|ht|c|fp|1|cp|1|at|%s\n|fp|2|cp||at|%s\n|fp||at|^-\n|\nat|\n%s|\npg||\n"
            % (title, subtitle, intro))


def topic(word):
    """A glossary topic in page text: the word is its key."""
    return "^*B%s^*N" % word


CH1 = title_page(
    "Counting your winners", "Planning a notrump contract",
    "Before you play a card from dummy, stop and count. The tricks you can take at once are your %s; "
    "compare them with the tricks the %s needs, and the difference tells you where the rest must come "
    "from.\n\nPress Right or the forward button to go on, and Left to go back." % (topic("top tricks"), topic("contract"))
) + (
    "st||md|1SAK5HA64DA872CJ93,SJ97HQJT95DJT4CA6,SQ83HK72D653CKQT4,ST642H83DKQ9C8752|sv|o|sk|SN|\n"
    "nt|You are South, the dealer, with 16 points and a balanced hand: you open 1NT.|mb|1N|\n"
    "at| West passes.|mb|P|\npg||\n"
    "nt|Partner has 10 points, enough for game, and raises to 3NT. Everybody passes.|mb|3N|mb|P|mb|P|mb|P|\npg||\n"
    "nt|West leads the @HQ, the top of his heart sequence, and %s goes down.|pc|HQ|\n"
    "at| Count your top tricks: three spades, two hearts and the @DA make six. You need nine.|\npg||\n"
    "nt|The clubs will bring the other three. Dummy's @CK @CQ @C10 and your @CJ are four honours: once the "
    "@CA has been knocked out, three of them are winners. Win the first trick with the @HA.|"
    "pc|H2|pc|H3|pc|HA|\npg||\n"
    "nt|Now, while you still hold the @HK as a %s, lead the @CJ to drive out the ace. West takes it.|"
    "pc|CJ|pc|CA|pc|C4|pc|C2|\npg||\n"
    "nt|West leads another heart and dummy's king wins. You have nine tricks: three spades, two hearts, "
    "one diamond and three clubs.|pc|HJ|pc|HK|pc|H8|pc|H4|\npg||\n"
    "sk||sc|y|nt|The full deal. Had you cashed your top tricks first, the defenders would have set up their "
    "hearts before you set up your clubs. Count first, then set up the tricks you need while you still "
    "control the other suits.|\npg||\n" % (topic("dummy"), topic("stopper"))
)

CH2 = title_page(
    "The simple finesse", "Leading towards honours",
    "A %s is an attempt to win a trick with a card that is not the highest left in its suit, by playing "
    "it after the opponent who holds the higher card. Whether it wins depends on where that card lies, "
    "so lead towards the honour you hope to make." % topic("finesse")
) + (
    "st||md|1SKQJT8HAK4D762CA3,S74HQJT9DKT84CK75,SA953H762DAQ5C964,S62H853DJ93CQJT82|sv|o|sk|SN|\n"
    "nt|You open 1@S with five good spades and 17 points. Partner's raise to 3@S shows four trumps and about "
    "ten points, and you go on to game.|mb|1S|mb|P|mb|3S|mb|P|mb|4S|mb|P|mb|P|mb|P|\npg||\n"
    "nt|West leads the @HQ. Count your losers: a heart, a club and two diamonds, one too many. The @DQ may "
    "save a trick.|pc|HQ|pc|H2|pc|H3|pc|HA|\npg||\n"
    "nt|First draw %s: two rounds remove all of the defenders' spades.|pc|SK|pc|S4|pc|S3|pc|S2|"
    "pc|SQ|pc|S7|pc|S5|pc|S6|\npg||\n"
    "nt|Now lead a low diamond from your hand, towards dummy's @DA @DQ. West plays low, and you play the "
    "queen.|pc|D2|pc|D4|pc|DQ|pc|D3|\npg||\n"
    "nt|The queen wins, because West holds the @DK and had to play before dummy. You lose only a heart, a "
    "diamond and a club: ten tricks.|\npg||\n"
    "sk||sc|y|nt|The full deal. Had East held the @DK the finesse would have lost, but nothing else would "
    "have given you a better chance: half the time is far better than never. Leading the @DQ from dummy "
    "would have been no use: it has to be played after West.|\npg||\n" % topic("trumps")
)

CH3 = title_page(
    "Drawing trumps", "Why declarer draws trumps first",
    "With a trump suit, your side winners are safe only while the defenders cannot %s them. Usually the "
    "first thing to do is to draw their trumps, then cash the winners." % topic("ruff")
) + (
    "st||md|1SA64HAKQJ5DK7C852,SJT987HT4DQJT9CQJ,SKQ5H873DA8642C96,S32H962D53CAKT743|sv|o|sk|SN|\n"
    "nt|You open 1@H with 17 points and five strong hearts. Partner raises to 2@H and you bid game.|"
    "mb|1H|mb|P|mb|2H|mb|P|mb|4H|mb|P|mb|P|mb|P|\npg||\n"
    "nt|West leads the @SJ. You have ten top tricks: five hearts, three spades and two diamonds. Win the "
    "first trick with dummy's @SQ.|pc|SJ|pc|SQ|pc|S2|pc|S4|\npg||\n"
    "nt|East has only two spades and two diamonds. If you cash your spade and diamond winners now, he will "
    "ruff the third round of one of them. So draw %s: lead a heart to your ace.|pc|H3|pc|H2|pc|HA|pc|H4|\n"
    "pg||\n"
    "nt|The @HK takes two more, West's last one among them.|pc|HK|pc|HT|pc|H7|pc|H6|\npg||\n"
    "nt|A third round, the @HQ, takes East's last trump; West throws a spade.|pc|HQ|pc|S7|pc|H8|pc|H9|\n"
    "pg||\n"
    "sk||sc|y|nt|The full deal. With the defenders' trumps gone, your spades and diamonds cannot be ruffed: "
    "you take ten tricks and give up only the clubs. Count the defenders' trumps as they fall, so that you "
    "know when to stop.|\npg||\n" % topic("trumps")
)

GLOSSARY = [
    (["CONTRACT"], "The number of tricks the declaring side has undertaken to win, with the trump suit or "
                   "notrump, as fixed by the last bid of the auction."),
    (["DUMMY"], "Declarer's partner, whose hand is laid face up on the table after the opening lead and is "
                "played by declarer."),
    (["FINESSE"], "An attempt to win a trick with a card that is not the highest one left, by playing it "
                  "after the opponent who holds the higher card."),
    (["RUFF", "RUFFS"], "To play a trump on a trick in another suit when you have no card of that suit."),
    (["STOPPER"], "A card that will win a trick in a suit the opponents are trying to set up, so that you "
                  "regain the lead."),
    (["TOP TRICKS", "WINNERS"], "Tricks that can be taken at once, without giving up the lead."),
    (["TRUMP", "TRUMPS"], "The suit named in the contract. A trump wins any trick in another suit."),
]


def glossary_bytes():
    out = "Glossary of " + TITLE + "\r\n"
    for keys, text in GLOSSARY:
        out += "\\%s\\%s\\\r\n" % (",".join(keys), text)
    return out.encode("cp1252")


# Pictures: a 24-bit BMP, drawn with a small pixel font and the four suits.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    " ": ["00000"] * 7,
}

NAVY, CREAM, RED, GOLD = (22, 40, 92), (250, 244, 226), (200, 36, 36), (212, 172, 70)


class Picture:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, l, t, r, b, colour):
        for y in range(max(0, t), min(self.h, b)):
            for x in range(max(0, l), min(self.w, r)):
                self.px[y][x] = colour

    def text(self, s, cx, top, scale, colour):
        width = len(s) * 6 * scale - scale
        x0 = cx - width // 2
        for i, ch in enumerate(s):
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        x = x0 + (i * 6 + gx) * scale
                        y = top + gy * scale
                        self.rect(x, y, x + scale, y + scale, colour)

    def shape(self, kind, cx, cy, r, colour):
        """A suit symbol of radius r about (cx, cy)."""
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                dx, dy = (x - cx) / r, (y - cy) / r
                if inside(kind, dx, dy) and 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour

    def bmp(self):
        """An 8-bit BMP with the picture's own colours as its palette."""
        colours = sorted({c for row in self.px for c in row})
        index = {c: i for i, c in enumerate(colours)}
        palette = b"".join(bytes([b, g, r, 0]) for r, g, b in colours)
        row_pad = (-self.w) % 4
        pixels = b""
        for y in range(self.h - 1, -1, -1):
            pixels += bytes(index[c] for c in self.px[y]) + b"\0" * row_pad
        offset = 54 + len(palette)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 8, 0, len(pixels), 2835, 2835, len(colours), 0)
        head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
        return head + info + palette + pixels


def inside(kind, x, y):
    def circle(cx, cy, r):
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "D":
        return abs(x) * 1.35 + abs(y) <= 1.0
    if kind == "H":
        return circle(-0.42, -0.35, 0.45) or circle(0.42, -0.35, 0.45) or (y >= -0.35 and abs(x) <= 0.87 * (1 - (y + 0.35) / 1.3))
    if kind == "S":
        return (circle(-0.42, 0.2, 0.42) or circle(0.42, 0.2, 0.42) or (y <= 0.2 and abs(x) <= 0.84 * (y + 1.0) / 1.2)
                or (abs(x) <= 0.12 and 0.2 <= y <= 0.95) or (y >= 0.8 and abs(x) <= (y - 0.8) * 2.5))
    if kind == "C":
        return (circle(0, -0.5, 0.36) or circle(-0.5, 0.15, 0.36) or circle(0.5, 0.15, 0.36)
                or (abs(x) <= 0.12 and -0.2 <= y <= 0.95) or (y >= 0.75 and abs(x) <= (y - 0.75) * 2.2))
    return False


def framed(w, h):
    p = Picture(w, h, CREAM)
    p.rect(5, 5, w - 5, h - 5, NAVY)
    p.rect(11, 11, w - 11, 13, GOLD)
    p.rect(11, h - 13, w - 11, h - 11, GOLD)
    return p


def suits_row(p, cy, r, gap):
    for i, kind in enumerate("SHDC"):
        cx = p.w // 2 + (i - 1.5) * gap
        p.shape(kind, int(cx), cy, r, RED if kind in "HD" else CREAM)


def cover():
    p = framed(420, 150)
    p.text("FIRST STEPS IN", 210, 24, 4, CREAM)
    p.text("CARD PLAY", 210, 62, 4, CREAM)
    suits_row(p, 118, 13, 40)
    return p.bmp()


def splash():
    p = framed(440, 300)
    p.text("FIRST STEPS IN", 220, 40, 5, CREAM)
    p.text("CARD PLAY", 220, 88, 5, CREAM)
    suits_row(p, 170, 20, 60)
    p.text("LESSONS PROBLEMS AND A MATCH", 220, 222, 2, GOLD)
    p.text("A DEALCRAFT BOOK", 220, 252, 2, GOLD)
    return p.bmp()


def book_index():
    """The book as a book index (first byte 222)."""
    def field(s, n):
        b = s.encode("cp1252")[:n]
        return b + (b"\0" if len(b) < n else b"")
    def number(v):
        return bytes(c + 30 for c in str(v).encode()) + bytes([30])
    out = bytes([222]) + field(TITLE, 50) + field(CODE, 20) + field(CODE + ".bmp", 50) + bytes([len(CHAPTERS)])
    for title, name in CHAPTERS:
        out += field(title, 60) + field(name, 20) + bytes([1 + 30]) + number(0) + number(0)
    return out


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    files = {
        "CH1.LIN": CH1.replace("\n", "\r\n").encode("cp1252"),
        "CH2.LIN": CH2.replace("\n", "\r\n").encode("cp1252"),
        "CH3.LIN": CH3.replace("\n", "\r\n").encode("cp1252"),
        "glossary.txt": glossary_bytes(),
        CODE + ".bmp": cover(),
        "sp" + CODE + ".bmp": splash(),
    }
    for name, data in files.items():
        # The courseware's chapters carry their title records and links on: make_start_book.py
        # writes them there.
        if not name.endswith(".LIN"):
            write(os.path.join(COURSEWARE, name), data)
        write(os.path.join(FIXTURE, "hands", CODE, name), data)
    write(os.path.join(FIXTURE, "BOOKS", "BOOK.LIN"), (BK_RECORD + "\r\n").encode("cp1252"))
    write(os.path.join(FIXTURE, "BOOKS", CODE + ".BOK"), book_index())
    write(os.path.join(FUZZ, "book_index", "starter.bok"), book_index()[1:])
    write(os.path.join(FUZZ, "book_index", "empty_fields"), b"\0\0\0\0")
    write(os.path.join(FUZZ, "book_index", "full_fields"),
          b"T" * 50 + b"C" * 20 + b"V" * 50 + b"\x02" + b"X" * 60 + b"F" * 20 + b"\x1f\x1f\x1e\x4b\x1f\x1e"
          + b"Y" * 60 + b"G" * 20 + b"\x1f" + b"\x1f" * 12 + b"\x1e\x1e")
    write(os.path.join(FUZZ, "book_index", "truncated"), book_index()[1:40])
    write(os.path.join(FUZZ, "glossary", "starter.txt"), glossary_bytes())
    write(os.path.join(FUZZ, "glossary", "edges.txt"),
          b"\\A,,B\\\\\\\xff\\C\\never\\" + b"\\" + b"K" * 60 + b"\\long key\\\\cut")
    print(BK_RECORD)


if __name__ == "__main__":
    main()

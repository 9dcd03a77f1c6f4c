#!/usr/bin/env python3
"""Writes the bundled start book of courseware/: the start document BOOKS/BOOK.LIN that declares
the book "First Steps in Card Play" (code STARTER), and, in courseware/hands/STARTER, the chapters
that make_demo_book.py does not write as they stand: its three chapters with their title records
and the link on to the next chapter, the question chapter, the problems chapter, the match chapter
and the demo match itself. The hold-up lesson HOLDUP.LIN is kept as written; the problems are
written by tools/make_demo_problems.py and the pictures and glossary by make_demo_book.py.

Every text is written with CR LF line ends: a page reads a line break from CR (the LF after it is
passed over), so a lone LF would run two paragraphs together.

Run from anywhere: python3 tools/book_art/make_start_book.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_demo_book as demo  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COURSEWARE = os.path.join(ROOT, "courseware")
FOLDER = os.path.join(COURSEWARE, "hands", demo.CODE)

CHAPTERS = [
    ("1. The hold-up play", "HOLDUP.LIN"),
    ("2. Counting your winners", "CH1.LIN"),
    ("3. The simple finesse", "CH2.LIN"),
    ("4. Drawing trumps", "CH3.LIN"),
    ("5. Test yourself", "QUIZ.LIN"),
    ("6. Declarer-play problems", "PROBLEMS.LIN"),
    ("7. The Dealcraft Demo Cup", "MATCH.LIN"),
]

FORWARD = "^$40"   # the forward button's picture
CONTENTS = "^$52"  # the contents button's picture

BK_RECORD = "bk|%s,%s,%s|" % (demo.TITLE, demo.CODE, ",".join("%s,%s" % c for c in CHAPTERS))


def title_record(file_name):
    title = dict((f, t) for t, f in CHAPTERS)[file_name]
    return "mn|%s|" % title.split(". ", 1)[1]


def next_file(file_name):
    files = [f for _, f in CHAPTERS]
    i = files.index(file_name)
    return files[i + 1] if i + 1 < len(files) else None


def chapter_end(file_name):
    """The chapter's last page: Forward goes on into the next chapter."""
    nxt = next_file(file_name)
    return ("nt|That is the end of this chapter. Press Right or the forward button %s to go on to the "
            "next chapter.|\npg||\nlf|%s|\n" % (FORWARD, nxt))


def with_title(file_name, text):
    return title_record(file_name) + text


# The question chapter: one of each kind, about the deals of the earlier chapters. Each question
# has two comments for a right answer and two for a wrong one (a single comment is never shown).
HOLDUP_SOUTH = "SA73HKQ5DK42CAJ94"
CH1_SOUTH = "SAK5HA64DA872CJ93"
CH2_SOUTH = "SKQJT8HAK4D762CA3"


HOLDUP_DEAL = "1SA73HKQ5DK42CAJ94,SKQJ95HJT98D76C73,S84HA73DQJT95CK62,ST62H642DA83CQT85"
CH2_DEAL = "1SKQJT8HAK4D762CA3,S74HQJT9DKT84CK75,SA953H762DAQ5C964,S62H853DJ93CQJT82"


def question(text, kind, prompt, choices="", answer="", hand1="", hand2="", right=(), wrong=(), deal=""):
    """A page with one question; with a deal, the table shows South's hand of it."""
    # The question box takes the place of the page text: the prompt says all the reader needs.
    prompt = text + " " + prompt
    assert len(prompt) <= 249, prompt
    fields = [prompt, choices, answer, hand1, hand2]
    while fields and not fields[-1]:
        fields.pop()
    table = "st||md|%s|sv|o|sk|S|\n" % deal if deal else "st||\n"
    return (table + "nt|%s|\nac|%s|ai|%s|\nlb|*%s%s|\n"
            % (text, "^".join(right), "^".join(wrong), kind, "^".join(fields)))


QUIZ = with_title("QUIZ.LIN", demo.title_page(
    "Test yourself", "Questions on the deals of this book",
    "Each page asks one question about a deal you have met. Answer it with the mouse or the keyboard; "
    "a wrong answer may be tried again, and the Tell me button shows the answer.\n\n"
    "When a question is answered, press Right or the forward button %s to go on." % FORWARD)) + (
    question("The South hand of the hold-up lesson. You are the dealer.", "B",
             "What do you open?", answer="1N", hand1=HOLDUP_SOUTH, deal=HOLDUP_DEAL,
             right=("Yes: 17 points and a balanced hand.", "Right: a balanced 17 opens 1NT."),
             wrong=("No: count your points and look at the shape.", "Not that: the hand is balanced.")) +
    question("West leads the king of spades against your 3NT. You hold five spades between the hands.", "C",
             "Which card do you play from your hand at trick one?", answer="S3,S7", hand1=HOLDUP_SOUTH,
             deal=HOLDUP_DEAL,
             right=("Yes: duck, and keep the ace for later.", "Right: a low card holds up the ace."),
             wrong=("No: win it later, not now.", "Not that card: hold up your stopper.")) +
    question("The same South hand once more.", "P",
             "How many high-card points does it hold?", hand1=HOLDUP_SOUTH, deal=HOLDUP_DEAL,
             right=("Yes: 17 high-card points.", "Right: 4 + 3 + 2 + 3 + 4 + 1."),
             wrong=("No: an ace is 4, a king 3, a queen 2 and a jack 1.", "Count again: A 4, K 3, Q 2, J 1.")) +
    question("South's hand from the finesse lesson, with five spades.", "L",
             "How many points does its long suit add?", hand1=CH2_SOUTH, deal=CH2_DEAL,
             right=("Yes: one point for the fifth spade.", "Right: one for each card past the fourth."),
             wrong=("No: count one point for each card past four in a suit.", "Not so: only the fifth spade counts.")) +
    question("The same hand.", "T",
             "How many points does it hold in all, high cards and length together?", hand1=CH2_SOUTH,
             deal=CH2_DEAL,
             right=("Yes: 17 high-card points and one for length.", "Right: 18 in all."),
             wrong=("No: add the length point to the high cards.", "Count again: 17 high-card points, then the fifth spade.")) +
    question("The South hands of the first two lessons.", "H",
             "Which hand opens 1NT?", answer="1", hand1=CH1_SOUTH, hand2=CH2_SOUTH,
             right=("Yes: 16 points and a balanced hand.", "Right: the other hand opens 1@S with five spades."),
             wrong=("No: that hand has five good spades and opens 1@S.", "Not that one: 1NT shows a balanced hand.")) +
    question("In the hold-up lesson the defenders led spades and you had one stopper.", "Y",
             "Should you win the first spade trick?", answer="N", deal=HOLDUP_DEAL,
             right=("Yes, that is right: duck twice, win the third.", "Right: hold up until East has no spade."),
             wrong=("No: winning at once lets East return a spade.", "Not so: that loses four spade tricks.")) +
    question("You hold six cards of the suit led between your hand and dummy.", "M",
             "How many times do you hold up?", choices="None~Once~Twice", answer="2",
             right=("Yes: 7 - 6 = 1.", "Right: the rule of seven says once."),
             wrong=("No: subtract your cards from seven.", "Not that: 7 - 6 = 1.")) +
    chapter_end("QUIZ.LIN")
)


def link(kind, target, text):
    return "^*%s%s,%s^*N" % (kind, target, text)


PROBLEM_PAGES = [
    ("DRAW1.P01", "Draw trumps first",
     "You are South in 4@S. West leads the @HK. Dummy's diamonds can take care of your heart losers, "
     "if the defenders cannot ruff them."),
    ("HOLD1.P01", "Hold up your stopper",
     "You are South in 3NT. West leads the @SK. You need the diamonds, and East holds their ace."),
    ("FINES1.P01", "Take the finesse",
     "You are South in 4@S. West leads the @CK. You have a club and a diamond too many to lose; the "
     "hearts can give you a trick."),
]

PROBLEMS = with_title("PROBLEMS.LIN", demo.title_page(
    "Declarer-play problems", "You play, the computer defends",
    "In a problem you play both your hand and dummy; the computer plays West and East and answers "
    "your line as the author planned it. Choose a card with a click, or type its suit and rank.\n\n"
    "When the play ends the window tells you whether your line was correct. The solution text then "
    "explains the right line; step through it with the forward button. Press Right or the forward "
    "button %s for the first problem." % FORWARD)) + "".join(
    "st||nt|^*B%s^*N\n%s\n\n%s|\npg||\n" % (title, intro, link("F", name, "Play the problem \"%s\"" % title))
    for name, title, intro in PROBLEM_PAGES) + chapter_end("PROBLEMS.LIN")

BOARDS = 4


def room_links():
    lines = []
    for b in range(1, BOARDS + 1):
        lines.append("Board %i: %s, %s" % (b, link("G", "o%i" % b, "open room"), link("G", "c%i" % b, "closed room")))
    return "\n".join(lines)


MATCH = with_title("MATCH.LIN", demo.title_page(
    "The Dealcraft Demo Cup", "A team match of four boards",
    "Two teams of four play the same boards: the Lions sit North-South in the open room and East-West "
    "in the closed room. Each board is scored in IMPs from the difference between the two rooms, and "
    "the table shows the board's result once its play has ended.")) + (
    "nt|The match opens on its own first page, which lists the rooms of every board as links. "
    "Each room shows the auction and the first trick; step through it with the forward button %s. "
    "Its last page gives the result in tricks and the board's result in IMPs. The links on each room's "
    "page lead to the other room of the board and on to the next board.\n\n"
    "Opening the match closes this book. When you next start Dealcraft it shows this book's table "
    "of contents again.\n\n%s|\npg||\n"
    "nt|That is the end of the book. Press the contents button %s to return to the table of contents.|\n"
    % (FORWARD, link("F", "DEMOCUP.LIN", "Open the Dealcraft Demo Cup"), CONTENTS)
)


def match_document():
    """The demo match: its first page lists every room, and each room's first page links to the
    other room of its board and to the next board."""
    path = os.path.join(FOLDER, "DEMOCUP.LIN")
    with open(path, "rb") as f:
        text = f.read().decode("cp1252").replace("\r\n", "\n")
    head, rest = text.split("st||", 1)
    first_page, boards = rest.split("pg||", 1)
    intro = ("nt|^*BDealcraft Demo Cup^*N, the final: the Lions against the Tigers, four boards. The Tigers "
             "bring 3 IMPs from the semi-final.\n\n"
             "In the open room the Lions sit North-South (Ann and Ned), in the closed room East-West "
             "(Wes and Eve).\n\n" + room_links() + "|")
    out = head + "st||" + intro + "pg||" + boards
    # Each room's first page: the heading line, then its story, then the links. The links are
    # written afresh each time, so the script can be run again.
    pieces = out.split("qx|")
    for i in range(1, len(pieces)):
        piece = pieces[i]
        room_id = piece[:piece.index(",")]
        room, board = room_id[0], int(room_id[1:])
        other = ("c" if room == "o" else "o") + str(board)
        links = ["To the %s room" % ("closed" if room == "o" else "open")]
        targets = [other]
        if board < BOARDS:
            links.append("to board %i" % (board + 1))
            targets.append("o%i" % (board + 1))
        line = ", ".join(link("G", t, w) for t, w in zip(targets, links))
        start = piece.index("nt|")
        end = piece.index("|", start + 3)
        body = piece[start + 3:end].split("\n\n^*G")[0]
        pieces[i] = piece[:start + 3] + body + "\n\n" + line + piece[end:]
    return "qx|".join(pieces)


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp1252")


def write(name, text):
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write(crlf(text))


def main():
    os.makedirs(os.path.join(COURSEWARE, "BOOKS"), exist_ok=True)
    with open(os.path.join(COURSEWARE, "BOOKS", "BOOK.LIN"), "wb") as f:
        f.write(crlf(BK_RECORD + "\n"))
    for name, text in (("CH1.LIN", demo.CH1), ("CH2.LIN", demo.CH2), ("CH3.LIN", demo.CH3)):
        write(name, with_title(name, text) + chapter_end(name))
    write("QUIZ.LIN", QUIZ)
    write("PROBLEMS.LIN", PROBLEMS)
    write("MATCH.LIN", MATCH)
    write("DEMOCUP.LIN", match_document())
    print(BK_RECORD)


if __name__ == "__main__":
    main()

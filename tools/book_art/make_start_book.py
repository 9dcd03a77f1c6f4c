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

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import make_demo_problems as problems  # noqa: E402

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


# Each chapter's first page carries its own heading and subtitle; the title box that a fresh page
# title brings to a full-height page would sit on top of them, so it is switched off.
def title_record(file_name):
    title = dict((f, t) for t, f in CHAPTERS)[file_name]
    return "mn|%s|tu||" % title.split(". ", 1)[1]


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
DRAW1_SOUTH = "SAKQJTHA63D53CA54"


HOLDUP_DEAL = "1SA73HKQ5DK42CAJ94,SKQJ95HJT98D76C73,S84HA73DQJT95CK62,ST62H642DA83CQT85"
CH1_DEAL = "1SAK5HA64DA872CJ93,SJ97HQJT95DJT4CA6,SQ83HK72D653CKQT4,ST642H83DKQ9C8752"
CH2_DEAL = "1SKQJT8HAK4D762CA3,S74HQJT9DKT84CK75,SA953H762DAQ5C964,S62H853DJ93CQJT82"


# An answer comment longer than this is cut by the program.
COMMENT_MAX = 49


def question(text, kind, prompt, choices="", answer="", hand1="", hand2="", right=(), wrong=(), deal=""):
    """A page with one question; with a deal, the table shows South's hand of it."""
    # The question box takes the place of the page text, and beside a hand its prompt has a narrow
    # column: the prompt is short and says what the reader needs.
    assert len(prompt) <= (45 if hand1 else 80), prompt
    for comment in right + wrong:
        assert len(comment) <= COMMENT_MAX, comment
    fields = [prompt, choices, answer, hand1, hand2]
    while fields and not fields[-1]:
        fields.pop()
    table = "st||md|%s|sv|o|sk|S|\n" % deal if deal else "st||\n"
    return (table + "nt|%s|\nac|%s|ai|%s|\nlb|*%s%s|\n"
            % (text, "^".join(right), "^".join(wrong), kind, "^".join(fields)))


QUIZ = with_title("QUIZ.LIN", demo.title_page(
    "Test yourself", "Questions on the deals of this book",
    "Each page asks one question about a hand of this book. Answer it with the mouse or the keyboard; "
    "a wrong answer may be tried again, and the Tell me button shows the answer.\n\n"
    "When a question is answered, press Right or the forward button %s to go on." % FORWARD)) + (
    question("The South hand of the hold-up lesson. You are the dealer.", "B",
             "You are the dealer. What do you open?", answer="1N", hand1=HOLDUP_SOUTH, deal=HOLDUP_DEAL,
             right=("Yes: 17 points and a balanced hand.", "Right: a balanced 17 opens 1NT."),
             wrong=("No: count your points and look at the shape.", "Not that: the hand is balanced.")) +
    question("West leads the king of spades against your 3NT. You hold five spades between the hands.", "C",
             "West leads the king of spades. Your card?", answer="S3,S7", hand1=HOLDUP_SOUTH,
             deal=HOLDUP_DEAL,
             right=("Yes: duck, and keep the ace for later.", "Right: a low card holds up the ace."),
             wrong=("No: win it later, not now.", "Not that card: hold up your stopper.")) +
    question("The same South hand once more.", "P",
             "How many high-card points?", hand1=HOLDUP_SOUTH, deal=HOLDUP_DEAL,
             right=("Yes: 17 high-card points.", "Right: 4 + 3 + 2 + 3 + 4 + 1 = 17."),
             wrong=("No: an ace is 4, a king 3, a queen 2, a jack 1.", "Count again: A 4, K 3, Q 2, J 1.")) +
    question("South's hand from the finesse lesson, with five spades.", "L",
             "How many points for length?", hand1=CH2_SOUTH, deal=CH2_DEAL,
             right=("Yes: one point for the fifth spade.", "Right: one for each card past the fourth."),
             wrong=("No: one point for each card past the fourth.", "Not so: only the fifth spade counts.")) +
    question("The same hand.", "T",
             "Points in all, with length?", hand1=CH2_SOUTH,
             deal=CH2_DEAL,
             right=("Yes: 18, with one for the fifth spade.", "Right: 18 in all."),
             wrong=("No: add the length point to the high cards.", "Count again: 17 for honours, 1 for length.")) +
    question("South's hands from the counting lesson and from the first problem of the next chapter. "
             "An opening 1NT shows a balanced hand of 15 to 17 points.", "H",
             "Which hand opens 1NT (15 to 17 points)?", answer="1", hand1=CH1_SOUTH, hand2=DRAW1_SOUTH,
             deal=CH1_DEAL,
             right=("Yes: 16 points and a balanced hand.", "Right: the other hand is too strong for 1NT."),
             wrong=("No: with 18 points that hand is too strong.", "Not that one: 1NT shows 15 to 17 points.")) +
    question("In the hold-up lesson the defenders led spades and you had one stopper.", "Y",
             "In the hold-up lesson, do you win the first spade?", answer="N", deal=HOLDUP_DEAL,
             right=("Right: hold up twice, win the third round.", "Correct: hold up until East has no spade."),
             wrong=("No: winning at once lets East return a spade.", "Not so: that loses four spade tricks.")) +
    question("You hold six cards of the suit led between your hand and dummy.", "M",
             "Six cards of the suit led between the hands: how often do you hold up?", choices="None~Once~Twice", answer="2",
             right=("Yes: 7 - 6 = 1.", "Right: 7 - 6 = 1, the rule of seven."),
             wrong=("No: subtract your cards from seven.", "Not that: 7 - 6 = 1.")) +
    chapter_end("QUIZ.LIN")
)


def link(kind, target, text):
    return "^*%s%s,%s^*N" % (kind, target, text)


def solution_text(name):
    """A problem's solution as page text: the suit symbols as @ codes, its line breaks as
    paragraphs."""
    problem = next(p for p in problems.PROBLEMS if p.name == name)
    text = problem.solution
    for suit in "SHDC":
        text = text.replace("{%s}" % suit, "@" + suit)
    return text.replace("|", "\n\n")


def problem_table(name):
    """The records that put a problem's deal on the table as its play starts: South and North face
    up, the auction and West's opening lead."""
    problem = next(p for p in problems.PROBLEMS if p.name == name)
    hands = []
    for seat in (problems.SOUTH, problems.WEST, problems.NORTH, problems.EAST):
        hands.append("".join(group for group in problem.hands[seat].split()))
    calls = []
    for row in problem.auction:
        for level, kind in row:
            if (level, kind) == problems.EMPTY:
                continue
            calls.append("P" if level == 0 else "%i%s" % (level, " SHDCN"[kind]))
    return ("st||md|1%s|sv|o|sk|SN|%s|pc|%s|\n"
            % (",".join(hands), "".join("mb|%s|" % c for c in calls)[:-1], problem.lead))


# Each problem has three pages: the deal with its link, a hint and the solution. The solution page
# begins the next board: the end button of a problem opened here runs the chapter on to the next
# board, and its forward button (once cards are taken back) to the second page after the link's, so
# that both land on the solution.
PROBLEM_PAGES = [
    ("DRAW1.P01", "Draw trumps first",
     "You are South in 4@S, after West's overcall of 2@H, and West leads the @HK. You have two heart "
     "losers and two club losers. Dummy's diamonds can take care of the hearts, if the defenders "
     "cannot ruff them.",
     "The defenders hold five trumps, and West has only two diamonds. What must happen before you "
     "cash dummy's third diamond?"),
    ("HOLD1.P01", "Hold up your stopper",
     "You are South in 3NT and West leads the @SK. You have six tricks on top; the diamonds bring the "
     "other three once the @DA is gone, and East holds that ace.",
     "How many spades do you and dummy hold between you? The rule of seven tells you how many times "
     "to hold up."),
    ("FINES1.P01", "Take the finesse",
     "You are South in 4@S and West leads the @CK. You will lose two clubs and a diamond, so you cannot "
     "afford to lose a heart as well.",
     "Dummy holds the @HA and the @HQ. Which card of dummy's can win a trick only if you lead towards "
     "it, and where must the @HK be?"),
]

PROBLEMS = with_title("PROBLEMS.LIN", demo.title_page(
    "Declarer-play problems", "You play, the computer defends",
    "In a problem you play both your hand and dummy; the computer plays West and East and answers "
    "your line as the author planned it. Choose a card with a click, or type its suit and rank.\n\n"
    "When the play ends the table tells you whether your line was correct. The back button takes your "
    "cards back so that you can try another line; at the opening lead it brings you back to the "
    "problem's page. The end button brings you back to this chapter, to the page that explains the "
    "solution; once you have taken cards back, the forward button does the same.\n\n"
    "Each problem has a page with its deal, then a hint, then the solution. Press Right or the forward "
    "button %s for the first problem." % FORWARD)) + "".join(
    "qx|P%i,%s|%snt|^*B%s^*N\n%s\n\n%s|\npg||\n"
    "nt|^*BA hint^*N\n%s\n\nPress Right for the solution, or Left to go back to the problem.|\npg||\n"
    "qx|S%i|bt||nt|^*BThe solution: %s^*N\n%s|\npg||\n"
    % (i + 1, title, problem_table(name), title, intro, link("F", name, "Play the problem \"%s\"" % title),
       hint, i + 1, title, solution_text(name))
    for i, (name, title, intro, hint) in enumerate(PROBLEM_PAGES)) + chapter_end("PROBLEMS.LIN")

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
    "Its last page, after the claim, shows the board's result in IMPs. The links on each room's "
    "page lead to the other room of the board and on to the next board.\n\n"
    "Opening the match closes this book. When you next start Dealcraft it shows this book's table "
    "of contents again.\n\n%s|\npg||\n"
    "nt|That is the end of the book. Press the contents button %s to return to the table of contents.|\n"
    % (FORWARD, link("F", "DEMOCUP.LIN", "Open the Dealcraft Demo Cup"), CONTENTS)
)


# The demo match: its header records, and per room its board record's id and subtitle, the deal,
# the heading and story of its first page, and the auction, first trick and claim that follow.
MATCH_HEAD = 'vg|Dealcraft Demo Cup,Final,I,1,4,Lions,0,Tigers,3|\npn|Ann,Walt,Ned,Ed,Sue,Wes,Nat,Eve|\nrs|4SS+1,4SS=,3NS+1,4HS-1,4HE=,4HE-1,6SS+1,4SS+2|\n'

ROOMS = [
    ('o1', 'Board 1, open room', 'st||md|3SAQT963HK8DK54CA3,S52H643D987CJT952,SKJ4HA752DQ63C874,S87HQJT9DAJT2CKQ6|sv|0|',
     '^*BBoard 1, open room^*N',
     "Ned shows a sound raise with the cue bid of 2@D and Ann bids 4@S. Walt leads his partner's suit; Ed wins the @DA and declarer loses only one more trick.",
     'pg||\nmb|P|mb|1D|mb|1S|mb|P|mb|2D|mb|P|mb|4S|mb|P|mb|P|mb|P|pg||\npc|D9|pc|D3|pc|DA|pc|D4|pg||\nmc|11|pg||\n'),
    ('c1', 'Board 1, closed room', 'st||md|3SAQT963HK8DK54CA3,S52H643D987CJT952,SKJ4HA752DQ63C874,S87HQJT9DAJT2CKQ6|sv|0|',
     '^*BBoard 1, closed room^*N',
     'Nat raises simply to 2@S and Sue bids game. On the club lead the defence collects three tricks: ten tricks, one fewer than in the open room.',
     'pg||\nmb|P|mb|1D|mb|1S|mb|P|mb|2S|mb|P|mb|4S|mb|P|mb|P|mb|P|pg||\npc|CJ|pc|C4|pc|C6|pc|CA|pg||\nmc|10|pg||\n'),
    ('o2', 'Board 2, open room', 'st||md|4SA82HJ963DQ7CAK84,ST4HT52DT853CT972,SQ73HKQ4DAKJ92C65,SKJ965HA87D64CQJ3|sv|n|',
     '^*BBoard 2, open room^*N',
     'Ed opens 1@S and Ned reopens with 2@D. Ann bids the notrump game; the diamonds run and she makes an overtrick.',
     'pg||\nmb|1S|mb|P|mb|P|mb|2D|mb|P|mb|3N|mb|P|mb|P|mb|P|pg||\npc|ST|pc|S3|pc|SK|pc|S2|pg||\nmc|10|pg||\n'),
    ('c2', 'Board 2, closed room', 'st||md|4SA82HJ963DQ7CAK84,ST4HT52DT853CT972,SQ73HKQ4DAKJ92C65,SKJ965HA87D64CQJ3|sv|n|',
     '^*BBoard 2, closed room^*N',
     'Nat doubles for takeout and Sue chooses hearts, with only seven trumps between the hands. Ten tricks were there with careful play, but Sue loses the @HA, a spade and two clubs: one down, and a big swing to the Lions.',
     'pg||\nmb|1S|mb|P|mb|P|mb|X|mb|2S|mb|3H|mb|P|mb|4H|mb|P|mb|P|mb|P|pg||\npc|ST|pc|S3|pc|SK|pc|SA|pg||\nmc|9|pg||\n'),
    ('o3', 'Board 3, open room', 'st||md|1ST76H52DT932CKT64,SK942HA73D865CQ82,SQJ83HT9DAQJ4CJ75,SA5HKQJ864DK7CA93|sv|e|',
     '^*BBoard 3, open room^*N',
     "Ed overcalls in hearts and Walt cue-bids his support. Ann leads her partner's suit and Ed wins the @DK: with two spades, six hearts and the @CA he has ten tricks.",
     'pg||\nmb|P|mb|P|mb|1D|mb|1H|mb|P|mb|2D|mb|P|mb|4H|mb|P|mb|P|mb|P|pg||\npc|D2|pc|D5|pc|DQ|pc|DK|pg||\nmc|10|pg||\n'),
    ('c3', 'Board 3, closed room', 'st||md|1ST76H52DT932CKT64,SK942HA73D865CQ82,SQJ83HT9DAQJ4CJ75,SA5HKQJ864DK7CA93|sv|e|',
     '^*BBoard 3, closed room^*N',
     'Eve doubles first and shows her hearts later. On the club lead she goes wrong in both minor suits and loses two diamonds and two clubs: one down.',
     'pg||\nmb|P|mb|P|mb|1D|mb|X|mb|P|mb|1S|mb|P|mb|2H|mb|P|mb|3H|mb|P|mb|4H|mb|P|mb|P|mb|P|pg||\npc|C4|pc|C2|pc|CJ|pc|CA|pg||\nmc|9|pg||\n'),
    ('o4', 'Board 4, open room', 'st||md|2SQJ732HK72DA6C864,S54H943DT42CT9752,SAK86HA5DKQ987CA3,ST9HQJT86DJ53CKQJ|sv|b|',
     '^*BBoard 4, open room^*N',
     "Ned asks for key cards with 4NT, Roman Key Card Blackwood for spades. In the 1430 replies Ann's 5@C shows one, and Ned bids the small slam. The diamonds provide discards for the clubs: all thirteen tricks.",
     'pg||\nmb|P|mb|1D|mb|1H|mb|1S|mb|2H|mb|4N|mb|P|mb|5C|mb|P|mb|6S|mb|P|mb|P|mb|P|pg||\npc|H9|pc|H5|pc|HT|pc|HK|pg||\nmc|13|pg||\n'),
    ('c4', 'Board 4, closed room', 'st||md|2SQJ732HK72DA6C864,S54H943DT42CT9752,SAK86HA5DKQ987CA3,ST9HQJT86DJ53CKQJ|sv|b|',
     '^*BBoard 4, closed room^*N',
     'Nat jumps straight to game. Sue makes twelve tricks, but the slam bonus goes to the Lions.',
     'pg||\nmb|P|mb|1D|mb|1H|mb|1S|mb|2H|mb|4S|mb|P|mb|P|mb|P|pg||\npc|H9|pc|H5|pc|HT|pc|HK|pg||\nmc|12|pg||\n'),
]


def match_document():
    """The demo match: its first page, in the whole window, lists every room as a link; each room's
    first page has, under its heading, links to the other room of its board and to the next board."""
    intro = ("nt|^*BDealcraft Demo Cup^*N, the final: the Lions against the Tigers, four boards. The Tigers "
             "bring 3 IMPs from the semi-final.\n\n"
             "In the open room the Lions sit North-South (Ann and Ned), in the closed room East-West "
             "(Wes and Eve).\n\n" + room_links() + "|")
    out = MATCH_HEAD + "bt||" + intro + "pg||\n"
    for room_id, subtitle, deal, heading, story, records in ROOMS:
        room, board = room_id[0], int(room_id[1:])
        links = [link("G", ("c" if room == "o" else "o") + str(board),
                      "To the %s room" % ("closed" if room == "o" else "open"))]
        if board < BOARDS:
            links.append(link("G", "o%i" % (board + 1), "to board %i" % (board + 1)))
        out += "qx|%s,%s|%snt|%s\n%s\n%s|%s" % (room_id, subtitle, deal, heading, ", ".join(links), story, records)
    return out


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

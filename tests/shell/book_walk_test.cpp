// The whole bundled book walked as a reader walks it, from a fresh start of the program on the real
// courseware: every chapter page, every question posed and answered wrong, right and by Tell me, every
// problem at its start and at its verdict, every room of every match board. At each stop the picture
// Qt presents is checked: the page area is not blank, the title box leaves the text alone, no text is
// cut by its box or runs past the window, and every link shown answers a click at its centre.
#include <gtest/gtest.h>

#include <QImage>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/command_ids.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/play_state.h"
#include "engine/question_state.h"
#include "lessons/table_requests.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "user_view.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One user's step, so that a walk can be made again from a fresh start.
struct Step {
    // The kind decides which field counts: a chapter index or a key code in value, or a link's id
    // in target.
    enum Kind { CHAPTER, KEY, LINK } kind;
    int value = 0;
    std::string target;
};

// Drives the program as a user would and keeps the way to the present stop as a list of steps.
// Clicking a link or answering a question leaves the stop, so the checks get back to it by
// restarting the program and performing the steps again. The counters and the set of links already
// checked live in the fixture, outside the program's state, and so last through these restarts.
class BookWalk : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy(fs::path(DEALCRAFT_COURSEWARE), folder, fs::copy_options::recursive);
        // Web links are counted here instead of being opened. The hook holds a pointer to this
        // fixture, so TearDown removes it before the fixture goes.
        set_shell_open_hook([this](const std::string&) {
            ++shell_opens;
            return 42;
        });
        ASSERT_EQ(start(), 1);
    }
    void TearDown() override {
        set_shell_open_hook(nullptr);
        ProgramTest::TearDown();
    }

    // A fresh start of the program, then the steps of the path.
    void replay(const std::vector<Step>& path) {
        // The order matters: the old program is closed before its state is reset, and the folder
        // and hook are set again after the reset and before the new start.
        close_program();
        std::error_code ec;
        fs::remove(folder / "lastfile", ec);  // each walk starts at the contents
        reset_all_state();
        set_working_folder(folder);
        set_shell_open_hook([this](const std::string&) {
            ++shell_opens;
            return 42;
        });
        ASSERT_EQ(start(), 1);
        // A failed ASSERT leaves just this function, so callers that go on afterwards have to ask
        // HasFatalFailure() themselves.
        for (const Step& s : path) ASSERT_TRUE(perform(s)) << "the walk cannot be made again";
    }
    bool perform(const Step& s) {
        switch (s.kind) {
            case Step::CHAPTER:
                // The chapter lines stand on page 1, so from another page the walk first goes
                // there by the toolbar button. If that button cannot be pressed, the step fails.
                if (g_deal_window_state.page != 1 && !press_toolbar_button(CMD_TABLE_OF_CONTENTS)) return false;
                return user_view::click_shown(user_view::chapter_line(s.value));
            case Step::KEY: press_key(static_cast<unsigned>(s.value)); return true;
            case Step::LINK: return user_view::click_link(s.target);
        }
        return false;
    }
    // The walk takes a disabled forward button as the end of a chapter or of a match room.
    bool forward_on() const { return toolbar_button_enabled(CMD_STEP_FORWARD); }

    // The checks of one stop; each fault is a failure.
    void look(const std::string& stop) {
        ++stops_seen;
        const QImage picture = user_view::presented();
        for (const std::string& fault : user_view::page_faults(picture)) report(stop, fault);
    }
    void report(const std::string& stop, const std::string& fault) { ADD_FAILURE() << stop << ": " << fault; }
    // Every link the stop shows, clicked at its centre from the stop reached again by `path`.
    void click_every_link(const std::string& stop, const std::vector<Step>& path) {
        // The links are listed once, at the stop itself, since the clicks below lead away from it.
        std::vector<user_view::Link> links = user_view::visible_links(user_view::presented());
        for (const user_view::Link& l : links) {
            // A link is tried once per chapter or room: the part of the stop's name before " / "
            // is joined to the target, so a link repeated at stop 3 and stop 4 of one chapter
            // costs a single restart.
            if (!checked_links.insert(stop.substr(0, stop.find(" / ")) + "|" + l.target).second) continue;
            replay(path);
            if (HasFatalFailure()) return;
            // The state to compare with is read after the replay, because the restart and its
            // steps change it.
            const std::string document = g_document.name;
            const int board = g_match.board, room = g_match.room, opens = shell_opens;
            user_view::click(l.centre());
            bool answered = false;
            // What counts as an answer depends on the kind: F must change the document, H must
            // raise the count of shell opens, and G must change the board or the room. A G link to
            // the room already shown changes nothing and is accepted as well.
            if (l.kind == 'F') answered = g_document.name != document;
            if (l.kind == 'G') answered = g_match.board != board || g_match.room != room ||
                                          (link_board(l.target) == board && link_room(l.target) == room);
            if (l.kind == 'H') answered = shell_opens > opens;
            if (!answered) report(stop, "the link \"" + l.target + "\" does not answer a click at its centre");
            ++links_clicked;
        }
        // Leaves the program at the stop it was called on, which the callers rely on to go on from
        // there.
        replay(path);
    }
    // Reads the number after the first character, so O12 gives 12; an id too short to hold a
    // number gives -1.
    static int link_board(const std::string& id) { return id.size() > 1 ? std::atoi(id.c_str() + 1) : -1; }
    // A first letter O in either case is room 0 and another letter room 1; an empty id gives -1,
    // which matches neither.
    static int link_room(const std::string& id) {
        return id.empty() ? -1 : (std::toupper(static_cast<unsigned char>(id[0])) == 'O' ? 0 : 1);
    }

    // A question of the stop: answered wrong, right and (posed again) by Tell me.
    void answer_question(const std::string& stop, const std::vector<Step>& path) {
        const int kind = g_question_set.slot[0].kind;
        look(stop + " posed");
        ++questions;
        bool wrong = false, right = false;
        if (kind == QUESTION_CALL) {
            std::string answer = g_question_set.slot[0].answer;
            // Put in lower case so that it can be compared with 7c and typed as it stands.
            for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The wrong call is 7c, or 7d when 7c is the answer. It is typed first, and the right
            // one follows without a restart, so the question must still take an answer after a
            // wrong one.
            for (const std::string& typed : {std::string(answer == "7c" ? "7d" : "7c"), answer}) {
                for (char c : typed) type_char(c);
                if (g_question_state.verdict == -1 && !wrong) look(stop + " answered wrong"), wrong = true;
                if (g_question_state.verdict == 1) look(stop + " answered right"), right = true;
            }
        } else {
            // The choices in turn until the right one; a wrong one first when the right one is first.
            for (int pass = 0; pass < 2 && !(wrong && right); ++pass) {
                if (pass == 1) replay(path);
                // Read after the replay, since the restart lays the question out again.
                const int last = g_question_hits.last_choice;
                for (int i = pass == 0 ? 0 : 1; i <= last && g_question_state.active; ++i) {
                    if (!user_view::click_shown(g_question_hits.choice[i])) {
                        report(stop, "choice " + std::to_string(i) + " is not shown");
                        continue;
                    }
                    if (g_question_state.verdict == -1 && !wrong) look(stop + " answered wrong"), wrong = true;
                    if (g_question_state.verdict == 1) {
                        if (!right) look(stop + " answered right");
                        right = true;
                        if (pass == 0) break;
                    }
                    if (pass == 1 && wrong) break;
                }
            }
        }
        EXPECT_TRUE(wrong) << stop << ": no wrong answer was taken";
        EXPECT_TRUE(right) << stop << ": no right answer was taken";
        // The question has been answered by now, so it must be posed afresh before Tell me can be
        // tried on it.
        replay(path);
        ASSERT_EQ(g_question_state.active, 1) << stop << ": the question is not posed again";
        if (!user_view::click_shown(g_question_hits.tell_me)) {
            report(stop, "Tell me is not shown");
        } else {
            EXPECT_EQ(g_question_state.verdict, 1) << stop << ": Tell me revealed nothing";
            look(stop + " Tell me");
        }
        replay(path);
    }

    // A problem from its link: its start, then a line of play to the verdict.
    void play_problem(const std::vector<Step>& path, const std::string& file) {
        replay(path);
        ASSERT_TRUE(user_view::click_link(file));
        ASSERT_EQ(g_document.mode, DOC_PROBLEM) << file;
        look("problem " + file + " at its start");
        ++problems;
        // A full hand takes 52 cards and at most 13 pauses, 65 rounds in all, so the limit of 200
        // is reached only when the play is stuck.
        for (int guard = 0; guard < 200 && !(g_play.contract_made || g_play.contract_defeated); ++guard) {
            // Position 5 means that four cards lie on the table and the trick waits for a click;
            // no card can be chosen until then.
            if (g_play.trick_position == 5) {
                click_at(300, 200);  // ends the trick's pause
                continue;
            }
            // The user plays both South and North. Another seat on play here means that the
            // program did not play its own card before handing back control.
            const int seat = g_play.seat_on_play;
            ASSERT_TRUE(seat == SOUTH || seat == NORTH) << file << ": the computer left its card unplayed";
            // Nothing has been led while the trick is at its first position, so 0 stands for a
            // free choice of suit.
            const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
            int suit = 0, rank = 0;
            // Picks the lowest card of the first suit that may be played; a found rank ends both
            // loops. Other suits are passed over while the seat still holds the suit led, and once
            // it is void the first suit it holds is taken.
            for (int s = SPADES; s <= CLUBS && !rank; ++s) {
                if (led && s != led && g_deal.suit_length[seat][led] > 0) continue;
                for (int r = RANK_TWO; r <= RANK_ACE && !rank; ++r)
                    if (g_deal.card_owner[s][r] == seat) suit = s, rank = r;
            }
            ASSERT_GT(rank, 0) << file << ": no card to play";
            const int played = g_play.cards_played;
            // Suits count from 1, so a blank fills index 0 of the string. The same goes for the
            // ranks below, where rank 12 gives Q and rank 14 gives A.
            type_char(" shdc"[suit]);
            type_char(" 123456789TJQKA"[rank]);
            press_key(KEY_RETURN);
            // The count may rise by more than one, because the other side can answer within the
            // same call.
            ASSERT_GT(g_play.cards_played, played) << file;
        }
        ASSERT_TRUE(g_play.contract_made || g_play.contract_defeated) << file << ": the play did not end";
        look("problem " + file + " at its verdict");
    }

    // Every room of every board of the match from its first page.
    void walk_match(const std::vector<Step>& path) {
        replay(path);
        ASSERT_TRUE(g_match.match_document);
        look("match / first page");
        click_every_link("match / first page", path);
        // The room links are collected on the first page, before the walk leaves it for a room.
        std::vector<std::string> rooms;
        for (const user_view::Link& l : user_view::visible_links(user_view::presented()))
            if (l.kind == 'G') rooms.push_back(l.target);
        EXPECT_FALSE(rooms.empty()) << "the match shows no rooms";
        for (const std::string& id : rooms) {
            // Each room gets its own copy of the path to the match, so the steps made in one room
            // do not carry over to the next.
            std::vector<Step> room_path = path;
            room_path.push_back({Step::LINK, 0, id});
            replay(room_path);
            const int board = g_match.board, room = g_match.room;
            for (int stop = 1; stop < 30; ++stop) {
                const std::string name = "match room " + id + " / stop " + std::to_string(stop);
                look(name);
                click_every_link("match room " + id + " / stop", room_path);
                // A room ends when there is no way forward or when its result is shown.
                if (!forward_on() || !g_match.result_text.empty()) break;
                // The step is added to the path together with the key press, so that a replay
                // leads exactly to the stop on screen.
                room_path.push_back({Step::KEY, static_cast<int>(KEY_RIGHT), ""});
                press_key(KEY_RIGHT);
                // Going forward may lead into another room, which is walked from its own link.
                if (g_match.board != board || g_match.room != room) break;
            }
            ++rooms_walked;
        }
    }

    int shell_opens = 0;
    int stops_seen = 0, questions = 0, problems = 0, rooms_walked = 0, links_clicked = 0;
    std::set<std::string> checked_links;
};

// Goes chapter by chapter and stop by stop, in a fixed order at each: look, answer the question,
// click the links, play the problems, then step forward. Match documents are only noted on the way
// and walked after the last chapter.
TEST_F(BookWalk, EveryPageOfTheBundledBookAsTheReaderSeesIt) {
    ASSERT_EQ(g_deal_window_state.page, 1);
    look("contents");
    const int chapters = static_cast<int>(g_book.chapters.size());
    ASSERT_GT(chapters, 0);
    std::vector<std::string> match_links;
    std::vector<std::vector<Step>> match_paths;
    for (int c = 0; c < chapters; ++c) {
        // An entry without a title has no line to click, so it is passed over.
        if (g_book.chapters[static_cast<std::size_t>(c)].title.empty()) continue;
        const std::string chapter = g_book.chapters[static_cast<std::size_t>(c)].title;
        SCOPED_TRACE(chapter);
        std::vector<Step> path = {{Step::CHAPTER, c, ""}};
        replay(path);
        if (HasFatalFailure()) return;
        ASSERT_EQ(g_book.current_entry, c) << "the chapter line does not open its chapter";
        for (int stop = 1; stop < 80; ++stop) {
            const std::string name = chapter + " / stop " + std::to_string(stop);
            look(name);
            if (g_question_state.active) {
                answer_question(name, path);
                if (HasFatalFailure()) return;
            }
            // Taken before the clicks, which end with a replay to this same stop.
            const std::vector<user_view::Link> links = user_view::visible_links(user_view::presented());
            click_every_link(name, path);
            for (const user_view::Link& l : links) {
                if (l.kind != 'F') continue;
                std::string upper = l.target;
                for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                // The name is compared in upper case, so either spelling is found. A .LIN file is
                // a match to be walked later; another document link is played as a problem.
                if (upper.find(".LIN") != std::string::npos) {
                    std::vector<Step> to_match = path;
                    to_match.push_back({Step::LINK, 0, l.target});
                    match_paths.push_back(to_match);
                } else {
                    play_problem(path, l.target);
                    if (HasFatalFailure()) return;
                    replay(path);
                }
            }
            if (!forward_on()) break;
            // Recorded before the key is pressed, so the path already describes the next stop when
            // it is looked at.
            path.push_back({Step::KEY, static_cast<int>(KEY_RIGHT), ""});
            press_key(KEY_RIGHT);
            // The forward step may run out of the chapter into another entry or out of the book,
            // and the next round of the outer loop takes up the following chapter afresh.
            if (!g_book.open || g_book.current_entry != c) break;
        }
    }
    for (const std::vector<Step>& p : match_paths) {
        walk_match(p);
        if (HasFatalFailure()) return;
    }
    std::printf("walk: %d stops, %d questions, %d problems, %d rooms, %d links clicked\n", stops_seen, questions, problems, rooms_walked, links_clicked);
    // The walk reached what the book holds.
    EXPECT_GE(questions, 8);
    EXPECT_GE(problems, 3);
    EXPECT_GE(rooms_walked, 8);
    EXPECT_GT(links_clicked, 10);
    EXPECT_GT(stops_seen, 60);
}

}  // namespace

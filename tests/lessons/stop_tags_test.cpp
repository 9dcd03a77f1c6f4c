// The stop, media, question, book and match tags run by the movie inside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "lessons/links.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "lessons/stop_tags.h"
#include "platform/event_loop.h"
#include "platform/media.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/app_main.h"
#include "engine/file_pack.h"
#include "table/deal_window.h"
#include "base/language.h"
#include "support/movie_support.h"
#include "engine/match_state.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "base/command_ids.h"
#include "shell/commands.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Starts the whole program on a small book, then replaces the media device and the desktop with
// recorders. The tests run movie text and compare what was recorded, and in which order.
class StopTags : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // The tests begin as plain movies outside a book; the one about the board title opens the
        // book itself.
        g_book.open = false;
        g_navigation.restoring_position = false;
        // Keeps each device command in the order given and plays nothing. The hook captures this
        // fixture, so it must not be called once the test object is gone.
        set_media_hook([this](const std::string& c) {
            media.push_back(c);
            return 0;
        });
        set_shell_open_hook([this](const std::string& url) {
            opened.push_back(url);
            return 1;
        });
        // File names in a movie are looked up beside the document, so "intro.mpg" in the tests
        // below means movies/intro.mpg.
        set_document_name("movies\\lesson.lin");
    }
    // Runs the movie to its first stop and then pumps the messages, because links are followed
    // after the page and not while its tags run. Tests that must set a flag between loading and
    // running call the steps themselves.
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        pump();
    }
    std::vector<std::string> media, opened;
};

TEST_F(StopTags, AVideoStopsTheLastDeviceAndPlaysUnderANewAlias) {
    write_file("movies/intro.mpg", "video");
    // The run ends at the first pg; the second video is reached only through movie_continue below.
    run("se|intro.mpg|pg||se|missing.mpg|pg||");
    // A file that exists is handed over by its full path with links resolved, so the expected path
    // is made canonical as well.
    const std::string file = (fs::canonical(folder) / "movies" / "intro.mpg").string();
    ASSERT_EQ(media.size(), 3u);
    // The stop names the last alias even when nothing has played yet, hence mpeg0. The number then
    // goes up by one for each video, also when its file is missing.
    EXPECT_EQ(media[0], "stop mpeg0");
    EXPECT_EQ(media[1], "open \"" + file + "\" type mpegvideo alias mpeg1");
    EXPECT_EQ(media[2], "play mpeg1 from 0 notify");
    movie_continue();
    ASSERT_EQ(media.size(), 6u);
    EXPECT_EQ(media[3], "stop mpeg1");
    // A missing file is named as the movie gives it: the device's open fails, silently.
    EXPECT_EQ(media[4], "open \"movies\\missing.mpg\" type mpegvideo alias mpeg2");
    EXPECT_EQ(media[5], "play mpeg2 from 0 notify");
}

TEST_F(StopTags, AVideoOrShellDocumentLeavesTheNextLinksToTheirExtension) {
    write_file("movies/intro.mpg", "video");
    write_file("movies/notes.txt", "notes");
    write_file("movies/back.bmp", make_bmp24(6, 5, rgb(1, 2, 3)));
    // Handing over a document asks the user first; without this answer nothing would reach the
    // recorder.
    box_answer = RESULT_YES;  // the user lets the folder's documents go to the desktop
    // The background picture is followed after the page, behind the video and the shell document.
    run("se|intro.mpg|pv|notes.txt|bm|back.bmp|pg||");
    // One video makes three commands: stop, open and play.
    EXPECT_EQ(media.size(), 3u);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_TRUE(g_bitmap_slots.general.valid());
    // The width of 6 shows that the slot holds back.bmp itself, which was written 6 by 5 pixels.
    EXPECT_EQ(g_bitmap_slots.general.width(), 6);
}

TEST_F(StopTags, NoVideoOrDocumentDuringReplaysFastForwardOrTheRewind) {
    write_file("movies/notes.txt", "notes");
    struct Case {
        const char* what;
        // A pointer to member lets one loop switch on a different navigation flag for each case.
        bool NavigationState::*flag;
    };
    const Case cases[] = {{"back step", &NavigationState::back_step_rerun},
                          {"silent replay", &NavigationState::silent_replay},
                          {"chapter seek", &NavigationState::chapter_seek}};
    for (const Case& c : cases) {
        media.clear();
        opened.clear();
        load_movie("se|intro.mpg|pv|notes.txt|pg||");
        // Only this flag is set while the page runs, and it is cleared right after, so a failure
        // points to a single flag.
        g_navigation.*c.flag = true;
        movie_run_page(1);
        g_navigation.*c.flag = false;
        EXPECT_TRUE(media.empty()) << c.what;
        EXPECT_TRUE(opened.empty()) << c.what;
    }
    media.clear();
    load_movie("se|intro.mpg|pg||");
    // Fast forward is kept in g_movie_flags and as a number, so it cannot be a row of the table
    // above.
    g_movie_flags.fast_forward_state = 1;
    movie_run_page(1);
    EXPECT_TRUE(media.empty());
    g_movie_flags.fast_forward_state = 0;
}

TEST_F(StopTags, ADocumentGoesToTheDesktopOnlyFromInsideTheFolder) {
    write_file("movies/notes.txt", "notes");
    box_answer = RESULT_YES;
    // Only the first of the three may be opened: the second does not exist, and the third climbs
    // out of the folder. The yes given above does not change that.
    run("pv|notes.txt|pv|missing.txt|pv|..\\..\\etc\\passwd|pg||");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find("/movies/notes.txt"), std::string::npos);
}

TEST_F(StopTags, ADocumentHandedToTheDesktopMustBeOfAViewersKind) {
    // The last names include one with a blank and one with a newline at the end, so their ending
    // is not exactly ".desktop"; they must be refused all the same.
    for (const char* name : {"evil.jar", "x.exe", "x.sh", "x.py", "b.desktop ", "c.desktop\n", "a.desktop"})
        write_file(std::string("movies/") + name, "#!/bin/sh\n");
    // The link has a viewer's ending but leads to a desktop entry, so the kind has to be judged by
    // the file it leads to.
    fs::create_symlink("a.desktop", folder / "movies" / "d.pdf");
    write_file("movies/e.pdf", "%PDF-1.4\n");
    box_answer = RESULT_YES;
    run("pv|evil.jar|pg||pv|x.exe|pg||pv|x.sh|pg||pv|x.py|pg||pv|b.desktop |pg||pv|c.desktop\n|pg||pv|d.pdf|pg||");
    // Each document has its own page. run() stops at the first, and these steps take the movie
    // through the others.
    for (int i = 0; i < 7; ++i) movie_continue();
    EXPECT_TRUE(opened.empty());
    // A real PDF under the same answer is opened, which shows that the empty list above came from
    // the kind of the files.
    run("pv|e.pdf|pg||");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (fs::canonical(folder) / "movies" / "e.pdf").string());
}

TEST_F(StopTags, AnswerCommentsAndTheVideoList) {
    // Carets divide the comments: three for a right answer make the last index 2. An empty ai
    // still gives one empty comment, so its last index is 0, not -1.
    run("ac|Well done^Right^Quite so|ai||as|1Sa.mpg2Hb.mpg|pg||");
    EXPECT_EQ(g_answer_comments.right_last, 2);
    EXPECT_EQ(g_answer_comments.right[1], "Right");
    EXPECT_EQ(g_answer_comments.wrong_last, 0);
    EXPECT_EQ(g_answer_comments.video_list, "1Sa.mpg2Hb.mpg");
    // A re-run starts them again.
    g_movie_stops.pending_stops = 1;
    movie_run_page(-1);
    EXPECT_EQ(g_answer_comments.right_last, 2);
    run("pg||");
    // -1 means no comments at all: a movie without these tags must not inherit those of the one
    // before.
    EXPECT_EQ(g_answer_comments.right_last, -1);
    EXPECT_TRUE(g_answer_comments.video_list.empty());
}

TEST_F(StopTags, InlinePicturesByDigitAndBackgroundNames) {
    write_file("movies/pic.bmp", make_bmp24(4, 3, rgb(10, 20, 30)));
    // The first character of a bs argument is the slot, 0 to 9, and the rest is the file.
    // "xpic.bmp" names no slot and loads nothing, although pic.bmp exists. back.bmp is never
    // written, so only its requested name can be checked.
    run("bs|3pic.bmp|bs|xpic.bmp|bm|back.bmp|pg||");
    EXPECT_TRUE(g_bitmap_slots.inline_pictures[3].valid());
    EXPECT_EQ(g_bitmap_slots.inline_pictures[3].width(), 4);
    for (int i = 0; i < 10; ++i) {
        if (i == 3) continue;
        EXPECT_FALSE(g_bitmap_slots.inline_pictures[i].valid()) << i;
    }
    EXPECT_EQ(g_movie_requests.background_picture, "back.bmp");
    // The next document starts without them.
    run("pg||");
    EXPECT_FALSE(g_bitmap_slots.inline_pictures[3].valid());
}

TEST_F(StopTags, ThePopUpLinkOpensItsDocumentAfterThePage) {
    write_file("movies/next.lin", "nt|The next movie|pg||");
    run("db|next.lin|pg||");
    // The link is followed within run(), by its message pump, so the new document is already in
    // place here.
    EXPECT_EQ(g_document.name, "movies\\next.lin");
    EXPECT_FALSE(g_links.following_link);
    // A link to nothing beeps and leaves the movie where it is.
    const int beeps = beep_count();
    run("db|nothing.lin|nt|Still here|pg||");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(g_document.name, "movies\\next.lin");
    EXPECT_EQ(commentary(), "Still here");
}

TEST_F(StopTags, TheLanguageSwitchActsOnlyAsTheFirstTag) {
    run("sl|Deutsch|pg||");
    EXPECT_EQ(g_language, LANG_GERMAN);
    // The tag is the second one here and is passed over, so German stays. The next run shows that
    // the name may be in small letters.
    run("nt|x|sl|English|pg||");
    EXPECT_EQ(g_language, LANG_GERMAN);
    run("sl|english|pg||");
    EXPECT_EQ(g_language, LANG_ENGLISH);
}

TEST_F(StopTags, BoardMarkersOfAMatchChooseRoomAndBoard) {
    g_match.match_document = true;
    g_match.it_state = 1;
    // The letter gives the room, o for 0 and c for 1, and the number after it the board. With o
    // the it_state of 1 becomes -1; with c it stays 1.
    run("qx|o7|pg||");
    EXPECT_EQ(g_match.room, 0);
    EXPECT_EQ(g_match.board, 7);
    EXPECT_EQ(g_match.it_state, -1);
    EXPECT_EQ(g_movie_board.board_cursor, 1);
    g_match.match_document = true;
    g_match.it_state = 1;
    run("qx|c12|pg||");
    EXPECT_EQ(g_match.room, 1);
    EXPECT_EQ(g_match.board, 12);
    EXPECT_EQ(g_match.it_state, 1);
    g_match.match_document = false;
}

TEST_F(StopTags, ABoardMarkerEndsASearchOnlyForItsId) {
    load_movie("qx|a1|pg||qx|b2,Second board|pg||qx|c3|pg||");
    // The id is the part before the comma, and case does not count: "B2" finds "b2,Second board".
    g_search_id = "B2";
    movie_run_page(1);
    EXPECT_FALSE(g_movie_flags.stop_request);  // a1 is passed
    // With fast forward on, only the marker found can end the run. Both must happen there: the
    // stop request is set and fast forward goes back to 0. The cursor of 2 shows that c3 was not
    // reached.
    g_movie_flags.fast_forward_state = 1;
    movie_continue();
    EXPECT_TRUE(g_movie_flags.stop_request);
    EXPECT_EQ(g_movie_board.board_cursor, 2);
    EXPECT_EQ(g_movie_flags.fast_forward_state, 0);
    g_search_id.clear();
}

TEST_F(StopTags, InABookTheBoardTitleNamesBookChapterAndSubtitle) {
    g_book.open = true;
    g_book.title = "Book";
    g_book.chapters = {{"Chapter", "C.LIN", 1, 0, 0}};
    // Picks the first chapter, whose title becomes the middle part. The last part is the marker's
    // text after the comma.
    g_book.current_entry = 0;
    run("qx|o1,Board one|pg||");
    EXPECT_EQ(window_text(g_deal_window), "Book - Chapter - Board one");
    g_book.open = false;
}

TEST_F(StopTags, TheEndRecordQuitsAtOnce) {
    run("ep||");
    // run() has already pumped messages and may have taken the quit itself, so either sign of it
    // counts.
    EXPECT_TRUE(app_pump_messages() == false || quit_received());
}

}  // namespace

namespace {

// Back to the page of a pop-up link follows it again (the record is stored from the stop before the
// pending one); back to a page further on does not. A shell document stays unopened on a back step:
// what the desktop opens is opened once, on the user's own step forward.
TEST_F(StopTags, BackToAPopUpPageFollowsItAgainButNeverReopensAShellDocumentForSafety) {
    write_file("movies/pop.bmp", make_bmp24(4, 3, rgb(10, 20, 30)));
    write_file("movies/notes.txt", "notes");
    box_answer = RESULT_YES;  // the user lets the folder's documents go to the desktop
    // The empty first page makes the link page stop 2, so there is an earlier stop from which it
    // can be replayed.
    run("pg||db|pop.bmp|pv|notes.txt|nt|two|pg||nt|three|pg||nt|four|pg||");
    ASSERT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_FALSE(g_bitmap_slots.general.valid());
    movie_continue();
    ASSERT_EQ(g_movie_stops.stop_count, 2);
    EXPECT_TRUE(g_bitmap_slots.general.valid());
    EXPECT_EQ(opened.size(), 1u);
    struct Case {
        int from;       // the stop shown before Back
        bool followed;  // Back follows the pop-up link again
    };
    // From stop 3, Back shows stop 2 by running its tags again, with the link among them. From
    // stop 4 it shows stop 3, and the link lies before the part that is run.
    for (const Case& c : {Case{3, true}, Case{4, false}}) {
        while (g_movie_stops.stop_count < c.from) movie_continue();
        ASSERT_EQ(g_movie_stops.stop_count, c.from);
        // Emptied first, so that a picture found after Back can only come from following the link
        // again.
        g_bitmap_slots.general = Bitmap();
        opened.clear();
        dispatch_command(g_deal_window, CMD_STEP_BACK);
        pump();
        EXPECT_EQ(g_movie_stops.stop_count, c.from - 1) << c.from;
        EXPECT_EQ(g_bitmap_slots.general.valid(), c.followed) << c.from;
        EXPECT_TRUE(opened.empty()) << c.from;
    }
}

}  // namespace

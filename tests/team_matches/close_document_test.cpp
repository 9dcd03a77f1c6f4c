/*
 * Opens a saved deal in the running program, marks it changed and closes it, with the reply to the
 * save question set beforehand in box_answer. Message boxes collect in boxes, where the tests
 * count the questions and read the error text. Each test calls open_record() first, because that
 * starts the program, loads the file and empties boxes. Where the file matters, its bytes are
 * compared with kRecord or with the text lin_deal_records() gives.
 */
#include <filesystem>
#include <string>

#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "platform/system.h"
#include "file_size_limit.h"
#include "program_fixture.h"
#include "team_matches/lin_writer.h"
#include "engine/match_state.h"
#include "lessons/books.h"
#include "team_matches/close_document.h"

namespace {

const char* kRecord =
    "md|1SAKQ2HK54DA3CQ432,SJ86HQJ2DKJ7CJ987,ST54HA96DQT5CAK65,S973HT873D98642CT|sv|n|mb|1N|mb|p|mb|p|mb|p|pg||\r\n";

class CloseDocument : public ProgramTest {
protected:
    void open_record() {
        write_minimal_book();
        write_file("hands/deals/Mine.lin", kRecord);
        ASSERT_EQ(start(), 1);
        open_document_path("hands\\deals\\Mine.lin");
        ASSERT_EQ(g_document.mode, DOC_LIN);
        // The start document's book is left, as a match header leaves it.
        leave_book_mode(false);
        // Boxes shown while starting and opening are dropped, so boxes[0] is the first one that
        // closing brings up.
        boxes.clear();
    }
    int save_questions() const {
        int n = 0;
        for (const auto& b : boxes) n += b.text == "Save changes?";
        return n;
    }
};

TEST_F(CloseDocument, YesWritesTheCurrentDealOverTheRecord) {
    open_record();
    g_document.changed = true;  // a card entered
    g_deal.card_owner[1][2] = 2;  // the change: West now holds the two of spades
    // Taken before closing, so the comparison does not depend on the state close_program() leaves
    // behind.
    const std::string expected = lin_deal_records();
    box_answer = platform::RESULT_YES;
    close_program();
    ASSERT_EQ(save_questions(), 1);  // asked once, not again at shutdown
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].flags, platform::BOX_YES_NO | platform::BOX_ICON_QUESTION);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), expected);
    // South's spades go from AKQ2 to AKQ and West's from J86 to J862, so a file left as it was
    // cannot pass.
    EXPECT_NE(expected.find("md|1SAKQHK54DA3CQ432,SJ862HQJ2"), std::string::npos);
}

TEST_F(CloseDocument, NoLeavesTheFileAndIsNotAskedAgain) {
    open_record();
    g_document.changed = true;
    box_answer = platform::RESULT_NO;
    EXPECT_EQ(confirm_close_document(), 0);
    // The first No cleared the changed flag, so this call has nothing to ask about although
    // box_answer is still No.
    EXPECT_EQ(confirm_close_document(), 0);
    EXPECT_EQ(save_questions(), 1);
    EXPECT_FALSE(g_document.changed);
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), kRecord);
}

TEST_F(CloseDocument, NothingIsAskedWithABookOpenOrWithoutAChange) {
    open_record();
    g_document.changed = true;
    g_book.open = true;
    EXPECT_EQ(confirm_close_document(), 0);
    EXPECT_FALSE(g_document.changed);
    g_book.open = false;
    // The call with the book open has already cleared the flag, so this one covers a record
    // without a change.
    EXPECT_EQ(confirm_close_document(), 0);
    g_document.changed = true;
    g_document.mode = DOC_TEXT;
    EXPECT_EQ(confirm_close_document(), 0);
    EXPECT_EQ(save_questions(), 0);
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), kRecord);
}

TEST_F(CloseDocument, ARecordWithoutAPathIsNotSaved) {
    open_record();
    g_document.name.clear();
    g_document.changed = true;
    box_answer = platform::RESULT_YES;
    EXPECT_EQ(confirm_close_document(), 0);
    EXPECT_EQ(save_questions(), 1);
    // Yes with an empty name ends quietly: the question is the only box and no error follows.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(CloseDocument, AFailedSaveSaysSoAndKeepsTheOldFile) {
    open_record();
    g_document.changed = true;
    box_answer = platform::RESULT_YES;
    {
        // Set after open_record(), which writes files of its own, and lifted at the end of the
        // block, before the file is read back.
        FileSizeLimit full(4);  // as on a full disk
        EXPECT_EQ(confirm_close_document(), 0);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Error");
    EXPECT_NE(boxes[1].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(read_file("hands/deals/Mine.lin"), kRecord);
    EXPECT_FALSE(g_document.changed);  // the question is not asked again for that change
}

}  // namespace

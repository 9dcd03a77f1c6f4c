// Documents that open documents from their first page: a document that names itself, or a ring of
// them, opens as a missing document would, and the chain is never deeper than the cap.
#include <gtest/gtest.h>

#include <string>

#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "table/deal_window.h"
#include "lessons/movie_engine.h"

namespace {

class DocumentNesting : public ProgramTest {
protected:
    // Starts the program on BOOKS\BOOK.LIN and checks that it came up and is waiting for the reader.
    void start_up(const std::string& book) {
        write_file("BOOKS/BOOK.LIN", book);
        ASSERT_EQ(start(), 1) << book;
        ASSERT_TRUE(platform::is_window(g_deal_window)) << book;
        EXPECT_TRUE(platform::is_visible(g_deal_window)) << book;
        EXPECT_TRUE(boxes.empty()) << book;
        EXPECT_TRUE(g_document.opening.empty()) << book;
    }
};

TEST_F(DocumentNesting, ADocumentNamingItselfOpensAsAMissingOne) {
    // Each kind of record that opens a document after or during its page.
    for (const char* book : {"lf|BOOK.LIN|pg||", "lm|BOOK.LIN|pg||", "db|BOOK.LIN|pg||", "bm|BOOK.LIN|pg||",
                             "lf|book.lin|pg||", "lb|BOOK.LIN|pg||"}) {
        TearDown();
        SetUp();
        start_up(book);
        EXPECT_EQ(g_document.name, "BOOKS\\BOOK.LIN") << book;
        EXPECT_EQ(g_document.mode, DOC_LIN) << book;
    }
}

TEST_F(DocumentNesting, TheRecordsStillOpenOtherDocuments) {
    write_file("BOOKS/NEXT.LIN", "pg||");
    start_up("lf|NEXT.LIN|pg||");
    EXPECT_EQ(g_document.name, "BOOKS\\NEXT.LIN");
}

TEST_F(DocumentNesting, TwoDocumentsNamingEachOtherStopAtTheFirstRepeat) {
    write_file("BOOKS/OTHER.LIN", "lf|BOOK.LIN|pg||");
    start_up("lf|OTHER.LIN|pg||");
    EXPECT_EQ(g_document.name, "BOOKS\\OTHER.LIN");
    // The reader goes on: the link of the page now opens, as it is no longer being opened itself.
    movie_continue();
    pump();
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    EXPECT_TRUE(g_document.opening.empty());
}

TEST_F(DocumentNesting, AChainOfDocumentsIsCutAtTheCap) {
    for (int i = 1; i <= 12; ++i)
        write_file("BOOKS/C" + std::to_string(i) + ".LIN", "lf|C" + std::to_string(i + 1) + ".LIN|pg||");
    start_up("lf|C1.LIN|pg||");
    // BOOK.LIN and seven more are open at once; the eighth link is refused.
    EXPECT_EQ(g_document.name, "BOOKS\\C" + std::to_string(DOCUMENT_NESTING_MAX - 1) + ".LIN");
}

}  // namespace

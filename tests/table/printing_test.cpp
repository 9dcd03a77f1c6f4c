/*
 * Prints the deal window of a started program to a FakePrinter and checks what reached the page.
 * The fixture installs the printer before the start; a successful print_window then leaves its
 * operations in printer.ops in the order picture, title, footer. Tests steer the outcome through
 * the printer's confirm and fail_begin flags, and the return value of 1 or 0 tells whether the
 * window was printed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/printing.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "support/qt_input.h"
#include "program_fixture.h"
#include "base/language.h"
#include "table/deal_window.h"
#include "table/printing.h"

using namespace platform;

namespace {

class PrintingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        set_fake_printer(&printer);
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
    void TearDown() override {
        // The printer is a member of the fixture and dies with it, so the global pointer must be
        // cleared first or it would dangle.
        set_fake_printer(nullptr);
        ProgramTest::TearDown();
    }
    FakePrinter printer;
};

TEST_F(PrintingTest, SnapshotIsScaledToEightTenthsOfThePageWidth) {
    set_window_text(g_deal_window, "Lesson 1");
    ASSERT_EQ(print_window(g_deal_window), 1);
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.last_document_name, "Morvane Inc.");
    const PrintOp& pic = printer.ops[0];
    EXPECT_EQ(pic.kind, PrintOp::Picture);
    // A width of 3840 is eight tenths of 4800, and the left margin of 480 is one tenth. The text
    // offsets below imply a line height of 100: 1.3 lines make 130 and 0.3 lines make 30.
    EXPECT_EQ(pic.where, (Rect{480, 620, 480 + 3840, 620 + 2520}));
    EXPECT_EQ(printer.ops[1].text, "Lesson 1");
    EXPECT_EQ(printer.ops[1].where.top, 620 - 130) << "title 1.3 lines above";
    EXPECT_EQ(printer.ops[2].where.top, 620 + 2520 + 30) << "footer 0.3 lines below";
    EXPECT_EQ(printer.ops[2].text, "Printed with Dealcraft");
}

TEST_F(PrintingTest, DutchFooterAndCancelPrintsNothing) {
    g_language = LANG_DUTCH;
    ASSERT_EQ(print_window(g_deal_window), 1);
    EXPECT_EQ(printer.ops.back().text, "Afgedrukt met Dealcraft");
    printer.ops.clear();
    printer.confirm = false;
    EXPECT_EQ(print_window(g_deal_window), 0);
    EXPECT_TRUE(printer.ops.empty());
    EXPECT_EQ(print_window(nullptr), 0);
}

TEST_F(PrintingTest, ARepaintStillDueIsDoneBeforeTheSnapshot) {
    pump();
    const Color shown = window_surface(g_deal_window).pixel(20, 20);
    // Stale pixels on the window, its repaint not yet run.
    {
        Canvas c = window_canvas(g_deal_window);
        // The fill is black or white, whichever is far from the red channel of the settled pixel,
        // so a snapshot of stale pixels can't match by chance.
        c.fill_rect(Rect{0, 0, 60, 60}, shown.r > 128 ? rgb(0, 0, 0) : rgb(255, 255, 255));
    }
    invalidate(g_deal_window);
    ASSERT_EQ(print_window(g_deal_window), 1);
    ASSERT_FALSE(printer.ops.empty());
    const Bitmap& shot = printer.ops[0].picture;
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.pixel(20, 20), shown);
}

TEST_F(PrintingTest, TheWindowIsBroughtToTheTopBeforeItsSnapshot) {
    QWidget other;
    qt_input::show_active_window(other);
    pump();
    // Without this check the last one could pass merely because the deal window had been active
    // all along.
    ASSERT_EQ(QApplication::activeWindow(), &other);
    ASSERT_EQ(print_window(g_deal_window), 1);
    // The desktop carries the activation out after the request.
    pump();
    EXPECT_EQ(QApplication::activeWindow(), g_deal_window->widget->window());
}

TEST_F(PrintingTest, FailedDocumentStartDrawsNothingButEndsCleanly) {
    printer.fail_begin = true;
    EXPECT_EQ(print_window(g_deal_window), 0);
    EXPECT_TRUE(printer.ops.empty());
}

}  // namespace

// A stranger's folder hands documents to the desktop: only after the user has said yes, once for the
// folder, one document a step at most, and only what is the document its name says.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

#include "base/language.h"
#include "base/path_resolver.h"
#include "engine/book_state.h"
#include "engine/navigation_state.h"
#include "platform/messages.h"
#include "platform/shell_open.h"
#include "platform/system.h"
#include "program_fixture.h"
#include "engine/document_requests.h"
#include "shell/document_opener.h"
#include "support/qt_input.h"

namespace {

std::string repeated(const std::string& record, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += record;
    return out;
}

class DesktopConsent : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
        // The desktop's opener, faked: it only counts what it is handed.
        platform::set_shell_open_hook([this](const std::string& url) {
            opened.push_back(url);
            return 1;
        });
        // The boxes are real ones on the layer's modal loop, answered by a click on their button.
        platform::set_message_box_hook(nullptr);
        QObject::connect(&clicker, &QTimer::timeout, [this] {
            QMessageBox* box = qt_input::shown_dialog<QMessageBox>();
            if (!box) return;
            questions.push_back(box->text().toStdString());
            captions.push_back(box->windowTitle().toStdString());
            QAbstractButton* button = box->button(answer_yes ? QMessageBox::Yes : QMessageBox::No);
            ASSERT_NE(button, nullptr);
            qt_input::click_widget(button);
        });
        clicker.start(1);
    }
    void TearDown() override {
        clicker.stop();
        ProgramTest::TearDown();
    }
    void open_movie(const std::string& text) {
        write_file("movies/lesson.lin", text);
        open_document_path("movies\\lesson.lin");
        pump();
    }
    QTimer clicker;
    bool answer_yes = true;
    std::vector<std::string> opened, questions, captions;
};

TEST_F(DesktopConsent, AskedOnceAndOneDocumentAStep) {
    write_file("movies/doc.pdf", "%PDF-1.4\n");
    open_movie("nt|start|pg||" + repeated("pv|doc.pdf|", 2000) + "at|two|pg||" + repeated("pv|doc.pdf|", 500) +
               "at|three|pg||at|four|pg||");
    EXPECT_TRUE(opened.empty());
    press_key(platform::KEY_RIGHT);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("movies\\doc.pdf"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("(PDF document)"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("can carry scripts"), std::string::npos) << questions[0];
    EXPECT_EQ(captions[0], "Open document");
    press_key(platform::KEY_RIGHT);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(questions.size(), 1u) << "asked once for the folder";
    press_key(platform::KEY_RIGHT);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DesktopConsent, ANoHandsNothingOverAndIsNotAskedAgain) {
    answer_yes = false;
    write_file("movies/notes.txt", "notes");
    open_movie("nt|start|pg||" + repeated("pv|notes.txt|", 100) + "pg||" + repeated("pv|notes.txt|", 100) + "pg||");
    press_key(platform::KEY_RIGHT);
    press_key(platform::KEY_RIGHT);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("(text file)"), std::string::npos);
    EXPECT_EQ(questions[0].find("can carry"), std::string::npos) << "a text carries no scripts or macros";
}

// Named as a viewer's document, holding what a desktop runs or follows: refused without a question.
TEST_F(DesktopConsent, WhatADesktopWouldRunIsRefusedUnderAnyName) {
    write_file("movies/entry.pdf", "[Desktop Entry]\nType=Application\nExec=sh -c 'id > /tmp/owned'\n");
    write_file("movies/list.mp4", "#EXTM3U\n#EXTINF:1,x\nhttp://127.0.0.1/x.mp3\n");
    write_file("movies/run.html", "#!/bin/sh\nid\n");
    write_file("movies/prog.txt", std::string("\x7f" "ELF\x02\x01\x01\0", 8) + std::string(100, '\0'));
    write_file("movies/fake.docx", "not a zip at all");
    open_movie("nt|start|pg||pv|entry.pdf|pg||pv|list.mp4|pg||pv|run.html|pg||pv|prog.txt|pg||pv|fake.docx|pg||");
    for (int i = 0; i < 5; ++i) press_key(platform::KEY_RIGHT);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(questions.empty());
}

// The question names the kind and warns of what the kind can carry, in the user's language.
TEST_F(DesktopConsent, TheQuestionSaysWhatTheDocumentCanCarry) {
    write_file("movies/page.html", "<html><body>hi</body></html>");
    open_movie("nt|start|pg||pv|page.html|pg||");
    press_key(platform::KEY_RIGHT);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("(web page)"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("can carry scripts"), std::string::npos) << questions[0];
    // A folder of its own is asked again; German is one of the program's languages.
    write_file("other/movies/letter.odt",
               std::string("PK\x03\x04", 4) + std::string(26, '\0') + "mimetypeapplication/vnd.oasis.opendocument.text");
    write_file("other/movies/lesson.lin", "nt|start|pg||pv|letter.odt|pg||");
    set_working_folder(folder / "other");
    g_language = LANG_GERMAN;
    open_document_path("movies\\lesson.lin");
    pump();
    press_key(platform::KEY_RIGHT);
    set_working_folder(folder);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[1].find("(OpenDocument-Text)"), std::string::npos) << questions[1];
    EXPECT_NE(questions[1].find("Makros"), std::string::npos) << questions[1];
    EXPECT_EQ(captions[1], "Dokument öffnen");
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace

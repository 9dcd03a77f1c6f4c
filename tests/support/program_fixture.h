#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/system.h"

// Runs the real program in-process on a working folder of its own, headless, on the manual clock.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the working folder (folders are made as needed).
    void write_file(const std::string& relative, const std::string& bytes);
    std::string read_file(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // A working folder with a minimal start document.
    void write_minimal_book();
    // The bundled hand-series list and its problems "hands\STARTER\DRAW1.P01", HOLD1.P01 and FINES1.P01.
    void copy_demo_problem();

    // start-up as the program does it; returns what app_start returned.
    int start();
    void pump();
    // Moves the clock on in steps, running the queue after each.
    void advance(std::uint32_t ms, std::uint32_t step = 100);
    // Closes the deal window as its close button does and runs the queue to the end.
    void close_program();
    // Input as the platform delivers it, run through the queue: a click on a toolbar button where
    // the toolbar draws it (false when the button is not shown), a key, a typed character, a click
    // of the left button at a point of the deal window.
    bool press_toolbar_button(unsigned command);
    void press_key(unsigned key);
    void type_char(char c);
    void click_at(int x, int y);

    std::filesystem::path folder;
    platform::ManualClock manual_clock;
    std::vector<platform::MessageBoxRequest> boxes;
    int box_answer = platform::RESULT_OK;
};

// Puts every record of the program back to its start value, with the layer's test settings.
void reset_all_state();

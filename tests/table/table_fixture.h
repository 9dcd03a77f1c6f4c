#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <cctype>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/table_records.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "engine/movie_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "base/user_profile.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/painter.h"
#include "table/table_panels.h"
#include "table/trick_view.h"

// The off-screen picture holds 5 bits a channel.
inline bool near_colour(platform::Color a, platform::Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The running program with the card table on screen and a movie's board on it.
class TableTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_NE(g_deal_window, nullptr);
        g_deal_window_state.page = 0;
        g_document.mode = DOC_LIN;
        paint();
    }
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    platform::Color at(int x, int y) const { return offscreen_picture().pixel(x, y); }
    TableFacts facts() const { return current_table_facts(); }

    // South deals: S AKJ54 HK3 DA72 CQ86, W S86 HQJT9 DQJT8 CAJ5, N SQT3 HA874 DK95 CK32, East the rest.
    static void deal(int dealer = 1) {
        deal_cards_from_record(std::to_string(dealer) + "SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    }
    static void bid(const char* calls) { make_calls_from_record(calls); }
    static void play(const char* cards) { play_cards_from_record(cards); }
    // Ends the pause of a complete trick, as a click does.
    static void gather() {
        while (g_play.trick_position == 5) {
            g_movie_flags.trick_display_held = false;
            if (!finish_trick_pause()) settle_complete_trick();
        }
    }
    static int card_suit(std::string_view c);
    static int card_rank(std::string_view c);
};

inline int TableTest::card_suit(std::string_view c) { return record_suit_letter(c[0]); }
inline int TableTest::card_rank(std::string_view c) { return record_rank_letter(c[1]); }

// A movie's records ("md|...|mb|...|pg||") fed to the engine one stop ("pg") at a time.
class RecordFeed {
public:
    explicit RecordFeed(std::string text) : text_(std::move(text)) {}
    // Runs the records up to the next stop; false when the movie has none left.
    bool next_stop() {
        while (at_ < text_.size()) {
            std::size_t bar = text_.find('|', at_);
            if (bar == std::string::npos) break;
            std::string name = text_.substr(at_, bar - at_);
            while (!name.empty() && (name[0] == '\n' || name[0] == ' ')) name.erase(0, 1);
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            std::size_t end = text_.find('|', bar + 1);
            if (end == std::string::npos) end = text_.size();
            const std::string arg = text_.substr(bar + 1, end - bar - 1);
            at_ = end + 1;
            if (name == "MD") deal_cards_from_record(arg);
            else if (name == "SV") set_vulnerability_from_record(arg);
            else if (name == "MB") make_calls_from_record(arg);
            else if (name == "PC") play_cards_from_record(arg);
            else if (name == "AH") add_heading_from_record(arg);
            else if (name == "AN") set_call_note_from_record(arg);
            else if (name == "SB") set_speech_balloon_from_record(arg);
            else if (name == "DO") set_danger_seat_from_record(arg);
            else if (name == "PG") return true;
        }
        return false;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/movie_state.h"
#include "platform/clock.h"
#include "base/language.h"
#include "support/program_fixture.h"
#include "team_matches/match_records.h"
#include "team_matches/match_scoring.h"
#include "engine/match_state.h"

// The match tables on their own: a clean program state and the manual clock, no window.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_clock(&clock);
        reset_all_state();
        // As start-up leaves them.
        for (int room = 0; room < 2; ++room)
            for (int seat = 1; seat <= 4; ++seat) g_player_names.room_seat[room][seat] = seat_name(seat);
    }
    void TearDown() override {
        reset_all_state();
        platform::set_clock(nullptr);
    }
    platform::ManualClock clock;
};

// Runs one match record's parser on an argument, as the movie's tag dispatch does.
inline void record(void (*parse)(), const std::string& argument) {
    g_tag_argument = argument;
    parse();
}

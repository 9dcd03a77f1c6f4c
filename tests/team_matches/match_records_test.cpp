/*
 * Feeds argument strings to the parsers of the match records and checks what they leave in shared
 * globals, chiefly g_match and g_player_names. Order matters: the header sets the board range, the
 * defaults and whether a match is being read, and the records for players, scores, board numbers
 * and results are then laid into slots counted from its first board. closed_room_load tells the
 * parsers when the second of two files is being read, so that the open room's data survives. The
 * flag tests at the end need the whole program, because flags come from picture files.
 */
#include <string>

#include "bmp_builder.h"
#include "engine/auction.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "match_fixture.h"
#include "platform/system.h"
#include "program_fixture.h"
#include "engine/file_pack.h"
#include "table/movie_view.h"

namespace {

using Records = MatchTest;

// Fields in order: event, segment, scoring letter, first board, last board, then name and
// carry-over of team 1 and of team 2.
const char* kHeader = "Spring Teams,Final,I,1,4,Lions,5,Tigers,3";

TEST_F(Records, HeaderFillsEveryFieldAndCountsAsRead) {
    // Given a value first, so that finding it empty afterwards shows that the header cleared it.
    g_movie_requests.background_picture = "felt.bmp";
    record(parse_lin_vg, kHeader);
    EXPECT_EQ(g_match.event, "Spring Teams");
    EXPECT_EQ(g_match.segment, "Final");
    EXPECT_EQ(g_match.scoring_type, SCORING_IMPS);
    EXPECT_FALSE(g_match.pairs_event);
    EXPECT_EQ(g_match.first_board, 1);
    EXPECT_EQ(g_match.last_board, 4);
    EXPECT_EQ(g_match.team[0], "Lions");
    EXPECT_EQ(g_match.team[1], "Tigers");
    EXPECT_EQ(g_match.carry_over[0], 5);
    EXPECT_EQ(g_match.carry_over[1], 3);
    EXPECT_TRUE(g_match.match_document);
    EXPECT_EQ(g_match.closed_room_load, 0);
    EXPECT_TRUE(g_movie_requests.background_picture.empty());
    // The totals start from the carry-overs.
    EXPECT_EQ(g_match.total[0], 5);
    EXPECT_EQ(g_match.total[1], 3);
}

// Fields are taken as far as they go and missing ones keep their defaults: "Cup,Semi,B,1" sets the
// segment but leaves the last board at 64. The header counts as read once the second carry-over
// has some text. A trailing comma with nothing after it is not enough, whereas a carry-over of "x"
// reads as 0 and completes the header.
TEST_F(Records, HeaderCutShortKeepsTheDefaultsAndIsNotRead) {
    struct Case {
        const char* arg;
        const char* segment;
        int last_board;
        const char* team2;
    } cases[] = {
        {"Cup", "Untitled segment", 64, "Team 2"},
        {"Cup,Semi,B,1", "Semi", 64, "Team 2"},
        {"Cup,Semi,B,1,8,A,0,B", "Semi", 8, "B"},
        {"Cup,Semi,B,1,8,A,0,B,", "Semi", 8, "B"},  // carry-over 2 is missing
    };
    for (const auto& c : cases) {
        // Without fresh defaults, fields read by the case before could pass for them.
        reset_match_state();
        record(parse_lin_vg, c.arg);
        EXPECT_FALSE(g_match.match_document) << c.arg;
        EXPECT_EQ(g_match.event, "Cup") << c.arg;
        EXPECT_EQ(g_match.segment, c.segment) << c.arg;
        EXPECT_EQ(g_match.last_board, c.last_board) << c.arg;
        EXPECT_EQ(g_match.team[1], c.team2) << c.arg;
    }
}

// Before its first board record a match shows the board its header starts with.
TEST_F(Records, TheHeadersFirstBoardIsTheBoardShown) {
    // A header that ends after its first board still sets the board shown, here 5, and a first
    // board of 0 gives board 1 instead.
    struct Case {
        const char* arg;
        int board;
    } cases[] = {{"Cup,Final,I,9,12,A,0,B,0", 9}, {"Cup,Final,I,1,4,A,0,B,0", 1}, {"Cup,Final,I,5", 5},
                 {"Cup,Final,I,0,4,A,0,B,0", 1}};
    for (const auto& c : cases) {
        reset_match_state();
        record(parse_lin_vg, c.arg);
        EXPECT_EQ(g_match.board, c.board) << c.arg;
        EXPECT_EQ(match_title().board, c.board) << c.arg;
    }
    // The title names a board by its real number when the match gives one.
    reset_match_state();
    record(parse_lin_vg, "Cup,Final,I,1,4,A,0,B,0");
    // Slot 0 gets 17 and slot 1 gets 18, counted from the header's first board. Board 3 is slot 2,
    // which has no number, so the title falls back to the board itself.
    record(parse_lin_bn, "17,18");
    EXPECT_EQ(match_title().board, 17);
    g_match.board = 2;
    EXPECT_EQ(match_title().board, 18);
    g_match.board = 3;
    EXPECT_EQ(match_title().board, 3);
}

TEST_F(Records, ScoringLetterOfEitherCase) {
    // For I, b and p the type set beforehand is the opposite of the one expected, so a parser that
    // left it alone would fail. P selects IMP scoring and sets pairs_event on top. An unknown or
    // empty letter leaves the type as it was, and the header still counts as read.
    struct Case {
        const char* letter;
        int before, type;
        bool pairs;
    } cases[] = {{"I", 1, 0, false}, {"b", 0, 1, false}, {"p", 1, 0, true}, {"Q", 1, 1, false}, {"", 1, 1, false}};
    for (const auto& c : cases) {
        reset_match_state();
        g_match.scoring_type = c.before;
        record(parse_lin_vg, std::string("E,S,") + c.letter + ",1,2,A,0,B,0");
        EXPECT_EQ(g_match.scoring_type, c.type) << c.letter;
        EXPECT_EQ(g_match.pairs_event, c.pairs) << c.letter;
        EXPECT_TRUE(g_match.match_document) << c.letter;
    }
}

// closed_room_load is 1 after a header whose event name starts with "!", 0 after a plain one, and
// 2 while the closed room's file is read. A header moves it between 0 and 1 but must not touch 2,
// or the records after it would overwrite the open room.
TEST_F(Records, BangMarksATwoFileMatchAndStaysInTheName) {
    record(parse_lin_vg, "!Trials,Seg,I,1,2,A,0,B,0");
    EXPECT_EQ(g_match.event, "!Trials");
    EXPECT_EQ(g_match.closed_room_load, 1);
    // A later header of the same kind starts again from 0, then marks it again.
    record(parse_lin_vg, "Plain,Seg,I,1,2,A,0,B,0");
    EXPECT_EQ(g_match.closed_room_load, 0);
    // While the closed room's own file is read the state stays 2.
    g_match.closed_room_load = 2;
    record(parse_lin_vg, "!Trials,Seg,I,1,2,A,0,B,0");
    EXPECT_EQ(g_match.closed_room_load, 2);
}

// The event holds 49 characters, the segment and a team name 19. The last carry-over, x, is no
// number and gives 0, yet it counts as present.
TEST_F(Records, EmptyTeamNamesKeepTheDefaultsAndLongFieldsAreCut) {
    record(parse_lin_vg, std::string(60, 'e') + "," + std::string(30, 's') + ",I,1,2,,7," + std::string(25, 't') + ",x");
    EXPECT_EQ(g_match.event, std::string(49, 'e'));
    EXPECT_EQ(g_match.segment, std::string(19, 's'));  // the rest of a long field is not the next field
    EXPECT_EQ(g_match.team[0], "Team 1");
    EXPECT_EQ(g_match.carry_over[0], 7);
    EXPECT_EQ(g_match.team[1], std::string(19, 't'));
    EXPECT_EQ(g_match.carry_over[1], 0);
    EXPECT_TRUE(g_match.match_document);
}

// The values set first differ from those of a fresh match, so the checks show a real reset; the
// scoring type is the one that must survive. An unknown result is -1 and not 0, because 0 tricks
// needed and made stand for a passed-out board.
TEST_F(Records, NewMatchResetsTheTablesButNotTheScoringType) {
    g_book.open = true;
    g_match.scoring_type = SCORING_BOARD_A_MATCH;
    g_match.board = 9;
    g_match.result[0][3].tricks_made = 10;
    g_match.real_board[3] = 17;
    g_match.ns_score[3] = "55";
    g_match.board_result[3] = 6;
    g_player_names.room_seat[1][2] = "Someone";
    g_player_names.board_seat[0][3][1] = "Other";
    g_call_list.count = 5;
    g_played_cards.card[0] = 3;
    g_played_cards.card[1] = 34;
    g_play.tricks_claimed = 9;
    g_play.selected_rank = 12;
    new_match();
    EXPECT_FALSE(g_book.open);
    EXPECT_EQ(g_match.scoring_type, SCORING_BOARD_A_MATCH);
    EXPECT_EQ(g_match.board, 1);
    EXPECT_EQ(g_match.result[0][3].tricks_made, -1);
    EXPECT_EQ(g_match.result[0][3].tricks_needed, -1);
    EXPECT_EQ(g_match.real_board[3], 0);
    EXPECT_TRUE(g_match.ns_score[3].empty());
    EXPECT_EQ(g_match.board_result[3], 0);
    EXPECT_EQ(g_player_names.room_seat[1][2], "West");
    EXPECT_TRUE(g_player_names.board_seat[0][3][1].empty());
    EXPECT_EQ(g_call_list.count, 0);
    EXPECT_EQ(g_played_cards.card[1], 0);
    EXPECT_EQ(g_play.tricks_claimed, -1);
    EXPECT_EQ(g_play.selected_rank, 15);
}

// Room 0 was filled from the first file and has to stay for the comparison of the two rooms. Room
// 1 alone is reset, its results to -1 and its players to the seat names.
TEST_F(Records, NewMatchKeepsTheOpenRoomWhileTheClosedRoomFileIsRead) {
    g_match.closed_room_load = 2;
    g_match.result[0][0].tricks_made = 9;
    g_match.result[1][0].tricks_made = 8;
    g_player_names.room_seat[0][1] = "Open South";
    g_player_names.room_seat[1][1] = "Closed South";
    new_match();
    EXPECT_EQ(g_match.result[0][0].tricks_made, 9);
    EXPECT_EQ(g_match.result[1][0].tricks_made, -1);
    EXPECT_EQ(g_player_names.room_seat[0][1], "Open South");
    EXPECT_EQ(g_player_names.room_seat[1][1], "South");
}

// Names run South, West, North, East for seats 1 to 4, the open room before the closed. After a
// header the record edits the names already there, so a lone Ivy replaces South and leaves Bob as
// West.
TEST_F(Records, PlayersOfBothRooms) {
    record(parse_lin_vg, kHeader);
    record(parse_lin_pn, "Ann,Bob,,Dan,Eve,Fay,Gus,Hal");
    EXPECT_TRUE(g_player_names.names_given);
    EXPECT_EQ(g_player_names.room_seat[0][1], "Ann");
    EXPECT_EQ(g_player_names.room_seat[0][2], "Bob");
    EXPECT_EQ(g_player_names.room_seat[0][3], "North");  // an empty name leaves the name
    EXPECT_EQ(g_player_names.room_seat[0][4], "Dan");
    EXPECT_EQ(g_player_names.room_seat[1][4], "Hal");
    record(parse_lin_pn, "Ivy");  // may end early
    EXPECT_EQ(g_player_names.room_seat[0][1], "Ivy");
    EXPECT_EQ(g_player_names.room_seat[0][2], "Bob");
    // An empty record takes back names_given but leaves the names themselves.
    record(parse_lin_pn, "");
    EXPECT_FALSE(g_player_names.names_given);
    EXPECT_EQ(g_player_names.room_seat[0][1], "Ivy");
}

// No header was read, so the record replaces the eight names instead of merging with them. With
// four names given, the closed room ends up empty and does not keep its x.
TEST_F(Records, PlayersOutsideAMatchEmptyTheEightNamesFirst) {
    for (int room = 0; room < 2; ++room)
        for (int seat = 1; seat <= 4; ++seat) g_player_names.room_seat[room][seat] = "x";
    record(parse_lin_pn, "Ann,Bob,Cy,Dan");
    EXPECT_EQ(g_player_names.room_seat[0][3], "Cy");
    EXPECT_TRUE(g_player_names.room_seat[1][1].empty());
    EXPECT_TRUE(g_player_names.room_seat[1][4].empty());
}

// The first four fields are passed over, not moved up: Eve, the fifth, still lands on the closed
// room's South.
TEST_F(Records, PlayersOfTheOpenRoomAreSkippedWhileTheClosedRoomFileIsRead) {
    record(parse_lin_vg, kHeader);
    g_match.closed_room_load = 2;
    record(parse_lin_pn, "Ann,Bob,Cy,Dan,Eve,Fay,Gus,Hal");
    EXPECT_EQ(g_player_names.room_seat[0][1], "South");
    EXPECT_EQ(g_player_names.room_seat[1][1], "Eve");
    EXPECT_EQ(g_player_names.room_seat[1][4], "Hal");
}

// Texts come in pairs, North-South then East-West, one pair per slot; boards 5 to 7 are slots 0 to
// 2. An empty field keeps the old text but still takes its place, so the 55 after it belongs to
// East-West of slot 1.
TEST_F(Records, ScoreTextsAndBoardNumbers) {
    record(parse_lin_vg, "E,S,P,5,7,A,0,B,0");
    g_match.ns_score[1] = "keep";
    record(parse_lin_mp, "60,40,,55,70");
    EXPECT_EQ(g_match.ns_score[0], "60");
    EXPECT_EQ(g_match.ew_score[0], "40");
    EXPECT_EQ(g_match.ns_score[1], "keep");
    EXPECT_EQ(g_match.ew_score[1], "55");
    EXPECT_EQ(g_match.ns_score[2], "70");
    EXPECT_TRUE(g_match.ew_score[2].empty());
    // A score text is cut after nine characters.
    record(parse_lin_mp, "1234567890123");
    EXPECT_EQ(g_match.ns_score[0], "123456789");

    g_match.real_board[2] = 99;
    // Board numbers differ from score texts here: an unreadable or missing field writes 0, wiping
    // the 99 set above, where a score text would have been kept.
    record(parse_lin_bn, "21,x,");
    EXPECT_EQ(g_match.real_board[0], 21);
    EXPECT_EQ(g_match.real_board[1], 0);
    EXPECT_EQ(g_match.real_board[2], 0);  // missing fields give 0
}

// Four names per board. Board 2's fields are empty, Bill, empty, empty, so its South, North and
// East come from board 1.
TEST_F(Records, PlayersPerBoardTakeAnEmptyNameFromTheBoardBefore) {
    record(parse_lin_vg, "E,S,P,1,3,A,0,B,0");
    record(parse_lin_pw, "Ann,Bob,Cy,Dan,,Bill,,");
    EXPECT_EQ(g_player_names.board_seat[0][0][1], "Ann");
    EXPECT_EQ(g_player_names.board_seat[0][1][1], "Ann");
    EXPECT_EQ(g_player_names.board_seat[0][1][2], "Bill");
    EXPECT_EQ(g_player_names.board_seat[0][1][3], "Cy");
    // Board 3 is missing altogether: every seat keeps board 2's player.
    EXPECT_EQ(g_player_names.board_seat[0][2][2], "Bill");
    EXPECT_EQ(g_player_names.board_seat[0][2][4], "Dan");
    // A leading ~ sends the names to the closed room. After it come an empty South and Wes as
    // West; board 1 has no board before it to take a South from.
    record(parse_lin_pw, "~,Wes");
    EXPECT_TRUE(g_player_names.board_seat[1][0][1].empty());  // an empty first-board name stays empty
    EXPECT_EQ(g_player_names.board_seat[1][0][2], "Wes");
    EXPECT_EQ(g_player_names.board_seat[1][2][2], "Wes");
    EXPECT_EQ(g_player_names.board_seat[0][0][2], "Bob");  // the open room is untouched
}

TEST_F(Records, ResultsOfBothRooms) {
    record(parse_lin_vg, "E,S,I,1,3,A,0,B,0");
    // Entries alternate open room and closed room, board by board. Tricks needed are the level
    // plus 6, and the ending counts from there: 4HWX-2 needs 10 and made 8, 6CNxx+1 needs 12 and
    // made 13. Strain 0 is notrump and 2 is hearts; doubling is 0, 2 or 4.
    record(parse_lin_rs, "3NS=,4HWX-2,P,P,6CNxx+1,1SE");
    const RoomResult& open1 = g_match.result[0][0];
    EXPECT_EQ(open1.tricks_needed, 9);
    EXPECT_EQ(open1.strain, 0);
    EXPECT_EQ(open1.declarer, 1);
    EXPECT_EQ(open1.doubling, 0);
    EXPECT_EQ(open1.tricks_made, 9);
    const RoomResult& closed1 = g_match.result[1][0];
    EXPECT_EQ(closed1.tricks_needed, 10);
    EXPECT_EQ(closed1.strain, 2);
    EXPECT_EQ(closed1.declarer, 2);
    EXPECT_EQ(closed1.doubling, 2);
    EXPECT_EQ(closed1.tricks_made, 8);
    for (int room = 0; room < 2; ++room) {
        // P is a passed-out board, 0 needed and 0 made, which must stay distinct from the -1 of a
        // result not known.
        EXPECT_EQ(g_match.result[room][1].tricks_needed, 0);
        EXPECT_EQ(g_match.result[room][1].tricks_made, 0);
    }
    EXPECT_EQ(g_match.result[0][2].doubling, 4);
    EXPECT_EQ(g_match.result[0][2].tricks_made, 13);
    // Directly the end: the contract is known, the tricks made are not.
    EXPECT_EQ(g_match.result[1][2].tricks_needed, 7);
    EXPECT_EQ(g_match.result[1][2].declarer, 4);
    EXPECT_EQ(g_match.result[1][2].tricks_made, -1);
}

TEST_F(Records, UnreadableResultsLeaveTheRoomAsItWas) {
    record(parse_lin_vg, "E,S,I,1,4,A,0,B,0");
    // Fills both rooms with known results, 10 tricks made in the open room and 9 in the closed, so
    // that the next record shows which entries were dropped.
    record(parse_lin_rs, "4SS=,4SN-1,4SS=,4SN-1,4SS=,4SN-1,4SS=,4SN-1");
    // An unreadable entry is dropped alone and the ones after it keep their places. The last two
    // can be read but are held to the range 0 to 13: 10 + 9 = 19 gives 13, and 10 - 20 = -10 gives
    // 0.
    record(parse_lin_rs, ",x4S=,8SS=,4QS=,4SQ=,p,4SS+9,4SS-20");
    EXPECT_EQ(g_match.result[0][0].tricks_made, 10);  // empty
    EXPECT_EQ(g_match.result[1][0].tricks_made, 9);   // no level
    EXPECT_EQ(g_match.result[0][1].tricks_needed, 10); // level 8
    EXPECT_EQ(g_match.result[1][1].tricks_made, 9);   // strain Q
    EXPECT_EQ(g_match.result[0][2].declarer, 1);      // declarer Q
    EXPECT_EQ(g_match.result[1][2].tricks_needed, 10); // lower-case p is no pass
    EXPECT_EQ(g_match.result[0][3].tricks_made, 13);  // more than 13 tricks is 13
    EXPECT_EQ(g_match.result[1][3].tricks_made, 0);
}

TEST_F(Records, ResultsStopAtTheEndAndKeepTheOpenRoomOfATwoFileMatch) {
    record(parse_lin_vg, "E,S,I,1,4,A,0,B,0");
    record(parse_lin_rs, "4SS=");
    EXPECT_EQ(g_match.result[0][0].tricks_made, 10);
    EXPECT_EQ(g_match.result[1][0].tricks_made, -1);
    g_match.closed_room_load = 2;
    // The first entry is the open room's and is skipped, so the 4SS= with its 10 tricks needed
    // stays. The second goes to the closed room: 9 needed, 8 made.
    record(parse_lin_rs, "3NN=,3NS-1");
    EXPECT_EQ(g_match.result[0][0].tricks_needed, 10);
    EXPECT_EQ(g_match.result[1][0].tricks_needed, 9);
    EXPECT_EQ(g_match.result[1][0].tricks_made, 8);
}

// Boards 10 to 200 would need 191 slots. With 64 kept, board 73 is the last to have one, since 73
// - 10 = 63; board 74 gets -1 although the header names it.
TEST_F(Records, BoardRangesBeyondTheTablesAreHeldToSixtyFourSlots) {
    record(parse_lin_vg, "E,S,I,10,200,A,0,B,0");
    EXPECT_EQ(match_board_count(), 64);
    // Results for 80 boards and 1001 fields of board numbers exceed the slots, so the parsers must
    // stop at the last slot and not write past the arrays. The 1000 letters without a comma are
    // one overlong name.
    std::string rs;
    for (int b = 0; b < 80; ++b) rs += "4SS=,4SS=,";
    record(parse_lin_rs, rs);
    record(parse_lin_bn, std::string(1000, ','));
    record(parse_lin_pw, std::string(1000, 'a'));
    EXPECT_EQ(match_slot_of_board(73), 63);
    EXPECT_EQ(match_slot_of_board(74), -1);
    EXPECT_EQ(match_slot_of_board(9), -1);
    // A last board before the first gives no slots, so the results have nowhere to go. An earlier
    // record had put 10 tricks into slot 0; the -1 shows that the table was emptied as well.
    record(parse_lin_vg, "E,S,I,9,3,A,0,B,0");
    EXPECT_EQ(match_board_count(), 0);
    record(parse_lin_rs, "4SS=,4SS=");
    EXPECT_EQ(g_match.result[0][0].tricks_made, -1);
    // This span is 4,000,000,001 boards, more than a 32-bit int holds, so a plain last - first + 1
    // in int would overflow before it could be limited to 64.
    record(parse_lin_vg, "E,S,I,-2000000000,2000000000,A,0,B,0");
    EXPECT_EQ(match_board_count(), 64);
}

// Flags are read from disk, so these tests need the program fixture with its write_file, not just
// the bare match tables.
class TeamFlags : public ProgramTest {};

TEST_F(TeamFlags, TeamNamesNameTheirFlagPictures) {
    const std::string bmp = make_bmp8(2, {{1, 1}, {1, 1}}, {{0, 0, 0}, {200, 10, 10}});
    write_file("flags/Lions.bmp", bmp);
    // These two files lie where "..\" in the team names below would lead from the flags folder. An
    // empty slot therefore shows that the name was not followed as a path, not that the picture
    // was missing.
    write_file("secret/Tigers.bmp", bmp);
    write_file("Tigers.bmp", bmp);
    record(parse_lin_vg, "E,S,I,1,4,Lions,0,..\\Tigers,0");
    EXPECT_TRUE(g_bitmap_slots.team_flags[0].valid());
    EXPECT_FALSE(g_bitmap_slots.team_flags[1].valid());  // a team name is no path
    record(parse_lin_vg, "E,S,I,1,4,Nobody,0,..\\secret\\Tigers,0");
    EXPECT_FALSE(g_bitmap_slots.team_flags[0].valid());   // a missing flag empties the slot
    EXPECT_FALSE(g_bitmap_slots.team_flags[1].valid());
    EXPECT_EQ(g_bitmap_slots.selector, 0);
}

TEST_F(TeamFlags, APackedFlagIsFoundUnderItsFileName) {
    const std::string lions = make_bmp8(3, {{1, 1, 1}}, {{0, 0, 0}, {200, 10, 10}});
    const std::string tigers = make_bmp8(2, {{1, 1}}, {{0, 0, 0}, {10, 10, 200}});
    // Writes an offset as three bytes holding base-100 digits, highest first: 12345 becomes 1, 23,
    // 45.
    const auto digits = [](std::size_t offset) {
        return std::string{static_cast<char>(offset / 10000), static_cast<char>(offset / 100 % 100),
                           static_cast<char>(offset % 100)};
    };
    // An index entry is the upper-case file name, a closing zero and the offset in DATA. The
    // explicit lengths 10 and 11 keep that zero, at which a string built from the literal alone
    // would end. Lions starts at 0 and Tigers directly behind it.
    write_file("flags/INDEX", std::string("LIONS.BMP\0", 10) + digits(0) + std::string("TIGERS.BMP\0", 11) +
                                  digits(lions.size()));
    write_file("flags/DATA", lions + tigers);
    // Team names in mixed or lower case must match the upper-case index. The pictures are 3 and 2
    // pixels wide, which tells them apart in the slots.
    record(parse_lin_vg, "E,S,I,1,4,Lions,0,tigers,0");
    ASSERT_TRUE(g_bitmap_slots.team_flags[0].valid());
    ASSERT_TRUE(g_bitmap_slots.team_flags[1].valid());
    EXPECT_EQ(g_bitmap_slots.team_flags[0].width(), 3);
    EXPECT_EQ(g_bitmap_slots.team_flags[1].width(), 2);
}

TEST_F(TeamFlags, PairsEventsLoadOnePlayerFlagPerName) {
    const std::string bmp = make_bmp8(1, {{1}}, {{0, 0, 0}, {10, 10, 200}});
    write_file("flags/usa.bmp", bmp);
    write_file("flags/Ann.bmp", bmp);
    // Ann is wanted on two boards but takes one entry. Entry 0 is taken before the first name, so
    // Ann is 1 and Bob 2, three in total. Bob has no picture and still keeps his entry, with an
    // empty slot.
    g_player_names.pair_player[0][1] = "Ann";
    g_player_names.pair_player[1][3] = "Ann";
    g_player_names.pair_player[1][4] = "Bob";
    g_match.first_board = 1;
    g_match.last_board = 2;
    load_player_flags();
    EXPECT_EQ(g_player_names.player_flag_count, 3);
    EXPECT_EQ(g_player_names.player_flag_name[1], "Ann");
    EXPECT_TRUE(g_bitmap_slots.board_flags[0].valid());
    EXPECT_TRUE(g_bitmap_slots.board_flags[1].valid());
    EXPECT_FALSE(g_bitmap_slots.board_flags[2].valid());

    // Fifty flags at most: each name wanted beyond them beeps.
    g_match.last_board = 64;
    // Makes 64 * 4 = 256 different names, p1 to p256. Entry 0 leaves room for 49 of them, so 207
    // beep. The list starts afresh with this call; were Ann and Bob still in it, 209 would.
    for (int slot = 0; slot < 64; ++slot)
        for (int seat = 1; seat <= 4; ++seat) g_player_names.pair_player[slot][seat] = "p" + std::to_string(slot * 4 + seat);
    const int beeps = platform::beep_count();
    load_player_flags();
    EXPECT_EQ(g_player_names.player_flag_count, 50);
    EXPECT_EQ(platform::beep_count() - beeps, 256 - 49);
}

}  // namespace

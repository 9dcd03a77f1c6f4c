#pragma once
#include <cstdint>
#include <string>

#include "engine/question_state.h"

// The stop, media, question, book and match tags of a movie (PG, AQ, LB, PA, LF, LM, RF and NE, whose
// stops the run handles itself; SE, PV, BM, BS, DB, AC, AI, AS, QX, VG, PN, RS, MP, BN, PW, BK, SL, EP,
// AG, AR, BF).

// What QX, SL and the searches keep.
struct StopTagState {
    bool sl_armed = false;  // a document was just opened: SL may act on the next tag
};

extern StopTagState g_stop_tags;
void reset_stop_tags_state();

// Runs one of the tags above with g_tag_argument.
void exec_stop_tag(int tag, bool on_target_page, int text_shown);
// Called after every executed tag (SL acts only as the first tag after a document was opened).
void stop_tags_note_executed(int tag);

// The movie reset's part (every opened document has one): the ten inline pictures deleted, the AS
// list emptied, the player-names flag cleared, SL armed.
void stop_tags_movie_reset();
// The re-run's part: the AS list, both answer-comment counts, the player-names flag.
void stop_tags_reset_for_rerun();
// A new deal's part: both answer-comment counts.
void stop_tags_reset_for_new_deal();

// The comments of an AC or AI argument: up to nine texts separated by "^", each cut to 49 characters
// (a longer one keeps its first 48 and its last). Returns the index of the last one.
int split_answer_comments(const std::string& argument, std::string (&comments)[ANSWER_COMMENT_MAX]);

// The deal-record id a G hotspot searches for, or the file a file hotspot names (upper case).
extern std::string g_search_id;

// Starts the movie's timed pause; seconds beyond what a timer holds are clamped, never negative.
void start_movie_pause_timer(long long seconds);
std::uint32_t movie_pause_period_ms(long long seconds);

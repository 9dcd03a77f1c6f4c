#pragma once
#include <string>

// The stop, media, question, book and match tags of a movie (PG, AQ, LB, PA, LF, LM, RF and NE, whose
// stops the run handles itself; SE, PV, BM, BS, DB, AC, AI, AS, QX, VG, PN, RS, MP, BN, PW, BK, SL, EP,
// AG, AR, BF).

// Runs one of the tags above with g_tag_argument.
void exec_stop_tag(int tag, bool on_target_page, int text_shown);
// Called after every executed tag (SL acts only as the first tag after a document was opened).
void stop_tags_note_executed(int tag);

// The movie reset's part: the ten inline pictures deleted, the AS list emptied.
void stop_tags_movie_reset();
// The re-run's part: the AS list, both answer-comment counts, the player-names flag.
void stop_tags_reset_for_rerun();
// A new deal's part: both answer-comment counts.
void stop_tags_reset_for_new_deal();

// The deal-record id a G hotspot searches for, or the file a file hotspot names (upper case).
extern std::string g_search_id;

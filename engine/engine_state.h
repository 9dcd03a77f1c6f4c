#pragma once
// Where the engine keeps its state, the records of the deal, the play and the open document: each
// header below declares its records (named beside it) with a reset; reset_engine_state() brings
// every one of them back to its start value.
#include "engine/auction.h"            // g_auction, g_call_list, g_contract
#include "engine/bidding_box_state.h"  // g_bidding_box
#include "engine/board_setup.h"        // g_board
#include "engine/book_state.h"         // g_book, g_glossary
#include "engine/defender_rules.h"     // g_defender_rules
#include "engine/defenders.h"          // g_defenders, g_take_back
#include "engine/document_state.h"     // g_document
#include "engine/file_pack.h"          // g_pack_lookup, g_bitmap_slots, g_pack_index_cache, g_picture_decodes
#include "engine/hotspots.h"           // g_hotspots
#include "engine/lin_tags.h"           // g_lin_tags
#include "engine/link_state.h"         // g_links
#include "engine/match_state.h"        // g_player_names, g_match
#include "engine/movie_state.h"        // g_movie_text, g_movie_stops, g_movie_flags, g_movie_board,
                                       // g_answer_button, g_movie_requests, g_tag_argument, g_movie_generation
#include "engine/movie_table.h"        // g_movie_table
#include "engine/navigation_state.h"   // g_navigation
#include "engine/page_state.h"         // g_commentary
#include "engine/play_state.h"         // g_deal, g_marks, g_suit_order, g_trick_pause, g_play, g_play_record,
                                       // g_played_cards, g_hand_shown
#include "engine/question_state.h"     // g_question_set, g_question_state, g_question_hits, g_question_box

// Not state: the hook records (g_..._hooks), wiring that the folders above install once at start-up.
// g_movie_generation only ever grows: a reset moves it on, so that a run still pending from before
// knows it is stale.

void reset_engine_state();

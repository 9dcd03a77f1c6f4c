#pragma once
// Where the base services keep their state: each header below declares its records (named beside
// it) with a reset; reset_base_state() brings every one of them back to its start value.
#include "base/app_state.h"          // g_app
#include "base/card_decks.h"         // g_deck_bitmaps
#include "base/command_state.h"      // g_commands
#include "base/folder_listings.h"    // g_folder_listings
#include "base/fonts.h"              // g_table_fonts, g_main_fonts
#include "base/input_box.h"          // g_input_box
#include "base/language.h"           // g_language_tables (g_language)
#include "base/logging.h"            // g_log
#include "base/main_window.h"        // g_deal_window, g_deal_window_state, g_aux
#include "base/message_catalogue.h"  // g_primary_catalogue, g_fallback_catalogue
#include "base/random.h"             // g_random
#include "base/table_geometry.h"     // g_layout, g_cards
#include "base/user_profile.h"       // g_display_options, g_play_settings, g_display_colors, g_custom_colors
#include "base/work_budget.h"        // g_work_budget

// Not state: the hook records (g_language_hooks, g_deal_window_hooks, g_picture_budget_hooks), wiring that the folders
// above install once at start-up.

void reset_base_state();

/*
 * Connects the folders at start-up by filling in function pointers, so that code lower in the
 * program can call code above it through them. Some pointers are assigned here directly; the
 * others are set by install functions. The last call hooks the platform layer, which from then on
 * reports input through begin_step_of_input.
 */
#include "shell/program_hooks.h"

#include "base/language.h"
#include "base/work_budget.h"
#include "engine/end_of_play.h"
#include "engine/file_pack.h"
#include "lessons/annotation.h"
#include "lessons/books.h"
#include "lessons/contents_page.h"
#include "lessons/entry_questions.h"
#include "lessons/links.h"
#include "lessons/navigation.h"
#include "lessons/question_input.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "problems/hand_generator.h"
#include "problems/played_lines.h"
#include "shell/app_main.h"
#include "shell/aux_windows.h"
#include "shell/commands.h"
#include "shell/document_opener.h"
#include "shell/keyboard.h"
#include "shell/start_dialog.h"
#include "table/deal_window.h"
#include "team_matches/match_scoring.h"

namespace {

// Turns the flag the platform layer passes into a step kind: true counts as user input, false as a
// timer step.
void begin_step_of_input(bool user_input) { begin_step(user_input ? StepKind::UserInput : StepKind::Timer); }

}  // namespace

void install_program_hooks() {
    // Lowest first: each folder answers the requests of the folders below it.
    g_language_hooks.rewrite_play_texts = rewrite_play_texts_in_engine;
    install_played_line_hooks();
    install_hand_constraint_hooks();
    install_match_scoring_hooks();

    install_page_text_hooks();
    install_question_hooks();
    install_question_focus_hooks();
    install_entry_question_hooks();
    install_contents_page_hooks();
    install_deal_record_hooks();
    install_nav_button_hooks();
    install_book_mode_hooks();
    g_picture_budget_hooks.slot_pixels = slot_pixels_in_engine;

    install_table_hooks();

    install_document_opener_hooks();
    install_start_dialog_hooks();
    install_auction_box_hooks();
    // The deal window belongs to the table folder, below the shell, so its commands, keys and
    // shutdown reach the shell's functions through these four pointers.
    g_deal_window_input.dispatch_command = dispatch_command;
    g_deal_window_input.dispatch_keydown = dispatch_keydown;
    g_deal_window_input.dispatch_char = dispatch_char;
    g_deal_window_input.app_shutdown = app_shutdown;

    // Every key, click and timer tick the layer hands to a window begins a step of bounded work.
    platform::set_step_hook(begin_step_of_input);
}

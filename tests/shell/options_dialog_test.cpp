/*
 * Drives the options dialog inside the running program and checks what its controls show, which
 * commands reach the deal window and which settings change. A test sets the global state first,
 * then gives run() a function that clicks in the open dialog; run() returns once the dialog has
 * closed and the remaining messages are handled. Toggles, fonts and colours travel as commands
 * that the fixture records on their way to the window, while the animation settings are written
 * directly. Checks made while the dialog is open need a pump first if they depend on its reaction
 * to a click. A second fixture reaches the dialog from the toolbar, with the bundled files in the
 * working folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/book_state.h"
#include "engine/navigation_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "qt_input.h"
#include "shell/app_main.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "base/fonts.h"
#include "base/language.h"
#include "shell/options_dialog.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/tooltips.h"
#include "engine/match_state.h"

using namespace platform;

namespace {

// The real program with a recorder in front of the deal window's procedure: every command that
// reaches the window is noted, then handled as usual.
class OptionsDialogTest : public ProgramTest {
protected:
    // The program must be started before the recorder goes in, since the deal window has to exist
    // for its procedure to be replaced.
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(is_window(g_deal_window));
        previous_proc = replace_window_proc(
            g_deal_window, [this](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
                if (msg == MSG_PAINT) ++paints;
                if (msg == MSG_COMMAND) {
                    commands.push_back(low_word(wp));
                    // The flag is noted at the moment the command arrives, because it is down
                    // again once the dialog has closed.
                    repaints_held_at_command.push_back(g_navigation.repaint_suppressed);
                }
                // Passing everything on keeps the program's behaviour real: a recorded command
                // still changes its setting, which later checks rely on.
                return previous_proc(w, msg, wp, lp);
            });
        // A colour chooser that a command may open is cancelled at once.
        set_color_dialog_hook([](Color&, Color*) { return false; });
        pump();
    }
    void TearDown() override {
        set_dialog_driver(nullptr);
        set_color_dialog_hook(nullptr);
        ProgramTest::TearDown();
    }

    // Opens the dialog and lets the driver act in it; returns the dialog's result.
    int run(const std::function<void(Window*)>& act) {
        // The driver holds references to act and to this call's surroundings, so it is removed as
        // soon as the dialog returns.
        set_dialog_driver([&](Window* dlg, const std::string& name) {
            EXPECT_EQ(name, "OPTIONS");
            EXPECT_EQ(g_options_dialog, dlg);
            act(dlg);
        });
        // Each run starts with an empty command list and no paints, so a test with several runs
        // sees only the last one. The list repaints_held_at_command is not cleared and grows over
        // the runs of a test.
        commands.clear();
        paints = 0;
        int result = show_options_dialog();
        set_dialog_driver(nullptr);
        // Paints still waiting when the dialog closes are handled here, so that the counts are
        // complete when the caller looks at them.
        pump();
        return result;
    }
    // Lets the dialog handle the clicks made so far (the modal loop would do it next).
    void settle() { app_pump_messages(); }

    WindowProc previous_proc;
    std::vector<unsigned> commands;
    int paints = 0;
    std::vector<bool> repaints_held_at_command;
};

TEST_F(OptionsDialogTest, OkWithoutChangesSendsNothingAndRepaintsNothing) {
    const DisplayOptions before = g_display_options;
    const PlaySettings play_before = g_play_settings;
    // The dialog's result is 1 for OK and 2 for Cancel.
    EXPECT_EQ(run([](Window* dlg) { click_item(dlg, OPT_OK); }), 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(g_display_options.sound, before.sound);
    EXPECT_EQ(g_play_settings.animation_speed, play_before.animation_speed);
    EXPECT_EQ(g_play_settings.animate_cards, play_before.animate_cards);
    EXPECT_EQ(g_play_settings.big_cards_option, play_before.big_cards_option);
    EXPECT_EQ(g_options_dialog, nullptr);
    EXPECT_FALSE(g_navigation.repaint_suppressed);
}

TEST_F(OptionsDialogTest, ApplySendsTheChangedTogglesInOrderWithRepaintsHeld) {
    int result = run([&](Window* dlg) {
        click_item(dlg, OPT_SOUND);
        click_item(dlg, OPT_PICTURES_OF_CARDS);
        click_item(dlg, OPT_APPLY);
        // Apply has to be handled before the commands are compared, as the driver is still running
        // inside the open dialog.
        settle();
        EXPECT_EQ(commands, (std::vector<unsigned>{1081, 1109}));
        EXPECT_TRUE(is_window(dlg));  // Apply keeps the dialog open
        click_item(dlg, OPT_CANCEL);
    });
    // Cancel after Apply neither takes back the two commands nor sends them again; it only decides
    // the result.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(commands, (std::vector<unsigned>{1081, 1109}));
    EXPECT_EQ(repaints_held_at_command, (std::vector<bool>{true, true}));
    EXPECT_FALSE(g_navigation.repaint_suppressed);
}

TEST_F(OptionsDialogTest, EveryChangeGoesAsItsCommandInTheFixedOrder) {
    g_document.mode = DOC_PROBLEM;  // "Big deal" can be changed for a problem outside a book
    g_book.open = false;
    // With -1 the dialog shows Arial and with deck 1 the fancy deck, so the clicks on Verdana and
    // the Windows deck below are real changes.
    g_display_options.font_choice = -1;
    g_play_settings.deck_choice = 1;
    run([](Window* dlg) {
        EXPECT_TRUE(is_checked(dlg, OPT_FONT_ARIAL));
        EXPECT_TRUE(is_checked(dlg, OPT_DECK_FANCY));
        // Clicked in another order than the one the commands go in.
        for (unsigned id : {OPT_FONT_VERDANA, OPT_DECK_WINDOWS, OPT_SOUND, OPT_CONFIRM_END_OF_TRICK,
                            OPT_ANNOTATE_CARDS, OPT_BIG_DEAL, OPT_SHOW_PLAYED_CARDS, OPT_PICTURES_OF_CARDS})
            click_item(dlg, id);
        // Radio buttons of one group exclude each other.
        EXPECT_FALSE(is_checked(dlg, OPT_FONT_ARIAL));
        EXPECT_FALSE(is_checked(dlg, OPT_DECK_FANCY));
        click_item(dlg, OPT_OK);
    });
    // The order is the dialog's own: Verdana is clicked first but its 1147 goes last, while sound
    // is clicked third and its 1081 goes first.
    EXPECT_EQ(commands, (std::vector<unsigned>{1081, 1032, 1111, 1107, 1074, 1109, 1141, 1147}));
}

TEST_F(OptionsDialogTest, EachFontRadioSendsItsOwnCommand) {
    // Each case gives the stored font, the radio button clicked and the commands expected. With -1
    // stored, Times sends 1113; with 1 stored, Times is already chosen and nothing is sent.
    struct Case {
        int choice;
        unsigned radio;
        std::vector<unsigned> sent;
    } cases[] = {
        {-1, OPT_FONT_TIMES, {1113}},
        {2, OPT_FONT_ARIAL, {1112}},
        {1, OPT_FONT_VERDANA, {1147}},
        {1, OPT_FONT_TIMES, {}},   // the choice it has already
        {0, OPT_FONT_ARIAL, {}},   // 0 counts as Arial
    };
    for (const Case& c : cases) {
        // Set anew for every case, because the font command of the case before may have changed
        // it.
        g_display_options.font_choice = c.choice;
        run([&](Window* dlg) {
            click_item(dlg, c.radio);
            click_item(dlg, OPT_OK);
        });
        EXPECT_EQ(commands, c.sent) << c.choice << " -> " << c.radio;
    }
}

TEST_F(OptionsDialogTest, TheSliderGivesThePauseOfEachAnimationStep) {
    // The slider runs opposite to the stored value, speed = 25 - position: position 10 gives 15,
    // and the far end 25 gives 0.
    struct Case {
        int position;
        int speed;
    } cases[] = {{25, 0}, {0, 25}, {10, 15}};
    for (const Case& c : cases) {
        run([&](Window* dlg) {
            drag_slider(dlg, OPT_SPEED_SLIDER, c.position);
            click_item(dlg, OPT_OK);
        });
        EXPECT_EQ(g_play_settings.animation_speed, c.speed) << c.position;
    }
    // Opening again shows the speed as the slider position; Cancel keeps it.
    g_play_settings.animation_speed = 7;
    run([](Window* dlg) {
        // The same rule backwards: 25 - 7 = 18. The drag to 0 would store 25 if it were confirmed.
        EXPECT_EQ(slider_position(dlg, OPT_SPEED_SLIDER), 18);
        drag_slider(dlg, OPT_SPEED_SLIDER, 0);
        click_item(dlg, OPT_CANCEL);
    });
    EXPECT_EQ(g_play_settings.animation_speed, 7);
    EXPECT_TRUE(commands.empty());
}

TEST_F(OptionsDialogTest, AnimateCardsSwitchesTheSpeedControlsAndIsStoredDirectly) {
    g_play_settings.animate_cards = 1;
    run([](Window* dlg) {
        EXPECT_TRUE(item_enabled(dlg, OPT_SPEED_SLIDER));
        click_item(dlg, OPT_ANIMATE_CARDS);
        // The slider and its labels are switched when the dialog handles the click, so the
        // messages are pumped before looking.
        app_pump_messages();
        EXPECT_FALSE(item_enabled(dlg, OPT_SPEED_SLIDER));
        EXPECT_FALSE(item_enabled(dlg, OPT_SLOW_LABEL));
        EXPECT_FALSE(item_enabled(dlg, OPT_FAST_LABEL));
        click_item(dlg, OPT_ANIMATE_MESSAGES);
        click_item(dlg, OPT_OK);
    });
    // Both animation boxes are written to the settings at OK without any command to the deal
    // window.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(g_play_settings.animate_cards, 0);
    EXPECT_EQ(g_play_settings.animate_messages, 0);
    // This run starts from the stored 0, so the same click now enables the slider. Cancel then
    // drops the change and the setting stays 0.
    run([](Window* dlg) {
        EXPECT_FALSE(item_enabled(dlg, OPT_SPEED_SLIDER));
        click_item(dlg, OPT_ANIMATE_CARDS);
        app_pump_messages();
        EXPECT_TRUE(item_enabled(dlg, OPT_SPEED_SLIDER));
        click_item(dlg, OPT_CANCEL);
    });
    EXPECT_EQ(g_play_settings.animate_cards, 0);
}

TEST_F(OptionsDialogTest, ChoosingDeutschTurnsTheDialogGermanAtOnce) {
    int result = run([&](Window* dlg) {
        EXPECT_EQ(window_text(dlg), "Options");
        // Languages are numbered from 1 and the entries of the list from 0, hence the difference
        // of one.
        EXPECT_EQ(dropdown_selection(dlg, OPT_LANGUAGE_LIST), LANG_ENGLISH - 1);
        choose_dropdown_item(dlg, OPT_LANGUAGE_LIST, LANG_GERMAN - 1);
        click_item(dlg, OPT_APPLY);
        // The new language takes effect when Apply is handled; before that the title would still
        // be the English one.
        settle();
        EXPECT_EQ(window_text(dlg), "Optionen");
        // Control texts are held in the code page of the language, while the literals here are
        // not, so the expected text is converted before comparing.
        EXPECT_EQ(item_text(dlg, OPT_APPLY), to_code_page("Übernehmen", 1252));
        EXPECT_EQ(item_text(dlg, OPT_BOTTOM_SOUTH), to_code_page("Süd", 1252));
        EXPECT_EQ(dropdown_selection(dlg, OPT_LANGUAGE_LIST), LANG_GERMAN - 1);
        click_item(dlg, OPT_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_language, LANG_GERMAN);
    EXPECT_EQ(seat_name(1), to_code_page("Süd", 1252));
    // The language change re-sends the current font command, so the fonts follow the new language.
    EXPECT_EQ(commands, (std::vector<unsigned>{1112}));
}

TEST_F(OptionsDialogTest, PolishTextsUseTheCentralEuropeanCodePage) {
    g_language = LANG_POLISH;
    // Setting g_language alone is not relied on; the strings are loaded for it before the dialog
    // opens.
    apply_language_strings();
    run([](Window* dlg) {
        EXPECT_EQ(window_text(dlg), "Opcje");
        // Code page 1252 has no "ź" or "ę", so this text only survives in 1250.
        EXPECT_EQ(item_text(dlg, OPT_SOUND), to_code_page("Dźwięk", 1250));
        click_item(dlg, OPT_CANCEL);
    });
}

TEST_F(OptionsDialogTest, TitlesAndTextsOfEveryLanguage) {
    // Indexed by language number minus one, so the order of the titles has to follow the language
    // numbers.
    const char* const titles[LANGUAGE_COUNT] = {"Valg",     "Opties",  "Options",        "Options",
                                                "Optionen", "Opzioni", "Opciones",       "Valgmuligheter",
                                                "Alternativ", "Opcje"};
    const unsigned shown[] = {OPT_OK, OPT_APPLY, OPT_CANCEL, OPT_HELP, OPT_PICTURES_OF_CARDS, OPT_ANNOTATE_CARDS,
                              OPT_ANIMATE_CARDS, OPT_SLOW_LABEL, OPT_FAST_LABEL, OPT_CONFIRM_END_OF_TRICK,
                              OPT_ANIMATE_MESSAGES, OPT_SHOW_PLAYED_CARDS, OPT_BIG_DEAL, OPT_AUTOPLAY_SINGLETONS,
                              OPT_SOUND, OPT_FONT_GROUP, OPT_DECK_GROUP, OPT_DECK_FANCY, OPT_BIG_CARDS,
                              OPT_BOTTOM_GROUP, OPT_BOTTOM_SOUTH, OPT_BOTTOM_YOU, OPT_BOTTOM_DECLARER,
                              OPT_LANGUAGE_LABEL, OPT_COLOR_GROUP, OPT_COLOR_DEAL, OPT_COLOR_HAND, OPT_COLOR_DUMMY,
                              OPT_COLOR_PLAYED_CARDS, OPT_COLOR_CURRENT_TRICK, OPT_COLOR_AUCTION, OPT_COLOR_NAMES,
                              OPT_COLOR_WHOS_TURN, OPT_RESTORE_DEFAULTS};
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        EXPECT_EQ(options_dialog_title(language), titles[language - 1]);
        for (unsigned id : shown) {
            std::string text = options_control_text(id, language);
            EXPECT_FALSE(text.empty()) << id << " " << language;
            // A question mark is the usual sign of a letter that a code page could not hold, and
            // none of these texts has one of its own.
            EXPECT_EQ(text.find('?'), std::string::npos) << id << " " << language << ": " << text;
            // The texts left out here may be spelled as in English in some language. For the
            // others, equality with English would mean a missing translation.
            if (language != LANG_ENGLISH && id != OPT_OK && id != OPT_HELP && id != OPT_FONT_GROUP &&
                id != OPT_COLOR_HAND && id != OPT_COLOR_DUMMY && id != OPT_COLOR_NAMES) {
                EXPECT_NE(text, options_control_text(id, LANG_ENGLISH)) << id << " " << language;
            }
        }
    }
    // Outside the ten the English texts stand.
    EXPECT_EQ(options_dialog_title(11), "Options");
    EXPECT_EQ(options_control_text(OPT_SOUND, 0), "Sound");
    EXPECT_EQ(options_control_text(OPT_COLOR_WHOS_TURN, LANG_ENGLISH), "Whose turn");
}

TEST_F(OptionsDialogTest, BigCardsOnlyInTheLargeLayout) {
    // Small layout: the box is disabled and big cards stay off whatever the stored setting.
    g_play_settings.big_cards_option = 1;
    ASSERT_EQ(g_layout.large_layout, 0);
    run([](Window* dlg) {
        EXPECT_FALSE(item_enabled(dlg, OPT_BIG_CARDS));
        // The disabled box still shows the stored 1; the layout alone keeps the cards at their
        // small width of 71, and OK leaves the setting as it was.
        EXPECT_TRUE(is_checked(dlg, OPT_BIG_CARDS));
        click_item(dlg, OPT_OK);
    });
    EXPECT_EQ(g_layout.big_cards, 0);
    EXPECT_EQ(g_cards.card_width, 71);
    EXPECT_EQ(g_play_settings.big_cards_option, 1);

    // Maximizing brings the large layout, but only after its messages have been pumped.
    show_window(g_deal_window, SHOW_MAXIMIZED);
    pump();
    ASSERT_EQ(g_layout.large_layout, 1);
    // The first half left the option at 1, so the flags are put back and the card size worked out
    // again. The click below then goes from off to on, and the width is known to start small.
    g_layout.big_cards = 0;
    g_play_settings.big_cards_option = 0;
    set_card_size();
    run([](Window* dlg) {
        EXPECT_TRUE(item_enabled(dlg, OPT_BIG_CARDS));
        click_item(dlg, OPT_BIG_CARDS);
        click_item(dlg, OPT_OK);
    });
    EXPECT_EQ(g_play_settings.big_cards_option, 1);
    EXPECT_EQ(g_layout.big_cards, 1);
    EXPECT_GT(g_cards.card_width, 71);
    EXPECT_GT(paints, 0);
    // The same click on the now checked box has to bring both the flag and the width of 71 back.
    run([](Window* dlg) {
        click_item(dlg, OPT_BIG_CARDS);
        click_item(dlg, OPT_OK);
    });
    EXPECT_EQ(g_layout.big_cards, 0);
    EXPECT_EQ(g_cards.card_width, 71);
}

TEST_F(OptionsDialogTest, BigDealOnlyForAMatchOrAProblemOutsideABook) {
    struct Case {
        int mode;
        bool book;
        bool match;
        bool enabled;
    } cases[] = {
        {DOC_LIN, true, false, false},    // a lesson of a book
        {DOC_PROBLEM, false, false, true},
        {DOC_PROBLEM, true, false, false},
        {DOC_LIN, false, true, true},     // a match document
        {DOC_NONE, false, false, false},
    };
    for (const Case& c : cases) {
        // All three inputs are set for every case, since what enables the box is their
        // combination: a problem with no book open passes, the same problem with a book open does
        // not.
        g_document.mode = c.mode;
        g_book.open = c.book;
        g_match.match_document = c.match;
        run([&](Window* dlg) {
            EXPECT_EQ(item_enabled(dlg, OPT_BIG_DEAL), c.enabled) << c.mode << c.book << c.match;
            click_item(dlg, OPT_BIG_DEAL);  // a disabled box takes no click
            click_item(dlg, OPT_OK);
        });
        // The click is made in every case, so an empty list shows that the disabled box ignored
        // it, and 1111 that the enabled one took it. As a click always flips the box, the outcome
        // does not depend on the state left by the case before.
        EXPECT_EQ(commands, c.enabled ? std::vector<unsigned>{1111} : std::vector<unsigned>{});
    }
}

TEST_F(OptionsDialogTest, MovieStateDisablesWhatTheMovieHolds) {
    // Each case changes one piece of state through set and names the one control that should
    // react.
    struct Case {
        const char* what;
        std::function<void()> set;
        unsigned control;
        bool enabled;
    } cases[] = {
        {"HA hides the auction", [] { g_movie_table.hide_auction = 1; }, OPT_COLOR_AUCTION, false},
        {"auction shown", [] { g_movie_table.hide_auction = -1; }, OPT_COLOR_AUCTION, true},
        {"TC forces narration", [] { g_movie_table.narration_forced = 1; }, OPT_ANNOTATE_CARDS, false},
        {"a saved view mode", [] { g_play_settings.saved_view_mode = 1; }, OPT_PICTURES_OF_CARDS, false},
        {"TC holds tricks", [] { g_movie_table.trick_hold = 1; }, OPT_CONFIRM_END_OF_TRICK, false},
        {"TC lets tricks pass", [] { g_movie_table.trick_hold = -1; }, OPT_CONFIRM_END_OF_TRICK, false},
        {"normal tricks", [] { g_movie_table.trick_hold = 0; }, OPT_CONFIRM_END_OF_TRICK, true},
        {"no play on", [] {}, OPT_AUTOPLAY_SINGLETONS, false},
        {"PF play on", [] { g_movie_table.play_flow = 1; }, OPT_AUTOPLAY_SINGLETONS, true},
        {"a problem", [] { g_document.mode = DOC_PROBLEM; }, OPT_AUTOPLAY_SINGLETONS, true},
    };
    for (const Case& c : cases) {
        // The order matters: first the table is reset and the view mode and document put back, so
        // that nothing carries over from the case before, then the case makes its own change, and
        // only then does the dialog open and read it all.
        reset_movie_table_state();
        g_play_settings.saved_view_mode = -99;
        g_document.mode = DOC_LIN;
        c.set();
        run([&](Window* dlg) {
            EXPECT_EQ(item_enabled(dlg, c.control), c.enabled) << c.what;
            click_item(dlg, OPT_OK);
        });
    }
}

TEST_F(OptionsDialogTest, ColourButtonsSendTheirSlotCommands) {
    // The auction's colour button is disabled while the auction is hidden, and its click would
    // then send no 1052.
    g_movie_table.hide_auction = -1;
    run([](Window* dlg) {
        for (unsigned id : {OPT_COLOR_DEAL, OPT_COLOR_AUCTION, OPT_COLOR_CURRENT_TRICK, OPT_COLOR_NAMES,
                            OPT_COLOR_HAND, OPT_COLOR_DUMMY, OPT_COLOR_PLAYED_CARDS, OPT_COLOR_WHOS_TURN,
                            OPT_RESTORE_DEFAULTS})
            click_item(dlg, id);
        click_item(dlg, OPT_CANCEL);
    });
    // Colour commands go out at each click and not at OK: all nine are here, in the order of the
    // clicks, although the dialog was cancelled.
    EXPECT_EQ(commands, (std::vector<unsigned>{1051, 1052, 1053, 1054, 1056, 1057, 1058, 1059, 1100}));
}

TEST_F(OptionsDialogTest, PlayerAtBottomIsShownButCannotBeChanged) {
    // The stored value is not the position of the button: 1 is South, 2 is You and 0 is Declarer.
    struct Case {
        int value;
        unsigned radio;
    } cases[] = {{1, OPT_BOTTOM_SOUTH}, {2, OPT_BOTTOM_YOU}, {0, OPT_BOTTOM_DECLARER}};
    for (const Case& c : cases) {
        g_play_settings.player_at_bottom = c.value;
        run([&](Window* dlg) {
            for (unsigned id : {OPT_BOTTOM_SOUTH, OPT_BOTTOM_YOU, OPT_BOTTOM_DECLARER}) {
                // Exactly one of the three may be checked, so each button is compared with the
                // expected one and not just the chosen one looked at.
                EXPECT_EQ(is_checked(dlg, id), id == c.radio) << c.value;
                EXPECT_FALSE(item_enabled(dlg, id));
                click_item(dlg, id);
            }
            click_item(dlg, OPT_OK);
        });
        EXPECT_EQ(g_play_settings.player_at_bottom, c.value);
    }
}

TEST_F(OptionsDialogTest, HiddenControlsKeepTheirSettings) {
    // 5 is no plain on or off value, so writing back the state of a hidden check box would be
    // noticed.
    g_display_options.show = 5;
    g_display_options.flash = 0;
    g_options.keyboard_entry = 1;
    run([](Window* dlg) {
        for (unsigned id : {OPT_USE_FELT, OPT_ONLINE_COLORS, OPT_COLOR_SECOND_TEAM, OPT_CUSTOMIZE_FIRST,
                            OPT_CUSTOMIZE_SECOND, OPT_KEYBOARD_ENTRY, OPT_SMALL_CHAT_FONT, OPT_VOICE, OPT_NSEW_GROUP,
                            OPT_SHOW, OPT_FLASH}) {
            EXPECT_FALSE(item_visible(dlg, id)) << id;
            click_item(dlg, id);  // no user can reach them
        }
        // A hidden box is still filled from its setting, which is how OK can leave that setting as
        // it was.
        EXPECT_TRUE(is_checked(dlg, OPT_KEYBOARD_ENTRY));
        EXPECT_FALSE(item_enabled(dlg, OPT_HELP));
        EXPECT_TRUE(item_visible(dlg, OPT_SOUND));
        click_item(dlg, OPT_OK);
    });
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(g_display_options.show, 5);
    EXPECT_EQ(g_display_options.flash, 0);
    EXPECT_EQ(g_options.keyboard_entry, 1);
}

TEST_F(OptionsDialogTest, ReturnPressesOkAndEscCancels) {
    struct Case {
        const char* name;
        int key;
        const char* text;
        int result;
        std::vector<unsigned> commands;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, "\r", 1, {CMD_SOUND}},
        {"Esc", Qt::Key_Escape, "\x1b", 2, {}},
    };
    for (const Case& c : cases) {
        // Read again for each case, because the Return case really flips it. From 1, Return leaves
        // -1; the Esc case then starts at -1 and has to end there.
        const int sound = g_display_options.sound;
        int result = run([&](Window* dlg) {
            click_item(dlg, OPT_SOUND);
            // The click is handled before the key arrives, so Return confirms a change that the
            // dialog already knows.
            settle();
            qt_input::key(dlg, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(commands, c.commands) << c.name;
        EXPECT_EQ(g_display_options.sound, c.result == 1 ? -sound : sound) << c.name;
    }
}

TEST_F(OptionsDialogTest, TheCloseBoxIsCancel) {
    int result = run([](Window* dlg) {
        click_item(dlg, OPT_SOUND);
        // The close message is posted, so it is handled after the click on the sound box. The
        // result is 2, and the pending change sends no command.
        post_message(dlg, MSG_CLOSE);
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(commands.empty());
}

TEST_F(OptionsDialogTest, TheOptionsCommandRunsTheDialogOverTheDealWindow) {
    bool shown = false;
    // The dialog is opened by the program's own command here and not by run(), so this test
    // installs its own driver.
    set_dialog_driver([&](Window* dlg, const std::string& name) {
        shown = name == "OPTIONS";
        EXPECT_FALSE(is_enabled(g_deal_window));  // modal over it
        click_item(dlg, OPT_CANCEL);
    });
    dispatch_command(g_deal_window, CMD_OPTIONS);
    // The flag can be checked straight after the dispatch, because that call returns only when the
    // modal dialog has ended.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(is_enabled(g_deal_window));
    EXPECT_EQ(g_options_dialog, nullptr);
}

TEST_F(OptionsDialogTest, AppliedTogglesReachTheSettingsThroughTheDispatcher) {
    const int sound = g_display_options.sound, pictures = g_display_options.pictures_of_cards;
    // The rest of the test counts on sound being on at the start: the tip offers to turn it off
    // now and to turn it on after the click.
    ASSERT_EQ(sound, 1);
    EXPECT_EQ(tooltip_text(CMD_SOUND, current_tooltip_context(), LANG_ENGLISH), "Sound effects off");
    run([](Window* dlg) {
        click_item(dlg, OPT_SOUND);
        click_item(dlg, OPT_PICTURES_OF_CARDS);
        click_item(dlg, OPT_APPLY);
        // Once Apply is handled the new settings are what the dialog compares with, so the OK
        // below sends neither toggle a second time.
        app_pump_messages();
        // The dialog shows the settings as they now are.
        EXPECT_EQ(is_checked(dlg, OPT_SOUND), g_display_options.sound == 1);
        click_item(dlg, OPT_OK);  // nothing more has changed
    });
    EXPECT_EQ(commands, (std::vector<unsigned>{1081, 1109}));
    // These settings are 1 or -1, so a toggle is a change of sign.
    EXPECT_EQ(g_display_options.sound, -sound);
    EXPECT_EQ(g_display_options.pictures_of_cards, -pictures);
    // The toolbar's buttons follow: their tips name what a click would do now.
    EXPECT_EQ(tooltip_text(CMD_SOUND, current_tooltip_context(), LANG_ENGLISH), "Sound effects on");
    // If the pictures were on, they are off now and the tip offers them; if they were off, it
    // offers the diagram.
    EXPECT_EQ(tooltip_text(CMD_PICTURES_OF_CARDS, current_tooltip_context(), LANG_ENGLISH),
              pictures == 1 ? "Pictures of cards" : "Hand diagram");
}

TEST_F(OptionsDialogTest, TheJapaneseTemplateHasTheSameControls) {
    DialogTemplate western = options_dialog_template(false), japanese = options_dialog_template(true);
    EXPECT_EQ(western.name, "OPTIONS");
    EXPECT_EQ(japanese.name, "JOPTIONS");
    EXPECT_EQ(western.width, 263);
    EXPECT_EQ(western.height, 222);
    // The sizes must agree before the loop, which uses one index for both lists. The ids have to
    // match in order too, not only as a set.
    ASSERT_EQ(western.controls.size(), japanese.controls.size());
    for (std::size_t i = 0; i < western.controls.size(); ++i)
        EXPECT_EQ(western.controls[i].id, japanese.controls[i].id);
}

}  // namespace

namespace {

// "Restore defaults" on the bundled working folder, as a new user meets it: colours changed through
// the dialog's colour buttons come back to the ones the program started with.
class BundledColoursTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The files are copied before start(), so the program comes up with the bundled ones in
        // its folder. Overwriting is allowed because the copy would otherwise fail on a file that
        // is already there.
        std::filesystem::copy(std::filesystem::path(DEALCRAFT_COURSEWARE), folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(start(), 1);
        pump();
    }
    void TearDown() override {
        // The driver and the colour hook refer to local variables of the test, which are gone by
        // now, so both are removed before the program is taken down.
        set_dialog_driver(nullptr);
        set_color_dialog_hook(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(BundledColoursTest, RestoreDefaultsBringsBackTheColoursANewUserStartsWith) {
    // A copy taken before the dialog opens, as the buttons change the global colours themselves.
    DisplayColors at_start = g_display_colors;
    // The colour chooser answers each button with a colour of its own.
    std::uint8_t next = 10;
    set_color_dialog_hook([&](Color& c, Color*) {
        // The first button gets (10, 11, 12), the second (30, 31, 32) and the eighth (150, 151,
        // 152), so no two are alike and no part passes 255.
        c = rgb(next, static_cast<std::uint8_t>(next + 1), static_cast<std::uint8_t>(next + 2));
        next = static_cast<std::uint8_t>(next + 20);
        return true;
    });
    const unsigned buttons[] = {OPT_COLOR_DEAL, OPT_COLOR_AUCTION, OPT_COLOR_CURRENT_TRICK, OPT_COLOR_NAMES,
                                OPT_COLOR_HAND, OPT_COLOR_DUMMY, OPT_COLOR_PLAYED_CARDS, OPT_COLOR_WHOS_TURN};
    bool restored_in_dialog = false;
    set_dialog_driver([&](Window* dlg, const std::string&) {
        for (unsigned id : buttons) click_item(dlg, id);
        // The commands of the eight buttons have to be carried out before the slots are counted.
        app_pump_messages();
        int changed = 0;
        // Eight changed slots mean that every button reached a slot of its own; two buttons
        // sharing one would give seven.
        for (int i = 0; i < COLOR_SLOT_COUNT; ++i) changed += !(g_display_colors.color[i] == at_start.color[i]);
        EXPECT_EQ(changed, 8) << "every colour button changed its slot";
        click_item(dlg, OPT_RESTORE_DEFAULTS);
        app_pump_messages();
        restored_in_dialog = true;
        click_item(dlg, OPT_OK);
    });
    ASSERT_TRUE(press_toolbar_button(CMD_OPTIONS));
    pump();
    // Without this check the test could pass with the dialog never opened, since the colours would
    // then be unchanged as well.
    ASSERT_TRUE(restored_in_dialog);
    for (int i = 0; i < COLOR_SLOT_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(g_display_colors.color[i] == at_start.color[i]);
        // The brushes are kept beside the colours, so a restore that put back only the colours
        // would be caught here.
        if (i != SLOT_PLAYED_CARDS) {
            EXPECT_TRUE(g_display_colors.brush[i].color() == at_start.color[i]);
        }
    }
}

}  // namespace

// Lesson pages with diagrams and inline questions, as movies put them up: each page is a short LIN movie
// run to its stop, then shown as the deal window paints it.
#include "screens/question_screens.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "lessons/questions.h"
#include "lessons/question_input.h"
#include "lessons/hand_evaluation.h"
#include "lessons/answer_checking.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "base/app_state.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

namespace {

class QuestionScreens {
public:
    QuestionScreens(std::string dir, int& failures) : dir_(std::move(dir)), failures_(failures) {}

    // Runs the movie to its first stop.
    void run(const std::string& movie) {
        reset_question_state();
        g_document = DocumentState{};
        g_document.name = "BOOKS\\SCREENS.LIN";
        g_book.open = false;
        movie_reset();
        const std::size_t n = std::min(movie.size(), DOCUMENT_TEXT_SIZE - 1);
        std::memcpy(g_document_text(), movie.data(), n);
        g_document_text()[n] = '\0';
        g_document.length = n;
        g_document.mode = DOC_LIN;
        set_movie_single_page(n);
        movie_run_page(1);
        app_pump_messages();
    }
    // Goes on to the next stop.
    void next() {
        movie_continue();
        app_pump_messages();
    }
    void save(const std::string& name) {
        if (!platform::is_window(g_deal_window)) {
            std::fprintf(stderr, "screens: no deal window for %s\n", name.c_str());
            ++failures_;
            return;
        }
        app_pump_messages();
        platform::invalidate(g_deal_window, nullptr, false);
        platform::update_window(g_deal_window);
        const platform::Bitmap shot = platform::grab_window(g_deal_window);
        const std::string path = dir_ + "/" + name + ".png";
        if (!shot.valid() || !shot.save_png(path)) {
            std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
            ++failures_;
            return;
        }
        std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
    }

private:
    std::string dir_;
    int& failures_;
};

// The deal of the question pages: South deals and opens 1S; North raises; West leads against 4S.
const char* const kDeal = "md|1SAKJ52HK3DA74C862,S84HQJT92DK95CAJ5,SQT96HA65DQJ2CK94,|sv|n|";

}  // namespace

void render_question_screens(const std::string& dir, int& failures) {
    QuestionScreens s(dir, failures);
    platform::set_wave_hook([](const std::string&) {});
    const int sound = g_display_options.sound;
    g_language = LANG_ENGLISH;
    apply_language_strings();
    // Nothing left behind the pages by the screens before.
    set_picture_slot(0, platform::Bitmap());
    set_picture_slot(10001, platform::Bitmap());
    set_picture_slot(10003, platform::Bitmap());
    reset_lesson_page_state();

    // Diagrams in the text of a full-height page.
    s.run(std::string("bt||sd|n|sv|e|") +
          "nt|`^-Dealer North, East-West vulnerable`^-\r\n\r\n|"
          "ih|SA93HKT74DQ852C94,SJT87H963DAJ9CKQJ,SKQ2HAQJ85DK4C762|"
          "at|  North opens 1@H. South, with four trumps and a doubleton, makes a limit raise, and North "
          "with 15 points goes on to game.\r\n|"
          "ia|-1HP3HP4HPPP|"
          "at|  West leads the @CK.\r\n\r\n"
          "A single hand: |ih|SAKJ52HK3DA74C862|at|and two hands: |ih|SAKJ52HK3D74C862,SQT96HA65DQJ2CK94|"
          "at|\r\nA bidding diagram of two columns: |ia|S1N2C2S4S|pg||");
    s.save("question_diagrams_text");

    // Card pictures, marks and the opener-responder auction; the page in light grey, colour slot 5 a pale
    // yellow.
    g_colour_slots.red[5] = 255, g_colour_slots.green[5] = 240, g_colour_slots.blue[5] = 150;
    g_colour_slots.red[6] = 225, g_colour_slots.green[6] = 230, g_colour_slots.blue[6] = 240;
    s.run(std::string("bt||bg|6|hs|SH|hc|SAHK|cc|5WD|") +
          "nt|Pictures of the cards: |ih|PSAKJ52HK3DA74C862|at|\r\n"
          "The same hand drawn twice the size: |ih|GSAKJ52HK3|at|\r\n"
          "Marked suits and cards: |ih|SAKJ52HK3DA74C862,SQJ9HJT95DAK2C765|at|  |ia|O1S2S4SP|pg||");
    s.save("question_diagrams_pictures");
    reset_lesson_page_state();

    // A call question under the table.
    s.run(std::string("st||") + kDeal + "mb|1sp|nt|Partner opens 1@S and West passes.|"
          "lb|*BPartner opened 1@S. Your call as North?^^3S^|");
    s.save("question_call_open");
    g_question_state.verdict = -1;
    g_question_state.feedback = "That call is not correct.";
    s.save("question_call_wrong");
    handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
    s.save("question_call_told");

    // A card question: the opening lead from West's hand.
    s.run(std::string("st||") + kDeal + "mb|1sp3sp4sppp|nt|You are West. What do you lead against 4@S?|"
          "lb|*CYour lead?^^HQ^S84HQJT92DK95CAJ5^|");
    s.save("question_card_open");
    g_question_hits.hovered = 3;
    s.save("question_card_hovered");
    g_question_hits.hovered = -1;
    g_question_hits.chosen = 2;
    check_card_answer();
    s.save("question_card_right");

    // Thirteen cards overlap.
    s.run(std::string("st||") + kDeal + "mb|1sp3sp4sppp|pc|HQ|"
          "lb|*CYou win the heart lead in hand. Which card draws the first trump?^^SA,SK^SAKJ52HK3DA74C862^|");
    g_question_hits.chosen = 5;
    check_card_answer();
    s.save("question_card_thirteen_wrong");

    // A points question, then the right answer with the breakdown.
    s.run(std::string("st||") + kDeal + "lb|*TTotal points?^^^SAKJ52HK3DA74C862^|");
    s.save("question_points_open");
    g_question_hits.chosen = g_question_state.random_offset;
    check_number_answer(compute_question_points());
    s.save("question_points_right");
    s.run(std::string("st||") + kDeal + "lb|*DPoints with shortness?^^^SAKJ52HK3D74C8632^|");
    reveal_quiz_answer();
    enable_answer_buttons(0);
    s.save("question_points_short_told");

    // A hand question: which hand is the better dummy?
    s.run(std::string("st||") + kDeal + "lb|*HWhich hand is the better dummy for 4@S?^^2^SQT6HA65DQJ92CK94^SQT96HA65DQJ2CK94^|");
    s.save("question_hand_open");
    g_question_hits.chosen = g_question_hits.chosen_hand = 0;
    check_hand_answer();
    s.save("question_hand_wrong");

    // Yes or no, answered wrong, then told.
    s.run(std::string("st||") + kDeal + "lb|*YShould declarer draw trumps at once?^^Y^|");
    s.save("question_yes_no_open");
    handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + 1, 0);
    s.save("question_yes_no_wrong");
    handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
    s.save("question_yes_no_told");

    // A choice of four, with a hover, then answered right.
    s.run(std::string("st||") +
          "lb|*MPartner opens 1NT (15-17). With 8 points and no four-card major you bid:^&Pass~&2NT~&3NT^2^|");
    g_question_hits.hovered = 2;
    s.save("question_choice_hovered");
    g_question_hits.hovered = -1;
    handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + 1, 0);
    s.save("question_choice_right");

    // A question box on a full-height page, below the text.
    s.run(std::string("bt||") + kDeal +
          "nt|`^-Counting tricks`^-\r\n\r\nYou are in 4@S. Count your top tricks before you play to the first trick: "
          "five spades, two hearts, one diamond and no club.\r\n|ih|SAKJ52HK3DA74C862,,SQT96HA65DQJ2CK94|"
          "lb|*MHow many more tricks must you find?^&One~&Two~&Three^2^|");
    s.save("question_full_height");

    // Other languages.
    for (int language : {LANG_GERMAN, LANG_SWEDISH, LANG_DUTCH}) {
        g_language = language;
        apply_language_strings();
        s.run(std::string("bt||sd|s|sv|b|") + "nt|Diagram:|ih|SAK32HKQ4DJ76CT98,SQJ9HJT95DAK2C765,ST87HA876DQ54CAK4|"
              "ia|PPXRP|lb|*YYes?^^N^|");
        handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
        const char* names[] = {"", "danish", "dutch", "", "", "german", "", "", "", "swedish"};
        s.save(std::string("question_told_") + names[language]);
    }
    g_language = LANG_ENGLISH;
    apply_language_strings();

    close_question();
    reset_question_state();
    movie_reset();
    g_document = DocumentState{};
    g_display_options.sound = sound;
    platform::set_wave_hook(nullptr);
    app_pump_messages();
}

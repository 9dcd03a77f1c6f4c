// An LB argument from arbitrary bytes: read into a question, posed, painted into a question box with fixed
// metrics, answered every way it can be and told, so that the reading of its texts, hands and answer field
// runs everywhere the questions use them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/auction.h"
#include "engine/document_state.h"
#include "fuzz_support.h"
#include "engine/hotspots.h"
#include "engine/lin_tags.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "engine/movie_state.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"
#include "lessons/questions.h"
#include "lessons/question_input.h"
#include "lessons/answer_checking.h"
#include "platform/app.h"
#include "base/app_state.h"
#include "base/user_profile.h"
#include "shell/program_hooks.h"

namespace {

// Does its work on the first input and returns at once on later ones, so the platform, the hooks
// and the two text buffers last for the whole run.
void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    // The last argument 0 keeps a value already in the environment. Qt reads the variable when the
    // application starts, so it has to be set before platform_init.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static, because Qt goes on referring to argc and argv for as long as its application object
    // lives.
    static int argc = 1;
    static char name[] = "question_argument_fuzz";
    static char* argv[] = {name, nullptr};
    platform::platform_init(argc, argv);
    install_program_hooks();
    static fuzz::WorkingFolder folder;  // an LB link finds nothing to open
    g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
    // new char[] leaves its bytes unset, so both texts are ended at their first byte before
    // anything reads them.
    g_app.document_text[0] = g_app.commentary_text[0] = '\0';
}

// A card is suit * 20 + rank: 34 is suit 1, rank 14, while 35 gives rank 15 and is refused. The
// empty code 0 gives suit 0 and is refused too.
bool valid_card(int code) {
    const int s = code / 20, r = code % 20;
    return s >= 1 && s <= 4 && r >= 2 && r <= 14;
}

void check_slot(const QuestionSlot& q) {
    if (q.prompt.size() > QUESTION_PROMPT_MAX || q.choices.size() > QUESTION_CHOICES_MAX ||
        q.answer.size() > QUESTION_ANSWER_MAX)
        std::abort();
    for (int h = 0; h < 2; ++h) {
        bool ended = false;
        int n = 0;
        for (int c : q.cards[h]) {
            if (c == 0) {
                ended = true;
                continue;
            }
            // The first 0 ends the hand: 34, 33, 0, 0 passes, but 34, 0, 33 aborts.
            if (ended || !valid_card(c)) std::abort();  // cards fill a hand from its start
            ++n;
        }
        // The flag and the cards must agree both ways: no present hand without cards, no cards in
        // an absent one.
        if ((n > 0) != (q.hand_present[h] != 0)) std::abort();
    }
}

void check_state() {
    const QuestionState& st = g_question_state;
    if (st.feedback.size() > QUESTION_FEEDBACK_MAX) std::abort();
    if (st.verdict < -1 || st.verdict > 1) std::abort();
    // The offset may not exceed the base, so number_base - random_offset, the first number tried
    // as an answer, is never negative. With a base of 2 the offset can be 0, 1 or 2.
    if (st.active && (st.number_base < 0 || st.random_offset < 0 || st.random_offset > 4 ||
                      st.random_offset > st.number_base))
        std::abort();
    const QuestionHitAreas& h = g_question_hits;
    if (h.last_choice < -1 || h.last_choice >= QUESTION_CHOICE_AREAS) std::abort();
}

// The box laid out as a paint would, with fixed metrics.
void lay_out_box() {
    // Built on the first call and kept; every font gets the same metrics, so the layout does not
    // depend on installed fonts.
    static PageFonts fonts = [] {
        PageFonts f;
        for (int id = 0; id < PAGE_FONT_COUNT; ++id) set_fixed_page_font(f, id, 9, 18);
        return f;
    }();
    LessonPageInputs in;
    in.question_active = g_question_state.active;
    in.lesson_view = 1;
    gather_question_box_inputs(in.question);
    HotspotTable hot;
    PageDrawList out;
    // The hotspots and the draw list are thrown away; the hit areas are written to the global,
    // which check_state then examines.
    lay_out_lesson_page(in, fonts, 0, hot, out, &g_question_hits);
    check_state();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_up_once();
    const std::string argument(reinterpret_cast<const char*>(data), size < LIN_ARGUMENT_MAX ? size : LIN_ARGUMENT_MAX);

    const ParsedQuestion p = parse_question_argument(argument);
    check_slot(p.slot);

    // Globals outlast an input, so everything the last one left is cleared before the question is
    // posed.
    reset_question_state();
    g_document = DocumentState{};
    g_document.mode = DOC_LIN;
    g_display_options.sound = -1;
    g_auction = AuctionState{};
    g_tag_argument = argument;
    movie_pose_question();
    if (const QuestionSlot* q = current_question()) check_slot(*q);
    check_state();
    lay_out_box();

    // Every answer the box takes.
    const QuestionSlot* q = current_question();
    if (q && g_question_state.active) {
        // A copy, since a right answer can close or replace the current question while the loop
        // still needs its kind.
        const QuestionSlot slot = *q;
        for (int i = 0; i <= QUESTION_HAND_CARDS && g_question_state.verdict != 1; ++i) {
            g_question_hits.chosen = i;
            // Tries both hands, then -1, which stands for no hand chosen.
            g_question_hits.chosen_hand = i < 2 ? i : -1;
            switch (slot.kind) {
                case QUESTION_CARD: check_card_answer(); break;
                case QUESTION_HAND: check_hand_answer(); break;
                case QUESTION_POINTS: check_number_answer(g_question_state.number_base - g_question_state.random_offset + i); break;
                case QUESTION_YES_NO:
                case QUESTION_CHOICE: handle_question_command(nullptr, QUESTION_CMD_CHOICE + i, 0); break;
                case QUESTION_CALL:
                    // The remainders run at different lengths, so level and strain pair up in
                    // changing ways: i = 6 gives level 6 with strain 1.
                    g_auction.entry_level = i % 8;
                    g_auction.entry_strain = i % 5;
                    check_call_answer();
                    break;
                default: break;
            }
            check_state();
        }
        for (unsigned ch : {'t', 'p', '1', 's', 'd', 'x', 'r', 'a', 'm'}) question_key_char(ch);
        lay_out_box();
        // The loop may have ended on a right answer, after which the question takes no more; it is
        // posed afresh so that the telling is really run.
        reset_question_state();
        g_tag_argument = argument;
        movie_pose_question();
        handle_question_command(nullptr, QUESTION_CMD_TELL_ME, 0);
        check_state();
        lay_out_box();
    }
    return 0;
}

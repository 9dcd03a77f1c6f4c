/*
 * Checks how user settings become the 61 bytes of a profile and come back, including damaged,
 * short and missing files, the separate colour file and the colour chooser. The settings live in
 * globals, so a typical test sets them, encodes, puts other values in place and decodes, which
 * shows that the result came from the bytes. Decoding also looks at the screen size, so tests of
 * the window place or the large layout set a screen override first. Two tests go through a real
 * start and close of the program to cover loading and saving.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {

class UserProfileTest : public ProgramTest {
protected:
    // The tests expect the profile at profiles/nprofile.QDM, whose ending matches the user id set
    // here. Default colours are set so that encoding starts from known values.
    void SetUp() override {
        ProgramTest::SetUp();
        set_default_colors();
        g_app.user_id = "QDM";
    }
    // A profile as written with the defaults, with some bytes replaced.
    std::string profile_with(std::initializer_list<std::pair<int, int>> changes) {
        // Encodes the globals as they are now, so a caller that wants the defaults resets first.
        std::string p = encode_user_profile();
        // Offsets must lie within the 61 bytes, as indexing is not checked. The cast keeps the bit
        // pattern of values above 127, such as the tag 188.
        for (auto [offset, value] : changes) p[static_cast<size_t>(offset)] = static_cast<char>(value);
        return p;
    }
};

TEST_F(UserProfileTest, WrittenProfileIs61BytesAndReadsBack) {
    // On/off settings use 1 for on and -1 for off. The values set here differ from the start
    // values, so a decode that did nothing would show.
    g_display_options.pictures_of_cards = -1;
    g_display_options.sound = -1;
    g_play_settings.animation_speed = 17;
    g_play_settings.problem_number = 1234;
    g_app.placement.left = 123;
    g_app.placement.top = 77;
    g_display_colors.color[SLOT_NAMES] = rgb(1, 2, 3);
    std::string bytes = encode_user_profile();
    ASSERT_EQ(bytes.size(), 61u);
    // Byte 0 is a tag; with 187 in its place the whole profile is ignored, as a later test checks.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 188);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 109) << "pictures of cards is stored with 110 added";
    // An edge takes two bytes, fifties and remainder, each with 50 added: 123 gives 52 and 73, and
    // reading back gives (52 - 50) * 50 + (73 - 50) = 123.
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 123 / 50 + 50);
    EXPECT_EQ(static_cast<unsigned char>(bytes[11]), 123 % 50 + 50);
    // Names is the third colour of the block.
    EXPECT_EQ(bytes.substr(19 + 6, 3), std::string("\x01\x02\x03", 3));
    // Without this reset the globals would still hold the expected values and the checks below
    // would pass whatever the decoder did.
    reset_user_settings();
    set_default_colors();
    g_app.placement = WindowPlacement{};
    decode_user_profile(bytes);
    EXPECT_EQ(g_display_options.pictures_of_cards, -1);
    EXPECT_EQ(g_display_options.sound, -1);
    EXPECT_EQ(g_play_settings.animation_speed, 17);
    EXPECT_EQ(g_play_settings.problem_number, 1234);
    EXPECT_EQ(g_app.placement.left, 123);
    EXPECT_EQ(g_app.placement.top, 77);
    EXPECT_EQ(g_display_colors.color[SLOT_NAMES], rgb(1, 2, 3));
}

// Bad values are not all treated alike. Speed 130 stands for 30 and becomes 0, while animate
// messages 105 stands for 5 and becomes 1. The training level is stored without an added 100, so
// byte 4 means level 4. Big deal reads as off even when stored on.
TEST_F(UserProfileTest, ReadingRulesClampAndDefault) {
    // The width matters to the large layout row: the same byte 101 is accepted on a screen 1280
    // wide and refused at 800.
    set_screen_override(Size{800, 600}, Rect{0, 0, 800, 570});
    struct Case {
        int offset, value;
        const char* what;
        // A lambda without captures converts to this pointer, so a row names the global it checks
        // and the value is fetched after decoding.
        int (*read)();
        int expected;
    } cases[] = {
        {53, 130, "speed 30", [] { return g_play_settings.animation_speed; }, 0},
        {55, 103, "player at bottom 3", [] { return g_play_settings.player_at_bottom; }, 0},
        {56, 105, "animate messages 5", [] { return g_play_settings.animate_messages; }, 1},
        {47, 101, "big deal stored on", [] { return g_display_options.big_deal; }, -1},
        {57, 101, "large layout on a narrow screen", [] { return g_layout.large_layout; }, 0},
        {50, 101, "font byte 101", [] { return g_display_options.font_choice; }, 1},
        {50, 99, "font byte 99", [] { return g_display_options.font_choice; }, -1},
        {50, 7, "font byte 7", [] { return g_display_options.font_choice; }, 1},
        {1, 101, "pictures +100", [] { return g_display_options.pictures_of_cards; }, 1},
        {1, 99, "pictures -1 with +100", [] { return g_display_options.pictures_of_cards; }, -1},
        {1, 200, "pictures out of range", [] { return g_display_options.pictures_of_cards; }, 1},
        {51, 100, "animate cards 0", [] { return g_play_settings.animate_cards; }, 0},
        {59, 90, "show negative", [] { return g_display_options.show; }, 0},
        // On/off settings take on (1) or off (-1) only; anything else leaves the start value.
        {3, 0, "show played cards, byte 0", [] { return g_display_options.show_played_cards; }, -1},
        {3, 100, "show played cards, byte 100", [] { return g_display_options.show_played_cards; }, -1},
        {3, 101, "show played cards on", [] { return g_display_options.show_played_cards; }, 1},
        {2, 0, "confirm end of trick, byte 0", [] { return g_display_options.confirm_end_of_trick; }, 1},
        {2, 99, "confirm end of trick off", [] { return g_display_options.confirm_end_of_trick; }, -1},
        {46, 255, "annotate cards, byte 255", [] { return g_display_options.annotate_cards; }, -1},
        {48, 0, "sound, byte 0", [] { return g_display_options.sound; }, 1},
        {48, 99, "sound off", [] { return g_display_options.sound; }, -1},
        {1, 0, "pictures of cards, byte 0", [] { return g_display_options.pictures_of_cards; }, 1},
        {1, 100, "pictures of cards, byte 100", [] { return g_display_options.pictures_of_cards; }, 1},
        {6, 0, "training level 0", [] { return g_play_settings.training_level; }, 1},
        {6, 9, "training level 9", [] { return g_play_settings.training_level; }, 1},
        {6, 4, "training level 4", [] { return g_play_settings.training_level; }, 4},
        {58, 107, "big cards option 7", [] { return g_play_settings.big_cards_option; }, 1},
        {58, 100, "big cards option off", [] { return g_play_settings.big_cards_option; }, 0},
        {59, 250, "show 150", [] { return g_display_options.show; }, 1},
        {60, 250, "flash 150", [] { return g_display_options.flash; }, 1},
        {60, 100, "flash off", [] { return g_display_options.flash; }, 0},
    };
    for (const auto& c : cases) {
        // Resets before encoding so that the profile holds start values in all but the changed
        // byte; otherwise what the previous row decoded would be carried into this one.
        reset_user_settings();
        set_default_colors();
        std::string bytes = profile_with({{c.offset, c.value}});
        // A rejected byte leaves the value already in the global, so the start values must be
        // there when decoding begins.
        reset_user_settings();
        decode_user_profile(bytes);
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
}

TEST_F(UserProfileTest, LargeLayoutIsKeptOnAWideScreen) {
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    decode_user_profile(profile_with({{57, 101}}));
    EXPECT_EQ(g_layout.large_layout, 1);
    // The layout is applied as well as remembered: decoding alone sets the client width, to 1024
    // and not to the screen's 1280.
    EXPECT_EQ(g_layout.client_width, 1024);
}

TEST_F(UserProfileTest, APlacementPartlyOffTheScreenIsClampedEdgeByEdge) {
    set_screen_override(Size{1024, 768}, Rect{0, 0, 1024, 740});
    // Right and bottom differ from those stored in all rows but the last, so finding the stored
    // ones shows they were decoded.
    const WindowPlacement start{0, 0, 442, 310, 0};
    struct Case {
        WindowPlacement stored;
        int left, top;  // as read back; right and bottom are always kept
    } cases[] = {
        {{100, 80, 900, 700, 0}, 100, 80},
        {{1024, 768, 1800, 1300, 0}, 1024, 768},  // edges equal to the screen's size stay
        {{1025, 80, 1800, 700, 0}, 0, 80},        // a left edge beyond the width: only it goes
        {{100, 769, 900, 1300, 0}, 100, 0},       // a top edge below the height
        {{9000, 9000, 9800, 9600, 0}, 0, 0},      // a huge position
        {{-1, 80, 800, 600, 0}, 0, 80},           // left of the screen
        {{100, -30, 900, 600, 0}, 100, 0},        // above it
        {{600, 80, 442, 310, 0}, 600, 80},        // moved right of its first right edge, which is only kept
    };
    // The large positions still fit the two-byte form: 9800 is 196 fifties, stored as 246, below
    // the byte limit of 255.
    for (const Case& c : cases) {
        g_app.placement = c.stored;
        const std::string bytes = encode_user_profile();
        // Replaces the placement just encoded; left in place, it would satisfy the rows whose
        // edges are kept without any decoding.
        g_app.placement = start;
        decode_user_profile(bytes);
        const WindowPlacement& got = g_app.placement;
        // One combined check, so that a failure prints the stored and the resulting rectangle
        // together.
        EXPECT_TRUE(got.left == c.left && got.top == c.top && got.right == c.stored.right &&
                    got.bottom == c.stored.bottom)
            << c.stored.left << "," << c.stored.top << " to " << c.stored.right << "," << c.stored.bottom << " gave "
            << got.left << "," << got.top << " to " << got.right << "," << got.bottom;
    }
}

TEST_F(UserProfileTest, AProfileOfZerosGivesTheStartSettingsAndPlace) {
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    g_app.placement = WindowPlacement{0, 0, 442, 310, 0};
    std::string zeros(61, '\0');
    // The tag has to be right, or the decoder would ignore the zeros and the test would prove
    // nothing about them.
    zeros[0] = static_cast<char>(188);
    decode_user_profile(zeros);
    // A freshly constructed DisplayOptions holds the start values, so the test need not repeat
    // them.
    const DisplayOptions start;
    EXPECT_EQ(g_display_options.pictures_of_cards, start.pictures_of_cards);
    EXPECT_EQ(g_display_options.show_played_cards, start.show_played_cards);
    EXPECT_EQ(g_display_options.confirm_end_of_trick, start.confirm_end_of_trick);
    EXPECT_EQ(g_display_options.annotate_cards, start.annotate_cards);
    EXPECT_EQ(g_display_options.sound, start.sound);
    // Zero bytes are edges far above and left of the screen: clamped to its corner. Right and bottom
    // are carried as they read, never applied.
    EXPECT_EQ(g_app.placement.left, 0);
    EXPECT_EQ(g_app.placement.top, 0);
    // Two zero bytes read as (0 - 50) * 50 + (0 - 50) = -2550.
    EXPECT_EQ(g_app.placement.right, -2550);
}

TEST_F(UserProfileTest, WrongTagOrMissingFileKeepsEverything) {
    g_display_options.sound = -1;
    // Byte 48 set to 101 would turn the sound on if it were read, so the sound staying off shows
    // that the wrong tag stopped the decoding.
    decode_user_profile(profile_with({{0, 187}, {48, 101}}));
    EXPECT_EQ(g_display_options.sound, -1);
    load_user_profile();  // no file
    EXPECT_EQ(g_display_options.sound, -1);
    EXPECT_EQ(g_display_options.confirm_end_of_trick, 1);
}

TEST_F(UserProfileTest, AShortColourFileReadsMissingBytesAsWhite) {
    // The colour file has no tag: it starts directly with the first slot, three bytes to a colour.
    // The explicit length of 4 makes it end one byte into the second.
    write_file("profiles/ncolor", std::string("\x10\x20\x30\x40", 4));
    load_color_file();
    EXPECT_EQ(g_display_colors.color[SLOT_DEAL], rgb(0x10, 0x20, 0x30));
    // A colour cut short is completed with 255 here, whereas a profile that ends inside a colour
    // leaves that colour as it was.
    EXPECT_EQ(g_display_colors.color[SLOT_AUCTION], rgb(0x40, 255, 255));
    EXPECT_EQ(g_display_colors.color[SLOT_WHOS_TURN], rgb(255, 255, 255));
}

TEST_F(UserProfileTest, AShortProfileGivesTheSettingsItHoldsWholeAndKeepsTheOthers) {
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    // Stored: pictures off, a place, a deal colour, sound off, speed 9.
    g_display_options.pictures_of_cards = -1;
    g_app.placement = WindowPlacement{300, 200, 900, 700, 0};
    g_display_colors.color[SLOT_DEAL] = rgb(1, 2, 3);
    g_display_options.sound = -1;
    g_play_settings.animation_speed = 9;
    const std::string whole = encode_user_profile();
    struct Case {
        // Sizes sit on both sides of a field's end. The left edge is bytes 10 and 11, so 11 bytes
        // lack it and 12 hold it; the first colour is bytes 19 to 21, so it needs 22; the sound is
        // byte 48, so it needs 49.
        std::size_t size;
        int pictures, left, top;
        bool colour;
        int sound, speed;
    } cases[] = {
        {1, 1, 0, 0, false, 1, 3},      // the tag alone
        {2, -1, 0, 0, false, 1, 3},     // the first setting
        {11, -1, 0, 0, false, 1, 3},    // half of the left edge is no left edge
        {12, -1, 300, 0, false, 1, 3},  // the left edge whole
        {14, -1, 300, 200, false, 1, 3},
        {21, -1, 300, 200, false, 1, 3},  // two bytes of the first colour
        {22, -1, 300, 200, true, 1, 3},
        {48, -1, 300, 200, true, 1, 3},
        {49, -1, 300, 200, true, -1, 3},  // the sound byte
        {60, -1, 300, 200, true, -1, 9},
        {61, -1, 300, 200, true, -1, 9},
    };
    for (const Case& c : cases) {
        // The settings before the profile is read: the start values, the default place.
        g_display_options.pictures_of_cards = 1;
        // Values differing from the stored ones are put back for every size, or a field read from
        // a longer prefix could be mistaken for one read from this prefix.
        g_app.placement = WindowPlacement{0, 0, 442, 310, 0};
        set_default_colors();
        g_display_options.sound = 1;
        g_play_settings.animation_speed = 3;
        decode_user_profile(whole.substr(0, c.size));
        EXPECT_EQ(g_display_options.pictures_of_cards, c.pictures) << c.size;
        EXPECT_EQ(g_app.placement.left, c.left) << c.size;
        EXPECT_EQ(g_app.placement.top, c.top) << c.size;
        EXPECT_EQ(g_display_colors.color[SLOT_DEAL] == rgb(1, 2, 3), c.colour) << c.size;
        EXPECT_EQ(g_display_options.sound, c.sound) << c.size;
        EXPECT_EQ(g_play_settings.animation_speed, c.speed) << c.size;
        EXPECT_EQ(g_display_options.confirm_end_of_trick, 1) << c.size;
        EXPECT_EQ(g_display_options.font_choice, -1) << c.size << ": a missing font byte keeps Arial";
        EXPECT_EQ(g_play_settings.animate_cards, 1) << c.size;
    }
}

TEST_F(UserProfileTest, AShortProfileStartsTheProgramOnScreenWithDefaultsAndIsWrittenWhole) {
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    // The program needs a book to start with.
    write_minimal_book();
    // The first ten bytes of a profile that also put the window elsewhere and the sound off: the place
    // and the sound are not among them.
    g_display_options.sound = -1;
    g_app.placement = WindowPlacement{300, 200, 900, 700, 0};
    // Ten bytes are offsets 0 to 9, which stop just before the left edge at offset 10.
    write_file("profiles/nprofile.QDM", encode_user_profile().substr(0, 10));
    // Clears the sound and the place set above, so what appears after the start can come from the
    // file or the defaults alone.
    reset_all_state();
    ASSERT_EQ(start(), 1);
    // Asks the window itself, which shows that the place was applied and not just stored.
    const Rect placed = window_rect(g_deal_window);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(g_display_options.sound, 1);
    close_program();
    const std::string saved = read_file("profiles/nprofile.QDM");
    ASSERT_EQ(saved.size(), 61u);
    // 101 is sound on, 1 with 100 added: the byte missing from the short file is written from the
    // default.
    EXPECT_EQ(static_cast<unsigned char>(saved[48]), 101);
}

TEST_F(UserProfileTest, SavedAtShutdownAndReadAtStart) {
    write_minimal_book();
    // Any file will do; it is there to make the profiles folder, since saving does not create it.
    write_file("profiles/.keep", "");
    ASSERT_EQ(start(), 1);
    // Changed after the start, because starting sets the settings up afresh and reads the profile.
    g_display_options.sound = -1;
    close_program();
    std::string saved = read_file("profiles/nprofile.QDM");
    ASSERT_EQ(saved.size(), 61u);
    EXPECT_EQ(static_cast<unsigned char>(saved[48]), 99);
    // Forgets the -1 in memory, so the second start has to get it from the file, where it is
    // stored as 99.
    reset_all_state();
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_display_options.sound, -1);
}

TEST_F(UserProfileTest, NoProfilesFolderMeansSilentlyNotWritten) {
    save_user_profile();
    EXPECT_FALSE(exists("profiles"));
    // Silent means that no message box was shown either.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UserProfileTest, ColourChooserChangesOneSlotOrNothing) {
    Color offered{};
    // The hook takes the place of the dialog: it notes the colour offered, writes a choice into it
    // and returns true for accepted.
    set_color_dialog_hook([&](Color& c, Color*) {
        offered = c;
        c = rgb(9, 8, 7);
        return true;
    });
    EXPECT_EQ(choose_color(nullptr, 1054), 1);
    EXPECT_EQ(offered, rgb(0, 168, 168));
    EXPECT_EQ(g_display_colors.color[SLOT_NAMES], rgb(9, 8, 7));
    // The brush is kept beside the colour and has to change with it, or painting would go on with
    // the old one.
    EXPECT_EQ(g_display_colors.brush[SLOT_NAMES].color(), rgb(9, 8, 7));
    set_color_dialog_hook([](Color& c, Color*) {
        // The colour is altered even though the dialog is cancelled, so the slot must not take it
        // over before the result is known.
        c = rgb(1, 1, 1);
        return false;
    });
    EXPECT_EQ(choose_color(nullptr, 1051), 0);
    EXPECT_EQ(g_display_colors.color[SLOT_DEAL], rgb(0, 162, 0));
    // The hook is global and would otherwise stay set for the tests that follow.
    set_color_dialog_hook(nullptr);
}

}  // namespace

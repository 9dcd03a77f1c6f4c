/*
 * Checks how the user's settings are turned into the 61-byte profile and back, together with the
 * colour file and the colour chooser. The settings live in global structures: a typical test fills
 * them, encodes them, wipes them and decodes the bytes, so that a value found afterwards can only
 * have come from the profile. Small option values are stored with a number added, so that -1 fits
 * in an unsigned byte. Decoding corrects values out of range and compares placement and layout
 * with the screen, so the screen override has to be in place before it runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/system.h"
#include "program_fixture.h"
#include "shell/app_state.h"
#include "shell/user_profile.h"
#include "table/layout.h"

using namespace platform;

namespace {

class UserProfileTest : public ProgramTest {
protected:
    // Encoding writes the colours too, so they are given their defaults before any test builds a
    // profile.
    void SetUp() override {
        ProgramTest::SetUp();
        set_default_colors();
        g_app.user_id = "QDM";
    }
    // A profile as written with the defaults, with some bytes replaced.
    std::string profile_with(std::initializer_list<std::pair<int, int>> changes) {
        std::string p = encode_user_profile();
        for (auto [offset, value] : changes) p[static_cast<size_t>(offset)] = static_cast<char>(value);
        return p;
    }
};

TEST_F(UserProfileTest, WrittenProfileIs61BytesAndReadsBack) {
    g_display_options.pictures_of_cards = -1;
    g_display_options.sound = -1;
    g_play_settings.animation_speed = 17;
    // Too large for one byte, so the number survives only if it is spread over more than one.
    g_play_settings.problem_number = 1234;
    g_app.placement.left = 123;
    g_app.placement.top = 77;
    g_display_colors.color[SLOT_NAMES] = rgb(1, 2, 3);
    std::string bytes = encode_user_profile();
    ASSERT_EQ(bytes.size(), 61u);
    // The first byte is the tag that decoding demands; a profile with 187 here is ignored as a
    // whole.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 188);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 109) << "pictures of cards is stored with 110 added";
    // A coordinate takes two bytes, fifties and remainder, each with 50 added. 123 is stored as 52
    // and 73 and read back as 2 * 50 + 23.
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 123 / 50 + 50);
    EXPECT_EQ(static_cast<unsigned char>(bytes[11]), 123 % 50 + 50);
    // Names is the third colour of the block.
    EXPECT_EQ(bytes.substr(19 + 6, 3), std::string("\x01\x02\x03", 3));
    // Everything is wiped before decoding, or the checks below would pass on the old values.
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

TEST_F(UserProfileTest, ReadingRulesClampAndDefault) {
    // At 800 wide the screen is too narrow for the large layout, which the row for byte 57 relies
    // on.
    set_screen_override(Size{800, 600}, Rect{0, 0, 800, 570});
    // Each row replaces one stored byte and names the value expected after decoding. Most options
    // have 100 added: 130 is a speed of 30, which is out of range and becomes 0, and 105 is 5 for
    // the message animation, which becomes 1. The pictures byte is written with 110 added but also
    // understood with 100, so 99 gives -1 just as 109 does. A value that fits neither becomes 1.
    struct Case {
        int offset, value;
        const char* what;
        // A plain function pointer that reads the global when called, so the value is taken after
        // decoding and not when the table is built.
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
    };
    for (const auto& c : cases) {
        // Reset twice: here so that all bytes but the replaced one hold defaults, and again after
        // encoding so that the result comes from decoding.
        reset_user_settings();
        set_default_colors();
        std::string bytes = profile_with({{c.offset, c.value}});
        reset_user_settings();
        decode_user_profile(bytes);
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
}

TEST_F(UserProfileTest, LargeLayoutIsKeptOnAWideScreen) {
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    decode_user_profile(profile_with({{57, 101}}));
    EXPECT_EQ(g_layout.large_layout, 1);
    // Decoding also sets the client width that belongs to the large layout.
    EXPECT_EQ(g_layout.client_width, 1024);
}

TEST_F(UserProfileTest, PlacementBeyondTheScreenReadsAsZero) {
    set_screen_override(Size{1024, 768}, Rect{0, 0, 1024, 740});
    // Sends a position through encoding and decoding, with the placement cleared in between.
    auto at = [&](int left, int top) {
        g_app.placement.left = left;
        g_app.placement.top = top;
        std::string bytes = encode_user_profile();
        g_app.placement = WindowPlacement{};
        decode_user_profile(bytes);
    };
    // One past the screen in each direction. The comparison is strict, so 1025 becomes 0 while
    // 1024 is kept.
    at(1025, 769);
    EXPECT_EQ(g_app.placement.left, 0);
    EXPECT_EQ(g_app.placement.top, 0);
    at(1024, 768);
    EXPECT_EQ(g_app.placement.left, 1024) << "an edge equal to the screen size stays";
    EXPECT_EQ(g_app.placement.top, 768);
}

TEST_F(UserProfileTest, WrongTagOrMissingFileKeepsEverything) {
    g_display_options.sound = -1;
    // Byte 48 would switch sound to 1 (101 less 100) if it were read. Sound staying at -1 shows
    // that decoding stops at the wrong tag.
    decode_user_profile(profile_with({{0, 187}, {48, 101}}));
    EXPECT_EQ(g_display_options.sound, -1);
    load_user_profile();  // no file
    EXPECT_EQ(g_display_options.sound, -1);
    EXPECT_EQ(g_display_options.confirm_end_of_trick, 1);
}

TEST_F(UserProfileTest, ShortFilesReadMissingBytesAsMinusOne) {
    // Four bytes fill the first colour and only the red of the second. A missing byte reads as -1,
    // which is 255 as a colour part, so the rest turns to 255.
    write_file("profiles/ncolor", std::string("\x10\x20\x30\x40", 4));
    load_color_file();
    EXPECT_EQ(g_display_colors.color[SLOT_DEAL], rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(g_display_colors.color[SLOT_AUCTION], rgb(0x40, 255, 255));
    EXPECT_EQ(g_display_colors.color[SLOT_WHOS_TURN], rgb(255, 255, 255));
    // A profile cut after its colour block: missing option bytes read as -1 and pass the rules.
    std::string cut = encode_user_profile().substr(0, 46);
    decode_user_profile(cut);
    EXPECT_EQ(g_play_settings.animation_speed, 0);
    EXPECT_EQ(g_play_settings.animate_messages, 1);
    EXPECT_EQ(g_display_options.font_choice, 1);
}

TEST_F(UserProfileTest, SavedAtShutdownAndReadAtStart) {
    write_minimal_book();
    // Saving does not create the folder, so a file is placed in it to make it exist.
    write_file("profiles/.keep", "");
    ASSERT_EQ(start(), 1);
    // Changed after start(), so the file can get this value only from the save on closing.
    g_display_options.sound = -1;
    close_program();
    std::string saved = read_file("profiles/nprofile.QDM");
    ASSERT_EQ(saved.size(), 61u);
    // -1 with 100 added.
    EXPECT_EQ(static_cast<unsigned char>(saved[48]), 99);
    // Clears the state in memory but leaves the file, which the second start then reads.
    reset_all_state();
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_display_options.sound, -1);
}

TEST_F(UserProfileTest, NoProfilesFolderMeansSilentlyNotWritten) {
    // A missing folder is no error to the user: nothing is created and no box appears.
    save_user_profile();
    EXPECT_FALSE(exists("profiles"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UserProfileTest, ColourChooserChangesOneSlotOrNothing) {
    Color offered{};
    // The hook replaces the system's colour dialog. Its first argument brings in the slot's
    // present colour and takes out the chosen one; the result says whether the user accepted.
    set_color_dialog_hook([&](Color& c, Color*) {
        offered = c;
        c = rgb(9, 8, 7);
        return true;
    });
    EXPECT_EQ(choose_color(nullptr, 1054), 1);
    EXPECT_EQ(offered, rgb(0, 168, 168));
    EXPECT_EQ(g_display_colors.color[SLOT_NAMES], rgb(9, 8, 7));
    // The brush has to be renewed along with the colour, or painting would go on in the old one.
    EXPECT_EQ(g_display_colors.brush[SLOT_NAMES].color(), rgb(9, 8, 7));
    // This hook changes the colour and still reports a cancel, so the slot must keep its default.
    set_color_dialog_hook([](Color& c, Color*) {
        c = rgb(1, 1, 1);
        return false;
    });
    EXPECT_EQ(choose_color(nullptr, 1051), 0);
    EXPECT_EQ(g_display_colors.color[SLOT_DEAL], rgb(0, 162, 0));
    // The hook is global, so it is removed for the tests that follow.
    set_color_dialog_hook(nullptr);
}

}  // namespace

/*
 * Checks how the two card decks are located, masked, recoloured and drawn, by reading single
 * pixels of cards drawn on a felt-coloured picture. The plain tests cover the cell geometry, the
 * built-in pictures and the mask functions on tiny bitmaps. The CardDecksTest cases load the decks
 * into the shared g_deck_bitmaps and draw from there through draw_one, so load_card_decks has to
 * come before any drawing. Enlarged cards need g_layout.big_cards and g_cards set together, as the
 * drawing size passed in is expected to agree with them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "platform/graphics.h"
#include "support/program_fixture.h"
#include "base/builtin_pictures.h"
#include "base/app_state.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/card_decks.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {

// Green 132 is the 5-bit level 16 widened again (16 * 8 + 16 / 4), so felt pixels can be compared
// with EXPECT_EQ instead of near().
const Color FELT{0, 132, 0};  // exact in 5-5-5

// An unknown name gives an empty string, which the layout test asserts on before it decodes
// anything.
std::string builtin_bytes(const char* name) {
    const BuiltinPicture* p = find_builtin_picture(name);
    return p ? std::string(reinterpret_cast<const char*>(p->bytes), p->size) : std::string();
}

// The built-in deck with one colour-table entry changed: a deck file the test can tell apart.
std::string deck_with_face_colour(const char* name, Color c) {
    std::string bytes = builtin_bytes(name);
    // The colour table follows the 14-byte file header and the 40-byte info header, with 4 bytes
    // an entry. For index 118, the one the recolouring test below uses as marker, the entry starts
    // at 14 + 40 + 472 = byte 526. The name must be a built-in one, or there is no such byte to
    // write.
    std::size_t entry = 14 + 40 + 4 * DECK_MARKER_INDEX;
    // A BMP colour table stores blue first, then green, then red.
    bytes[entry] = static_cast<char>(c.b);
    bytes[entry + 1] = static_cast<char>(c.g);
    bytes[entry + 2] = static_cast<char>(c.r);
    return bytes;
}

// The 16-bit format rounds each channel to 5 bits, which is why some drawn colours are compared
// with a tolerance.
Bitmap felt(int w, int h) {
    Bitmap b(w, h, PixelFormat::Rgb555);
    b.fill(FELT);
    return b;
}

// The tolerance of 8 covers one 5-bit step: the dimmed ground 192 becomes level 24 and reads back
// as about 198, a difference of 6.
bool near(Color a, Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Draws one card of the deck in use at (10, 10) of a felt picture.
Bitmap draw_one(int deck, int kind, int suit, int rank, int w = 71, int h = 96) {
    Bitmap target = felt(200, 200);
    Canvas c(target);
    c.set_background_mode(BackgroundMode::Transparent);
    const DeckBitmaps& d = g_deck_bitmaps;
    // Kind 1 is the highlighted copy, 2 the dimmed one and anything else the plain face. Picture
    // and mask must be chosen by the same kind, since each copy has its own mask.
    const Bitmap& pic = kind == 1 ? d.highlight[deck] : kind == 2 ? d.dimmed[deck] : d.face[deck];
    const Bitmap& mask = kind == 1 ? d.highlight_mask[deck] : kind == 2 ? d.dimmed_mask[deck] : d.face_mask[deck];
    // The cell comes from suit and rank, the drawn size from w and h. With the default 71 x 96 the
    // card covers x 10 to 80 and y 10 to 105, which the pixel positions in the tests rely on.
    draw_card(c, pic, mask, 10, 10, w, h, deck_card_x(suit, rank), deck_card_y(suit, rank));
    return target;
}

// Adds the table fonts to the program fixture, because enlarged cards draw their corner indices
// with them.
class CardDecksTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        create_table_fonts();
    }
    // A language change as the options make it: letters, fonts, decks.
    static void use_language(int language) {
        // Set before the fonts are made: create_table_fonts chooses its sizes and character set by
        // g_language.
        g_language = language;
        apply_language_strings();
        create_table_fonts();
    }
};

}  // namespace

TEST(CardDeckGeometry, CellsSitWhereTheDeckFilesHaveThem) {
    // The columns are 73, 74 or 75 pixels apart, so no single step gives them and they are listed.
    // Rank 2 is entry 0 and the queen, rank 12, is entry 10 at x 736. The suit must make no
    // difference, hence the inner loop.
    const int xs[] = {1, 74, 148, 222, 295, 369, 444, 517, 590, 663, 736, 809, 882};
    for (int rank = 2; rank <= 14; ++rank)
        for (int suit = 0; suit <= 4; ++suit) EXPECT_EQ(deck_card_x(suit, rank), xs[rank - 2]) << rank;
    // Rows: clubs, diamonds, spades, hearts, then the backs (suit 0).
    const struct { int suit, y; } rows[] = {{4, 1}, {3, 99}, {1, 197}, {2, 295}, {0, 393}};
    // The rows are 98 apart, but not in the order of the suit numbers: suit 4 is the top row and
    // suit 1 the third.
    for (const auto& r : rows)
        for (int rank = 2; rank <= 14; ++rank) EXPECT_EQ(deck_card_y(r.suit, rank), r.y) << r.suit;
    // A suit that is none of these never picks a row of the picture.
    EXPECT_LT(deck_card_y(5, 2), -DECK_CELL_HEIGHT);
    // A row further up than one cell height leaves the whole cell above the picture, so a bad suit
    // cannot show part of a real card.
    EXPECT_LT(deck_card_y(-1, 2), -DECK_CELL_HEIGHT);
}

TEST(CardDeckGeometry, FileNamesFollowTheLanguage) {
    // Entry 0 only fills the place below the first language, so that suffix[lang] needs no shift.
    const char* suffix[] = {"", "DA", "DU", "EN", "FR", "GE", "IT", "SP", "NO", "SW", "GR", "RO", "JA"};
    for (int lang = 1; lang <= 12; ++lang) EXPECT_STREQ(deck_language_suffix(lang), suffix[lang]) << lang;
    // Numbers on either side of the valid range fall back to the English files.
    EXPECT_STREQ(deck_language_suffix(13), "EN");
    EXPECT_STREQ(deck_language_suffix(0), "EN");
    // Polish shares the "GR" suffix, and deck 0 is the WDECK family while deck 1 is DECK2.
    EXPECT_EQ(deck_file_name(0, LANG_POLISH), "decks\\WDECKGR.bmp");
    EXPECT_EQ(deck_file_name(1, LANG_GERMAN), "decks\\DECK2GE.bmp");
}

TEST(CardDeckPictures, BuiltInDecksHaveTheLayoutTheLoaderReliesOn) {
    for (const char* name : {"WDECK", "DECK2"}) {
        std::string bytes = builtin_bytes(name);
        ASSERT_FALSE(bytes.empty()) << name;
        Bitmap deck = load_bmp_bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ASSERT_EQ(deck.format(), PixelFormat::Indexed8);
        // The last column starts at 882 and the last row at 393, so the picture must hold at least
        // one full 71 x 96 cell from there.
        ASSERT_GE(deck.width(), 882 + 71);
        ASSERT_GE(deck.height(), 393 + 96);
        std::vector<Color> pal = deck.palette();
        ASSERT_EQ(pal.size(), 256u);
        // The marker entry is white, so a face that is not recoloured shows a white ground.
        EXPECT_EQ(pal[DECK_MARKER_INDEX], (Color{255, 255, 255}));
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) {
                int x = deck_card_x(suit, rank), y = deck_card_y(suit, rank);
                // Rounded corners and the gaps are the key colour; the face ground is the marker.
                EXPECT_EQ(deck.pixel(x, y), DECK_KEY_COLOUR);
                EXPECT_EQ(deck.pixel(x + 70, y + 95), DECK_KEY_COLOUR);
                // The first column starts at x 1, so even there a gap column lies to the left of
                // the card.
                EXPECT_EQ(deck.pixel(x - 1, y + 48), DECK_KEY_COLOUR);
                EXPECT_EQ(deck.pixel(x + 71, y + 48), DECK_KEY_COLOUR);
                // Two rows below the top edge, in the middle, the ground is free of pips and art.
                // Recolouring works by index, so the index is checked here and not the colour.
                EXPECT_EQ(deck.pixel_index(x + 35, y + 2), DECK_MARKER_INDEX) << name << suit << rank;
                // A key-coloured pixel inside the card would become a hole through which the table
                // shows.
                EXPECT_NE(pal[static_cast<std::size_t>(deck.pixel_index(x + 20, y + 48))], DECK_KEY_COLOUR);
            }
        // The backs: no marker pixels (they are never recoloured), the sideways one 96 x 71.
        int bx = deck_card_x(0, 2), by = deck_card_y(0, 2), sx = deck_card_x(0, 3);
        // A marker pixel here would turn yellow in the highlighted copy and grey in the dimmed
        // one.
        EXPECT_NE(deck.pixel_index(bx + 35, by + 48), DECK_MARKER_INDEX);
        // The sideways back starts in the column of rank 3 and is 96 wide, from x 74 to 169, so it
        // runs on into the column of rank 4 of the same row. Its last corner is therefore at (95,
        // 70) and not at (70, 95).
        EXPECT_EQ(deck.pixel(sx + 95, by + 70), DECK_KEY_COLOUR);
        EXPECT_NE(deck.pixel(sx + 93, by + 35), DECK_KEY_COLOUR);
        EXPECT_NE(deck.pixel(sx + 48, by + 69), DECK_KEY_COLOUR);
        EXPECT_EQ(deck.pixel(sx + 48, by + 72), DECK_KEY_COLOUR);
    }
}

TEST(CardDeckPictures, BadgesOfEveryLanguageAreBuiltIn) {
    const char* names[] = {"DANGER", "SAFE", "DANGERDU", "SAFEDU", "DANGERJP", "SAFEJP",
                           "DANGERSW", "SAFESW", "DANGERGE", "SAFEGE", "DANGERIT", "SAFEIT"};
    for (const char* name : names) {
        Bitmap b = load_builtin_picture(name);
        ASSERT_TRUE(b.valid()) << name;
        // The German badges are 10 pixels wider than the others.
        EXPECT_EQ(b.width(), std::string(name).ends_with("GE") ? 110 : 100) << name;
        EXPECT_EQ(b.height(), 30) << name;
    }
    // An unknown name gives an invalid bitmap, while the lower-case name after it shows that the
    // lookup ignores case.
    EXPECT_FALSE(load_builtin_picture("DANGERXX").valid());
    EXPECT_TRUE(load_builtin_picture("danger").valid());
}

TEST(CardDeckMasks, KeyColourBecomesTheMaskAndTurnsBlack) {
    // In an indexed picture the key has to be found through the colour table, in a true-colour one
    // in the pixels themselves; both must end with the same result.
    for (PixelFormat f : {PixelFormat::Indexed8, PixelFormat::Rgb32}) {
        Bitmap pic(4, 2, f);
        if (f == PixelFormat::Indexed8) {
            std::vector<Color> pal(256, Color{10, 20, 30});
            pal[7] = DECK_KEY_COLOUR;
            pal[9] = Color{255, 255, 255};
            pic.set_palette(pal);
            std::uint8_t* row = pic.index_row(0);
            // Pixels 0 and 2 carry the key, pixel 1 is white and pixel 3 some other colour. White
            // is there to show that a bright pixel of the card is not taken for a transparent one.
            row[0] = 7, row[1] = 9, row[2] = 7, row[3] = 3;
            pic.index_row(1)[0] = 9;
        } else {
            pic.fill(Color{255, 255, 255});
            pic.set_pixel(0, 0, DECK_KEY_COLOUR);
            pic.set_pixel(2, 0, DECK_KEY_COLOUR);
            pic.set_pixel(3, 0, Color{10, 20, 30});
        }
        // The call changes pic as well as returning the mask. Where the mask is white the picture
        // is now black, so a masked draw keeps the target there and adds nothing to it.
        Bitmap mask = make_mask_xor(pic, DECK_KEY_COLOUR);
        ASSERT_TRUE(mask.valid());
        EXPECT_EQ(mask.pixel(0, 0), (Color{255, 255, 255}));
        EXPECT_EQ(mask.pixel(1, 0), (Color{0, 0, 0}));
        EXPECT_EQ(mask.pixel(2, 0), (Color{255, 255, 255}));
        EXPECT_EQ(mask.pixel(3, 0), (Color{0, 0, 0}));
        EXPECT_EQ(pic.pixel(0, 0), (Color{0, 0, 0}));
        EXPECT_EQ(pic.pixel(2, 0), (Color{0, 0, 0}));
        EXPECT_EQ(pic.pixel(1, 0), (Color{255, 255, 255}));
        EXPECT_EQ(pic.pixel(3, 0), (Color{10, 20, 30}));
    }
}

TEST(CardDeckMasks, OnlyMarkerPixelsOfAnIndexedPictureAreRecoloured) {
    Bitmap pic(3, 1, PixelFormat::Indexed8);
    std::uint8_t* row = pic.index_row(0);
    // 117 lies right beside the marker 118, so a match on a range of indices would fail here.
    row[0] = 118, row[1] = 117, row[2] = 118;
    recolour_marker_pixels(pic, 121);
    EXPECT_EQ(pic.pixel_index(0, 0), 121);
    EXPECT_EQ(pic.pixel_index(1, 0), 117);
    EXPECT_EQ(pic.pixel_index(2, 0), 121);
    // A true-colour picture has no indices to reach: left as it is.
    Bitmap rgb(2, 1, PixelFormat::Rgb32);
    // The channels hold the marker's number on purpose: a colour value of 118 must not be mistaken
    // for an index.
    rgb.fill(Color{118, 118, 118});
    recolour_marker_pixels(rgb, 121);
    EXPECT_EQ(rgb.pixel(0, 0), (Color{118, 118, 118}));
    Bitmap none;
    // An empty bitmap has no rows to walk, and the call has to return without touching any.
    recolour_marker_pixels(none, 121);
}

TEST_F(CardDecksTest, WithoutDeckFilesTheBuiltInDecksDrawWithTransparentCorners) {
    load_card_decks();
    const DeckBitmaps& d = g_deck_bitmaps;
    for (int deck = 0; deck < 2; ++deck) {
        ASSERT_TRUE(d.face[deck].valid() && d.face_mask[deck].valid());
        ASSERT_TRUE(d.highlight[deck].valid() && d.highlight_mask[deck].valid());
        ASSERT_TRUE(d.dimmed[deck].valid() && d.dimmed_mask[deck].valid());
        // In the order of draw_one's kinds: white for the face, yellow for the highlight, grey for
        // the dimmed copy.
        const Color grounds[] = {{255, 255, 255}, {255, 255, 0}, {192, 192, 192}};
        for (int kind = 0; kind < 3; ++kind) {
            Bitmap shot = draw_one(deck, kind, 2, 7);
            EXPECT_EQ(shot.pixel(10, 10), FELT) << deck << kind;        // rounded corner
            EXPECT_EQ(shot.pixel(80, 105), FELT) << deck << kind;       // the other corner
            EXPECT_EQ(shot.pixel(9, 50), FELT);                         // just outside the card
            EXPECT_EQ(shot.pixel(81, 50), FELT);
            EXPECT_TRUE(near(shot.pixel(45, 13), grounds[kind])) << deck << kind;  // the face's ground
            EXPECT_NE(shot.pixel(10, 50), FELT);                        // the card's edge
        }
    }
    EXPECT_EQ(d.palette.size(), 256u);
    // Recolouring points the marker pixels at these two entries, so the palette must hold the
    // exact colours there.
    EXPECT_EQ(d.palette[DECK_HIGHLIGHT_INDEX], (Color{255, 255, 0}));
    EXPECT_EQ(d.palette[DECK_DIMMED_INDEX], (Color{192, 192, 192}));
}

TEST_F(CardDecksTest, TheDeckFileOfTheLanguageIsPreferred) {
    // Blue and magenta grounds occur in neither built-in deck, so the pixel at (45, 13) tells
    // which source was read. The second name is in lower case to differ from the name the loader
    // asks for.
    write_file("decks/WDECKEN.bmp", deck_with_face_colour("WDECK", Color{0, 0, 255}));
    write_file("decks/deck2gr.bmp", deck_with_face_colour("DECK2", Color{255, 0, 255}));
    load_card_decks();
    // Channels fully on or off survive the rounding to 5 bits, so these colours can be compared
    // exactly.
    EXPECT_EQ(draw_one(0, 0, 1, 5).pixel(45, 13), (Color{0, 0, 255}));
    EXPECT_EQ(draw_one(1, 0, 1, 5).pixel(45, 13), (Color{255, 255, 255}));  // no DECK2EN: built in
    // The copies are recoloured from the file's own pixels.
    EXPECT_EQ(draw_one(0, 1, 1, 5).pixel(45, 13), (Color{255, 255, 0}));

    // Polish looks for the "GR" decks, found here without regard to case; WDECKGR is missing.
    use_language(LANG_POLISH);
    // Loading again is what makes the new language's file names count.
    load_card_decks();
    EXPECT_EQ(draw_one(1, 0, 1, 5).pixel(45, 13), (Color{255, 0, 255}));
    EXPECT_EQ(draw_one(0, 0, 1, 5).pixel(45, 13), (Color{255, 255, 255}));
}

TEST_F(CardDecksTest, ADamagedDeckFileGivesWayToTheBuiltInDeck) {
    std::string bytes = deck_with_face_colour("WDECK", Color{0, 0, 255});
    // Half the file keeps the header and the colour table but loses pixel rows, so the damage
    // shows only against the size the header announces. The second file has the "BM" signature and
    // no usable header at all.
    write_file("decks/WDECKEN.bmp", bytes.substr(0, bytes.size() / 2));
    write_file("decks/DECK2EN.bmp", "BM not a picture");
    load_card_decks();
    // White, not blue: nothing of the damaged file's colour table may be left in use.
    EXPECT_EQ(draw_one(0, 0, 1, 5).pixel(45, 13), (Color{255, 255, 255}));
    EXPECT_EQ(draw_one(1, 0, 1, 5).pixel(45, 13), (Color{255, 255, 255}));
}

TEST_F(CardDecksTest, OldSystemsRecolourTheWhitePixels) {
    // With this flag the copies are made by replacing white pixels instead of marker indices, and
    // the colours differ slightly: blue is 64 in the yellow, and the grey is 191.
    g_app.nt4 = true;
    load_card_decks();
    for (int deck = 0; deck < 2; ++deck) {
        EXPECT_EQ(draw_one(deck, 0, 4, 9).pixel(45, 13), (Color{255, 255, 255}));
        EXPECT_TRUE(near(draw_one(deck, 1, 4, 9).pixel(45, 13), Color{255, 255, 64}));
        EXPECT_TRUE(near(draw_one(deck, 2, 4, 9).pixel(45, 13), Color{191, 191, 191}));
        // The corners must stay transparent on this path too.
        EXPECT_EQ(draw_one(deck, 1, 4, 9).pixel(10, 10), FELT);
    }
}

TEST_F(CardDecksTest, TheSidewaysBackIsCutFromItsOwnCell) {
    load_card_decks();
    // Suit 0 with rank 3 is the sideways back, so width and height are swapped. It covers x 10 to
    // 105 and y 10 to 80; 107 and 82 lie just outside.
    Bitmap plain = draw_one(0, 0, 0, 3, 96, 71);
    EXPECT_EQ(plain.pixel(10, 10), FELT);
    EXPECT_NE(plain.pixel(100, 45), FELT);  // the far end of the card lying on its side
    EXPECT_EQ(plain.pixel(107, 45), FELT);
    EXPECT_EQ(plain.pixel(50, 82), FELT);
    // Enlarged, it is stretched from 96 x 71 to the swapped card size.
    g_layout.big_cards = 1;
    // At 120 x 87 the card reaches x 129 and y 96, so 125 and 95 are inside while 131 and 98 are
    // felt.
    g_cards = CardMetrics{87, 120, 91};
    Bitmap big = draw_one(0, 0, 0, 3, 120, 87);
    EXPECT_NE(big.pixel(125, 50), FELT);
    EXPECT_EQ(big.pixel(131, 50), FELT);
    EXPECT_NE(big.pixel(60, 95), FELT);
    EXPECT_EQ(big.pixel(60, 98), FELT);
    EXPECT_EQ(big.pixel(10, 10), FELT);
}

TEST_F(CardDecksTest, EnlargedFacesAreDrawnAnewWithThePlainDecksArt) {
    load_card_decks();
    g_layout.big_cards = 1;
    g_cards = CardMetrics{87, 120, 91};
    // The centre of a fancy court card is the plain deck's, copied without scaling.
    for (int kind = 0; kind < 3; ++kind) {
        // Deck 1 is the fancy deck and deck 0 the plain one; both are drawn from the same cell.
        Bitmap fancy = draw_one(1, kind, 2, 12, 87, 120);
        Bitmap plain = draw_one(0, kind, 2, 12, 87, 120);
        int sx = deck_card_x(2, 12), sy = deck_card_y(2, 12);
        const Bitmap& art = kind == 1 ? g_deck_bitmaps.highlight[0] : kind == 2 ? g_deck_bitmaps.dimmed[0]
                                                                                : g_deck_bitmaps.face[0];
        for (int dy = 0; dy < 86; dy += 5)
            for (int dx = 4; dx < 37; dx += 3) {  // clear of the corner indices
                // The art begins at (12, 5) of the 71 x 96 cell and lands at (20, 17) of the 87 x
                // 120 card. The shift is half the growth each way, (87 - 71) / 2 = 8 and (120 -
                // 96) / 2 = 12, which keeps the art centred.
                Color want = art.pixel(sx + 12 + dx, sy + 5 + dy);
                Color got = fancy.pixel(10 + 20 + dx, 10 + 17 + dy);
                ASSERT_TRUE(near(got, want)) << kind << " " << dx << "," << dy << " got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
                // Both cards went through the same rounding to 5 bits, so no tolerance is needed
                // between them, unlike in the comparison with the deck's own pixels.
                ASSERT_EQ(got, plain.pixel(10 + 20 + dx, 10 + 17 + dy));
            }
        const Color grounds[] = {{255, 255, 255}, {255, 255, 0}, {192, 192, 192}};
        EXPECT_TRUE(near(fancy.pixel(10 + 12, 10 + 60), grounds[kind])) << kind;
        EXPECT_EQ(fancy.pixel(10, 10), FELT);
        // The last pixel of the enlarged card: 10 + 86 and 10 + 119.
        EXPECT_EQ(fancy.pixel(96, 129), FELT);
    }
}

TEST_F(CardDecksTest, EnlargedCornersFollowTheDisplayLanguage) {
    load_card_decks();
    g_layout.big_cards = 1;
    g_cards = CardMetrics{87, 120, 91};
    // The pixels of the top-left and of the bottom-right corner.
    auto corners = [](int suit, int rank) {
        Bitmap shot = draw_one(0, 0, suit, rank, 87, 120);
        std::vector<Color> px;
        // The first patch is 22 wide and 52 high, 1144 pixels; the second is 31 by 52, 1612
        // pixels. Both reach past the card's edge, so a shift of the card would show as well.
        for (int y = 8; y < 60; ++y)
            for (int x = 8; x < 30; ++x) px.push_back(shot.pixel(x, y));
        for (int y = 80; y < 132; ++y)
            for (int x = 68; x < 99; ++x) px.push_back(shot.pixel(x, y));
        return px;
    };
    // Skips the 1144 pixels of the top-left patch.
    auto bottom_right = [](const std::vector<Color>& px) { return std::vector<Color>(px.begin() + 52 * 22, px.end()); };
    use_language(LANG_ENGLISH);
    auto english_queen = corners(2, 12), english_jack = corners(2, 11);
    // Italian corners use the English letters whatever the deck file shows (the top-left letter is
    // placed by the Italian letter, so only the bottom-right corner matches pixel for pixel).
    use_language(LANG_ITALIAN);
    EXPECT_EQ(bottom_right(corners(2, 12)), bottom_right(english_queen));
    use_language(LANG_FRENCH);
    // No deck file is written in this test, so the difference comes from the letter drawn on the
    // card.
    EXPECT_NE(bottom_right(corners(2, 12)), bottom_right(english_queen));
    use_language(LANG_SWEDISH);
    EXPECT_NE(corners(2, 11), english_jack);
    // The index is drawn in the suit's colour in both corners.
    use_language(LANG_ENGLISH);
    auto has_red = [](const std::vector<Color>& px, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (px[i].r > 200 && px[i].g < 60 && px[i].b < 60) return true;
        return false;
    };
    std::size_t half = 52 * 22;
    // Suit 2 is hearts. Each corner is searched by itself, so red in one cannot hide its absence
    // in the other.
    EXPECT_TRUE(has_red(english_queen, 0, half));
    EXPECT_TRUE(has_red(english_queen, half, english_queen.size()));
    auto club = corners(4, 12);
    // The club queen is the counter-check: the same patches of a black suit give no pixel that
    // passes for red.
    EXPECT_FALSE(has_red(club, 0, club.size()));
}

TEST_F(CardDecksTest, TheDealWindowLoadsTheDecks) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    // The test never calls load_card_decks, so opening the deal window must have done it; closing
    // the program then has to release the pictures.
    EXPECT_TRUE(g_deck_bitmaps.face[0].valid());
    EXPECT_TRUE(g_deck_bitmaps.face[1].valid());
    close_program();
    EXPECT_FALSE(g_deck_bitmaps.face[0].valid());
}

// Draws every card of both decks in each look, plain and enlarged, into card_sheets/ of the folder
// the tests run in (the build folder's tests/), for people to look at; the decks are the bundled
// courseware's files of each language.
TEST_F(CardDecksTest, ContactSheetsRender) {
    namespace fs = std::filesystem;
    // Taken before the working folder is set to the courseware, so the sheets cannot land among
    // its files.
    const fs::path out = fs::current_path() / "card_sheets";
    fs::create_directories(out);
    set_working_folder(DEALCRAFT_COURSEWARE);
    use_language(LANG_SWEDISH);
    load_card_decks();
    // Kept aside because the next load replaces the deck in g_deck_bitmaps.
    Bitmap swedish = g_deck_bitmaps.face[0];
    use_language(LANG_ENGLISH);
    load_card_decks();
    // The Swedish jack's corner ("Kn") is not the English one: the language's file was read.
    bool differs = false;
    // Compares the 14 x 16 pixels at the corner of suit 1's jack and stops after the first row
    // that differs.
    for (int y = 0; y < 16 && !differs; ++y)
        for (int x = 0; x < 14; ++x)
            if (swedish.pixel(deck_card_x(1, 11) + x, deck_card_y(1, 11) + y) !=
                g_deck_bitmaps.face[0].pixel(deck_card_x(1, 11) + x, deck_card_y(1, 11) + y))
                differs = true;
    EXPECT_TRUE(differs);
    for (int big = 0; big < 2; ++big) {
        for (int lang : {LANG_ENGLISH, LANG_SWEDISH}) {
            use_language(lang);
            load_card_decks();
            g_layout.big_cards = big;
            g_cards = big ? CardMetrics{87, 120, 91} : CardMetrics{71, 96, 74};
            const int cw = g_cards.card_width, ch = g_cards.card_height;
            const int step_x = cw + 6, step_y = ch + 6;
            // A plain sheet has steps of 77 and 102, which makes it 13 * 77 + 6 = 1007 wide and 2
            // * 7 * 102 + 12 = 1440 high. Each deck has seven rows: four suits, the backs with the
            // coloured cards, the fan, and one left free as a gap.
            Bitmap sheet = felt(13 * step_x + 6, 2 * (7 * step_y) + 12);
            Canvas c(sheet);
            c.set_background_mode(BackgroundMode::Transparent);
            const int suits[] = {1, 2, 3, 4};
            for (int deck = 0; deck < 2; ++deck) {
                const DeckBitmaps& d = g_deck_bitmaps;
                int top = 6 + deck * 7 * step_y;
                for (int s = 0; s < 4; ++s)
                    for (int rank = 14; rank >= 2; --rank)
                        draw_card(c, d.face[deck], d.face_mask[deck], 6 + (14 - rank) * step_x, top + s * step_y, cw,
                                  ch, deck_card_x(suits[s], rank), deck_card_y(suits[s], rank));
                int y = top + 4 * step_y;
                draw_card(c, d.face[deck], d.face_mask[deck], 6, y, cw, ch, deck_card_x(0, 2), deck_card_y(0, 2));
                // Lying on its side the back is wider than a column and reaches into the next one,
                // so the highlighted cards start at column 3. The dimmed ones take columns 8 to
                // 12.
                draw_card(c, d.face[deck], d.face_mask[deck], 6 + step_x, y, ch, cw, deck_card_x(0, 3),
                          deck_card_y(0, 3));
                for (int i = 0; i < 5; ++i) {
                    int rank = 14 - i;
                    draw_card(c, d.highlight[deck], d.highlight_mask[deck], 6 + (3 + i) * step_x, y, cw, ch,
                              deck_card_x(2, rank), deck_card_y(2, rank));
                    draw_card(c, d.dimmed[deck], d.dimmed_mask[deck], 6 + (8 + i) * step_x, y, cw, ch,
                              deck_card_x(1, rank), deck_card_y(1, rank));
                }
                // A hand fanned as the table shows it.
                for (int i = 0; i < 13; ++i) {
                    // Steps of 3 modulo 13 give thirteen different ranks: 14, 11, 8, 5, 2, 12 and
                    // so on. The suit changes after every fourth card, which leaves one card for
                    // the last suit.
                    int suit = suits[i / 4 % 4], rank = 14 - (i * 3) % 13;
                    // Each card lies 18 percent of a width further on. Multiplying before dividing
                    // keeps the rounding from adding up: the last plain card is at 12 * 71 * 18 /
                    // 100 = 153, not at 12 * 12 = 144.
                    draw_card(c, d.face[deck], d.face_mask[deck], 6 + i * cw * 18 / 100, y + step_y, cw, ch,
                              deck_card_x(suit, rank), deck_card_y(suit, rank));
                }
            }
            std::string name = std::string(big ? "big" : "plain") + "_" + (lang == LANG_ENGLISH ? "en" : "sv") + ".png";
            EXPECT_TRUE(sheet.save_png((out / name).string())) << name;
        }
    }
}

#include <gtest/gtest.h>

#include "platform/graphics.h"

using namespace platform;

namespace {

Font face(const char* name, int em) {
    FontSpec s;
    s.height = -em;
    s.face = name;
    return Font(s);
}

// The lowest row holding ink darker than mid grey; -1 when there is none.
int ink_bottom(const Bitmap& b) {
    for (int y = b.height() - 1; y >= 0; --y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y).r < 128) return y;
    return -1;
}

// The Symbol face's suits rest on a baseline one em below the cell's top; the face standing in for
// it is drawn so that they rest there too, by text_out and draw_text alike.
TEST(SymbolFace, SuitsRestOneEmBelowTheCellsTop) {
    for (int em : {16, 24, 31, 46, 69}) {
        for (unsigned char suit : {0xAA, 0xA9, 0xA8, 0xA7}) {
            Bitmap b(120, 140);
            b.fill(rgb(255, 255, 255));
            {
                Canvas c(b);
                c.set_background_mode(BackgroundMode::Transparent);
                c.select_font(face("Symbol", em));
                c.text_out(10, 0, std::string(1, static_cast<char>(suit)));
            }
            const int bottom = ink_bottom(b);
            // The last row of ink is the one above the baseline.
            EXPECT_NEAR(bottom, em - 1, 1) << "em " << em << " suit " << int(suit);
            Bitmap d(120, 140);
            d.fill(rgb(255, 255, 255));
            {
                Canvas c(d);
                c.set_background_mode(BackgroundMode::Transparent);
                c.select_font(face("Symbol", em));
                c.draw_text(Rect{10, 0, 110, 140}, std::string(1, static_cast<char>(suit)), TEXT_SINGLELINE);
            }
            EXPECT_EQ(ink_bottom(d), bottom) << "em " << em;
        }
    }
}

TEST(SymbolFace, OtherFacesAreNotMoved) {
    Bitmap b(120, 60);
    b.fill(rgb(255, 255, 255));
    Canvas c(b);
    c.set_background_mode(BackgroundMode::Transparent);
    const Font arial = face("Arial", 20);
    c.select_font(arial);
    c.text_out(0, 0, "H");
    // A capital rests on the face's own baseline.
    EXPECT_EQ(ink_bottom(b), font_metrics(arial).ascent - 1);
}

}  // namespace

#pragma once

// The codes after the "`^" escape of the commentary: the page tags write them, the text flow reads
// them.
enum : unsigned char {
    MARKUP_STYLE_FONT = 0,  // 0..4: the font of text style n
    MARKUP_STYLE_RESET = 5,
    MARKUP_TEXT_COLOUR = 6,  // 6..14: the text colour of slot code - 6
    MARKUP_CURRENT_COLOUR = 15,
    MARKUP_BACK_COLOUR = 16,  // 16..25: the background colour of slot code - 16
    MARKUP_BACK_WHITE = 26,
};

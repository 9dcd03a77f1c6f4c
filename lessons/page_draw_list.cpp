/*
 * Records page drawing as a list of plain operations and later replays that list on a canvas. The
 * recording methods append to ops and touch no canvas, so a layout can run without one; some drop
 * input that would draw nothing. Replay goes from front to back, so a later operation paints over
 * an earlier one and the order of recording matters. During replay the black pen, transparent
 * background and top-left text alignment are shared state: they are set once, and a case that
 * disturbs them has to put them back.
 */
#include "lessons/page_draw_list.h"

#include "base/card_decks.h"
#include "lessons/table_requests.h"

using platform::Color;
using platform::Rect;

void PageDrawList::fill(const Rect& r, Color c) {
    PageOp op;
    op.kind = PageOpKind::Fill;
    op.rect = r;
    op.color = c;
    ops.push_back(std::move(op));
}

// The colour is stored even when filled is false; no_fill alone decides at replay whether the
// inside is painted.
void PageDrawList::rectangle(const Rect& r, Color fill, bool filled) {
    PageOp op;
    op.kind = PageOpKind::Rectangle;
    op.rect = r;
    op.color = fill;
    op.no_fill = !filled;
    ops.push_back(std::move(op));
}

// A pen_width of 1 makes replay use the shared black pen; another width gets a pen of its own for
// this one shape.
void PageDrawList::round_rect(const Rect& r, Color fill, int corner, int pen_width) {
    PageOp op;
    op.kind = PageOpKind::RoundRect;
    op.rect = r;
    op.color = fill;
    op.corner = corner;
    op.pen_width = pen_width;
    ops.push_back(std::move(op));
}

void PageDrawList::polygon(std::vector<platform::Point> points, Color fill) {
    PageOp op;
    op.kind = PageOpKind::Polygon;
    op.points = std::move(points);
    op.color = fill;
    ops.push_back(std::move(op));
}

void PageDrawList::frame(const Rect& r, Color c) {
    PageOp op;
    op.kind = PageOpKind::Frame;
    op.rect = r;
    op.color = c;
    ops.push_back(std::move(op));
}

// The bytes are copied into the operation, so the caller's buffer may change or go away before
// replay. An advance of zero or more lets replay join this text with its neighbours; the default
// of -1 keeps it separate.
void PageDrawList::text(int x, int y, int font, Color c, const char* bytes, int length, int advance) {
    // A negative length would turn into a huge count in the cast below.
    if (length <= 0) return;
    PageOp op;
    op.kind = PageOpKind::Text;
    op.x = x;
    op.y = y;
    op.advance = advance;
    op.font = font;
    op.color = c;
    op.text.assign(bytes, static_cast<std::size_t>(length));
    ops.push_back(std::move(op));
}

// Leaves advance at -1; clipped text is drawn by itself and is not joined to a run.
void PageDrawList::text_clipped(int x, int y, int font, Color c, const std::string& bytes, const Rect& clip) {
    if (bytes.empty()) return;
    PageOp op;
    op.kind = PageOpKind::Text;
    op.x = x;
    op.y = y;
    op.font = font;
    op.color = c;
    op.text = bytes;
    op.clipped = true;
    op.clip = clip;
    ops.push_back(std::move(op));
}

void PageDrawList::picture(const platform::Bitmap& pic, const Rect& dest, const Rect& source) {
    if (!pic.valid() || dest.empty() || source.empty()) return;
    PageOp op;
    op.kind = PageOpKind::Picture;
    op.picture = pic;
    op.rect = dest;
    op.source = source;
    ops.push_back(std::move(op));
}

// Turns position and size into edges: x 10 and width 70 give left 10 and right 80, from which
// replay takes the width again.
void PageDrawList::card(int x, int y, int width, int height, int suit, int rank, int look, int deck) {
    PageOp op;
    op.kind = PageOpKind::Card;
    op.rect = Rect{x, y, x + width, y + height};
    op.card_suit = suit;
    op.card_rank = rank;
    op.card_look = look;
    op.card_deck = deck;
    ops.push_back(std::move(op));
}

void PageDrawList::bidding_box(const Rect& area) {
    PageOp op;
    op.kind = PageOpKind::BiddingBox;
    op.rect = area;
    ops.push_back(std::move(op));
}

void PageDrawList::stretch(const Rect& source, const Rect& dest) {
    if (source.empty() || dest.empty()) return;
    PageOp op;
    op.kind = PageOpKind::Stretch;
    op.source = source;
    op.rect = dest;
    ops.push_back(std::move(op));
}

namespace {

// Picks the picture and its matching mask from the same deck and look, then cuts out the card at
// the cell given by suit and rank. A look other than selected or hover falls back to the plain
// face.
void draw_card_op(platform::Canvas& c, const PageOp& op) {
    // Any deck number other than 0 counts as 1, which keeps the index within the two decks.
    const int deck = op.card_deck == 0 ? 0 : 1;
    const DeckBitmaps& d = g_deck_bitmaps;
    const platform::Bitmap* picture = &d.face[deck];
    const platform::Bitmap* mask = &d.face_mask[deck];
    if (op.card_look == CARD_SELECTED) picture = &d.highlight[deck], mask = &d.highlight_mask[deck];
    else if (op.card_look == CARD_HOVER) picture = &d.dimmed[deck], mask = &d.dimmed_mask[deck];
    draw_card(c, *picture, *mask, op.rect.left, op.rect.top, op.rect.width(), op.rect.height(),
              deck_card_x(op.card_suit, op.card_rank), deck_card_y(op.card_suit, op.card_rank));
}

}  // namespace

void draw_page_ops(platform::Canvas& c, const PageDrawList& list, const PageFonts& fonts) {
    const platform::Pen black_pen = platform::Pen::solid(1, Color{0, 0, 0});
    c.set_background_mode(platform::BackgroundMode::Transparent);
    c.set_text_align(platform::ALIGN_LEFT | platform::ALIGN_TOP);
    c.select_pen(black_pen);
    std::string run;
    const std::size_t count = list.ops.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PageOp& op = list.ops[i];
        switch (op.kind) {
            case PageOpKind::Fill:
                c.fill_rect(op.rect, op.color);
                break;
            case PageOpKind::Rectangle:
                // The null brush leaves what was drawn earlier visible inside the outline.
                c.select_brush(op.no_fill ? platform::Brush::null() : platform::Brush::solid(op.color));
                c.rectangle(op.rect.left, op.rect.top, op.rect.right, op.rect.bottom);
                break;
            case PageOpKind::RoundRect:
                c.select_brush(platform::Brush::solid(op.color));
                if (op.pen_width != 1) c.select_pen(platform::Pen::solid(op.pen_width, Color{0, 0, 0}));
                c.round_rectangle(op.rect.left, op.rect.top, op.rect.right, op.rect.bottom, op.corner, op.corner);
                // Later rectangles and polygons select no pen themselves, so a wide pen left here
                // would thicken their outlines.
                if (op.pen_width != 1) c.select_pen(black_pen);
                break;
            case PageOpKind::Polygon:
                c.select_brush(platform::Brush::solid(op.color));
                c.polygon(op.points);
                break;
            case PageOpKind::Frame:
                c.frame_rect(op.rect, platform::Brush::solid(op.color));
                break;
            case PageOpKind::Text: {
                // The font number is checked before it is used as an index; without a usable face
                // only this text is skipped and replay goes on.
                if (!fonts.has(op.font) || !fonts.font[op.font].font.valid()) break;
                c.select_font(fonts.font[op.font].font);
                c.set_text_color(op.color);
                if (op.clipped) {
                    c.set_clip(&op.clip);
                    c.text_out(op.x, op.y, op.text);
                    // The clip would otherwise cut off the operations that follow.
                    c.set_clip(nullptr);
                    break;
                }
                run = op.text;
                // Tracks the x where the next word must start to belong to this run. Text at x 10
                // with advance 30 gives 40, so a following text at x 40 is joined; if that one has
                // advance 25, the next must start at 65.
                int end = op.advance >= 0 ? op.x + op.advance : -1;
                while (end >= 0 && i + 1 < count) {
                    const PageOp& next = list.ops[i + 1];
                    // Only directly following operations can join, and an exact match of font,
                    // colour, y and x is needed. One with unknown advance is left to start its own
                    // run, since the end of the run could no longer be followed.
                    if (next.kind != PageOpKind::Text || next.clipped || next.font != op.font || next.color != op.color ||
                        next.y != op.y || next.x != end || next.advance < 0)
                        break;
                    run += next.text;
                    end += next.advance;
                    // Moves the outer loop along too, so that a joined word is not drawn a second
                    // time.
                    ++i;
                }
                c.text_out(op.x, op.y, run);
                break;
            }
            case PageOpKind::Picture:
                c.stretch_blit(op.rect.left, op.rect.top, op.rect.width(), op.rect.height(), op.picture, op.source.left,
                               op.source.top, op.source.width(), op.source.height());
                break;
            case PageOpKind::Card:
                draw_card_op(c, op);
                break;
            case PageOpKind::BiddingBox:
                draw_bidding_box(c, op.rect, 1);
                // The bidding box is drawn on the same canvas and may leave other settings behind,
                // so the shared state is set again for the operations after it.
                c.set_background_mode(platform::BackgroundMode::Transparent);
                c.set_text_align(platform::ALIGN_LEFT | platform::ALIGN_TOP);
                c.select_pen(black_pen);
                break;
            case PageOpKind::Stretch: {
                // Reads from a copy because source and destination are on the same canvas and may
                // overlap. The copy is taken at this point in the replay, so it holds just what
                // earlier operations have drawn.
                const platform::Bitmap copy = c.target().clone();
                c.stretch_blit(op.rect.left, op.rect.top, op.rect.width(), op.rect.height(), copy, op.source.left,
                               op.source.top, op.source.width(), op.source.height());
                break;
            }
        }
    }
}

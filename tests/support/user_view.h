#pragma once
// Looks where the user looks: the deal window's picture as Qt presents it once the program's own loop
// has run, and clicks on what that picture shows. Nothing here repaints the window or calls a paint
// routine: a page the program never painted stays unpainted in the picture, and its links stay
// unclickable.
#include <QImage>

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"

namespace user_view {

// Runs Qt's pending work (the repaints the program asked Qt for), then reads the deal window's
// pixels from Qt's backing store: what the desktop shows, toolbar and answer button included. Client
// coordinates; a null picture while the window is not shown.
QImage presented();
// The same pixels without running Qt first: what the desktop shows while the program holds the loop
// (in the middle of a step, a pause or a flight).
QImage presented_without_loop();

// The presented picture written as a PNG file (the screens program; a look at a failing test); false
// when the window is not shown or the file cannot be written.
bool save_presented(const std::string& path);

// Every pixel of the area is one colour (nothing is drawn there).
bool blank(const QImage& picture, const platform::Rect& area);
// How many pixels of the area differ from its commonest colour (its ground).
int ink(const QImage& picture, const platform::Rect& area);

// The program's own input from the desktop: a move onto the point, a press and a release there, each a
// Qt event sent to the host widget, and the program's queue run after each.
void click(platform::Point p);
void move_to(platform::Point p);

// A link of the page, as the last paint recorded it.
struct Link {
    int index = -1;
    char kind = 0;       // B, F, G, H
    std::string target;  // the hidden id of F and G links, the text of the others
    platform::Rect rect{};  // its first line's rectangle
    platform::Point centre() const { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
};
// The pressable links that the presented picture shows: recorded by the last paint and drawn (not
// blank) where they were recorded.
std::vector<Link> visible_links(const QImage& picture);
// Clicks the visible link to this target at its centre; false when the picture shows no such link.
bool click_link(const std::string& target);

// A recorded area of the picture (a chapter line, a choice, a button) is shown when it is not blank.
bool click_shown(const platform::Rect& area);

// A chapter line of the contents page, as the last paint laid it out; an empty rectangle when the
// page shows no such line.
platform::Rect chapter_line(int entry);

// What the lesson page lays out now, without drawing: its draw list, for the walk's checks.
struct PageLayout {
    platform::Rect page{};             // the page area
    platform::Rect title_box{};        // the title header's box, empty when none
    std::vector<platform::Rect> text;  // every run of page text, in drawing order, with its extent
    std::vector<std::string> text_bytes;
    std::vector<platform::Rect> clip;  // the box a run is clipped to, empty when it is not clipped
    std::vector<platform::Rect> boxes;  // framed and filled boxes drawn on the page, after the background
    bool lesson_page = false;          // a lesson page is shown (not the table alone, not the contents)
};
PageLayout lay_out_page();

// The faults of a page as the user meets them: a blank page area (or window), the title header over
// the text, text cut by its box or running out of it, text past the window's edge or below the page.
// Each a short description; empty when none.
std::vector<std::string> page_faults(const QImage& picture);

}  // namespace user_view

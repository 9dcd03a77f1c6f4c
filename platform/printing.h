#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

struct Window;

// One drawing operation of a print job, kept for tests.
struct PrintOp {
    enum Kind { Picture, Text } kind = Picture;
    Rect where{};          // pictures: the page rectangle; text: left, top of the text
    std::string text;      // bytes in the document code page
    Bitmap picture;        // pictures: what was drawn
};

// A printer chosen in the print dialog, with one document of one page drawn on it.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual int page_width() const = 0;
    virtual int page_height() const = 0;
    // Height of a line of the printer's default font.
    virtual int text_height() const = 0;
    virtual bool begin_document(const std::string& name) = 0;
    virtual void draw_picture(const Rect& where, const Bitmap& picture) = 0;
    virtual void draw_text(int x, int y, const std::string& bytes) = 0;
    virtual void end_document() = 0;
};

// The print dialog (pages 1 to 1, one copy), modal over the owner; null when cancelled.
std::unique_ptr<PrintJob> choose_printer_dialog(Window* owner);

// Tests put a recording printer in place of the dialog: the hook says whether the dialog was
// confirmed and gives the page size; every operation is appended to ops.
struct FakePrinter {
    bool confirm = true;
    int page_width = 4800;
    int page_height = 6200;
    int text_height = 100;
    bool fail_begin = false;
    std::vector<PrintOp> ops;
    int documents = 0;
    std::string last_document_name;
};
void set_fake_printer(FakePrinter* printer);

}  // namespace platform

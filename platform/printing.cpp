/*
 * Prints through the PrintJob interface, either on a real printer or into a recording FakePrinter.
 * choose_printer_dialog() decides which: a fake that is set answers at once, otherwise the Qt
 * dialog runs and a confirmed printer is moved into the job. On a real job, drawing has effect
 * only between a successful begin_document() and end_document(), because only then does a painter
 * exist.
 */
#include "platform/printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/event_loop.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

// Not owned: the fake must outlive both its registration here and the jobs made from it, which
// write straight into it.
FakePrinter* g_fake = nullptr;

class FakeJob final : public PrintJob {
public:
    explicit FakeJob(FakePrinter* p) : p_(p) {}
    int page_width() const override { return p_->page_width; }
    int page_height() const override { return p_->page_height; }
    int text_height() const override { return p_->text_height; }
    bool begin_document(const std::string& name) override {
        p_->last_document_name = name;
        if (p_->fail_begin) return false;
        ++p_->documents;
        return true;
    }
    void draw_picture(const Rect& where, const Bitmap& picture) override {
        // The clone keeps the record as it was drawn, even if the caller changes the bitmap later.
        p_->ops.push_back({PrintOp::Picture, where, {}, picture.clone()});
    }
    void draw_text(int x, int y, const std::string& bytes) override {
        p_->ops.push_back({PrintOp::Text, Rect{x, y, x, y}, bytes, {}});
    }
    void end_document() override {}

private:
    FakePrinter* p_;
};

class PrinterJob final : public PrintJob {
public:
    explicit PrinterJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    int page_width() const override { return printer_->pageLayout().paintRectPixels(printer_->resolution()).width(); }
    int page_height() const override {
        return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
    }
    int text_height() const override {
        QFont f;
        // Measured against the printer, so the height is in the same device pixels as the page
        // size.
        return QFontMetrics(f, printer_.get()).height();
    }
    bool begin_document(const std::string& name) override {
        printer_->setDocName(QString::fromLatin1(name.c_str()));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            return false;
        }
        return true;
    }
    void draw_picture(const Rect& where, const Bitmap& picture) override {
        if (painter_ && picture.valid())
            painter_->drawImage(QRect(where.left, where.top, where.width(), where.height()), picture.image());
    }
    void draw_text(int x, int y, const std::string& bytes) override {
        if (!painter_) return;
        QString t = decode_text(bytes.data(), static_cast<int>(bytes.size()), text_code_page(), false);
        QFontMetrics fm(painter_->font());
        // drawText() wants the baseline while y is the top of the text: with y 100 and an ascent
        // of 80 the baseline is 180.
        painter_->drawText(QPoint(x, y + fm.ascent()), t);
    }
    void end_document() override {
        if (painter_) painter_->end();
        painter_.reset();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    // Declared after printer_ so that it is destroyed first; a painter must not outlive the device
    // it paints on.
    std::unique_ptr<QPainter> painter_;
};

}  // namespace

void set_fake_printer(FakePrinter* printer) { g_fake = printer; }

std::unique_ptr<PrintJob> choose_printer_dialog(Window* owner) {
    if (g_fake) {
        if (!g_fake->confirm) return nullptr;
        return std::make_unique<FakeJob>(g_fake);
    }
    if (!platform_ready()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFromTo(1, 1);
    printer->setCopyCount(1);
    // owner may be null or no longer a window, so it is checked before its widget is read.
    QWidget* parent = is_window(owner) ? owner->widget : nullptr;
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setMinMax(1, 1);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (!run_qt_dialog(dialog, owner)) return nullptr;
    return std::make_unique<PrinterJob>(std::move(printer));
}

}  // namespace platform

#include "platform/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <cctype>
#include <map>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/font_impl.h"
#include "platform/graphics.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

struct DialogData {
    std::string template_name;
    DialogProc proc;
    bool ended = false;
    int result = 0;
    std::map<unsigned, QWidget*> items;
    std::map<unsigned, DialogControl::Kind> kinds;
    std::map<unsigned, unsigned> radio_groups;  // radio id -> its group (0 none)
    std::map<unsigned, ItemProc> item_procs;    // procedures put on controls (replace_item_proc)
    std::map<unsigned, QObject*> item_filters;
};

std::map<const Window*, DialogData*>& dialogs() {
    static std::map<const Window*, DialogData*> d;
    return d;
}

std::function<void(Window*, const std::string&)> g_driver;

DialogData* data_of(const Window* w) {
    auto it = dialogs().find(w);
    return it == dialogs().end() ? nullptr : it->second;
}

QWidget* item(const Window* dialog, unsigned id) {
    DialogData* d = data_of(dialog);
    if (!d) return nullptr;
    auto it = d->items.find(id);
    return it == d->items.end() ? nullptr : it->second;
}

QString decode(const std::string& bytes) {
    return decode_text(bytes.data(), static_cast<int>(bytes.size()), text_code_page(), false);
}

std::string encode(const QString& s) {
    std::string out;
    for (QChar c : s) {
        std::uint8_t b = encode_char(c.unicode(), text_code_page());
        out += b ? static_cast<char>(b) : '?';
    }
    return out;
}

std::intptr_t own_item_proc(Window*, unsigned, unsigned, std::uintptr_t, std::intptr_t) { return ITEM_OWN_HANDLING; }

// Hands a control's mouse and key events to the procedure put on it.
class ItemInputFilter : public QObject {
public:
    ItemInputFilter(Window* dialog, unsigned id, QObject* parent) : QObject(parent), dialog_(dialog), id_(id) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        unsigned msg = 0;
        std::uintptr_t wp = 0;
        std::intptr_t lp = 0;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                if (e->type() != QEvent::MouseMove && m->button() != Qt::LeftButton) return QObject::eventFilter(watched, e);
                msg = e->type() == QEvent::MouseButtonPress     ? MSG_LBUTTONDOWN
                      : e->type() == QEvent::MouseButtonRelease ? MSG_LBUTTONUP
                                                                : MSG_MOUSEMOVE;
                const QPoint p = m->position().toPoint();
                lp = pack_point(p.x(), p.y());
                break;
            }
            case QEvent::KeyPress:
                msg = MSG_KEYDOWN;
                wp = static_cast<std::uintptr_t>(static_cast<QKeyEvent*>(e)->key() & 0xFFFF);
                break;
            default: return QObject::eventFilter(watched, e);
        }
        DialogData* d = data_of(dialog_);
        if (!d) return QObject::eventFilter(watched, e);
        auto it = d->item_procs.find(id_);
        if (it == d->item_procs.end() || !it->second) return QObject::eventFilter(watched, e);
        const ItemProc proc = it->second;  // the procedure may replace itself meanwhile
        return proc(dialog_, id_, msg, wp, lp) != ITEM_OWN_HANDLING;
    }

private:
    Window* dialog_;
    unsigned id_;
};

}  // namespace

ItemProc replace_item_proc(Window* dialog, unsigned id, ItemProc proc) {
    DialogData* d = data_of(dialog);
    QWidget* w = item(dialog, id);
    if (!d || !w) return {};
    auto it = d->item_procs.find(id);
    ItemProc previous = it == d->item_procs.end() ? ItemProc(own_item_proc) : it->second;
    d->item_procs[id] = proc ? std::move(proc) : ItemProc(own_item_proc);
    if (!d->item_filters.count(id)) {
        auto* filter = new ItemInputFilter(dialog, id, w);
        w->installEventFilter(filter);
        d->item_filters[id] = filter;
    }
    return previous;
}

namespace {

// An auto radio button: a click checks it and clears the others of its group.
void check_radio(Window* dialog, unsigned id) {
    DialogData* d = data_of(dialog);
    if (!d) return;
    auto me = d->radio_groups.find(id);
    if (me == d->radio_groups.end()) return;
    for (const auto& [other, group] : d->radio_groups) {
        // A button of group 0 affects only itself. With ids 10 and 11 in group 1 and 20 in group
        // 2, a click on 11 clears 10 and leaves 20 alone.
        if (other != id && (me->second == 0 || group != me->second)) continue;
        // The clicked button is set as well: without Qt's auto-exclusion, a click on a checked one
        // has just turned it off.
        if (auto* b = qobject_cast<QAbstractButton*>(d->items[other])) b->setChecked(other == id);
    }
}

void notify(Window* dialog, unsigned id, unsigned code, unsigned msg = MSG_COMMAND) {
    Message m;
    m.window = dialog;
    m.id = msg;
    // Id 1001 with code 0x300 gives 0x030003E9. lparam repeats the id without the cut to 16 bits.
    m.wparam = (id & 0xFFFF) | (static_cast<std::uintptr_t>(code) << 16);
    m.lparam = static_cast<std::intptr_t>(id);
    queue_input(m);
}

bool usable(const QWidget* w) { return w && w->isEnabled() && !w->isHidden(); }

// The template's default button, or a default button the dialog made itself; 0 when none.
unsigned default_item(const Window* dialog, const DialogData* d) {
    for (const auto& [id, kind] : d->kinds)
        if (kind == DialogControl::DefaultButton && usable(d->items.at(id))) return id;
    const Window* b = default_button(dialog);
    return b ? window_id(b) : 0;
}

unsigned accelerator_item(const Window* dialog, const DialogData* d, char key) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    if (letter < 'A' || letter > 'Z') return 0;
    for (const auto& [id, kind] : d->kinds) {
        if (kind != DialogControl::Button && kind != DialogControl::DefaultButton) continue;
        const auto* b = qobject_cast<const QAbstractButton*>(d->items.at(id));
        if (usable(b) && caption_accelerator(encode(b->text())) == letter) return id;
    }
    const Window* b = button_for_accelerator(dialog, letter);
    return b ? window_id(b) : 0;
}

void press_item(Window* dialog, DialogData* d, unsigned id) {
    if (Window* b = child_by_id(dialog, id)) {
        press_button(b);
        return;
    }
    d->proc(dialog, MSG_COMMAND, (id & 0xFFFF) | (static_cast<std::uintptr_t>(NOTIFY_CLICKED) << 16), 0);
}

std::intptr_t dialog_window_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    DialogData* d = data_of(w);
    std::intptr_t handled = d && d->proc ? d->proc(w, msg, wp, lp) : 0;
    if (handled) return handled;
    if (msg == MSG_CLOSE) {
        // The close box is Cancel to a dialog.
        if (d && d->proc) d->proc(w, MSG_COMMAND, 2, 0);
        if (d && !d->ended) end_dialog(w, 2);
        return 0;
    }
    if (d && d->proc && (msg == MSG_KEYDOWN || msg == MSG_SYSKEYDOWN)) {
        // Return presses the default button, Alt with a letter the button that marks it.
        const unsigned id = msg == MSG_KEYDOWN && wp == KEY_RETURN ? default_item(w, d)
                            : msg == MSG_SYSKEYDOWN ? accelerator_item(w, d, static_cast<char>(wp))
                                                    : 0;
        if (id) {
            press_item(w, d, id);
            return 0;
        }
    }
    if (msg == MSG_KEYDOWN && wp == KEY_ESCAPE && d && d->proc) {
        // Esc is Cancel, as a dialog's keyboard handling makes it.
        d->proc(w, MSG_COMMAND, 2, 0);
        return 0;
    }
    return default_window_proc(w, msg, wp, lp);
}

void ensure_class() {
    if (class_exists("#dialog")) return;
    WindowClass cls;
    cls.name = "#dialog";
    cls.proc = dialog_window_proc;
    cls.has_background = true;
    cls.background = Color{212, 208, 200};
    register_class(cls);
}

}  // namespace

// Multiplying before dividing keeps the loss under one pixel: 50 units across give 75 pixels, 14
// units down give 182 / 8 = 22.
int dialog_units_x(int du) { return du * 6 / 4; }
int dialog_units_y(int du) { return du * 13 / 8; }

bool is_dialog(const Window* w) { return data_of(w) != nullptr && is_window(w); }

int run_dialog(Window* owner, const DialogTemplate& tpl, DialogProc proc) {
    ensure_class();
    int width = dialog_units_x(tpl.width), height = dialog_units_y(tpl.height);
    Rect o = is_window(owner) ? window_rect(owner) : Rect{};
    int x = o.left + (o.width() - width) / 2, y = o.top + (o.height() - height) / 2;
    std::uint32_t style = STYLE_POPUP | (tpl.caption ? STYLE_CAPTION | STYLE_SYSMENU : STYLE_BORDER);
    Window* dlg = create_window("#dialog", tpl.title, style, x, y, width,
                                height + (tpl.caption ? non_client_top(owner ? owner : nullptr) : 0), nullptr, 0);
    if (!dlg) return -1;
    if (tpl.caption) move_window(dlg, x, y, width, height + non_client_top(dlg), false);
    auto* data = new DialogData;
    data->template_name = tpl.name;
    data->proc = std::move(proc);
    dialogs()[dlg] = data;
    QWidget* host = dlg->widget;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    for (const DialogControl& c : tpl.controls) {
        QWidget* wdg = nullptr;
        QString text = decode(c.text);
        switch (c.kind) {
            case DialogControl::Button:
            case DialogControl::DefaultButton: {
                auto* b = new QPushButton(text, host);
                b->setDefault(c.kind == DialogControl::DefaultButton);
                unsigned id = c.id;
                QObject::connect(b, &QPushButton::clicked, [dlg, id] { notify(dlg, id, NOTIFY_CLICKED); });
                wdg = b;
                break;
            }
            case DialogControl::Edit:
            case DialogControl::PasswordEdit: {
                auto* e = new QLineEdit(text, host);
                if (c.kind == DialogControl::PasswordEdit) e->setEchoMode(QLineEdit::Password);
                unsigned id = c.id;
                QObject::connect(e, &QLineEdit::textEdited, [dlg, id](const QString&) { notify(dlg, id, NOTIFY_EDIT_CHANGED); });
                wdg = e;
                break;
            }
            case DialogControl::Label: wdg = new QLabel(text, host); break;
            case DialogControl::CheckBox: {
                auto* b = new QCheckBox(text, host);
                unsigned id = c.id;
                QObject::connect(b, &QCheckBox::clicked, [dlg, id] { notify(dlg, id, NOTIFY_CLICKED); });
                wdg = b;
                break;
            }
            case DialogControl::Radio: {
                auto* b = new QRadioButton(text, host);
                b->setAutoExclusive(false);
                unsigned id = c.id;
                QObject::connect(b, &QRadioButton::clicked, [dlg, id] {
                    check_radio(dlg, id);
                    notify(dlg, id, NOTIFY_CLICKED);
                });
                wdg = b;
                break;
            }
            case DialogControl::GroupBox: wdg = new QGroupBox(text, host); break;
            case DialogControl::Slider: {
                auto* s = new QSlider(Qt::Horizontal, host);
                unsigned id = c.id;
                QObject::connect(s, &QSlider::sliderReleased, [dlg, id] { notify(dlg, id, 0, MSG_HSCROLL); });
                QObject::connect(s, &QSlider::valueChanged, [dlg, id](int) { notify(dlg, id, 0, MSG_HSCROLL); });
                wdg = s;
                break;
            }
            case DialogControl::DropDown: {
                auto* cb = new QComboBox(host);
                unsigned id = c.id;
                QObject::connect(cb, QOverload<int>::of(&QComboBox::activated),
                                 [dlg, id](int) { notify(dlg, id, NOTIFY_SELECTION_CHANGED); });
                wdg = cb;
                break;
            }
        }
        if (!wdg) continue;
        wdg->setFont(font);
        wdg->setGeometry(dialog_units_x(c.x), dialog_units_y(c.y), dialog_units_x(c.width), dialog_units_y(c.height));
        if (c.kind == DialogControl::GroupBox) wdg->lower();
        if (c.id) {
            data->items[c.id] = wdg;
            data->kinds[c.id] = c.kind;
            if (c.kind == DialogControl::Radio) data->radio_groups[c.id] = c.group;
        }
    }
    send_message(dlg, MSG_INITDIALOG, 0, 0);
    bool owner_was_enabled = is_enabled(owner);
    if (is_window(owner)) enable_window(owner, false);
    int result = 2;
    Window* focus_before = focus_window();
    if (is_window(dlg) && !data->ended) {
        // The control the procedure gave the focus to keeps it; else the dialog itself has it.
        QWidget* chosen = host->focusWidget();
        show_window(dlg, SHOW_NORMAL);
        set_focus(dlg);
        if (chosen && chosen != host && chosen->window() == host) chosen->setFocus();
        // Where no window manager hands a new window the keyboard, the dialog asks for it.
        host->raise();
        host->activateWindow();
        if (g_driver) g_driver(dlg, tpl.name);
        run_modal_loop(owner, [&] { return data->ended || !is_window(dlg); });
    }
    result = data->result;
    if (is_window(owner)) enable_window(owner, owner_was_enabled);
    if (focus_window() == dlg || !focus_window()) {
        if (is_window(focus_before) && focus_before != dlg) set_focus(focus_before);
    }
    // The dialog's procedure still reaches its controls while it is destroyed.
    if (is_window(dlg)) destroy_window(dlg);
    dialogs().erase(dlg);
    delete data;
    return result;
}

void end_dialog(Window* dialog, int result) {
    DialogData* d = data_of(dialog);
    if (!d) return;
    // Nothing is destroyed here, so a procedure can call this and go on using the dialog until it
    // returns; a second call replaces the result.
    d->ended = true;
    d->result = result;
}

void set_item_text(Window* dialog, unsigned id, const std::string& bytes) {
    QWidget* w = item(dialog, id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(decode(bytes));
        e->setModified(false);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(decode(bytes));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(decode(bytes));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(decode(bytes));
    }
}

std::string item_text(const Window* dialog, unsigned id) {
    QWidget* w = item(dialog, id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return encode(e->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return encode(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) return encode(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return encode(g->title());
    return {};
}

void set_item_enabled(Window* dialog, unsigned id, bool enabled) {
    if (QWidget* w = item(dialog, id)) w->setEnabled(enabled);
}
bool item_enabled(const Window* dialog, unsigned id) {
    QWidget* w = item(dialog, id);
    return w && w->isEnabled();
}
void set_item_visible(Window* dialog, unsigned id, bool visible) {
    if (QWidget* w = item(dialog, id)) w->setHidden(!visible);
}
bool item_visible(const Window* dialog, unsigned id) {
    QWidget* w = item(dialog, id);
    // isHidden looks at the control's own flag; isVisible would be false for every control until
    // the dialog is shown, as during MSG_INITDIALOG.
    return w && !w->isHidden();
}
void set_item_focus(Window* dialog, unsigned id) {
    if (QWidget* w = item(dialog, id)) w->setFocus();
}
void set_item_font(Window* dialog, unsigned id, const Font& font) {
    QWidget* w = item(dialog, id);
    if (w && font.valid()) w->setFont(font.impl()->qfont);
}
void set_item_text_color(Window* dialog, unsigned id, Color color) {
    QWidget* w = item(dialog, id);
    if (!w) return;
    QPalette pal = w->palette();
    const QColor c(color.r, color.g, color.b);
    // Labels draw with the first role and push buttons with the second; setting both spares a test
    // of the kind. An edit box's text uses a third role and keeps its colour.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
    w->setAutoFillBackground(false);
}
void set_checked(Window* dialog, unsigned id, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(item(dialog, id))) {
        // A push button isn't checkable by itself and would ignore setChecked.
        b->setCheckable(true);
        b->setChecked(checked);
    }
}
bool is_checked(const Window* dialog, unsigned id) {
    auto* b = qobject_cast<QAbstractButton*>(item(dialog, id));
    return b && b->isChecked();
}
void set_edit_limit(Window* dialog, unsigned id, int characters) {
    // 0 here allows no text at all, unlike create_edit_box, where it means no limit.
    if (auto* e = qobject_cast<QLineEdit*>(item(dialog, id))) e->setMaxLength(characters);
}
void select_all_text(Window* dialog, unsigned id) {
    if (auto* e = qobject_cast<QLineEdit*>(item(dialog, id))) e->selectAll();
}
bool edit_modified(const Window* dialog, unsigned id) {
    auto* e = qobject_cast<QLineEdit*>(item(dialog, id));
    return e && e->isModified();
}
void set_slider(Window* dialog, unsigned id, int minimum, int maximum, int position) {
    if (auto* s = qobject_cast<QSlider*>(item(dialog, id))) {
        // Without the block, setValue would queue MSG_HSCROLL as if the user had dragged. The
        // range comes first because setValue clamps to it: 150 in a new slider's 0 to 99 would end
        // at 99.
        QSignalBlocker block(s);
        s->setRange(minimum, maximum);
        s->setValue(position);
    }
}
int slider_position(const Window* dialog, unsigned id) {
    auto* s = qobject_cast<QSlider*>(item(dialog, id));
    return s ? s->value() : 0;
}
void set_dropdown_items(Window* dialog, unsigned id, const std::vector<std::string>& items, int selected) {
    if (auto* cb = qobject_cast<QComboBox*>(item(dialog, id))) {
        QSignalBlocker block(cb);
        cb->clear();
        for (const auto& s : items) cb->addItem(decode(s));
        // -1 or an index past the end leaves nothing selected; dropdown_selection then returns -1,
        // as it does for an unknown id.
        cb->setCurrentIndex(selected);
    }
}
int dropdown_selection(const Window* dialog, unsigned id) {
    auto* cb = qobject_cast<QComboBox*>(item(dialog, id));
    return cb ? cb->currentIndex() : -1;
}

void click_item(Window* dialog, unsigned id) {
    QWidget* w = item(dialog, id);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // click() would press a hidden button too, hence the test.
        if (b->isEnabled() && !b->isHidden()) b->click();
    }
}

void drag_slider(Window* dialog, unsigned id, int position) {
    auto* s = qobject_cast<QSlider*>(item(dialog, id));
    if (!s || !s->isEnabled() || s->isHidden()) return;
    {
        // The slider's own signal is held back so that exactly one message goes out, even when the
        // position does not change.
        QSignalBlocker block(s);
        s->setValue(position);
    }
    notify(dialog, id, 0, MSG_HSCROLL);
}

void type_into_item(Window* dialog, unsigned id, const std::string& bytes) {
    if (auto* e = qobject_cast<QLineEdit*>(item(dialog, id))) {
        e->selectAll();
        e->insert(decode(bytes));  // insert honours the edit box's limit and marks it modified
    }
}

void choose_dropdown_item(Window* dialog, unsigned id, int index) {
    auto* cb = qobject_cast<QComboBox*>(item(dialog, id));
    if (!cb || !cb->isEnabled() || cb->isHidden() || index < 0 || index >= cb->count()) return;
    {
        QSignalBlocker block(cb);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the
        // notification is sent by hand, also when the index stays the same.
        cb->setCurrentIndex(index);
    }
    notify(dialog, id, NOTIFY_SELECTION_CHANGED);
}

void set_dialog_driver(std::function<void(Window* dialog, const std::string& template_name)> driver) {
    g_driver = std::move(driver);
}

}  // namespace platform

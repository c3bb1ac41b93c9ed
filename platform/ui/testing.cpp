// Synthetic input sent through Qt's event delivery to the bridge widgets.

#include "platform/ui/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/wnd_impl.h"

namespace ui_test {
namespace {

QWidget* target(CWnd* wnd) {
    return uiq::widget_of(wnd);
}

void send_mouse(CWnd* wnd, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* w = target(wnd);
    if (!w) return;
    const int top = uiq::client_top(wnd);
    const QPointF local(x, y + top);
    const QPointF global = w->mapToGlobal(QPoint(x, y + top));
    QMouseEvent e(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    // What the input posted runs on the queue's next turn, as it would for a person.
    uiq::run_posted_messages();
}

Qt::MouseButton qt_button(Button b) {
    return b == Button::Left ? Qt::LeftButton : Qt::RightButton;
}

}  // namespace

void press(CWnd* wnd, int x, int y, Button button) {
    send_mouse(wnd, QEvent::MouseButtonPress, x, y, qt_button(button), qt_button(button));
}

void double_press(CWnd* wnd, int x, int y, Button button) {
    send_mouse(wnd, QEvent::MouseButtonDblClick, x, y, qt_button(button), qt_button(button));
}

void release(CWnd* wnd, int x, int y, Button button) {
    send_mouse(wnd, QEvent::MouseButtonRelease, x, y, qt_button(button), Qt::NoButton);
}

void click(CWnd* wnd, int x, int y, Button button) {
    press(wnd, x, y, button);
    release(wnd, x, y, button);
}

void move(CWnd* wnd, int x, int y, bool leftHeld) {
    send_mouse(wnd, QEvent::MouseMove, x, y, Qt::NoButton, leftHeld ? Qt::LeftButton : Qt::NoButton);
}

void leave(CWnd* wnd) {
    QWidget* w = target(wnd);
    if (!w) return;
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

void wheel(CWnd* wnd, int x, int y, int delta) {
    QWidget* w = target(wnd);
    if (!w) return;
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(QPoint(x, y));
    QWheelEvent e(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
    uiq::run_posted_messages();
}

namespace {
// Shift+Tab arrives as Qt's own back-tab key, as a keyboard sends it.
void send_key(QWidget* w, unsigned vk, bool down, bool shift) {
    const int key = shift && vk == VK_TAB ? int(Qt::Key_Backtab) : uiq::qt_from_vk(vk);
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, shift ? Qt::ShiftModifier : Qt::NoModifier,
                vk == VK_RETURN ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w->focusProxy() ? w->focusProxy() : w, &e);
    uiq::run_posted_messages();
}
}  // namespace

void key(CWnd* wnd, unsigned vk, bool down, bool shift) {
    if (QWidget* w = target(wnd)) send_key(w, vk, down, shift);
}

void keyboard(unsigned vk, bool down, bool shift) {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = target(CWnd::GetFocus());
    if (!w) w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (w) send_key(w, vk, down, shift);
}

void stroke(unsigned vk, bool shift) {
    keyboard(vk, true, shift);
    keyboard(vk, false, shift);
    PumpPendingMessages();
}

void type_text(CWnd* wnd, const CString& text) {
    QWidget* w = target(wnd);
    if (!w) return;
    const QString s = uiq::qstr(text);
    for (QChar c : s) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
    uiq::run_posted_messages();
}

bool delivering_input() {
    return uiq::delivering_input();
}

void activate(CWnd* wnd) {
    QWidget* w = target(wnd);
    if (!w) return;
    w->window()->show();
    QApplication::setActiveWindow(w->window());
}

std::vector<CWnd*> children(const CWnd* parent) {
    std::vector<CWnd*> out;
    QWidget* self = uiq::widget_of(parent);
    if (!self) return out;
    for (QObject* o : self->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        CWnd* c = uiq::window_of_widget(w);
        if (c && c->GetParent() == parent) out.push_back(c);
    }
    return out;
}

bool shown_in_parent(const CWnd* wnd) {
    QWidget* w = uiq::widget_of(wnd);
    return w && !w->isHidden();
}

CSize text_room(const CWnd* control) {
    QWidget* w = uiq::widget_of(control);
    if (!w) return CSize(0, 0);
    const QFontMetrics fm(w->font());
    auto line = [&](const QString& text) { return fm.horizontalAdvance(text); };
    if (auto* b = qobject_cast<QCheckBox*>(w)) return CSize(b->sizeHint().width(), fm.height());
    if (auto* b = qobject_cast<QRadioButton*>(w)) return CSize(b->sizeHint().width(), fm.height());
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // The style's frame and a little air on each side, as a person needs to read it.
        const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return CSize(line(b->text()) + 2 * frame + 4, fm.height() + 2 * frame);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) return CSize(line(g->title()) + 16, fm.height());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) return CSize(0, 0);
        // A wrapping text takes the lines it breaks into at the label's width.
        if (l->wordWrap()) return CSize(std::min(line(l->text()), l->width()), l->heightForWidth(l->width()));
        return CSize(line(l->text()), fm.height());
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QMargins m = e->textMargins();
        const int frame =
            e->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        // QLineEdit keeps two pixels of its own on each side of the text.
        const QString text = e->echoMode() == QLineEdit::Normal ? e->text() : QString();
        return CSize(line(text) + m.left() + m.right() + 2 * frame + 4, fm.height() + 2 * frame);
    }
    if (qobject_cast<QComboBox*>(w)) return CSize(0, fm.height() + 2);
    return CSize(0, 0);
}

bool wraps_text(const CWnd* control) {
    auto* l = qobject_cast<QLabel*>(uiq::widget_of(control));
    return l && l->wordWrap();
}

bool blocked_by_modal(const CWnd* wnd) {
    QWidget* w = uiq::widget_of(wnd);
    CWnd* top = w ? uiq::window_of_widget(w->window()) : nullptr;
    return top && WndAccess::impl(top).blockedByModal;
}

bool save_picture(const CWnd* wnd, const std::string& path) {
    QWidget* w = uiq::widget_of(wnd);
    if (!w) return false;
    return w->grab().toImage().save(QString::fromStdString(path), "PNG");
}

Picture take_picture(const CWnd* wnd) {
    Picture picture;
    QWidget* w = uiq::widget_of(wnd);
    if (!w) return picture;
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(uiq::to_colorref(image.pixel(x, y)));
    return picture;
}

int colour_distance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

std::vector<CWnd*> descendants(const CWnd* top) {
    std::vector<CWnd*> found;
    for (CWnd* wnd : uiq::live_windows())
        for (CWnd* up = wnd->GetParent(); up; up = up->GetParent())
            if (up == top) {
                found.push_back(wnd);
                break;
            }
    return found;
}

}  // namespace ui_test

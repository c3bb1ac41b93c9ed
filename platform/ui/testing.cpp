// Synthetic input sent through Qt's event delivery to the bridge widgets.

#include "platform/ui/testing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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
}

void key(CWnd* wnd, unsigned vk, bool down) {
    QWidget* w = target(wnd);
    if (!w) return;
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, uiq::qt_from_vk(vk), Qt::NoModifier,
                vk == VK_RETURN ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w->focusProxy() ? w->focusProxy() : w, &e);
}

void type_text(CWnd* wnd, const CString& text) {
    QWidget* w = target(wnd);
    if (!w) return;
    const QString s = uiq::qstr(text);
    for (QChar c : s) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

void activate(CWnd* wnd) {
    QWidget* w = target(wnd);
    if (!w) return;
    w->window()->show();
    QApplication::setActiveWindow(w->window());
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

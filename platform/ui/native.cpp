// Standard controls are Qt widgets; this filter gives their input and focus the same road as
// self-drawn windows (the application's filter first, then the window's messages).

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/wnd_impl.h"

namespace uiq {
namespace {

// A static asks its window for its colours before it paints, as Windows asks.
void ask_static_colours(CWnd* wnd, QLabel* label) {
    CDC dc;
    const LRESULT brush = wnd->SendMessage(OCM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                           reinterpret_cast<LPARAM>(wnd->m_hWnd));
    if (!brush) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(to_rgb(dc.GetTextColor())));
    GdiObj* b = lookup(reinterpret_cast<HGDIOBJ>(brush), GdiKind::Brush);
    const bool fill = b && b->style != kHollowBrush;
    if (fill) palette.setColor(QPalette::Window, QColor(to_rgb(b->colour)));
    if (palette != label->palette()) label->setPalette(palette);
    if (label->autoFillBackground() != fill) label->setAutoFillBackground(fill);
}

class NativeFilter : public QObject {
  public:
    NativeFilter(CWnd* wnd, QObject* parent) : QObject(parent), hwnd_(wnd->m_hWnd) {}

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        CWnd* wnd = CWnd::FromHandle(hwnd_);
        if (!wnd) return false;
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* k = static_cast<QKeyEvent*>(e);
                const unsigned vk = vk_from_qt(k->key());
                if (!vk) return false;
                MSG msg;
                msg.hwnd = hwnd_;
                msg.message = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
                msg.wParam = vk;
                msg.lParam = 1;
                if (filter_input(&msg)) return true;
                if (CWnd* w = CWnd::FromHandle(hwnd_)) w->SendMessage(msg.message, vk, 1);
                return false;
            }
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // A menu or a list that drops down keeps the focus where it is, as on Windows.
                if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
                const bool gained = e->type() == QEvent::FocusIn;
                note_focus(wnd, gained);
                wnd->SendMessage(gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
                return false;
            }
            case QEvent::MouseMove: {
                // Moves go to the window holding the capture, in its own coordinates.
                CWnd* target = CWnd::GetCapture() ? CWnd::GetCapture() : wnd;
                QWidget* tw = widget_of(target);
                if (!tw) return false;
                auto* m = static_cast<QMouseEvent*>(e);
                const QPoint p = tw->mapFromGlobal(m->globalPosition().toPoint());
                set_mouse_window(target);
                target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd),
                                    MAKELPARAM(1, WM_MOUSEMOVE));
                if (!is_live(target)) return false;
                UINT flags = 0;
                if (m->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
                if (m->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
                deliver_input(target, WM_MOUSEMOVE, flags, MAKELPARAM(p.x(), p.y()));
                // A label would pass the move on to its parent, which would deliver it again.
                return qobject_cast<QLabel*>(obj) != nullptr;
            }
            case QEvent::Paint:
                if (auto* label = qobject_cast<QLabel*>(obj)) ask_static_colours(wnd, label);
                return false;
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(e);
                const QPoint p = m->position().toPoint();
                MSG msg;
                msg.hwnd = hwnd_;
                msg.message = m->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
                msg.wParam = m->button() == Qt::RightButton ? MK_RBUTTON : MK_LBUTTON;
                msg.lParam = MAKELPARAM(p.x(), p.y());
                if (filter_input(&msg)) return true;
                if (CWnd* w = CWnd::FromHandle(hwnd_)) w->SendMessage(msg.message, msg.wParam, msg.lParam);
                return false;
            }
            default:
                return false;
        }
    }

  private:
    HWND hwnd_;
};

}  // namespace

void register_native(CWnd* wnd, QWidget* widget, CWnd* parent, DWORD style, UINT id) {
    register_window(wnd, widget, parent, style, id);
    WndAccess::impl(wnd).native = true;
    widget->setMouseTracking(true);
    widget->installEventFilter(new NativeFilter(wnd, widget));
}

void notify_parent(CWnd* control, UINT code) {
    if (!control) return;
    // What a person's click or key made a control say is heard once Qt is done with the event.
    if (delivering_input()) {
        post_call(control, [code](CWnd* c) { notify_parent(c, code); });
        return;
    }
    // The control sees its own notification first; a non-zero answer keeps it from the parent.
    const WPARAM wParam = MAKEWPARAM(control->GetDlgCtrlID(), code);
    if (control->SendMessage(OCM_COMMAND, wParam, reinterpret_cast<LPARAM>(control->m_hWnd))) return;
    CWnd* parent = control->GetParent();
    if (!parent) return;
    parent->SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control->m_hWnd));
}

}  // namespace uiq

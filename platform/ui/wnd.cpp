// CWnd over QWidget: Qt events become window messages; timers, capture, focus, posting.

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include "platform/base/clock.h"
#include "platform/ui/wnd_impl.h"

using namespace uiq;

namespace uiq {

BOOL (*pretranslate_hook)(MSG* msg) = nullptr;

namespace {

// Never destroyed: windows held by statics are destroyed at exit and still look themselves up.
std::mutex& live_lock() {
    static std::mutex& m = *new std::mutex;
    return m;
}
std::unordered_set<const CWnd*>& live() {
    static auto& set = *new std::unordered_set<const CWnd*>;
    return set;
}

CWnd* g_capture = nullptr;
CWnd* g_focus = nullptr;
CWnd* g_mouseWnd = nullptr;
HCURSOR g_cursor = nullptr;

constexpr QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::User + 101);

// Qt's posted-event queue is locked inside Qt, where ThreadSanitizer cannot see it. Posting a
// message happens before its delivery (Qt guarantees it); these tell the sanitizer so.
#if defined(__SANITIZE_THREAD__)
char g_postedSync;
void posted_release() {
    __tsan_release(&g_postedSync);
}
void posted_acquire() {
    __tsan_acquire(&g_postedSync);
}
#else
void posted_release() {}
void posted_acquire() {}
#endif

// How deep the UI thread is in Qt's delivery of input events.
int g_inputDepth = 0;
// The modifiers of the key event being delivered now, for GetKeyState.
Qt::KeyboardModifiers g_keyModifiers;

struct PostedEvent : QEvent {
    PostedEvent(HWND h, UINT m, WPARAM w, LPARAM l) : QEvent(kPostedType), hwnd(h), msg(m), wp(w), lp(l) {}
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    // A layer step to run with the window instead of a message.
    std::function<void(CWnd*)> call;
};

// Lives on the UI thread; posted messages are queued to it and delivered in posting order.
class Poster : public QObject {
  protected:
    void customEvent(QEvent* e) override {
        posted_acquire();
        if (e->type() != kPostedType) return;
        auto* p = static_cast<PostedEvent*>(e);
        CWnd* wnd = CWnd::FromHandle(p->hwnd);
        if (!wnd) return;
        // A posted message runs after the input that posted it, whatever loop delivers it.
        const int depth = std::exchange(g_inputDepth, 0);
        struct Restore {
            int depth;
            ~Restore() { g_inputDepth = depth; }
        } restore{depth};
        if (p->call)
            p->call(wnd);
        else
            wnd->SendMessage(p->msg, p->wp, p->lp);
    }
};

Poster* g_poster = nullptr;

UINT mouse_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    UINT f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

Qt::CursorShape shape_of(HCURSOR c) {
    switch (static_cast<int>(reinterpret_cast<intptr_t>(c))) {
        case IDC_IBEAM:
            return Qt::IBeamCursor;
        case IDC_WAIT:
            return Qt::WaitCursor;
        case IDC_SIZEWE:
            return Qt::SizeHorCursor;
        case IDC_SIZENS:
            return Qt::SizeVerCursor;
        case IDC_HAND:
            return Qt::PointingHandCursor;
        default:
            return Qt::ArrowCursor;
    }
}

class BridgeWidget : public QWidget {
  public:
    BridgeWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), wnd_(wnd) {
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void detach() { wnd_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!wnd_) return;
        paint_now(wnd_);
        QPainter p(this);
        const QImage* img = retained_image(wnd_);
        if (img) p.drawImage(0, client_top(wnd_), *img);
    }
    void resizeEvent(QResizeEvent* e) override {
        if (!wnd_) return;
        retained_image(wnd_);
        const int height = std::max(e->size().height() - client_top(wnd_), 0);
        wnd_->SendMessage(WM_SIZE, 0, MAKELPARAM(e->size().width(), height));
        wnd_->Invalidate(TRUE);
    }
    void moveEvent(QMoveEvent*) override {
        if (wnd_ && isWindow()) report_move(wnd_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        mouse(e, e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!wnd_) return;
        // Without the double-click class style the second press is an ordinary press.
        const bool dbl = WndAccess::impl(wnd_).classStyle & CS_DBLCLKS;
        const bool right = e->button() == Qt::RightButton;
        mouse(e, dbl ? (right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK)
                     : (right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        mouse(e, e->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP);
    }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(e, WM_MOUSEMOVE); }
    void wheelEvent(QWheelEvent* e) override {
        if (!wnd_) return;
        CWnd* target = g_capture && is_live(g_capture) ? g_capture : wnd_;
        const QPoint g = e->globalPosition().toPoint();
        const int delta = e->angleDelta().y();
        deliver_input(target, WM_MOUSEWHEEL, MAKEWPARAM(mouse_flags(e->buttons(), e->modifiers()), delta),
                      MAKELPARAM(g.x(), g.y()));
    }
    void leaveEvent(QEvent*) override {
        if (!wnd_) return;
        WndImpl& impl = WndAccess::impl(wnd_);
        if (impl.trackLeave) {
            impl.trackLeave = false;
            wnd_->SendMessage(WM_MOUSELEAVE, 0, 0);
        }
    }
    // A menu or a list that drops down keeps the focus where it is, as on Windows: the window
    // hears nothing of Qt's passing it to the pop-up and back.
    void focusInEvent(QFocusEvent* e) override {
        if (!wnd_ || e->reason() == Qt::PopupFocusReason) return;
        CWnd* old = g_focus && is_live(g_focus) ? g_focus : nullptr;
        g_focus = wnd_;
        wnd_->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr), 0);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (!wnd_ || e->reason() == Qt::PopupFocusReason) return;
        if (g_focus == wnd_) g_focus = nullptr;
        wnd_->SendMessage(WM_KILLFOCUS, 0, 0);
    }
    void keyPressEvent(QKeyEvent* e) override { key(e, WM_KEYDOWN); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, WM_KEYUP); }
    bool event(QEvent* e) override {
        // Tab is the dialog's to handle, as any other key, before Qt moves the focus by itself.
        if (wnd_ && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                key(k, WM_KEYDOWN);
                return true;
            }
        }
        if (wnd_ && (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked))
            WndAccess::impl(wnd_).blockedByModal = e->type() == QEvent::WindowBlocked;
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (wnd_) wnd_->SendMessage(WM_CLOSE, 0, 0);
    }

  private:
    void mouse(QMouseEvent* e, UINT msg) {
        if (!wnd_) return;
        CWnd* target = g_capture && is_live(g_capture) ? g_capture : wnd_;
        QWidget* w = widget_of(target);
        if (!w) return;
        const QPoint local = w->mapFromGlobal(e->globalPosition().toPoint()) - QPoint(0, client_top(target));
        g_mouseWnd = target;
        target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd), MAKELPARAM(1, msg));
        if (!is_live(target)) return;
        deliver_input(target, msg, mouse_flags(e->buttons(), e->modifiers()),
                      MAKELPARAM(local.x(), local.y()));
    }
    void key(QKeyEvent* e, UINT msg) {
        if (!wnd_) return;
        const unsigned vk = vk_from_qt(e->key());
        if (vk) deliver_input(wnd_, msg, vk, 1);
        if (msg == WM_KEYDOWN && is_live(wnd_) && !e->text().isEmpty() && e->text()[0].unicode() >= 0x20)
            deliver_input(wnd_, WM_CHAR, e->text()[0].unicode(), 1);
    }
    CWnd* wnd_;
};

}  // namespace

namespace {
bool is_person_input(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

// Knows when Qt is delivering input, whoever handles it: filters, the program's handlers and
// the standard controls' own signals (a button's click comes from inside its release).
class InputApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        // A message posted by another thread is read here first, before the poster sees it.
        posted_acquire();
        // The focus window is the one holding Qt's focus, also through a part of a standard
        // control (the edit field of a combo box). A window's own widget notes that itself, with
        // the window that had the focus before; a drop-down keeps the focus where it is.
        if (e->type() == QEvent::FocusIn && receiver->isWidgetType() &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            auto* w = static_cast<QWidget*>(receiver);
            CWnd* wnd = window_of_widget(w);
            if (wnd && widget_of(wnd) != w) note_focus(wnd, true);
        }
        if (!is_person_input(e->type())) return QApplication::notify(receiver, e);
        // GetKeyState answers for the key being handled, whichever road it takes to a window.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            g_keyModifiers = static_cast<QKeyEvent*>(e)->modifiers();
        InputScope delivering;
        return QApplication::notify(receiver, e);
    }
};
}  // namespace

void ensure_application() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "Pellith";
        static char* argv[] = {name, nullptr};
        new InputApplication(argc, argv);
    }
    if (!g_poster) g_poster = new Poster;
}

void register_window(CWnd* wnd, QWidget* widget, CWnd* parent, DWORD style, UINT id) {
    WndImpl& impl = WndAccess::impl(wnd);
    impl.widget = widget;
    impl.parent = parent;
    impl.style = style;
    impl.id = static_cast<int>(id);
    static unsigned long created = 0;
    impl.order = ++created;
    {
        std::lock_guard<std::mutex> guard(live_lock());
        live().insert(wnd);
    }
    wnd->m_hWnd = reinterpret_cast<HWND>(wnd);
}

void set_mouse_window(CWnd* wnd) {
    g_mouseWnd = wnd;
}

bool is_live(const CWnd* wnd) {
    if (!wnd) return false;
    std::lock_guard<std::mutex> guard(live_lock());
    return live().count(wnd) != 0;
}

std::vector<CWnd*> live_windows() {
    std::lock_guard<std::mutex> guard(live_lock());
    std::vector<CWnd*> all;
    for (const CWnd* wnd : live()) all.push_back(const_cast<CWnd*>(wnd));
    return all;
}

QWidget* widget_of(const CWnd* wnd) {
    if (!wnd || !is_live(wnd)) return nullptr;
    return WndAccess::impl(wnd).widget.data();
}

namespace {
int impl_top(const CWnd* wnd) {
    return WndAccess::impl(wnd).clientTop;
}
}  // namespace

void report_move(CWnd* wnd) {
    QWidget* w = widget_of(wnd);
    if (!w || !w->isWindow()) return;
    POINT origin{0, 0};
    wnd->ClientToScreen(&origin);
    WndImpl& impl = WndAccess::impl(wnd);
    const QPoint at(origin.x, origin.y);
    if (impl.reportedOrigin == at) return;
    impl.reportedOrigin = at;
    wnd->SendMessage(WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

int client_top(const CWnd* wnd) {
    return is_live(wnd) ? impl_top(wnd) : 0;
}

QImage* retained_image(CWnd* wnd) {
    QWidget* w = widget_of(wnd);
    if (!w) return nullptr;
    WndImpl& impl = WndAccess::impl(wnd);
    const QSize size(w->width(), w->height() - impl_top(wnd));
    if (size.isEmpty()) return nullptr;
    if (impl.retained.size() != size) {
        QImage next(size, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!impl.retained.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, impl.retained);
        }
        impl.retained = std::move(next);
    }
    return &impl.retained;
}

InputScope::InputScope() {
    ++g_inputDepth;
}
InputScope::~InputScope() {
    --g_inputDepth;
}
bool delivering_input() {
    return g_inputDepth > 0;
}

void send_after_input(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!wnd) return;
    if (delivering_input())
        wnd->PostMessage(message, wParam, lParam);
    else
        wnd->SendMessage(message, wParam, lParam);
}

void post_call(CWnd* wnd, std::function<void(CWnd*)> call) {
    if (!is_live(wnd) || !g_poster) return;
    auto* event = new PostedEvent(wnd->m_hWnd, 0, 0, 0);
    event->call = std::move(call);
    QCoreApplication::postEvent(g_poster, event);
}

void run_posted_messages() {
    if (g_poster) QCoreApplication::sendPostedEvents(g_poster, kPostedType);
}

void note_focus(CWnd* wnd, bool gained) {
    if (gained)
        g_focus = wnd;
    else if (g_focus == wnd)
        g_focus = nullptr;
}

BOOL filter_input(MSG* msg) {
    if (pretranslate_hook) return pretranslate_hook(msg);
    return WalkPreTranslateTree(msg->hwnd, msg);
}

void deliver_input(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = target->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = plat::tick_count();
    const QPoint c = QCursor::pos();
    msg.pt = POINT{c.x(), c.y()};
    if (!filter_input(&msg) && is_live(target)) target->SendMessage(message, wParam, lParam);
}

void begin_paint(CWnd* wnd, CDC* dc) {
    WndImpl& impl = WndAccess::impl(wnd);
    if (impl.erasePending) {
        impl.erasePending = false;
        wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
    }
    impl.invalid = false;
}

void paint_now(CWnd* wnd) {
    if (!is_live(wnd)) return;
    WndImpl& impl = WndAccess::impl(wnd);
    if (impl.native || !impl.invalid) return;
    wnd->SendMessage(WM_PAINT, 0, 0);
    if (!is_live(wnd)) return;
    impl.invalid = false;
    impl.erasePending = false;
    if (impl.widget) impl.widget->update();
}

unsigned vk_from_qt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<unsigned>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

int qt_from_vk(unsigned vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    switch (vk) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_MENU:
            return Qt::Key_Alt;
        case VK_SPACE:
            return Qt::Key_Space;
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_UP:
            return Qt::Key_Up;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_END:
            return Qt::Key_End;
        default:
            return 0;
    }
}

}  // namespace uiq

// ---- CWnd

CWnd::CWnd() : m_impl(std::make_unique<WndImpl>()) {}

CWnd::~CWnd() {
    if (m_hWnd) CWnd::DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    auto* wnd = reinterpret_cast<CWnd*>(hwnd);
    return is_live(wnd) ? wnd : nullptr;
}

namespace {
std::mutex g_classLock;
std::unordered_map<std::u16string, UINT> g_classes;
}  // namespace

LPCTSTR AfxRegisterWndClass(UINT classStyle) {
    std::lock_guard<std::mutex> guard(g_classLock);
    std::u16string name = u"PellithWnd:";
    for (char c : std::to_string(classStyle)) name += static_cast<char16_t>(c);
    auto it = g_classes.emplace(name, classStyle).first;
    return it->first.c_str();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
    ensure_application();
    if (m_hWnd) return FALSE;
    QWidget* parentWidget = parent ? widget_of(parent) : nullptr;
    if (parent && !parentWidget) return FALSE;
    auto* w = new BridgeWidget(this, (style & WS_CHILD) ? parentWidget : nullptr);
    if (className) {
        std::lock_guard<std::mutex> guard(g_classLock);
        auto it = g_classes.find(className);
        if (it != g_classes.end()) m_impl->classStyle = it->second;
    }
    register_window(this, w, parent, style, id);
    if (windowName) m_impl->text = CString(windowName);
    if (!(style & WS_CHILD)) w->setWindowTitle(qstr(m_impl->text));
    const CRect r(rect);
    const int top = (style & WS_CHILD) ? client_top(parent) : 0;
    w->setGeometry(r.left, r.top + top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!is_live(this)) return FALSE;
    m_impl->invalid = true;
    m_impl->erasePending = true;
    // A child made without WS_VISIBLE stays hidden when its parent shows; a visible top-level
    // window hears of its showing as any other showing.
    if ((style & WS_VISIBLE) && !(style & WS_CHILD))
        ShowWindow(SW_SHOW);
    else if (style & WS_VISIBLE)
        w->show();
    else if (style & WS_CHILD)
        w->hide();
    if (style & WS_DISABLED) w->setEnabled(false);
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
    if (!Create(className, windowName, style, rect, parent, id)) return FALSE;
    if (exStyle & WS_EX_TOPMOST) ModifyStyleEx(0, WS_EX_TOPMOST);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Children go first, as on Windows.
    std::vector<CWnd*> children;
    {
        std::lock_guard<std::mutex> guard(live_lock());
        for (const CWnd* w : live())
            if (WndAccess::impl(w).parent == this) children.push_back(const_cast<CWnd*>(w));
    }
    for (CWnd* c : children) c->DestroyWindow();
    SendMessage(WM_DESTROY, 0, 0);
    for (auto& [id, timer] : m_impl->timers)
        if (timer) timer->deleteLater();
    m_impl->timers.clear();
    if (g_capture == this) ReleaseCapture();
    if (g_focus == this) g_focus = nullptr;
    if (g_mouseWnd == this) g_mouseWnd = nullptr;
    {
        std::lock_guard<std::mutex> guard(live_lock());
        live().erase(this);
    }
    if (QWidget* w = m_impl->widget.data()) {
        if (auto* b = dynamic_cast<BridgeWidget*>(w)) b->detach();
        w->hide();
        w->deleteLater();
    }
    m_impl->widget = nullptr;
    m_impl->retained = QImage();
    m_hWnd = nullptr;
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint pt(lParam);
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), pt);
            return 0;
        case WM_MOUSEWHEEL:
            return OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), pt);
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_KEYUP:
            OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETCURSOR:
            return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        case WM_SHOWWINDOW:
            OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_NOTIFY: {
            LRESULT result = 0;
            OnNotify(wParam, lParam, &result);
            return result;
        }
        default:
            return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            CPaintDC dc(this);
            return 0;
        }
        case WM_ERASEBKGND: {
            if (!m_impl->hasBackground) return 0;
            CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            CRect rc;
            GetClientRect(&rc);
            dc->FillSolidRect(&rc, m_impl->background);
            return 1;
        }
        case WM_SETCURSOR:
            // A standard control keeps the cursor its widget shows (an edit's text cursor).
            if (!m_impl->native) SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return 0;
        case WM_SETFONT:
            SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), lParam != 0);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_impl->font ? m_impl->font->m_hObject : nullptr);
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        default:
            return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

int CWnd::OnCreate() {
    return 0;
}
void CWnd::OnDestroy() {}
void CWnd::OnClose() {
    DefWindowProc(WM_CLOSE, 0, 0);
}
void CWnd::OnPaint() {
    DefWindowProc(WM_PAINT, 0, 0);
}
BOOL CWnd::OnEraseBkgnd(CDC* dc) {
    return static_cast<BOOL>(
        DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc ? dc->GetSafeHdc() : nullptr), 0));
}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return FALSE;
}
void CWnd::OnMouseLeave() {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT message) {
    return static_cast<BOOL>(DefWindowProc(WM_SETCURSOR, 0, MAKELPARAM(1, message)));
}
void CWnd::OnShowWindow(BOOL, UINT) {}
BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

void CWnd::GetClientRect(RECT* rect) const {
    if (!rect) return;
    QWidget* w = widget_of(this);
    *rect = w ? CRect(0, 0, w->width(), std::max(w->height() - m_impl->clientTop, 0)) : CRect();
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (!rect) return;
    QWidget* w = widget_of(this);
    if (!w) {
        *rect = CRect();
        return;
    }
    if (w->isWindow()) {
        const QRect g = w->frameGeometry();
        *rect = CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
        return;
    }
    const QPoint tl = w->mapToGlobal(QPoint(0, 0));
    *rect = CRect(tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height());
}

namespace {
// A resizable top-level window asks its window for the sizes it may have, before every size
// change and when it is shown; the user's resizing and the program's own stay within them.
struct TrackLimits {
    bool apply = false;
    QSize min, max;
};

TrackLimits query_track_limits(CWnd* wnd, QWidget* w) {
    TrackLimits limits;
    if (!w->isWindow() || w->minimumSize() == w->maximumSize()) return limits;
    MINMAXINFO info;
    info.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!is_live(wnd)) return limits;
    limits.apply = true;
    limits.min = QSize(std::max<int>(info.ptMinTrackSize.x, 0), std::max<int>(info.ptMinTrackSize.y, 0));
    limits.max = QSize(std::clamp<int>(info.ptMaxTrackSize.x, limits.min.width(), QWIDGETSIZE_MAX),
                       std::clamp<int>(info.ptMaxTrackSize.y, limits.min.height(), QWIDGETSIZE_MAX));
    return limits;
}

// What the window manager adds around a top-level window: window rectangles include it.
QSize frame_extra(QWidget* w) {
    if (!w->isWindow()) return QSize(0, 0);
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    return QSize(std::max(frame.width() - inner.width(), 0), std::max(frame.height() - inner.height(), 0));
}

// Dialogs have a fixed size so that the user cannot resize them; the program still can. The size
// given is the frame's, as GetWindowRect gives it back, so that a window moved to its own
// rectangle keeps its size.
void resize_keeping_fixed(QWidget* w, int width, int height) {
    if (w->minimumSize() != w->maximumSize()) return;
    const QSize extra = frame_extra(w);
    w->setFixedSize(std::max(width - extra.width(), 0), std::max(height - extra.height(), 0));
}

// The new size is set in one step: the old limits are lifted first, so that no size in between
// reaches the window. For a top-level window x, y, width and height are its frame's, as
// GetWindowRect gives them back.
void resize_within_limits(CWnd* wnd, QWidget* w, int x, int y, int width, int height, bool move) {
    const TrackLimits limits = query_track_limits(wnd, w);
    const QSize extra = frame_extra(w);
    if (limits.apply) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        width = std::clamp(width, limits.min.width(), limits.max.width());
        height = std::clamp(height, limits.min.height(), limits.max.height());
    }
    const int inner_width = std::max(width - extra.width(), 0);
    const int inner_height = std::max(height - extra.height(), 0);
    if (move && w->isWindow()) {
        w->move(x, y);  // a window's position is its frame's
        w->resize(inner_width, inner_height);
    } else if (move) {
        w->setGeometry(x, y, inner_width, inner_height);
    } else {
        w->resize(inner_width, inner_height);
    }
    resized(w);
    if (limits.apply) {
        w->setMinimumSize(std::max(limits.min.width() - extra.width(), 0),
                          std::max(limits.min.height() - extra.height(), 0));
        w->setMaximumSize(std::min(limits.max.width() - extra.width(), QWIDGETSIZE_MAX),
                          std::min(limits.max.height() - extra.height(), QWIDGETSIZE_MAX));
    }
}

void apply_track_limits(CWnd* wnd, QWidget* w) {
    const TrackLimits limits = query_track_limits(wnd, w);
    if (!limits.apply) return;
    const QSize extra = frame_extra(w);
    w->setMinimumSize(std::max(limits.min.width() - extra.width(), 0),
                      std::max(limits.min.height() - extra.height(), 0));
    w->setMaximumSize(std::min(limits.max.width() - extra.width(), QWIDGETSIZE_MAX),
                      std::min(limits.max.height() - extra.height(), QWIDGETSIZE_MAX));
}
}  // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* w = widget_of(this);
    if (!w) return;
    resize_keeping_fixed(w, width, height);
    const int top = w->isWindow() ? 0 : client_top(m_impl->parent);
    resize_within_limits(this, w, x, y + top, width, height, true);
    report_move(this);
    if (repaint) Invalidate(TRUE);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
    if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = widget_of(this);
    if (!w) return FALSE;
    if ((insertAfter == &wndTopMost || insertAfter == &wndNoTopMost) && !(flags & SWP_NOZORDER))
        ModifyStyleEx(insertAfter == &wndTopMost ? 0 : WS_EX_TOPMOST,
                      insertAfter == &wndTopMost ? WS_EX_TOPMOST : 0);
    if (!(flags & SWP_NOMOVE)) w->move(x, y + (w->isWindow() ? 0 : client_top(m_impl->parent)));
    if (!(flags & SWP_NOSIZE)) {
        resize_keeping_fixed(w, cx, cy);
        resize_within_limits(this, w, 0, 0, cx, cy, false);
    }
    if (!(flags & SWP_NOMOVE)) report_move(this);
    if ((flags & SWP_SHOWWINDOW) && !w->isVisible()) ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) {
        w->hide();
        m_impl->style &= ~WS_VISIBLE;
    }
    return TRUE;
}

void CWnd::ClientToScreen(POINT* p) const {
    QWidget* w = widget_of(this);
    if (!w || !p) return;
    const QPoint g = w->mapToGlobal(QPoint(p->x, p->y + m_impl->clientTop));
    p->x = g.x();
    p->y = g.y();
}

void CWnd::ClientToScreen(RECT* r) const {
    if (!r) return;
    POINT tl{r->left, r->top}, br{r->right, r->bottom};
    ClientToScreen(&tl);
    ClientToScreen(&br);
    *r = CRect(tl.x, tl.y, br.x, br.y);
}

void CWnd::ScreenToClient(POINT* p) const {
    QWidget* w = widget_of(this);
    if (!w || !p) return;
    const QPoint l = w->mapFromGlobal(QPoint(p->x, p->y));
    p->x = l.x();
    p->y = l.y() - m_impl->clientTop;
}

void CWnd::ScreenToClient(RECT* r) const {
    if (!r) return;
    POINT tl{r->left, r->top}, br{r->right, r->bottom};
    ScreenToClient(&tl);
    ScreenToClient(&br);
    *r = CRect(tl.x, tl.y, br.x, br.y);
}

QRect uiq::screen_area_for(const QWidget* w) {
    ensure_application();
    QRect rect =
        w ? (w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size())) : QRect();
    const QScreen* best = nullptr;
    long long most = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect both = screen->geometry().intersected(rect);
        const long long area = both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    if (most <= 0 && w) best = QGuiApplication::screenAt(rect.center());
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect(0, 0, 1024, 768);
}

void uiq::keep_on_screen(QWidget* w, const QWidget* owner) {
    if (!w || !w->isWindow()) return;
    const QRect area = screen_area_for(owner ? owner : w);
    // The frame is known once the platform window exists (on X11 only once the window manager
    // framed it): until then leave room for a caption and borders.
    if (!w->windowFlags().testFlag(Qt::FramelessWindowHint)) w->winId();
    QRect r = w->frameGeometry();
    if (r == w->geometry() && !w->windowFlags().testFlag(Qt::FramelessWindowHint))
        r.adjust(-4, -4 - GetSystemMetrics(SM_CYCAPTION), 4, 4);
    QPoint delta(0, 0);
    if (r.right() > area.right()) delta.rx() = area.right() - r.right();
    if (r.left() + delta.x() < area.left()) delta.rx() = area.left() - r.left();
    if (r.bottom() > area.bottom()) delta.ry() = area.bottom() - r.bottom();
    if (r.top() + delta.y() < area.top()) delta.ry() = area.top() - r.top();
    if (!delta.isNull()) w->move(w->pos() + delta);
}

namespace {
// A top-level window that is about to appear hears of it first (WM_SHOWWINDOW, then its first
// non-client paint), whoever shows it; a handler that hides it again keeps it from ever being
// mapped. False when the showing was called off.
bool announce_showing(CWnd* wnd) {
    WndImpl& impl = WndAccess::impl(wnd);
    if (impl.announcing) return true;
    impl.announcing = true;
    impl.hiddenWhileAnnouncing = false;
    wnd->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    if (is_live(wnd) && !impl.hiddenWhileAnnouncing) wnd->SendMessage(WM_NCPAINT, 1, 0);
    if (!is_live(wnd)) return false;
    impl.announcing = false;
    return !impl.hiddenWhileAnnouncing;
}
}  // namespace

BOOL CWnd::ShowWindow(int cmd) {
    QWidget* w = widget_of(this);
    if (!w) return FALSE;
    const BOOL wasVisible = w->isVisible();
    if (m_impl->announcing && cmd == SW_HIDE) {
        // Hidden before it appeared: it never does.
        m_impl->hiddenWhileAnnouncing = true;
        m_impl->style &= ~WS_VISIBLE;
        SendMessage(WM_SHOWWINDOW, FALSE, 0);
        return FALSE;
    }
    if (cmd != SW_HIDE && !wasVisible && w->isWindow() && !m_impl->announcing) {
        if (!announce_showing(this)) return FALSE;
        if (!(w = widget_of(this))) return FALSE;
        if (w->isVisible()) return FALSE;  // a handler showed it already
        // A framed window opens whole on its owner's screen; frameless ones (the sliding
        // pop-ups) go where the program puts them.
        if (m_impl->style & WS_CAPTION)
            keep_on_screen(w, widget_of(GetParent()) ? widget_of(GetParent())->window() : nullptr);
    } else if (cmd != SW_HIDE && !wasVisible && m_impl->announcing) {
        return FALSE;  // the showing under way does it
    }
    if (cmd != SW_HIDE) apply_track_limits(this, w);
    switch (cmd) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_SHOWMAXIMIZED:
            w->showMaximized();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            w->showMinimized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            w->showNormal();
            break;
        default:
            w->show();
            break;
    }
    if (cmd == SW_HIDE)
        m_impl->style &= ~WS_VISIBLE;
    else
        m_impl->style |= WS_VISIBLE;
    // A top-level window heard of its showing before it appeared.
    if (wasVisible != (cmd != SW_HIDE) && !(cmd != SW_HIDE && w->isWindow()))
        SendMessage(WM_SHOWWINDOW, cmd != SW_HIDE, 0);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* w = widget_of(this);
    return w && w->isVisible();
}

BOOL CWnd::IsZoomed() const {
    QWidget* w = widget_of(this);
    return w && w->isMaximized();
}

BOOL CWnd::IsIconic() const {
    QWidget* w = widget_of(this);
    return w && w->isMinimized();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = widget_of(this);
    if (!w) return FALSE;
    const BOOL wasDisabled = !w->isEnabled();
    w->setEnabled(enable != 0);
    if (wasDisabled == (enable != 0)) SendMessage(WM_ENABLE, enable != 0, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* w = widget_of(this);
    return w && w->isEnabled();
}

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    QWidget* w = widget_of(this);
    if (!w) return old;
    if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
    w->setFocus(Qt::OtherFocusReason);
    if (g_focus != this) {
        // The offscreen platform only delivers focus events to active windows; tell the windows
        // ourselves when Qt did not.
        CWnd* prev = g_focus && is_live(g_focus) ? g_focus : nullptr;
        g_focus = this;
        if (prev) prev->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
        SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(prev ? prev->m_hWnd : nullptr), 0);
    }
    return old;
}

CWnd* CWnd::GetFocus() {
    return g_focus && is_live(g_focus) ? g_focus : nullptr;
}

CWnd* CWnd::SetCapture() {
    CWnd* old = GetCapture();
    if (!m_hWnd) return old;
    g_capture = this;
    // Where the platform can grab, grab too, so presses outside our windows still reach us.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (QWidget* w = widget_of(this)) w->grabMouse();
    return old;
}

CWnd* CWnd::GetCapture() {
    return g_capture && is_live(g_capture) ? g_capture : nullptr;
}

CWnd* CWnd::GetParent() const {
    return is_live(m_impl->parent) ? m_impl->parent : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    std::lock_guard<std::mutex> guard(live_lock());
    for (const CWnd* w : live())
        if (WndAccess::impl(w).parent == this && WndAccess::impl(w).id == id) return const_cast<CWnd*>(w);
    return nullptr;
}

// The live window a widget belongs to: the widget itself or its nearest bridged ancestor.
CWnd* uiq::window_of_widget(const QWidget* w) {
    std::lock_guard<std::mutex> guard(live_lock());
    for (; w; w = w->parentWidget())
        for (const CWnd* c : live())
            if (WndAccess::impl(c).widget.data() == w) return const_cast<CWnd*>(c);
    return nullptr;
}

namespace {
// A window's child controls in the dialog manager's order.
std::vector<CWnd*> ordered_children(const CWnd* parent) {
    std::vector<CWnd*> kids;
    for (CWnd* c : live_windows()) {
        QWidget* w = WndAccess::impl(c).widget.data();
        if (WndAccess::impl(c).parent == parent && w && !w->isWindow()) kids.push_back(c);
    }
    std::sort(kids.begin(), kids.end(),
              [](CWnd* a, CWnd* b) { return WndAccess::impl(a).order < WndAccess::impl(b).order; });
    return kids;
}

bool usable(const CWnd* c) {
    return c->IsWindowVisible() && c->IsWindowEnabled();
}

// The controls of a dialog in Tab's order; a control parent (a page inside the dialog, also one
// held by a control) gives its own controls in its place. `controls`: parent's children are
// controls of the dialog rather than parts of one control.
void collect_controls(const CWnd* parent, bool controls, std::vector<CWnd*>& out) {
    for (CWnd* c : ordered_children(parent)) {
        const bool container = (c->GetExStyle() & WS_EX_CONTROLPARENT) != 0;
        if (controls && !container) out.push_back(c);
        if (usable(c)) collect_controls(c, container, out);
    }
}
}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* ctl, BOOL previous) const {
    if (!widget_of(this)) return nullptr;
    std::vector<CWnd*> order;
    collect_controls(this, true, order);
    const size_t n = order.size();
    if (n == 0) return nullptr;
    // A window inside a control (an editor in a header) counts as the control.
    auto at = order.end();
    for (CWnd* c = ctl; c && at == order.end() && c != this; c = c->GetParent())
        at = std::find(order.begin(), order.end(), c);
    const size_t start = at == order.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= n; ++step) {
        CWnd* c = order[previous ? (start + n - step) % n : (start + step) % n];
        if (c != ctl && (c->GetStyle() & WS_TABSTOP) && usable(c)) return c;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* ctl, BOOL previous) const {
    if (!ctl || !widget_of(this)) return nullptr;
    const std::vector<CWnd*> siblings = ordered_children(this);
    const auto at = std::find(siblings.begin(), siblings.end(), ctl);
    if (at == siblings.end()) return nullptr;
    // The group runs from the nearest WS_GROUP control at or before ctl up to the next one.
    size_t first = static_cast<size_t>(at - siblings.begin());
    while (first > 0 && !(siblings[first]->GetStyle() & WS_GROUP)) --first;
    size_t end = static_cast<size_t>(at - siblings.begin()) + 1;
    while (end < siblings.size() && !(siblings[end]->GetStyle() & WS_GROUP)) ++end;
    const size_t n = end - first, pos = static_cast<size_t>(at - siblings.begin()) - first;
    for (size_t step = 1; step < n; ++step) {
        CWnd* c = siblings[first + (previous ? (pos + n - step) % n : (pos + step) % n)];
        if (usable(c)) return c;
    }
    return ctl;
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    ensure_application();
    const QPoint p(point.x, point.y);
    const QWidgetList tops = QApplication::topLevelWidgets();
    // Later top-level windows were shown over earlier ones.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        QWidget* top = *it;
        if (!top->isVisible() || !top->geometry().contains(p)) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(p));
        if (CWnd* c = window_of_widget(child ? child : top)) return c;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_impl->id;
}
int CWnd::SetDlgCtrlID(int id) {
    return std::exchange(m_impl->id, id);
}

DWORD CWnd::GetStyle() const {
    DWORD s = m_impl->style;
    // WS_VISIBLE is the window's own flag: a child keeps it while its parent is hidden.
    QWidget* w = widget_of(this);
    if (w && !w->isHidden())
        s |= WS_VISIBLE;
    else
        s &= ~WS_VISIBLE;
    return s;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    m_impl->style = (m_impl->style & ~remove) | add;
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    m_impl->exStyle = (m_impl->exStyle & ~remove) | add;
    QWidget* w = widget_of(this);
    if (w && w->isWindow()) {
        const bool visible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, (m_impl->exStyle & WS_EX_TOPMOST) != 0);
        if (visible) w->show();  // changing window flags hides the window
    }
    return TRUE;
}

DWORD CWnd::GetExStyle() const {
    return m_impl->exStyle;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
    std::vector<CWnd*> children;
    {
        std::lock_guard<std::mutex> guard(live_lock());
        for (const CWnd* w : live())
            if (WndAccess::impl(w).parent == this) children.push_back(const_cast<CWnd*>(w));
    }
    for (CWnd* c : children) {
        if (!is_live(c)) continue;
        c->SendMessage(message, wParam, lParam);
        if (deep) c->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

HICON CWnd::SetIcon(HICON icon, BOOL) {
    HICON old = m_impl->icon;
    m_impl->icon = icon;
    if (QWidget* w = widget_of(this))
        if (GdiObj* obj = lookup(icon, GdiKind::Icon)) w->setWindowIcon(to_qicon(*obj));
    return old;
}

void CWnd::SetForegroundWindow() {
    if (QWidget* w = widget_of(this)) {
        w->raise();
        w->activateWindow();
    }
}

void CWnd::BringWindowToTop() {
    if (QWidget* w = widget_of(this)) w->raise();
}

void CWnd::SetWindowText(LPCTSTR text) {
    m_impl->text = CString(text ? text : u"");
    if (QWidget* w = widget_of(this))
        if (w->isWindow()) w->setWindowTitle(qstr(m_impl->text));
}

void CWnd::GetWindowText(CString& text) const {
    text = m_impl->text;
}

int CWnd::GetWindowTextLength() const {
    CString t;
    GetWindowText(t);
    return t.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    m_impl->font = font;
    if (m_impl->native)
        if (QWidget* w = widget_of(this))
            if (GdiObj* f = font ? lookup(font->m_hObject, GdiKind::Font) : nullptr) w->setFont(f->font);
    if (redraw) Invalidate(TRUE);
}

CFont* CWnd::GetFont() const {
    return m_impl->font;
}

void CWnd::Invalidate(BOOL erase) {
    if (!m_hWnd) return;
    m_impl->invalid = true;
    if (erase) m_impl->erasePending = true;
    if (QWidget* w = widget_of(this)) w->update();
}

void CWnd::InvalidateRect(const RECT*, BOOL erase) {
    // The update region is always the whole client area: the controls repaint all of it anyway.
    Invalidate(erase);
}

void CWnd::ValidateRect(const RECT*) {
    m_impl->invalid = false;
    m_impl->erasePending = false;
}

void CWnd::UpdateWindow() {
    paint_now(this);
}

BOOL CWnd::RedrawWindow(const RECT* rect, void*, UINT flags) {
    if (!m_hWnd) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_NOERASE) m_impl->erasePending = false;
    if (flags & RDW_VALIDATE) ValidateRect(rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow();
    if (flags & RDW_ALLCHILDREN) {
        std::vector<CWnd*> children;
        {
            std::lock_guard<std::mutex> guard(live_lock());
            for (const CWnd* w : live())
                if (WndAccess::impl(w).parent == this) children.push_back(const_cast<CWnd*>(w));
        }
        for (CWnd* c : children) c->RedrawWindow(nullptr, nullptr, flags);
    }
    return TRUE;
}

BOOL CWnd::IsUpdatePending() const {
    return m_impl->invalid;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    QWidget* w = widget_of(this);
    if (!w) return 0;
    QPointer<QTimer>& slot = m_impl->timers[id];
    if (!slot) {
        slot = new QTimer(w);
        HWND self = m_hWnd;
        QObject::connect(slot.data(), &QTimer::timeout, [self, id] {
            if (CWnd* wnd = CWnd::FromHandle(self)) wnd->SendMessage(WM_TIMER, id, 0);
        });
    }
    slot->start(static_cast<int>(std::max<UINT>(elapseMs, 1)));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    auto it = m_impl->timers.find(id);
    if (it == m_impl->timers.end()) return FALSE;
    if (it->second) {
        it->second->stop();
        it->second->deleteLater();
    }
    m_impl->timers.erase(it);
    return TRUE;
}

CDC* CWnd::GetDC() {
    return m_hWnd ? new CClientDC(this) : nullptr;
}

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return dc ? 1 : 0;
}

COLORREF CWnd::GetRetainedPixel(int x, int y) const {
    if (m_impl->native) {
        // Qt paints standard controls: their picture is what the widget renders now.
        QWidget* w = widget_of(this);
        if (!w) return 0xffffffffu;
        const QImage shot = w->grab().toImage();
        return shot.rect().contains(x, y) ? to_colorref(shot.pixel(x, y)) : 0xffffffffu;
    }
    QImage* img = retained_image(const_cast<CWnd*>(this));
    if (!img || !img->rect().contains(x, y)) return 0xffffffffu;
    return to_colorref(img->pixel(x, y));
}

BOOL CWnd::SaveRetainedImage(const CString& path) const {
    QImage* img = retained_image(const_cast<CWnd*>(this));
    return img && img->save(qstr(path), "PNG");
}

// ---- free functions

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!is_live(reinterpret_cast<CWnd*>(hwnd)) || !g_poster) return FALSE;
    auto* event = new PostedEvent(hwnd, message, wParam, lParam);
    posted_release();
    QCoreApplication::postEvent(g_poster, event);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandle(hwnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL WalkPreTranslateTree(HWND hwnd, MSG* msg) {
    for (CWnd* w = CWnd::FromHandle(hwnd); w; w = w->GetParent())
        if (w->PreTranslateMessage(msg)) return TRUE;
    return FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return CWnd::FromHandle(hwnd) != nullptr;
}

BOOL ReleaseCapture() {
    if (g_capture && is_live(g_capture) && QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (QWidget* w = widget_of(g_capture)) w->releaseMouse();
    g_capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    CWnd* c = CWnd::GetCapture();
    return c ? c->m_hWnd : nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track) return FALSE;
    CWnd* wnd = CWnd::FromHandle(track->hwndTrack);
    if (!wnd) return FALSE;
    WndAccess::impl(wnd).trackLeave = (track->dwFlags & TME_LEAVE) && !(track->dwFlags & TME_CANCEL);
    return TRUE;
}

BOOL GetCursorPos(POINT* p) {
    if (!p) return FALSE;
    const QPoint c = QCursor::pos();
    p->x = c.x();
    p->y = c.y();
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE, int id) {
    return reinterpret_cast<HCURSOR>(static_cast<intptr_t>(id));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    if (QWidget* w = widget_of(g_mouseWnd)) w->setCursor(shape_of(cursor));
    return old;
}

HCURSOR GetCursor() {
    return g_cursor;
}

void PumpPendingMessages() {
    ensure_application();
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int GetSystemMetrics(int index) {
    ensure_application();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    switch (index) {
        case SM_CXSCREEN:
            return g.width();
        case SM_CYSCREEN:
            return g.height();
        case SM_CYCAPTION:
            return 23;
        case SM_CYMENU:
            return 20;
        default:
            return 0;
    }
}

BOOL GetWorkArea(RECT* rect) {
    if (!rect) return FALSE;
    ensure_application();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    *rect = CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    return TRUE;
}

void MessageBeep(UINT) {
    ensure_application();
    QApplication::beep();
}

SHORT GetKeyState(int vk) {
    Qt::KeyboardModifier bit = Qt::NoModifier;
    if (vk == VK_SHIFT) bit = Qt::ShiftModifier;
    if (vk == VK_CONTROL) bit = Qt::ControlModifier;
    if (vk == VK_MENU) bit = Qt::AltModifier;
    return bit != Qt::NoModifier && (uiq::g_keyModifiers & bit) ? SHORT(-128) : SHORT(0);
}

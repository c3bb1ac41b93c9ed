#pragma once
// Inside of the ui layer: the state behind a CWnd and the widget it is bridged to.

#include <climits>
#include <functional>

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/ui/qt_bridge.h"
#include "platform/ui/wnd.h"

class CMenu;

struct WndImpl {
    QPointer<QWidget> widget;
    bool native = false;  // a standard control: Qt paints it, no retained image
    QImage retained;
    bool invalid = false;
    bool erasePending = false;
    bool hasBackground = false;  // DefWindowProc erases with background
    COLORREF background = 0xffffff;
    UINT classStyle = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HICON icon = nullptr;
    int id = 0;
    // Place among its siblings in the dialog manager's order (Tab, arrow groups): creation order,
    // kept by a control that is re-created to take over a template item.
    unsigned long order = 0;
    CWnd* parent = nullptr;
    CFont* font = nullptr;
    CString text;
    bool trackLeave = false;
    // A top-level window between hearing of its showing and appearing; a hide meanwhile
    // keeps it from appearing.
    bool announcing = false;
    bool hiddenWhileAnnouncing = false;
    // A modal dialog blocks this top-level window's input now.
    bool blockedByModal = false;
    std::map<UINT_PTR, QPointer<QTimer>> timers;
    // A window menu is a bar across the top of the widget; client coordinates start below it.
    CMenu* menu = nullptr;
    QPointer<QWidget> menuBar;
    int clientTop = 0;
    // The client origin WM_MOVE last reported for a top-level window.
    QPoint reportedOrigin{INT_MIN, INT_MIN};
};

struct WndAccess {
    static WndImpl& impl(CWnd* wnd) { return *wnd->m_impl; }
    static const WndImpl& impl(const CWnd* wnd) { return *wnd->m_impl; }
};

namespace uiq {

// Registers a created window (its widget already made) and makes its handle live.
void register_window(CWnd* wnd, QWidget* widget, CWnd* parent, DWORD style, UINT id);
bool is_live(const CWnd* wnd);
// Tells a standard control its new size at once (a hidden one hears Qt's event only when shown).
void resized(QWidget* w);
// The live window a widget belongs to: the widget itself or its nearest bridged ancestor.
CWnd* window_of_widget(const QWidget* w);
// Every window whose handle is live, in no order.
std::vector<CWnd*> live_windows();
// The window under the mouse, whose widget SetCursor shapes.
void set_mouse_window(CWnd* wnd);
// While Qt delivers a person's key or mouse event to the program (filters and handlers), a modal
// loop must not start: Qt still holds the event and the widget it is for, which the loop may
// destroy. Commands that come of such input are posted and run once the event is done.
class InputScope {
  public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};
bool delivering_input();
// Sends the message now, or posts it when input is being delivered.
void send_after_input(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs call with the window on the queue's next turn, when the window still exists then.
void post_call(CWnd* wnd, std::function<void(CWnd*)> call);
// Runs the messages posted so far (the queue's turn that follows an input event).
void run_posted_messages();
// Keeps the focus window current when a standard control gains or loses Qt's focus.
void note_focus(CWnd* wnd, bool gained);
// Delivers an input message: the application's filter first, then the window.
void deliver_input(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam);
// The application's filter (or the parent-chain walk); TRUE when the message was taken.
BOOL filter_input(MSG* msg);
// Registers a standard control: Qt draws it; its input still passes the filters.
void register_native(CWnd* wnd, QWidget* widget, CWnd* parent, DWORD style, UINT id);
// Sends WM_COMMAND with a notification code to the control's parent.
void notify_parent(CWnd* control, UINT code);
// Runs the paint sequence now when the window is invalid.
void paint_now(CWnd* wnd);
// Called by paint DCs: erase first when an erase is pending.
void begin_paint(CWnd* wnd, CDC* dc);
unsigned vk_from_qt(int key);
int qt_from_vk(unsigned vk);

// The work area of the screen that holds most of the window (or of the one it centres on).
QRect screen_area_for(const QWidget* w);
// Moves a top-level window, frame included, inside the work area of the screen that holds most
// of its owner (of itself without one).
void keep_on_screen(QWidget* w, const QWidget* owner);
// A top-level window whose client origin moved hears WM_MOVE, once per place, at once (also
// while hidden, where Qt would hold its own event back until the window is shown).
void report_move(CWnd* wnd);
// Height of the window's menu bar, 0 without one: client y + this = widget y.
int client_top(const CWnd* wnd);

// Installed by the application module.
extern BOOL (*pretranslate_hook)(MSG* msg);

}  // namespace uiq

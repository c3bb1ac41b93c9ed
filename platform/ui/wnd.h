#pragma once
// Windows: a CWnd is bridged to a Qt widget whose events arrive as the program's window messages.
// SendMessage is a direct call on the UI thread; PostMessage queues and may be called from any
// thread. Self-drawn windows keep a retained client image that every DC of the window draws into.

#include <memory>

#include "platform/ui/gdi.h"

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};

// WM_GETMINMAXINFO's question: the sizes a top-level window may be given (lParam points here).
struct MINMAXINFO {
    POINT ptReserved{};
    POINT ptMaxSize{};
    POINT ptMaxPosition{};
    POINT ptMinTrackSize{};
    POINT ptMaxTrackSize{};
};

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

struct WndImpl;
class CMenu;

class CWnd {
  public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The window behind a live handle, else null.
    static CWnd* FromHandle(HWND hwnd);

    // className: null or a name from AfxRegisterWndClass (its class style, e.g. CS_DBLCLKS, applies).
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Input messages pass through here (and the application's filter) before they are dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Geometry, in client coordinates of the parent for children and screen coordinates otherwise.
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    // insertAfter &CWnd::wndTopMost / &CWnd::wndNoTopMost makes the window stay above others or not.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    // WS_EX_TOPMOST is the only extended style the program uses.
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    DWORD GetExStyle() const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
    HICON SetIcon(HICON icon, BOOL big);
    void ClientToScreen(POINT* p) const;
    void ClientToScreen(RECT* r) const;
    void ScreenToClient(POINT* p) const;
    void ScreenToClient(RECT* r) const;

    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL IsZoomed() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    // The next (or previous) visible, enabled WS_TABSTOP control after ctl, in creation order,
    // wrapping around; a WS_EX_CONTROLPARENT child gives its own controls in its place. Null when
    // there is none other than ctl.
    CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const;
    // The next (or previous) visible, enabled child in ctl's group (from a WS_GROUP control up to
    // the next), wrapping around inside it; ctl when it is alone, null when it is no child.
    CWnd* GetNextDlgGroupItem(CWnd* ctl, BOOL previous = FALSE) const;
    // The innermost visible window of ours at a screen point, or null.
    static CWnd* WindowFromPoint(POINT point);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void SetForegroundWindow();
    void BringWindowToTop();

    virtual void SetWindowText(LPCTSTR text);
    virtual void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // Invalidation and repainting with their Win32 meaning.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void ValidateRect(const RECT* rect);
    // Sends WM_ERASEBKGND (when an erase is pending) and WM_PAINT now if anything is invalid.
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL IsUpdatePending() const;

    // Timers by id; a live id restarts. They die with the window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* callback = nullptr);
    BOOL KillTimer(UINT_PTR id);

    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // The window menu, shown as a bar above the client area; the window keeps its size and the
    // client area shrinks by the bar. The menu stays the caller's; null removes the bar.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    // Shows the menu's current texts and states.
    void DrawMenuBar();

    // Retained image of the client area: the picture the screen shows.
    COLORREF GetRetainedPixel(int x, int y) const;
    BOOL SaveRetainedImage(const CString& path) const;

  protected:
    // Message handlers (defaults run DefWindowProc).
    virtual int OnCreate();
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // point in screen coordinates, delta 120 per notch (positive away from the user).
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnMouseLeave();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Widgets of the standard controls are created by the layer; this hands one to the window.
    friend struct WndAccess;
    std::unique_ptr<WndImpl> m_impl;
};

// Posting from any thread; FALSE when the window no longer exists.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
// Offers an input message to the window and each of its parents in turn; TRUE when one took it.
BOOL WalkPreTranslateTree(HWND hwnd, MSG* msg);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
BOOL GetCursorPos(POINT* p);
// VK_SHIFT, VK_CONTROL or VK_MENU as they were for the key message being handled: negative when down.
SHORT GetKeyState(int vk);

int GetSystemMetrics(int index);
// The screen area not taken by panels (SystemParametersInfo SPI_GETWORKAREA).
BOOL GetWorkArea(RECT* rect);
void MessageBeep(UINT type);

// A class name carrying a class style (CS_DBLCLKS ...), for Create.
LPCTSTR AfxRegisterWndClass(UINT classStyle);

// Runs queued events (posted messages, timers, repaints) until none is left.
void PumpPendingMessages();

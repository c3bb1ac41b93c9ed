// Windows: message delivery, paint order, posting across threads, timers, capture, double clicks.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/testing.h"
#include "platform/ui/wnd.h"

namespace {

// Records every message it handles, in order.
class RecordingWnd : public CWnd {
  public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Msg> log;
    std::vector<UINT> kinds() const {
        std::vector<UINT> k;
        for (const Msg& m : log) k.push_back(m.message);
        return k;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_SETCURSOR) log.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

  protected:
    BOOL OnEraseBkgnd(CDC* dc) override {
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, 0x0000ff);  // red
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 5, 5, 0xff0000);  // blue corner over the erased background
    }
};

struct Top {
    RecordingWnd wnd;
    explicit Top(UINT classStyle = 0, int w = 100, int h = 80) {
        wnd.Create(classStyle ? AfxRegisterWndClass(classStyle) : nullptr, u"test",
                   WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, w, h), nullptr, 0);
        PumpPendingMessages();
        wnd.log.clear();
    }
};

TEST(WindowPaint, EraseRunsInsideThePaintBeforeItsDrawingAndOnlyWhenAsked) {
    Top t;
    t.wnd.Invalidate(TRUE);
    t.wnd.UpdateWindow();
    EXPECT_EQ(t.wnd.kinds(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    // Erase runs inside the paint (from the paint DC); the picture shows both, paint on top.
    EXPECT_EQ(t.wnd.GetRetainedPixel(2, 2), 0xff0000u);
    EXPECT_EQ(t.wnd.GetRetainedPixel(50, 50), 0x0000ffu);

    t.wnd.log.clear();
    t.wnd.Invalidate(FALSE);
    t.wnd.UpdateWindow();
    EXPECT_EQ(t.wnd.kinds(), (std::vector<UINT>{WM_PAINT}));

    t.wnd.log.clear();
    t.wnd.UpdateWindow();  // nothing invalid: nothing sent
    EXPECT_TRUE(t.wnd.log.empty());
}

TEST(WindowPaint, ClientDcDrawsAtOnceIntoTheRetainedImage) {
    Top t;
    {
        CClientDC dc(&t.wnd);
        dc.FillSolidRect(10, 10, 3, 3, 0x00ff00);
    }
    EXPECT_EQ(t.wnd.GetRetainedPixel(12, 12), 0x00ff00u);
    EXPECT_NE(t.wnd.GetRetainedPixel(13, 13), 0x00ff00u);
    EXPECT_TRUE(t.wnd.log.empty());
}

TEST(WindowPost, MessagesFromAnotherThreadArriveInOrderOnTheUiThread) {
    Top t;
    const std::thread::id ui = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    struct Sink : RecordingWnd {
        std::vector<std::thread::id>* seen = nullptr;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_APP + 1) seen->push_back(std::this_thread::get_id());
            return RecordingWnd::WindowProc(m, w, l);
        }
    } sink;
    sink.seen = &seen;
    sink.Create(nullptr, u"sink", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
    HWND h = sink.m_hWnd;
    std::thread poster([h] {
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(PostMessage(h, WM_APP + 1, static_cast<WPARAM>(i), -i));
    });
    poster.join();
    sink.log.clear();
    PumpPendingMessages();
    std::vector<WPARAM> order;
    for (auto& m : sink.log)
        if (m.message == WM_APP + 1) order.push_back(m.wParam);
    ASSERT_EQ(order.size(), 200u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    for (auto id : seen) EXPECT_EQ(id, ui);
}

TEST(WindowPost, PostingToADestroyedWindowFailsAndQueuedOnesAreDropped) {
    auto wnd = std::make_unique<RecordingWnd>();
    wnd->Create(nullptr, u"gone", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
    HWND h = wnd->m_hWnd;
    EXPECT_TRUE(PostMessage(h, WM_APP + 2, 0, 0));
    wnd->DestroyWindow();
    EXPECT_FALSE(PostMessage(h, WM_APP + 2, 0, 0));
    wnd.reset();
    PumpPendingMessages();  // the queued message finds no window and is dropped without a crash
    EXPECT_FALSE(IsWindow(h));
}

TEST(WindowTimer, SetTimerWithALiveIdRestartsAndTimersDieWithTheWindow) {
    Top t;
    EXPECT_EQ(t.wnd.SetTimer(7, 1), 7u);
    EXPECT_EQ(t.wnd.SetTimer(7, 1), 7u);  // same id: the one timer restarts, no second timer
    // Wait for ticks (no time is asserted, only that ticks come and carry the id).
    for (int i = 0; i < 10000 && t.wnd.log.size() < 3; ++i) {
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(t.wnd.log.size(), 3u);
    for (auto& m : t.wnd.log) {
        EXPECT_EQ(m.message, WM_TIMER);
        EXPECT_EQ(m.wParam, 7u);
    }
    EXPECT_TRUE(t.wnd.KillTimer(7));
    EXPECT_FALSE(t.wnd.KillTimer(7));
    t.wnd.SetTimer(8, 1);
    t.wnd.DestroyWindow();
    t.wnd.log.clear();
    for (int i = 0; i < 20; ++i) {
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(t.wnd.log.empty());
}

TEST(WindowMouse, CaptureRoutesMovesFromOtherWindowsWithNegativeCoordinates) {
    RecordingWnd parent;
    parent.Create(nullptr, u"parent", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
    RecordingWnd left, right;
    left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1);
    right.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 0, 250, 100), &parent, 2);
    PumpPendingMessages();
    right.SetCapture();
    left.log.clear();
    right.log.clear();
    ui_test::move(&left, 40, 30);
    ASSERT_EQ(right.log.size(), 1u);
    EXPECT_TRUE(left.log.empty());
    EXPECT_EQ(right.log[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(right.log[0].lParam), 40 - 150);
    EXPECT_EQ(GET_Y_LPARAM(right.log[0].lParam), 30);
    ReleaseCapture();
    ui_test::move(&left, 40, 30);
    EXPECT_EQ(left.log.size(), 1u);
}

TEST(WindowMouse, SecondPressOfADoubleClickIsAPressUnlessTheClassAsksForDoubleClicks) {
    struct Case {
        UINT classStyle;
        UINT expected;
    } cases[] = {{0, WM_LBUTTONDOWN}, {CS_DBLCLKS, WM_LBUTTONDBLCLK}};
    for (const Case& c : cases) {
        Top t(c.classStyle);
        ui_test::press(&t.wnd, 5, 6);
        ui_test::release(&t.wnd, 5, 6);
        ui_test::double_press(&t.wnd, 5, 6);
        EXPECT_EQ(t.wnd.kinds(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, c.expected}));
        EXPECT_EQ(GET_X_LPARAM(t.wnd.log.back().lParam), 5);
        EXPECT_EQ(GET_Y_LPARAM(t.wnd.log.back().lParam), 6);
    }
}

TEST(WindowMouse, WheelCarriesDeltaAndScreenPointAndLeaveNeedsTracking) {
    Top t;
    ui_test::wheel(&t.wnd, 10, 20, -240);
    ASSERT_EQ(t.wnd.log.size(), 1u);
    EXPECT_EQ(t.wnd.log[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(t.wnd.log[0].wParam), -240);
    POINT p{10, 20};
    t.wnd.ClientToScreen(&p);
    EXPECT_EQ(GET_X_LPARAM(t.wnd.log[0].lParam), p.x);
    EXPECT_EQ(GET_Y_LPARAM(t.wnd.log[0].lParam), p.y);

    t.wnd.log.clear();
    ui_test::leave(&t.wnd);
    EXPECT_TRUE(t.wnd.log.empty());
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = t.wnd.m_hWnd;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ui_test::leave(&t.wnd);
    ui_test::leave(&t.wnd);  // one report per request
    EXPECT_EQ(t.wnd.kinds(), (std::vector<UINT>{WM_MOUSELEAVE}));
}

TEST(WindowKeys, KeysArriveAsVirtualKeysAndTheParentChainMayFilterThem) {
    struct Filter : RecordingWnd {
        BOOL PreTranslateMessage(MSG* msg) override {
            return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
        }
    } parent;
    parent.Create(nullptr, u"p", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
    RecordingWnd child;
    child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 3);
    child.log.clear();
    ui_test::key(&child, VK_RETURN);
    ui_test::key(&child, VK_ESCAPE);
    ui_test::key(&child, 'A');
    std::vector<WPARAM> keys;
    for (auto& m : child.log)
        if (m.message == WM_KEYDOWN) keys.push_back(m.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RETURN, 'A'}));
    EXPECT_EQ(parent.GetDlgItem(3), &child);
    EXPECT_EQ(child.GetParent(), &parent);
}

// A self-drawn window that takes Qt's focus is never told that it had the focus itself; the one
// that had it hears it lost it.
TEST(WindowFocus, TheWindowGainingTheFocusIsNotNamedAsTheOneThatHadIt) {
    RecordingWnd parent, first, second;
    parent.Create(nullptr, u"p", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
    first.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 1);
    second.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 0, 50, 50), &parent, 2);
    ui_test::activate(&parent);
    first.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &first);
    first.log.clear();
    second.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &second);
    std::vector<WPARAM> gained;
    for (auto& m : second.log)
        if (m.message == WM_SETFOCUS) gained.push_back(m.wParam);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_NE(gained[0], reinterpret_cast<WPARAM>(second.m_hWnd));
    EXPECT_EQ(first.kinds(), (std::vector<UINT>{WM_KILLFOCUS}));
}

TEST(WindowLife, DestroyingAParentDestroysItsChildren) {
    RecordingWnd parent, child;
    parent.Create(nullptr, u"p", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0);
    child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &parent, 4);
    HWND c = child.m_hWnd;
    parent.DestroyWindow();
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.kinds().back(), WM_DESTROY);
}

}  // namespace

namespace {

TEST(Application, TheApplicationFilterSeesInputFirstAndKnowsTheMainWindow) {
    struct App : CWinApp {
        std::vector<WPARAM> seen;
        BOOL PreTranslateMessage(MSG* msg) override {
            if (msg->message == WM_KEYDOWN) seen.push_back(msg->wParam);
            if (msg->message == WM_KEYDOWN && msg->wParam == 'Q') return TRUE;
            return CWinApp::PreTranslateMessage(msg);
        }
    };
    RecordingWnd main;
    {
        App app;
        EXPECT_EQ(AfxGetApp(), &app);
        main.Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0);
        app.m_pMainWnd = &main;
        EXPECT_EQ(AfxGetMainWnd(), &main);
        main.log.clear();
        ui_test::key(&main, 'Q');
        ui_test::key(&main, 'W');
        EXPECT_EQ(app.seen, (std::vector<WPARAM>{'Q', 'W'}));
        std::vector<WPARAM> delivered;
        for (auto& m : main.log)
            if (m.message == WM_KEYDOWN) delivered.push_back(m.wParam);
        EXPECT_EQ(delivered, (std::vector<WPARAM>{'W'}));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace

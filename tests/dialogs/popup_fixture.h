#pragma once
// The caller pop-up windows with the drawn skin loaded, and what their clicks ask for.

#include <utility>
#include <vector>

#include "controls/res_group.h"
#include "dialog_fixture.h"
#include "dialogs/popup_dialog.h"
#include "platform/ui/testing.h"

class PopupTest : public DialogTest, public CPopupContactTarget {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (!GetResGroup().m_fontNormal.m_hObject) {
            const size_t before = boxes.size();
            GetResGroup().LoadSkin();
            ASSERT_EQ(boxes.size(), before) << "the drawn skin is not beside the test program";
        }
        for (CDlgPopup* popup : {&popup0, &popup1}) {
            ASSERT_TRUE(popup->CreatePopup(nullptr));
            popup->SetContactTarget(this);
        }
    }
    void RefreshContact(const CString& name, const CString& number) override {
        refreshed.emplace_back(name.ToUtf8(), number.ToUtf8());
    }
    static CRect Rect(const CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
    static CRect Screen() {
        return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    // A text's width as the window draws it, in the skin's font.
    static int TextWidth(const CString& text) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(const_cast<CFont*>(&GetResGroup().m_fontNormal));
        return dc.GetTextExtent(text).cx;
    }
    // Whether the window's timer runs; the probe stops it.
    static bool TimerRuns(CWnd& wnd, UINT_PTR id) { return wnd.KillTimer(id); }
    static void Tick(CWnd& wnd, UINT_PTR id, int times = 1) {
        for (int i = 0; i < times; ++i) wnd.SendMessage(WM_TIMER, id, 0);
    }

    CDlgPopup popup0{0};
    CDlgPopup popup1{1};
    std::vector<std::pair<std::string, std::string>> refreshed;
};

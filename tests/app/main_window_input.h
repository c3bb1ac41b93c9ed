// Input to the main window as a person gives it: clicks in the middle of a control and on a tool
// bar item, each with the messages it posts delivered.
#pragma once

#include "app/PellithDlg.h"
#include "platform/ui/testing.h"
#include "platform/ui/wnd.h"

namespace pellith_test {

inline CRect WindowRect(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

inline void ClickMiddle(CWnd& w) {
    CRect r;
    w.GetClientRect(&r);
    ui_test::click(&w, r.Width() / 2, r.Height() / 2);
    PumpPendingMessages();
}

inline void ClickToolItem(CPellithDlg& dlg, int index) {
    dlg.m_tool.RedrawWindow();  // an item's hit area is where it was drawn
    const RECT r = dlg.m_tool.m_items[index]->textRect;
    ui_test::click(&dlg.m_tool, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpPendingMessages();
}

}  // namespace pellith_test

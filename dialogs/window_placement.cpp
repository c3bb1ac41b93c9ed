#include "dialogs/window_placement.h"

#include "platform/ui/wnd.h"

void CenterWindowOver(CWnd* window, CWnd* parent) {
    if (!window) return;
    CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (parent && parent->GetSafeHwnd()) parent->GetWindowRect(&area);
    CRect rc;
    window->GetWindowRect(&rc);
    const int x = area.left + (area.Width() - rc.Width()) / 2;
    const int y = area.top + (area.Height() - rc.Height()) / 2;
    window->MoveWindow(x, y, rc.Width(), rc.Height(), TRUE);
}

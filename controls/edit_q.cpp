#include "controls/edit_q.h"

#include "store/program_log.h"

CEditQ::~CEditQ() {
    DestroyWindow();
}

LRESULT CEditQ::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_TREE_END_EDIT, static_cast<WPARAM>(GetDlgCtrlID()),
                                reinterpret_cast<LPARAM>(m_pNode));
    } else if (message == WM_ACTIVATE) {
        WriteLog("on active %d \n", static_cast<int>(LOWORD(wParam)));
    }
    return result;
}

#include "controls/edit_q.h"

#include "controls/tree_object.h"
#include "store/program_log.h"

CEditQ::~CEditQ() {
    DestroyWindow();
}

void CEditQ::AskTreeToEnd() {
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_TREE_END_EDIT, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(m_pNode));
}

BOOL CEditQ::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
        return CEdit::PreTranslateMessage(msg);
    // The node lives as long as its editor: the tree closes the editor before it deletes the node.
    if (msg->wParam == VK_ESCAPE && m_pNode) SetWindowText(m_pNode->m_strName.GetString());
    AskTreeToEnd();
    return TRUE;
}

LRESULT CEditQ::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        AskTreeToEnd();
    } else if (message == WM_ACTIVATE) {
        WriteLog("on active %d \n", static_cast<int>(LOWORD(wParam)));
    }
    return result;
}

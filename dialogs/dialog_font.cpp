#include "dialogs/dialog_font.h"

#include "controls/res_group.h"
#include "platform/ui/wnd.h"

void ApplyDialogFont(CWnd* dialog) {
    CFont& font = GetResGroup().m_fontNormal;
    if (!dialog || !font.m_hObject) return;
    dialog->SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
}

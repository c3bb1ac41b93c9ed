#include "platform/ui/dialog_keys.h"

#include <QWidget>
#include <vector>

#include "platform/ui/wnd_impl.h"

namespace uiq {
namespace {

// What the dialog manager needs to know of a control (WM_GETDLGCODE's answer); standard buttons
// answer by their style.
UINT dialog_code(CWnd* control) {
    UINT code = static_cast<UINT>(control->SendMessage(WM_GETDLGCODE, 0, 0));
    if (auto* b = dynamic_cast<CButton*>(control)) {
        code |= DLGC_BUTTON;
        switch (b->GetButtonStyle()) {
            case BS_PUSHBUTTON:
                code |= DLGC_UNDEFPUSHBUTTON;
                break;
            case BS_DEFPUSHBUTTON:
                code |= DLGC_DEFPUSHBUTTON;
                break;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                code |= DLGC_RADIOBUTTON;
                break;
            default:
                break;
        }
    } else if (dynamic_cast<CStatic*>(control)) {
        code |= DLGC_STATIC;
    }
    return code;
}

bool is_push_button(CWnd* control) {
    return control && (dialog_code(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

bool is_group_box(CWnd* control) {
    auto* b = dynamic_cast<CButton*>(control);
    return b && b->GetButtonStyle() == BS_GROUPBOX;
}

bool is_auto_radio(CWnd* control) {
    auto* b = dynamic_cast<CButton*>(control);
    return b && b->GetButtonStyle() == BS_AUTORADIOBUTTON;
}

// The focus moved by a key: the controls show where it is now (the style draws focus frames only
// once the keyboard has moved the focus in the window).
void focus_by_key(CWnd* control) {
    control->SetFocus();
    if (QWidget* w = widget_of(control)) {
        w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        w->update();
    }
}

bool in_dialog(const CDialog* dialog, CWnd* w) {
    for (; w; w = w->GetParent())
        if (w == dialog) return true;
    return false;
}

// Tab into a group of radio buttons lands on its checked one; into an edit, selects its text.
void focus_by_tab(CWnd* control) {
    if (dialog_code(control) & DLGC_RADIOBUTTON) {
        if (CWnd* parent = control->GetParent()) {
            for (CWnd* c = parent->GetNextDlgGroupItem(control); c && c != control;
                 c = parent->GetNextDlgGroupItem(c)) {
                auto* b = dynamic_cast<CButton*>(c);
                if (b && (dialog_code(c) & DLGC_RADIOBUTTON) && b->GetCheck() == BST_CHECKED) {
                    control = c;
                    break;
                }
            }
        }
    }
    focus_by_key(control);
    if (auto* edit = dynamic_cast<CEdit*>(control)) edit->SetSel(0, -1);
}

// The template's default push button among the dialog's own controls, else IDOK.
int default_id(CDialog* dialog) {
    for (CWnd* c : live_windows())
        if (c->GetParent() == dialog && (dialog_code(c) & DLGC_DEFPUSHBUTTON)) return c->GetDlgCtrlID();
    return IDOK;
}

BOOL on_enter(CDialog* dialog, CWnd* focus) {
    // A multi-line edit that wants Enter keeps it.
    if (dynamic_cast<CEdit*>(focus) &&
        (focus->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
        return FALSE;
    if (is_push_button(focus) && focus->IsWindowEnabled()) {
        static_cast<CButton*>(focus)->Click();
        return TRUE;
    }
    const int id = default_id(dialog);
    CWnd* button = dialog->GetDlgItem(id);
    if (button && !button->IsWindowEnabled()) return TRUE;
    // OK may ask something (a refused exchange does): that waits until the key is done.
    send_after_input(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
    return TRUE;
}

BOOL on_arrow(CWnd* focus, bool previous) {
    // Edits, lists and the like move inside themselves; only buttons walk their group, and only
    // to the buttons in it.
    if (!focus || !(dialog_code(focus) & DLGC_BUTTON)) return FALSE;
    CWnd* parent = focus->GetParent();
    if (!parent) return TRUE;
    // Labels and frames in the group take no focus; the walk passes them.
    const auto button = [](CWnd* c) { return (dialog_code(c) & DLGC_BUTTON) && !is_group_box(c); };
    CWnd* next = parent->GetNextDlgGroupItem(focus, previous);
    for (int passed = 0; next && next != focus && !button(next) && passed < 1000; ++passed)
        next = parent->GetNextDlgGroupItem(next, previous);
    if (next && !button(next)) next = nullptr;
    if (!next || next == focus) return TRUE;
    focus_by_key(next);
    if (is_auto_radio(next)) static_cast<CButton*>(next)->Click();
    return TRUE;
}

}  // namespace

BOOL dialog_key(CDialog* dialog, const MSG& msg) {
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    // The main window also sees the keys of the program's other windows; they are not its own.
    if (target && !in_dialog(dialog, target)) return FALSE;
    CWnd* focus = target ? target : CWnd::GetFocus();
    switch (msg.wParam) {
        case VK_TAB: {
            if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return FALSE;
            if (CWnd* next = dialog->GetNextDlgTabItem(focus, GetKeyState(VK_SHIFT) < 0)) focus_by_tab(next);
            return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
            return on_arrow(focus, true);
        case VK_RIGHT:
        case VK_DOWN:
            return on_arrow(focus, false);
        case VK_RETURN:
            return on_enter(dialog, focus);
        case VK_ESCAPE:
            send_after_input(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace uiq

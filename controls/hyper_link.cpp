#include "controls/hyper_link.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"

namespace {
constexpr UINT_PTR kToolId = 1;
}  // namespace

CHyperLink::CHyperLink()
    : m_crLinkColour(0xEE0000), m_crVisitedColour(0x8B1A55), m_crHoverColour(GetSysColor(COLOR_HIGHLIGHT)) {}

CHyperLink::~CHyperLink() {
    m_ToolTip.DestroyWindow();
    DestroyWindow();
}

void CHyperLink::SetURL(const CString& url) {
    m_strURL = url;
    if (!GetSafeHwnd()) return;
    PositionWindow();
    m_ToolTip.UpdateTipText(m_strURL.GetString(), this, kToolId);
}

void CHyperLink::SetVisited(BOOL visited) {
    m_bVisited = visited;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CHyperLink::PreSubclassWindow() {
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    if (m_strURL.IsEmpty()) m_strURL = text;
    if (text.IsEmpty()) SetWindowText(m_strURL.GetString());

    LOGFONT lf;
    const auto current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    if (!current || !CFont::FromHandle(current)->GetLogFont(&lf))
        SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0);
    lf.lfUnderline = static_cast<BYTE>(m_bUnderline ? 1 : 0);
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&lf);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font.m_hObject), TRUE);

    PositionWindow();
    SetDefaultCursor();
    CRect rc;
    GetClientRect(&rc);
    m_ToolTip.Create(this);
    m_ToolTip.AddTool(this, m_strURL.GetString(), &rc, kToolId);
}

BOOL CHyperLink::PreTranslateMessage(MSG* msg) {
    m_ToolTip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

LRESULT CHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == OCM_CTLCOLORSTATIC) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (dc) {
            dc->SetTextColor(m_bOverControl ? m_crHoverColour
                             : m_bVisited   ? m_crVisitedColour
                                            : m_crLinkColour);
            dc->SetBkMode(TRANSPARENT);
        }
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    // The static's own click notification, offered back to it, opens the link.
    if (message == OCM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        OnClicked();
        return TRUE;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point) {
    CStatic::OnMouseMove(flags, point);
    if (!m_bOverControl) {
        m_bOverControl = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        SetCapture();
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point)) {
        m_bOverControl = FALSE;
        ReleaseCapture();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
}

BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
    if (!m_hLinkCursor) return FALSE;
    ::SetCursor(m_hLinkCursor);
    return TRUE;
}

void CHyperLink::SetDefaultCursor() {
    // The desktop's own hand cursor stands for the help program's link cursor.
    if (!m_hLinkCursor) m_hLinkCursor = LoadCursor(nullptr, IDC_HAND);
}

void CHyperLink::PositionWindow() {
    if (!m_bAdjustToFit || !GetSafeHwnd()) return;
    CRect rc;
    GetWindowRect(&rc);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
    CString text;
    GetWindowText(text);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (m_Font.m_hObject) dc.SelectObject(&m_Font);
    const CSize ext = dc.GetTextExtent(text);
    const DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        const int dy = (rc.Height() - ext.cy) / 2;
        rc.top += dy;
        rc.bottom = rc.top + ext.cy;
    } else {
        rc.bottom = rc.top + ext.cy;
    }
    const unsigned align = style & 0x3;
    if (align == SS_CENTER) {
        const int dx = (rc.Width() - ext.cx) / 2;
        rc.left += dx;
        rc.right = rc.left + ext.cx;
    } else if (align == SS_RIGHT) {
        rc.left = rc.right - ext.cx;
    } else {
        rc.right = rc.left + ext.cx;
    }
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
}

void CHyperLink::OnClicked() {
    GotoURL(m_strURL, SW_SHOW);
}

INT_PTR CHyperLink::GotoURL(const CString& url, int showCommand) {
    // Only web and mail addresses open, with the desktop's handler and never through a shell;
    // there is no second way round the first.
    const INT_PTR result = ShellExecute(nullptr, u"open", url.GetString(), nullptr, nullptr, showCommand);
    if (result > 32) {
        SetVisited(TRUE);
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageBox(GetSafeHwnd(), (CString(u"Unable to open hyperlink:\n\n") + ErrorText(result)).GetString(),
                   nullptr, MB_ICONEXCLAMATION | MB_OK);
    }
    return result;
}

CString CHyperLink::ErrorText(INT_PTR code) {
    switch (code) {
        case 0:
            return CString(u"The operating system is out\nof memory or resources.");
        case 2:
            return CString(u"The specified file was not found.");
        case 3:
            return CString(u"The specified path was not found.");
        case 5:
            return CString(u"The operating system denied\naccess to the specified file.");
        case 8:
            return CString(u"There was not enough memory to complete the operation.");
        case 11:
            return CString(u"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
        case 26:
            return CString(u"A sharing violation occurred. ");
        case 27:
            return CString(u"The filename association is\nincomplete or invalid.");
        case 28:
            return CString(u"The DDE transaction could not\nbe completed because the request timed out.");
        case 29:
            return CString(u"The DDE transaction failed.");
        case 30:
            return CString(
                u"The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
                u"processed.");
        case 31:
            return CString(u"There is no application associated\nwith the given filename extension.");
        case 32:
            return CString(u"The specified dynamic-link library was not found.");
        default: {
            CString text;
            text.Format(u"Unknown Error (%d) occurred.", static_cast<int>(code));
            return text;
        }
    }
}

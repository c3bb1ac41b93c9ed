#include "dialogs/popup_dialog.h"

#include <algorithm>

#include "controls/res_group.h"
#include "dialogs/dialog_font.h"
#include "store/language.h"

namespace {
constexpr COLORREF kTransparent = 0x808000;
constexpr int kNumberMinWidth = 200;
constexpr int kContactMinWidth = 300;
constexpr int kBaseHeight = 110;
constexpr int kStartBelow = 100;

// Shared by the two windows; both live on the UI thread.
struct StackSlot {
    int height = 0;  // 0 while that kind's window is hidden
    int offset = 0;
};
StackSlot g_stack[2];

CString DetailLine(int text, const CString& value) {
    return GetLangText(text) + CString(u":  ") + value;
}
}  // namespace

CDlgPopup::CDlgPopup(int kind) : CDialog(IDD), m_nKind(kind) {}

CDlgPopup::~CDlgPopup() {
    // A destroyed window is no longer shown: the other kind must not stack above it.
    if (m_hWnd && IsWindowVisible()) g_stack[Slot()] = StackSlot{};
}

BOOL CDlgPopup::CreatePopup(CWnd* parent) {
    return Create(IDD, parent);
}

int CDlgPopup::ShownHeight(int kind) {
    return kind == 0 || kind == 1 ? g_stack[kind].height : 0;
}

int CDlgPopup::OnCreate() {
    const int result = CDialog::OnCreate();
    if (result == -1) return -1;
    ModifyStyleEx(0, WS_EX_TOPMOST);
    return result;
}

void CDlgPopup::ShowNumber(const CString& title, const CString& numberLine, const CString& topLine) {
    ClosePopup();
    m_nContactLayout = 0;
    m_strTitle = title;
    m_strNumberLine = numberLine;
    m_strTopLine = topLine;
    // The number layout draws no detail lines; old ones would only widen the window.
    m_strCompanyLine.Empty();
    m_strJobLine.Empty();
    m_strAddressLine.Empty();
    Show();
}

void CDlgPopup::ShowContact(const CString& title, const CString& numberLine, const CString& name,
                            const CString& company, const CString& work1, const CString& address) {
    ClosePopup();
    m_nContactLayout = 1;
    m_strTitle = title;
    m_strNumberLine = numberLine;
    m_strTopLine = name;
    m_strCompanyLine = DetailLine(206, company);
    m_strJobLine = DetailLine(203, work1);
    m_strAddressLine = DetailLine(205, address);
    Show();
}

void CDlgPopup::Show() {
    if (!m_hWnd) return;
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyDialogFont(this);

    const CResGroup& skin = GetResGroup();
    // The widest text as drawn in the skin's font, not a count of characters: a Chinese name
    // is twice as wide per character as a number.
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CFont* oldFont =
        skin.m_fontNormal.m_hObject ? measure.SelectObject(const_cast<CFont*>(&skin.m_fontNormal)) : nullptr;
    int widest = 0;
    for (const CString* text :
         {&m_strNumberLine, &m_strTopLine, &m_strCompanyLine, &m_strJobLine, &m_strAddressLine, &m_strSpare})
        widest = std::max(widest, static_cast<int>(measure.GetTextExtent(*text).cx));
    if (oldFont) measure.SelectObject(oldFont);
    const int width = std::max(widest + 70, m_nContactLayout ? kContactMinWidth : kNumberMinWidth);

    const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CRect rect;
    rect.right = screen.right - 4;
    rect.left = screen.right - width;
    rect.bottom = screen.bottom;
    rect.top = screen.bottom - kBaseHeight - (m_nContactLayout ? 3 * skin.m_rowHeight : 0);
    rect.OffsetRect(0, kStartBelow);

    StackSlot& mine = g_stack[Slot()];
    const StackSlot& other = g_stack[1 - Slot()];
    mine.offset = 0;
    if (other.height != 0 && other.offset == 0) {
        mine.offset = other.height;
        rect.OffsetRect(0, -other.height);
    }
    mine.height = rect.Height();

    m_nSlideLeft = kSlideDistance;
    MoveWindow(&rect, TRUE);
    ShowWindow(SW_SHOW);
    SetTimer(kSlideTimer, kSlideIntervalMs);
    CClientDC dc(this);
    Draw(&dc);
}

void CDlgPopup::ClosePopup() {
    KillTimer(kSlideTimer);
    KillTimer(kRestTimer);
    if (m_hWnd) ShowWindow(SW_HIDE);
    g_stack[Slot()].height = 0;
}

void CDlgPopup::OnTimer(UINT_PTR id) {
    if (id == kSlideTimer) {
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, rect.left, rect.top - kSlideStep, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_nSlideLeft -= kSlideStep;
        if (m_nSlideLeft < 1) {
            KillTimer(kSlideTimer);
            SetTimer(kRestTimer, kRestIntervalMs);
        }
    } else if (id == kRestTimer) {
        ShowWindow(SW_HIDE);
        KillTimer(kRestTimer);
        ClosePopup();
    } else {
        CDialog::OnTimer(id);
    }
}

void CDlgPopup::OnLButtonDown(UINT flags, CPoint point) {
    ClosePopup();
    // The contact form may run a message loop that shows this window again with other texts.
    const CString name = m_strTopLine;
    const CString number = m_strNumberLine;
    if (m_pContactTarget) m_pContactTarget->RefreshContact(name, number);
    CDialog::OnLButtonDown(flags, point);
}

BOOL CDlgPopup::OnEraseBkgnd(CDC* dc) {
    Draw(dc);
    return TRUE;
}

void CDlgPopup::Draw(CDC* dc) {
    if (!dc) return;
    const CResGroup& skin = GetResGroup();
    CRect client;
    GetClientRect(&client);
    CBrush back(skin.m_clrListBack);
    CBrush frame(skin.m_clrFrame);
    dc->FillRect(&client, &back);
    dc->FrameRect(&client, &frame);
    DrawTransparentBitmap(dc->GetSafeHdc(), skin.m_bmpUser, 16, 16, kTransparent);

    CFont* oldFont =
        skin.m_fontNormal.m_hObject ? dc->SelectObject(const_cast<CFont*>(&skin.m_fontNormal)) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(skin.m_clrText);
    dc->TextOut(48, 16, m_strTopLine);
    dc->TextOut(28, 40, m_strTitle);
    dc->TextOut(28, 56, m_strNumberLine);
    if (m_nContactLayout) {
        const int h = skin.m_rowHeight;
        dc->TextOut(28, 60 + h, m_strJobLine);
        dc->TextOut(28, 60 + 2 * h, m_strCompanyLine);
        dc->TextOut(28, 60 + 3 * h, m_strAddressLine);
    }
    if (oldFont) dc->SelectObject(oldFont);
}

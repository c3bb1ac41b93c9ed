#include "controls/button_st.h"

#include "platform/ui/app.h"

CButtonST::CButtonST() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < 6; ++i) m_colors[i] = i % 2 ? text : face;
}

CButtonST::~CButtonST() {
    FreeResources();
    DestroyWindow();
}

BOOL CButtonST::CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_buttonType = style & BS_TYPEMASK;
    return CButton::Create(text.GetString(), (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
}

BOOL CButtonST::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CreateFromItem(CString(text ? text : u""), style, rect, parent, id)) return FALSE;
    PreSubclassWindow();
    return TRUE;
}

void CButtonST::PreSubclassWindow() {
    if (m_buttonType & BS_CHECKBOX) m_checkBox = 1;
    if (m_buttonType == BS_DEFPUSHBUTTON) {
        m_default = 1;
        m_buttonType = BS_PUSHBUTTON;
    }
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// ---- icons and colours

void CButtonST::FreeResources() {
    for (IconSlot& slot : m_icons) {
        if (slot.icon && (&slot == &m_icons[0] || slot.icon != m_icons[0].icon)) DestroyIcon(slot.icon);
    }
    for (IconSlot& slot : m_icons) slot = IconSlot{};
    for (BitmapSlot& slot : m_bitmaps) {
        if (slot.bitmap) DeleteObject(slot.bitmap);
        if (slot.mask) DeleteObject(slot.mask);
        slot = BitmapSlot{};
    }
}

HICON CButtonST::CreateGrayIcon(HICON icon) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return nullptr;
    const int width = static_cast<int>(info.xHotspot * 2), height = static_cast<int>(info.yHotspot * 2);
    CClientDC screen(nullptr);
    CDC source, target;
    source.CreateCompatibleDC(&screen);
    target.CreateCompatibleDC(&screen);
    CBitmap gray;
    gray.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* oldSource = source.SelectObject(CBitmap::FromHandle(info.hbmColor));
    CBitmap* oldTarget = target.SelectObject(&gray);
    target.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = target.GetPixel(x, y);
            if (c == 0) continue;  // black stays black
            const int g =
                static_cast<int>(0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c));
            target.SetPixel(x, y, RGB(g, g, g));
        }
    source.SelectObject(oldSource);
    target.SelectObject(oldTarget);
    ICONINFO grayInfo = info;
    grayInfo.hbmColor = gray.m_hObject;
    HICON result = CreateIconIndirect(&grayInfo);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return result;
}

int CButtonST::SetIcon(int hoverIconId, int normalIconId) {
    // Each load is this button's own, in the icon's own size; the button frees what it holds.
    auto load = [](int id) {
        return static_cast<HICON>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(static_cast<UINT>(id)), IMAGE_ICON, 0, 0, 0));
    };
    HICON hover = load(hoverIconId);
    if (!hover) {
        FreeResources();
        Invalidate();
        return 1;
    }
    HICON normal = nullptr;
    if (normalIconId == kAutoGray)
        normal = reinterpret_cast<HICON>(static_cast<intptr_t>(kAutoGray));
    else if (normalIconId != 0)
        normal = load(normalIconId);
    return SetIcon(hover, normal);
}

int CButtonST::SetIcon(HICON hoverIcon, HICON normalIcon) {
    SetAlign(1, TRUE);
    FreeResources();
    auto store = [](IconSlot& slot, HICON icon) {
        ICONINFO info;
        slot.icon = icon;
        if (!GetIconInfo(icon, &info)) return false;
        slot.width = info.xHotspot * 2;
        slot.height = info.yHotspot * 2;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return true;
    };
    if (hoverIcon) {
        if (!store(m_icons[0], hoverIcon)) {
            FreeResources();
            return 1;
        }
        if (normalIcon == reinterpret_cast<HICON>(static_cast<intptr_t>(kAutoGray)))
            normalIcon = CreateGrayIcon(hoverIcon);
        if (normalIcon && !store(m_icons[1], normalIcon)) {
            FreeResources();
            return 1;
        }
    }
    Invalidate();
    return 0;
}

int CButtonST::SetColor(BYTE index, COLORREF colour, BOOL repaint) {
    if (index >= 6) return 3;
    m_colors[index] = colour;
    if (repaint) Invalidate();
    return 0;
}

void CButtonST::SetAlign(BYTE align, BOOL repaint) {
    if (align > 2) return;
    m_align = align;
    if (repaint) Invalidate();
}

void CButtonST::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

// ---- messages

BOOL CButtonST::PreTranslateMessage(MSG* msg) {
    if (!m_toolTipMade) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
        m_toolTipMade = true;
    }
    m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

LRESULT CButtonST::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_SETSTYLE: {
            const UINT type = static_cast<UINT>(wParam) & BS_TYPEMASK;
            if (type == BS_DEFPUSHBUTTON)
                m_default = 1;
            else if (type == BS_PUSHBUTTON)
                m_default = 0;
            ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);  // whatever is asked, the button stays owner-drawn
            if (LOWORD(lParam)) Invalidate();
            return 0;
        }
        case WM_GETDLGCODE:
            return CButton::WindowProc(message, wParam, lParam) |
                   (m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BM_GETCHECK:
            return m_checkState;
        case BM_SETCHECK:
            if (m_checkBox) {
                m_checkState = (wParam == 1 || wParam == 2) ? 1 : 0;
                Invalidate();
            }
            return 0;
        case OCM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) OnClicked();
            return FALSE;  // the parent gets the click as usual
        case WM_KILLFOCUS:
        case WM_CANCELMODE: {
            const LRESULT r = CButton::WindowProc(message, wParam, lParam);
            CancelHover();
            return r;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) CancelHover();
            return CButton::WindowProc(message, wParam, lParam);
        case WM_ENABLE:
            if (!wParam) {
                // A disabled button loses the focus; hand it on then, but never take it from
                // another control that holds it.
                CWnd* parent = GetParent();
                CWnd* focus = GetFocus();
                if (parent && (focus == this || focus == nullptr)) {
                    CWnd* next = parent->GetNextDlgTabItem(this);
                    (next ? next : parent)->SetFocus();
                }
                CancelHover();
            }
            return CButton::WindowProc(message, wParam, lParam);
        case WM_MEASUREITEM:
            if (BCMenu::IsMenu(&m_menu)) {
                m_menu.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
                return TRUE;
            }
            return CButton::WindowProc(message, wParam, lParam);
        case WM_MENUCHAR:
            if (BCMenu::IsMenu(reinterpret_cast<HMENU>(lParam)) &&
                reinterpret_cast<HMENU>(lParam) == m_menu.GetSafeHmenu())
                return m_menu.FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), &m_menu);
            return CButton::WindowProc(message, wParam, lParam);
        default:
            return CButton::WindowProc(message, wParam, lParam);
    }
}

void CButtonST::OnClicked() {
    SetFocus();
    if (m_checkBox) {
        m_checkState = !m_checkState;
        Invalidate();
    } else if (m_menu.GetSafeHmenu() && m_menu.GetMenuItemCount() > 0) {
        CRect r;
        GetWindowRect(&r);
        m_menuShown = 1;
        Invalidate();
        m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, r.left, r.bottom,
                              m_menuOwner ? CWnd::FromHandle(m_menuOwner) : GetParent());
        m_menuShown = 0;
        Invalidate();
    }
}

void CButtonST::CancelHover() {
    if (!m_flat || !m_mouseOver) return;
    m_mouseOver = 0;
    Invalidate();
}

void CButtonST::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    if (!m_flat) return;
    CPoint screen(point);
    ClientToScreen(&screen);
    CWnd* under = WindowFromPoint(screen);
    if ((flags & MK_LBUTTON) && !m_mouseOver) return;
    if (under == this) {
        if (m_mouseOver) return;
        m_mouseOver = 1;
        Invalidate();
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        TrackMouseEvent(&track);
    } else {
        CancelHover();
    }
}

void CButtonST::OnMouseLeave() {
    CancelHover();
}

void CButtonST::OnLButtonDblClk(UINT flags, CPoint point) {
    CButton::OnLButtonDown(flags, point);
}

BOOL CButtonST::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_cursor) {
        ::SetCursor(m_cursor);
        return TRUE;
    }
    return CButton::OnSetCursor(wnd, hitTest, message);
}

// ---- drawing

void CButtonST::PlaceIcon(bool hasCaption, const CRect& item, CRect& caption, CRect& image) const {
    const IconSlot& slot = m_icons[0];
    const int w = static_cast<int>(slot.width), h = static_cast<int>(slot.height);
    image = item;
    switch (m_align) {
        case 1:  // above the caption
            image.left += (item.Width() - w) / 2;
            if (hasCaption) {
                image.top = 3;
                caption.top += h;
            } else {
                image.top += (item.Height() - h) / 2;
            }
            break;
        case 2:  // right of the caption
            image.top += (item.Height() - h) / 2;
            if (hasCaption) {
                image.left = item.right - w - 3;
                caption.right = image.left - 3;
            } else {
                image.left += (item.Width() - w) / 2;
            }
            break;
        default:  // left of the caption
            image.top += (item.Height() - h) / 2;
            if (hasCaption) {
                image.left += 3;
                caption.left += w + 3;
            } else {
                image.left += (item.Width() - w) / 2;
            }
            break;
    }
    if (m_pressed && !m_checkBox) image.OffsetRect(1, 1);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    m_pressed = (dis->itemState & ODS_SELECTED) || (m_checkBox && m_checkState);
    m_focused = (dis->itemState & ODS_FOCUS) != 0;
    m_disabled = (dis->itemState & ODS_DISABLED) != 0;
    CRect item(dis->rcItem);
    CRect caption(dis->rcItem);
    dc->SetBkMode(TRANSPARENT);
    if (CFont* font = GetFont()) dc->SelectObject(font);

    if (!m_flat && (m_focused || m_default)) {
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&item, &black);
        item.DeflateRect(1, 1);
    }
    const COLORREF background = (m_mouseOver || m_pressed) ? m_colors[0]
                                : m_focused                ? m_colors[4]
                                                           : m_colors[2];
    dc->FillSolidRect(&item, background);

    if (m_flat) {
        if (m_pressed)
            dc->Draw3dRect(&item, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        else if (m_mouseOver && m_drawBorder)
            dc->Draw3dRect(&item, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else if (m_pressed) {
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc->FrameRect(&item, &shadow);
    } else {
        CRect edge(item);
        dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    }

    CString title;
    GetWindowText(title);
    if (m_icons[0].icon) {
        const bool hover = m_mouseOver || m_pressed;
        HICON icon = hover || !m_icons[1].icon ? m_icons[0].icon : m_icons[1].icon;
        CRect image;
        PlaceIcon(!title.IsEmpty(), CRect(dis->rcItem), caption, image);
        dc->DrawState(image.TopLeft(),
                      CSize(static_cast<int>(m_icons[0].width), static_cast<int>(m_icons[0].height)), icon,
                      DST_ICON | (m_disabled ? DSS_DISABLED : DSS_NORMAL));
    }

    if (!title.IsEmpty()) {
        if (m_pressed && !m_checkBox) caption.OffsetRect(1, 1);
        const CRect centre(caption);
        dc->DrawText(title, &caption, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        caption.OffsetRect((centre.Width() - caption.Width()) / 2 + centre.left - caption.left,
                           (centre.Height() - caption.Height()) / 2 + centre.top - caption.top);
        dc->SetBkMode(TRANSPARENT);
        if (m_disabled) {
            caption.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
            dc->DrawText(title, &caption, DT_WORDBREAK | DT_CENTER);
            caption.OffsetRect(-1, -1);
            dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
            dc->DrawText(title, &caption, DT_WORDBREAK | DT_CENTER);
        } else {
            const bool hover = m_mouseOver || m_pressed;
            dc->SetTextColor(hover ? m_colors[1] : m_colors[3]);
            dc->SetBkColor(hover ? m_colors[0] : m_colors[2]);
            dc->DrawText(title, &caption, DT_WORDBREAK | DT_CENTER);
        }
    }

    if (m_focused && (!m_flat || m_drawFlatFocus)) {
        CRect focus(item);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}

#include "controls/tree_object.h"

#include <algorithm>

#include "controls/edit_q.h"
#include "controls/list_tree.h"
#include "controls/res_group.h"

namespace {
constexpr COLORREF kKey = 0x808000;
constexpr int kIcon = 16;
}  // namespace

CTreeBasicObject::CTreeBasicObject(CListTree* tree)
    : m_pOwnerWnd(tree ? tree->m_pOwnerWnd : nullptr), m_pTree(tree) {}

CTreeBasicObject::~CTreeBasicObject() = default;

void CTreeBasicObject::Draw(CDC*) {}
void CTreeBasicObject::Place(CDC*) {}

void CTreeBasicObject::DrawRow(CDC* dc, const CFont& font, HBITMAP icon, int highlightPad, bool paint) {
    if (!dc || m_rect.IsRectEmpty()) return;
    const CResGroup& skin = GetResGroup();
    // Without painting, the fills' side effect on the DC stays: the background colour.
    if (paint)
        dc->FillSolidRect(&m_rect, skin.m_clrListBack);
    else
        dc->SetBkColor(skin.m_clrListBack);
    CFont* oldFont = font.m_hObject ? dc->SelectObject(const_cast<CFont*>(&font)) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_selected ? skin.m_clrSelText : skin.m_clrText);

    const int x = m_rect.left + m_level * skin.m_treeIndent + 4;
    if (icon && paint)
        DrawTransparentBitmap(dc->GetSafeHdc(), icon, x, m_rect.top + (skin.m_rowHeight - kIcon) / 2, kKey);
    if (GetType() == 0) m_rcIcon.SetRect(x, m_rect.top, x + kIcon, m_rect.top + kIcon);

    const CSize ext = dc->GetTextExtent(m_strName);
    m_rcText.left = x + 20;
    m_rcText.right = x + 20 + ext.cx;
    m_rcText.top = m_rect.top + (m_rect.bottom - ext.cy - m_rect.top) / 2;
    m_rcText.bottom = m_rcText.top + ext.cy;

    if (m_selected) {
        CRect high(m_rcText.left - 3, m_rcText.top - highlightPad, m_rcText.right + 3,
                   m_rcText.bottom + highlightPad);
        high.left = std::max<int>(high.left, x + kIcon);
        high.top = std::max(high.top, m_rect.top);
        high.right = std::min(high.right, m_rect.right);
        high.bottom = std::min(high.bottom, m_rect.bottom);
        if (paint)
            dc->FillSolidRect(&high, skin.m_clrSelBack);
        else
            dc->SetBkColor(skin.m_clrSelBack);
    }
    if (paint) {
        CRect text = m_rcText;
        dc->DrawText(m_strName, &text, DT_VCENTER);
    }
    if (oldFont) dc->SelectObject(oldFont);
}

void CTreeObjectGroup::Draw(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    DrawRow(dc, skin.m_fontBold, m_expanded ? skin.m_bmpGroup2 : skin.m_bmpGroup1, 2);
}

void CTreeObjectGroup::Place(CDC* dc) {
    DrawRow(dc, GetResGroup().m_fontBold, nullptr, 2, false);
}

void CTreeObjectPerson::Draw(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    DrawRow(dc, skin.m_fontNormal, skin.m_bmpUser, 3);
}

void CTreeObjectPerson::Place(CDC* dc) {
    DrawRow(dc, GetResGroup().m_fontNormal, nullptr, 3, false);
}

void CTreeObjectFile::Draw(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    DrawRow(dc, skin.m_fontNormal, skin.m_bmpWavFile, 3);
}

void CTreeObjectFile::Place(CDC* dc) {
    DrawRow(dc, GetResGroup().m_fontNormal, nullptr, 3, false);
}

// ---- in-place rename

void CTreeBasicObject::BeginEdit() {
    if (m_rect.IsRectEmpty() || !m_pTree || !m_pOwnerWnd) return;
    m_pTree->DestroyEditor();
    auto* edit = new CEditQ;
    m_pTree->m_pEdit = edit;
    edit->m_pNode = this;
    CRect place = m_rcText;
    place.OffsetRect(0, -m_pTree->m_scrollOffset);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_CENTER, place, m_pOwnerWnd, 0)) {
        m_pTree->DestroyEditor();
        return;
    }
    const CResGroup& skin = GetResGroup();
    edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(skin.m_fontNormal.m_hObject), TRUE);
    edit->SetWindowText(m_strName.GetString());
    edit->SetFocus();
    // Selecting the whole text also brings its caret into view.
    edit->SetSel(0, -1);
}

void CTreeBasicObject::EndEdit() {
    if (!m_pTree || !m_pTree->m_pEdit) return;
    CString text;
    m_pTree->m_pEdit->GetWindowText(text);
    m_strName = text;
    m_pTree->DestroyEditor();
}

#include "controls/menu_text_adapter.h"

int CMenuTextAdapter::GetItemCount() const {
    return static_cast<int>(m_menu.Items().size());
}

unsigned CMenuTextAdapter::GetItemCommand(int position) const {
    const UINT id = m_menu.GetMenuItemID(position);
    return id == 0xFFFFFFFFu ? 0 : id;
}

CString CMenuTextAdapter::GetItemText(int position) const {
    CString text;
    if (position >= 0 && position < GetItemCount())
        m_menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

bool CMenuTextAdapter::SetItemText(int position, const CString& text) {
    return m_menu.SetMenuItemText(position, text) != 0;
}

MenuText* CMenuTextAdapter::GetSubMenu(int position) {
    CMenu* sub = m_menu.GetSubMenu(position);
    if (!sub) return nullptr;
    auto& slot = m_subs[position];
    if (!slot || &slot->m_menu != sub) slot = std::make_unique<CMenuTextAdapter>(*sub);
    return slot.get();
}

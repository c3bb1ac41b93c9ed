#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/qt_bridge.h"

namespace {
ui_hooks::MenuChooser& chooser() {
    static ui_hooks::MenuChooser c;
    return c;
}
constexpr UINT kNoItem = 0xFFFFFFFFu;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

bool enabled_command(const CMenu& menu, UINT id) {
    for (const CMenu::Item& item : menu.Items()) {
        if (item.popup) {
            if (enabled_command(*item.popup, id)) return true;
        } else if (item.id == id && !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))) {
            return true;
        }
    }
    return false;
}

void build_qmenu(QMenu* q, const CMenu& menu) {
    for (const CMenu::Item& item : menu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            q->addSeparator();
            continue;
        }
        QString text = uiq::qstr(item.text);
        if (item.popup) {
            QMenu* sub = q->addMenu(text);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            build_qmenu(sub, *item.popup);
            continue;
        }
        QAction* a = q->addAction(text);
        a->setData(item.id);
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
}
}  // namespace

namespace uiq {
void fill_qmenu(QMenu* q, const CMenu& menu) {
    build_qmenu(q, menu);
}
}  // namespace uiq

void ui_hooks::set_menu_chooser(MenuChooser c) {
    chooser() = std::move(c);
}

CMenu::CMenu() = default;
CMenu::~CMenu() {
    uiq::forget_window_menu(this);
}

BOOL CMenu::CreateMenu() {
    m_items.clear();
    m_hMenu = reinterpret_cast<HMENU>(this);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
    return CreateMenu();
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    m_items.clear();
    m_hMenu = nullptr;
    return TRUE;
}

void CMenu::Fill(const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& t : items) {
        Item item;
        item.text = t.text;
        item.id = t.id;
        item.flags = t.flags;
        if (!t.popup.empty()) {
            item.popup = std::make_unique<CMenu>();
            item.popup->CreatePopupMenu();
            item.popup->Fill(t.popup);
            item.flags |= MF_POPUP;
            item.id = 0;
        } else if (t.text.IsEmpty() && t.id == 0) {
            item.flags |= MF_SEPARATOR;
        }
        m_items.push_back(std::move(item));
    }
}

BOOL CMenu::LoadMenu(UINT id) {
    const auto* t = FindMenuTemplate(id);
    if (!t) return FALSE;
    CreateMenu();
    Fill(*t);
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(pos)].popup.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    return InsertMenu(kNoItem, flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT_PTR id, LPCTSTR text) {
    if (!m_hMenu) return FALSE;
    Item made;
    made.text = CString(text ? text : u"");
    made.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        auto* source = reinterpret_cast<CMenu*>(id);
        made.popup = std::make_unique<CMenu>();
        made.popup->CreatePopupMenu();
        if (source) {
            made.popup->m_items = std::move(source->m_items);
            source->m_items.clear();
        }
    } else {
        made.id = static_cast<UINT>(id);
    }
    CMenu* owner = this;
    int pos = static_cast<int>(m_items.size());
    if (item != kNoItem) {
        if (flags & MF_BYPOSITION) {
            pos = std::min<int>(static_cast<int>(item), static_cast<int>(m_items.size()));
        } else if (!Find(item, MF_BYCOMMAND, &owner, &pos)) {
            return FALSE;
        }
    }
    owner->m_items.insert(owner->m_items.begin() + pos, std::move(made));
    return TRUE;
}

CMenu::Item* CMenu::Find(UINT item, UINT flags, CMenu** owner, int* pos) {
    if (flags & MF_BYPOSITION) {
        if (item >= m_items.size()) return nullptr;
        if (owner) *owner = this;
        if (pos) *pos = static_cast<int>(item);
        return &m_items[item];
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (it.popup) {
            if (Item* found = it.popup->Find(item, flags, owner, pos)) return found;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner) *owner = this;
            if (pos) *pos = static_cast<int>(i);
            return &it;
        }
    }
    return nullptr;
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const {
    return const_cast<CMenu*>(this)->Find(item, flags, nullptr, nullptr);
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
    CMenu* owner = nullptr;
    int pos = 0;
    if (!Find(item, flags, &owner, &pos)) return FALSE;
    owner->m_items.erase(owner->m_items.begin() + pos);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR newId, LPCTSTR text) {
    Item* it = Find(item, flags);
    if (!it) return FALSE;
    it->text = CString(text ? text : u"");
    if (flags & MF_POPUP) {
        auto* source = reinterpret_cast<CMenu*>(newId);
        it->popup = std::make_unique<CMenu>();
        it->popup->CreatePopupMenu();
        if (source) it->popup->m_items = std::move(source->m_items);
        it->id = 0;
    } else {
        it->popup.reset();
        it->id = static_cast<UINT>(newId);
    }
    it->flags = flags & ~MF_BYPOSITION;
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    Item* it = Find(item, enable);
    if (!it) return kNoItem;
    const UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    Item* it = Find(item, check);
    if (!it) return kNoItem;
    const UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const Item* it = Find(item, flags);
    if (!it) return kNoItem;
    return it->flags & (kStateBits | MF_SEPARATOR | MF_POPUP);
}

UINT CMenu::GetMenuItemCount() const {
    return m_hMenu ? static_cast<UINT>(m_items.size()) : kNoItem;
}

UINT CMenu::GetMenuItemID(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(m_items.size())) return kNoItem;
    const Item& it = m_items[static_cast<size_t>(pos)];
    if (it.popup) return kNoItem;
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    const Item* it = Find(item, flags);
    text = it ? it->text : CString();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT*) {
    UINT chosen = 0;
    if (chooser()) {
        chosen = chooser()(*this, x, y);
    } else {
        uiq::ensure_application();
        QMenu q(uiq::widget_of(wnd));
        build_qmenu(&q, *this);
        if (QAction* a = q.exec(QPoint(x, y))) chosen = a->data().toUInt();
    }
    if (chosen && !enabled_command(*this, chosen)) chosen = 0;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && wnd) wnd->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}

BOOL CMenu::SetMenuItemText(int position, const CString& text) {
    if (position < 0 || position >= static_cast<int>(m_items.size())) return FALSE;
    m_items[static_cast<size_t>(position)].text = text;
    return TRUE;
}

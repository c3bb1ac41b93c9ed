#pragma once
// Menus: built from a menu template or by hand, changed by command or by position, shown as
// pop-ups. A test chooser picks the item instead of a person.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/resource.h"
#include "platform/ui/wnd.h"

// WM_MEASUREITEM's question about one owner-drawn menu item.
struct MEASUREITEMSTRUCT {
    UINT CtlType = 1;  // ODT_MENU
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    uintptr_t itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

class CMenu {
  public:
    CMenu();
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL LoadMenu(UINT id);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // The sub-menu opened by the item at pos; owned by this menu.
    CMenu* GetSubMenu(int pos) const;
    // flags MF_POPUP: idOrPopup is a CMenu* whose items move into the new sub-menu.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT item, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    // item is a command (searched through sub-menus) or, with MF_BYPOSITION, a position.
    BOOL DeleteMenu(UINT item, UINT flags);
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR newId = 0, LPCTSTR text = nullptr);
    // The previous state (MF_GRAYED / MF_CHECKED bits), or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;
    UINT GetMenuItemCount() const;
    // 0 for a separator, 0xFFFFFFFF for a sub-menu.
    UINT GetMenuItemID(int pos) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;

    // Shows the menu at screen point (x, y). With TPM_RETURNCMD returns the chosen command
    // (0 when none); otherwise posts WM_COMMAND with it to wnd and returns TRUE when one was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* rect = nullptr);

    // The item's text by position; FALSE when there is no item there.
    BOOL SetMenuItemText(int position, const CString& text);

    struct Item {
        CString text;
        UINT id = 0;
        UINT flags = 0;
        std::unique_ptr<CMenu> popup;
    };
    const std::vector<Item>& Items() const { return m_items; }

  private:
    Item* Find(UINT item, UINT flags, CMenu** owner = nullptr, int* pos = nullptr);
    const Item* Find(UINT item, UINT flags) const;
    void Fill(const std::vector<MenuTemplateItem>& items);
    std::vector<Item> m_items;
};

namespace ui_hooks {
// Returns the command chosen in a shown menu (0: dismissed). Disabled items are never chosen.
using MenuChooser = std::function<UINT(const CMenu& menu, int x, int y)>;
void set_menu_chooser(MenuChooser chooser);
}  // namespace ui_hooks

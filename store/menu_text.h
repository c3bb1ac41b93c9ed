#pragma once
// What relabelling needs of a menu; the UI layer implements it over its menus.
#include "platform/base/cstring.h"

class MenuText {
  public:
    virtual ~MenuText() = default;
    virtual int GetItemCount() const = 0;
    // Command identifier of the item at `position`; 0 for separators and sub-menus.
    virtual unsigned GetItemCommand(int position) const = 0;
    virtual CString GetItemText(int position) const = 0;
    // False when there is no item at `position`.
    virtual bool SetItemText(int position, const CString& text) = 0;
    // The sub-menu opened by the item at `position`; nullptr when it opens none.
    virtual MenuText* GetSubMenu(int position) = 0;
};

// Renames the item with command `command` in `menu` or any of its sub-menus (the first found,
// depth first); false when none has it.
bool SetMenuTextByCommand(MenuText& menu, unsigned command, const CString& text);

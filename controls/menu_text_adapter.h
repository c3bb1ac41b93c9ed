#pragma once
// Lets the language texts relabel a window-system menu in place.

#include <map>
#include <memory>

#include "platform/ui/menu.h"
#include "store/menu_text.h"

class CMenuTextAdapter : public MenuText {
  public:
    explicit CMenuTextAdapter(CMenu& menu) : m_menu(menu) {}
    int GetItemCount() const override;
    unsigned GetItemCommand(int position) const override;
    CString GetItemText(int position) const override;
    bool SetItemText(int position, const CString& text) override;
    MenuText* GetSubMenu(int position) override;

  private:
    CMenu& m_menu;
    std::map<int, std::unique_ptr<CMenuTextAdapter>> m_subs;
};

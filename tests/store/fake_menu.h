#pragma once
// A menu held in memory, as the relabelling sees a real one.
#include <memory>
#include <vector>

#include "store/menu_text.h"

class FakeMenu : public MenuText {
  public:
    struct Item {
        unsigned command = 0;
        CString text;
        std::unique_ptr<FakeMenu> sub;
    };

    FakeMenu& Add(unsigned command, const char* text) {
        items.push_back({command, CString::FromUtf8(text), nullptr});
        return *this;
    }
    // Appends a sub-menu item and gives the sub-menu.
    FakeMenu& AddSub(const char* text) {
        items.push_back({0, CString::FromUtf8(text), std::make_unique<FakeMenu>()});
        return *items.back().sub;
    }
    std::string Text(int position) const { return items.at(position).text.ToUtf8(); }

    int GetItemCount() const override { return static_cast<int>(items.size()); }
    unsigned GetItemCommand(int position) const override {
        return Valid(position) && !items[position].sub ? items[position].command : 0;
    }
    CString GetItemText(int position) const override {
        return Valid(position) ? items[position].text : CString();
    }
    bool SetItemText(int position, const CString& text) override {
        if (!Valid(position)) return false;
        items[position].text = text;
        return true;
    }
    MenuText* GetSubMenu(int position) override {
        return Valid(position) ? items[position].sub.get() : nullptr;
    }

    std::vector<Item> items;

  private:
    bool Valid(int position) const { return position >= 0 && position < GetItemCount(); }
};

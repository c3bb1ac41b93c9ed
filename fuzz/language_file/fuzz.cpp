// A language file of any content: loaded, its texts and titles looked up, menus renamed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "store/language.h"
#include "store/menu_text.h"

namespace {

// A small menu of two sub-menus, as the program's menus look to the renaming.
class Menu : public MenuText {
  public:
    explicit Menu(int depth) {
        for (int i = 0; i < 3; ++i) commands_.push_back(32770u + static_cast<unsigned>(i));
        if (depth > 0)
            for (int i = 0; i < 2; ++i) subs_.push_back(std::make_unique<Menu>(depth - 1));
    }
    int GetItemCount() const override { return static_cast<int>(subs_.size() + commands_.size()); }
    MenuText* GetSubMenu(int position) override {
        return position < static_cast<int>(subs_.size()) ? subs_[static_cast<size_t>(position)].get()
                                                         : nullptr;
    }
    unsigned GetItemCommand(int position) const override {
        const size_t i = static_cast<size_t>(position) - subs_.size();
        return i < commands_.size() ? commands_[i] : 0;
    }
    CString GetItemText(int) const override { return CString(); }
    bool SetItemText(int position, const CString&) override {
        return position >= 0 && position < GetItemCount();
    }

  private:
    std::vector<std::unique_ptr<Menu>> subs_;
    std::vector<unsigned> commands_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("language/fuzz.xml", data, size);
    static LanguageFile* language = new LanguageFile;
    if (language->Load("language/fuzz.xml") != 0) return 0;
    for (int n : {0, 1, 9, 47, 224, 279, 9999}) language->GetText(n);
    language->GetItemName("Dialog", "UserDlg0", 1);
    Menu menu(2);
    language->TranslateMenu(menu, "Menu");
    language->TranslatePopupMenu(menu);
    language->TranslateMenuCommands(menu, "PopMenus0");
    return 0;
}

// The main window's menu bar: loaded from its resource, translated, and its auto-login item.
#include "app/PellithDlg.h"

#include "controls/menu_text_adapter.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"

using namespace MainDialogIds;

void CPellithDlg::LoadMainMenu() {
    SetMenu(nullptr);
    m_mainMenu.DestroyMenu();
    if (!m_mainMenu.LoadMenu(MainMenu)) return;
    CMenuTextAdapter texts(m_mainMenu);
    g_LanguageFile.TranslateMenu(texts, "Menu");
    SetAutoLoginItem(m_Config.auto_login == 1);
    SetMenu(&m_mainMenu);
    RenameQueryPanelItem();
    DrawMenuBar();
}

void CPellithDlg::SetAutoLoginItem(bool on) {
    m_mainMenu.CheckMenuItem(CommandAutoLogin, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    m_mainMenu.EnableMenuItem(CommandAutoLogin, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// The menu item follows the tool item: "show" in the narrow form, "hide" in the wide one.
void CPellithDlg::RenameQueryPanelItem() {
    CMenu* system = m_mainMenu.GetSubMenu(0);
    if (!system) return;
    const bool wide = m_Config.m_bShowQuery == 1;
    system->SetMenuItemText(QueryPanelMenuPosition, GetLangText(wide ? 4 : 3) + CString(u" "));
}

// Only a set auto login can be switched off; switching it on again is the login dialog's. The menu
// is loaded anew in the current language, so its texts stay translated.
void CPellithDlg::OnAutoLoginOff() {
    if (m_Config.auto_login != 1) return;
    m_Config.auto_login = 0;
    m_Config.SaveConfig();
    LoadMainMenu();
}

// The main window's language switch: the four language commands and the start-up run one
// operation that stores the choice, loads the language file and rewrites every text the main
// window and its modeless children show.
#include "app/PellithDlg.h"

#include "app/RecordRow.h"
#include "platform/ui/ui_language.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"

using namespace MainDialogIds;

namespace {
// The constants of the four switches. Turkish sets the same texts as the other three: its file
// carries all of them.
struct LanguageSwitch {
    unsigned command;
    int language;
};
constexpr LanguageSwitch kLanguageSwitches[] = {
    {CommandChinese, kLangChinese},
    {CommandEnglish, kLangEnglish},
    {CommandTraditional, kLangChineseTraditional},
    {CommandTurkish, kLangTurkish},
};

constexpr int LanguageOfCommand(unsigned command) {
    for (const LanguageSwitch& s : kLanguageSwitches)
        if (s.command == command) return s.language;
    return -1;
}
}  // namespace

void CPellithDlg::OnLanguageChinese() {
    SwitchLanguage(LanguageOfCommand(CommandChinese));
}

void CPellithDlg::OnLanguageEnglish() {
    SwitchLanguage(LanguageOfCommand(CommandEnglish));
}

void CPellithDlg::OnLanguageTraditional() {
    SwitchLanguage(LanguageOfCommand(CommandTraditional));
}

void CPellithDlg::OnLanguageTurkish() {
    SwitchLanguage(LanguageOfCommand(CommandTurkish));
}

void CPellithDlg::SwitchLanguage(int language) {
    const std::string file = LanguageFilePath(language);
    if (file.empty()) return;
    m_Config.m_language = language;
    m_Config.SaveConfig();

    // A file that is missing leaves no texts rather than the previous language's: the window
    // must not show two languages at once.
    if (g_LanguageFile.Load(file) == -2) g_LanguageFile.Unload();
    // Message boxes, file choosers and edit menus opened from now on speak the language too.
    SetThreadUILanguage(LanguageLocaleId(language));
    LoadMainMenu();

    ApplyLanguageTexts();
    ApplyColumnTitles();
    ApplyLanguageToQueryWindow();
    m_contactList.RefillTree(false);

    const CString caption = m_Config.m_title.IsEmpty() ? GetLangText(196) : CString(m_Config.m_title);
    SetWindowText(caption.GetString());
    m_tray.SetTooltipText(caption.GetString());

    RecalcWindowLayout();
    Invalidate();
    ApplyLanguageToChildWindows();
    m_btnPhoneBook.RecalcLayout();
    m_btnPhoneBook.Invalidate();
}

void CPellithDlg::ApplyLanguageTexts() {
    m_radioToday.SetWindowText(GetLangText(202).GetString());
    m_radioRecent.SetWindowText(GetLangText(7).GetString());
    for (int i = 0; i < 7; ++i) PageButtons(i)->SetWindowText(GetLangText(12 + i).GetString());
    // The first tool item names what it does in the current form, as the size handler keeps it.
    const bool wide = m_Config.m_bShowQuery == 1;
    m_tool.SetItemText(0, wide ? GetLangText(4) + CString(u" <<") : GetLangText(3) + CString(u" >>"));
    m_tool.SetItemText(1, GetLangText(5));
    m_tool.SetItemText(2, GetLangText(6));
    m_btnPhoneBook.SetWindowText(GetLangText(1).GetString());
    m_btnSettings.SetWindowText(GetLangText(2).GetString());
    m_radioLocal.SetWindowText(GetLangText(284).GetString());
    m_radioMonitor.SetWindowText(GetLangText(283).GetString());
}

void CPellithDlg::ApplyColumnTitles() {
    if (m_viewMode == 1)
        SetChannelColumnTitles(m_list);
    else
        SetRecordColumnTitles(m_list);
    m_list.RecalcLayout(0);
    m_list.Invalidate();
}

// The query window exists only once it was opened.
void CPellithDlg::ApplyLanguageToQueryWindow() {
    if (m_dlgQuery.GetSafeHwnd()) m_dlgQuery.ApplyLanguage();
}

void CPellithDlg::ApplyLanguageToChildWindows() {
    m_dlgMsg.ApplyLanguage();
    m_dlgProgress.ApplyLanguage();
    // The find-contact window is modeless as well: it follows like the others.
    m_dlgSearch.ApplyLanguage();
}

// The message, progress, export-mode and mobile-prefix dialogs; the templates and the dialog font
// of every dialog here.

#include <gtest/gtest.h>

#include <set>

#include "controls/res_group.h"
#include "dialog_fixture.h"
#include "dialogs/backup_dialog.h"
#include "dialogs/box_list_page.h"
#include "dialogs/export_mode_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/mobile_prefix_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/progress_dialog.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {

CString Caption(const CWnd& w) {
    CString text;
    w.GetWindowText(text);
    return text;
}

HGDIOBJ FontOf(const CWnd& dialog, int child) {
    CFont* font = dialog.GetDlgItem(child)->GetFont();
    return font ? font->m_hObject : nullptr;
}

using SmallDialogTest = DialogTest;

TEST_F(SmallDialogTest, TheMessageWindowShowsCentredAndHidesAtItsTimer) {
    CDlgMsg msg;
    msg.ApplyLanguage();  // before the window exists: nothing
    ASSERT_TRUE(msg.Create(CDlgMsg::IDD));
    EXPECT_FALSE(msg.IsWindowVisible());
    EXPECT_EQ(Caption(msg), Lang(198));
    EXPECT_EQ(msg.GetDlgItemText(IDOK), Lang(33));

    msg.ShowMessage(CString(u"disk almost full"), 60000);
    msg.ShowMessage(CString(u"disk full"), 30000);  // replaces the text, restarts the timer
    EXPECT_TRUE(msg.IsWindowVisible());
    EXPECT_EQ(msg.GetDlgItemText(MessageDialogIds::Text), CString(u"disk full"));
    CRect r, area;
    msg.GetWindowRect(&r);
    GetWorkArea(&area);
    EXPECT_LE(std::abs((r.left + r.right) - (area.left + area.right)), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - (area.top + area.bottom)), 1);

    msg.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(msg.IsWindowVisible());
    EXPECT_FALSE(msg.KillTimer(1));  // the timer stopped with it

    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangChinese)), 0);
    msg.ApplyLanguage();
    EXPECT_EQ(Caption(msg), GetLangText(198));
    EXPECT_NE(Caption(msg), CString(u"System Message"));
}

TEST_F(SmallDialogTest, TheProgressWindowCarriesItsBarAndFollowsTheLanguage) {
    CDlgProgress progress;
    ASSERT_TRUE(progress.Create(CDlgProgress::IDD));
    EXPECT_EQ(Caption(progress), Lang(129));
    EXPECT_NE(progress.m_progress.m_hWnd, nullptr);
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangTurkish)), 0);
    progress.ApplyLanguage();
    EXPECT_EQ(Caption(progress), GetLangText(129));
}

TEST_F(SmallDialogTest, TheExportModeOpensOnTheCurrentPageAndReturnsTheChoice) {
    using namespace ExportModeDialogIds;
    struct Case {
        bool chooseAll;
        int mode;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        CDlgExports exports;
        EXPECT_EQ(RunModal(exports,
                           [&](CDialog& d) {
                               EXPECT_EQ(d.IsDlgButtonChecked(CurrentPage), 1u);
                               EXPECT_EQ(d.IsDlgButtonChecked(AllPages), 0u);
                               EXPECT_EQ(Caption(d), Lang(142));
                               EXPECT_EQ(d.GetDlgItemText(CurrentPage), Lang(140));
                               EXPECT_EQ(d.GetDlgItemText(AllPages), Lang(141));
                               EXPECT_EQ(d.GetDlgItemText(IDOK), Lang(33));
                               if (c.chooseAll) Click(d, AllPages);
                               Click(d, IDOK);
                           }),
                  IDOK);
        EXPECT_EQ(exports.m_nExportMode, c.mode);
    }
}

TEST_F(SmallDialogTest, TheMobilePrefixEntryReturnsBothTextsOnOk) {
    using namespace MobilePrefixDialogIds;
    for (int button : {IDOK, IDCANCEL}) {
        CDlgMobileSet entry;
        EXPECT_EQ(RunModal(entry,
                           [&](CDialog& d) {
                               EXPECT_EQ(Caption(d), Lang(244));
                               EXPECT_EQ(d.GetDlgItemText(MobileNumberLabel), Lang(242));
                               EXPECT_EQ(d.GetDlgItemText(AreaCodeLabel), Lang(243));
                               EXPECT_EQ(d.GetDlgItemText(IDOK), Lang(33));
                               EXPECT_EQ(d.GetDlgItemText(IDCANCEL), Lang(34));
                               d.SetDlgItemText(MobileNumber, CString(u"1391234"));
                               d.SetDlgItemText(AreaCode, CString(u"0755"));
                               Click(d, button);
                           }),
                  button);
        EXPECT_EQ(entry.m_strMobile, CString(button == IDOK ? u"1391234" : u""));
        EXPECT_EQ(entry.m_strAreaCode, CString(button == IDOK ? u"0755" : u""));
    }
}

TEST(DialogTemplates, EveryDialogHasItsControlsOnceEach) {
    struct Case {
        UINT id;
        std::vector<UINT> controls;
    } cases[] = {
        {161, {1154, 1188, 1131, 1132, 1181, 1180, 1174}},
        {164, {1182, 1131, 1132, 1192, 1189, 1190, 1174}},
        {162, {1154, 1177, 1135, 1178, 1179, 1193, 1182, 1181, 1131, 1180, 1132, 1184, 1191, 1013, 1187}},
        {143, {1096, 1001, 1048, 1015, 1017, 1094, 1018, 1093, 1088, 1097, 1044, 1045, 1046, 1069, 1, 2}},
        {1395, {static_cast<UINT>(MessageDialogIds::Icon), 1106, 1}},
        {150, {1048}},
        {1394, {1090, 1091, 1}},
        {1398, {1021, 1092, 1019, 1093, 1, 2}},
    };
    for (const Case& c : cases) {
        const DialogTemplate* t = FindDialogTemplate(c.id);
        ASSERT_NE(t, nullptr) << c.id;
        std::multiset<UINT> ids;
        for (const DialogItemTemplate& item : t->items) {
            ids.insert(item.id);
            // Only the backup dialog's keep-contact-names box is hidden.
            EXPECT_EQ((item.style & WS_VISIBLE) == 0, c.id == 143 && item.id == 1088)
                << c.id << " " << item.id;
        }
        for (UINT control : c.controls) EXPECT_EQ(ids.count(control), 1u) << c.id << " control " << control;
        EXPECT_EQ(ids.size(), c.controls.size()) << c.id;
        EXPECT_EQ((t->style & WS_CHILD) != 0, c.id == 162) << c.id;
    }
}

TEST_F(SmallDialogTest, DialogsGiveTheirChildrenTheSkinFont) {
    GetResGroup().LoadSkin();  // any missing bitmap only adds a recorded box
    CFont* font = &GetResGroup().m_fontNormal;
    ASSERT_NE(font->m_hObject, nullptr);
    struct Case {
        CDialog* dialog;
        int child;
    };
    Dlg_Login login;
    Dlg_Modifypasswd password;
    CDlgBackup backup;
    CDlgExports exports;
    CDlgMobileSet mobile;
    const Case modal[] = {
        {&login, 1131}, {&password, 1182}, {&backup, 1015}, {&exports, 1090}, {&mobile, 1021}};
    for (const Case& c : modal)
        RunModal(*c.dialog, [&](CDialog& d) { EXPECT_EQ(FontOf(d, c.child), font->m_hObject) << c.child; });
    CDlgMsg msg;
    ASSERT_TRUE(msg.Create(CDlgMsg::IDD));
    EXPECT_EQ(FontOf(msg, MessageDialogIds::Text), font->m_hObject);
    CWnd host;
    host.Create(nullptr, u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, 0);
    Dlg_AddRova page(&host);
    ASSERT_TRUE(page.Create(162, &host));
    EXPECT_EQ(FontOf(page, 1154), font->m_hObject);
}

}  // namespace

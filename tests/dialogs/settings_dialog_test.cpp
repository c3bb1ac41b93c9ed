// The settings dialog: its three pages, the number rules in config.ini and the per-line pop-up
// flags of rova_phone.ini.

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>

#include "dialog_fixture.h"
#include "dialogs/settings_dialog.h"
#include "platform/base/profile.h"
#include "platform/base/replace_file.h"
#include "resources/dialogs/box_list_page_ids.h"
#include "resources/dialogs/settings_dialog_ids.h"
#include "store/ini_file.h"

namespace {

using namespace PopupTargetsPageIds;

class MainWindowStandIn : public CWnd, public CDeviceListOwner {
  public:
    MainWindowStandIn() { Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500), nullptr, 0); }
    std::vector<DeviceEntry>& GetDeviceList() override { return devices; }
    void ConnectMonitors() override {  // the real one reloads the box list file
        Dlg_AddRova reader;
        reader.LoadDeviceFile(devices);
    }
    std::vector<DeviceEntry> devices;
};

class SettingsTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_Config.m_callin_remote = CString();
        m_Config.m_local_quhao = CString();
        ini = At("rova_phone.ini");
        popup.SetPath(CString::FromUtf8(ini));
    }
    // A box section as the box-presence handler writes it.
    void WriteBox(const std::string& section, const std::string& address, const std::string& lines,
                  const std::vector<std::pair<int, std::string>>& flags) {
        plat::profile_write_string(section, "ipaddr", address, ini);
        if (!lines.empty()) plat::profile_write_string(section, "line_number", lines, ini);
        for (auto& [line, value] : flags)
            plat::profile_write_string(section, "ext" + std::to_string(line) + "_pop", value, ini);
    }
    std::string Stored(const std::string& section, const std::string& key) const {
        return plat::profile_get_string(section, key, "<none>", ini);
    }
    std::unique_ptr<CDlgNetSetting> OpenPopupPage() {
        auto page = std::make_unique<CDlgNetSetting>(&popup, &main);
        EXPECT_TRUE(page->Create(Template, &main));
        return page;
    }
    static std::vector<bool> Enabled(CDialog& page) {
        std::vector<bool> on;
        for (int id : kLineCheckBoxes) on.push_back(page.GetDlgItem(id)->IsWindowEnabled());
        return on;
    }
    static std::vector<bool> FirstEnabled(int n) {
        std::vector<bool> on(LineCount, false);
        for (int i = 0; i < n; ++i) on[i] = true;
        return on;
    }
    static int Checked(CDialog& page, int line) { return page.IsDlgButtonChecked(kLineCheckBoxes[line - 1]); }
    static void Select(CDlgNetSetting& page, int index) {
        // As a click does it: the selection moves, then the page hears of it.
        page.m_listBox.SetCurSel(index);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(BoxList, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.m_listBox.m_hWnd));
    }

    MainWindowStandIn main;
    IniFile popup;
    std::string ini;
};

TEST_F(SettingsTest, BoxesLoadWithTheirFlagsAndTheLineCountDecidesWhatCanBeTicked) {
    WriteBox("00010203", "192.168.0.7", "8", {{1, "1"}, {2, "0"}, {3, "x"}, {9, "1"}});
    WriteBox("00010204", "192.168.0.8", "12", {{1, "0"}, {10, "1"}, {12, "1"}});
    WriteBox("00010205", "192.168.0.9", "16", {});
    auto page = OpenPopupPage();
    ASSERT_EQ(page->m_listBox.GetCount(), 3);
    CString text;
    page->m_listBox.GetText(1, text);
    EXPECT_EQ(text.ToUtf8(), "192.168.0.8");
    EXPECT_EQ(page->m_listBox.GetCurSel(), 0);
    EXPECT_EQ(Text(*page, Address), "192.168.0.7");
    EXPECT_FALSE(page->GetDlgItem(Address)->IsWindowEnabled());
    // Missing and non-numeric values read 0; line 9 lies past the 8 lines and is not read.
    EXPECT_EQ(Checked(*page, 1), 1u);
    EXPECT_EQ(Checked(*page, 2), 0u);
    EXPECT_EQ(Checked(*page, 3), 0u);
    EXPECT_EQ(Checked(*page, 4), 0u);
    EXPECT_EQ(Checked(*page, 9), 0u);
    EXPECT_EQ(Enabled(*page), FirstEnabled(8));

    Select(*page, 1);  // 12 lines: not a usual count, so the 8-line states stay
    EXPECT_EQ(Text(*page, Address), "192.168.0.8");
    EXPECT_EQ(Checked(*page, 1), 0u);
    EXPECT_EQ(Checked(*page, 10), 1u);
    EXPECT_EQ(Checked(*page, 12), 1u);
    EXPECT_EQ(Enabled(*page), FirstEnabled(8));

    Select(*page, 2);
    EXPECT_EQ(Enabled(*page), FirstEnabled(16));
}

TEST_F(SettingsTest, SavingWritesTheShownBoxsAddressAndAll32Lines) {
    WriteBox("00010203", "192.168.0.7", "8", {{1, "1"}, {2, "1"}});
    WriteBox("00010204", "192.168.0.8", "4", {{1, "1"}});
    auto page = OpenPopupPage();
    page->CheckDlgButton(kLineCheckBoxes[1], 0);
    page->CheckDlgButton(kLineCheckBoxes[7], 1);
    page->SetDlgItemText(Address, CString(u"10.9.9.9"));  // shown only: the stored address is written
    Click(*page, Save);
    EXPECT_EQ(Stored("00010203", "ipaddr"), "192.168.0.7");
    for (int line = 1; line <= 32; ++line)
        EXPECT_EQ(Stored("00010203", "ext" + std::to_string(line) + "_pop"),
                  line == 1 || line == 8 ? "1" : "0")
            << line;
    EXPECT_EQ(Stored("00010204", "ext2_pop"), "<none>");  // the other box is untouched

    // Leaving a box without saving drops its ticks.
    Select(*page, 1);
    page->CheckDlgButton(kLineCheckBoxes[2], 1);
    Select(*page, 0);
    Select(*page, 1);
    EXPECT_EQ(Checked(*page, 3), 0u);
}

TEST_F(SettingsTest, WithoutBoxesEverythingIsDisabledAndSavingWritesNothing) {
    auto page = OpenPopupPage();
    EXPECT_EQ(page->m_listBox.GetCount(), 0);
    EXPECT_FALSE(page->GetDlgItem(Address)->IsWindowEnabled());
    EXPECT_EQ(Enabled(*page), FirstEnabled(0));
    Click(*page, Save);
    EXPECT_FALSE(plat::file_exists(ini));
}

TEST_F(SettingsTest, TheDialogShowsItsPagesAndTexts) {
    CDialogSet dialog(&main, &popup, &main);
    RunModal(dialog, [&](CDialog& d) {
        d.ShowWindow(SW_SHOW);
        EXPECT_EQ(dialog.m_tab.GetItemCount(), 3);
        EXPECT_EQ(Text(dialog, IDOK), Lang(33).ToUtf8());
        EXPECT_EQ(Text(dialog, IDCANCEL), Lang(34).ToUtf8());
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(52));
        EXPECT_EQ(dialog.m_pageDail.GetDlgItemText(NumberRulesPageIds::LocalAreaCodeLabel), Lang(218));
        EXPECT_EQ(dialog.m_pageDail.GetDlgItemText(NumberRulesPageIds::IncomingPrefixLabel), Lang(219));
        EXPECT_EQ(dialog.m_pageDail.GetDlgItemText(NumberRulesPageIds::PrefixEnabled), Lang(235));
        const std::vector<CDialog*> pages = {&dialog.m_pageBoxes, &dialog.m_pagePopup, &dialog.m_pageDail};
        for (int tab : {0, 1, 2, 0}) {
            dialog.m_tab.SetCurSel(tab);  // as a click does it: the tab moves, then the dialog hears of it
            NMHDR hdr;
            hdr.hwndFrom = dialog.m_tab.m_hWnd;
            hdr.idFrom = SettingsDialogIds::Tabs;
            hdr.code = TCN_SELCHANGE;
            d.SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
            for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i]->IsWindowVisible(), i == tab) << tab << " " << i;
        }
        // Every page fills the tab control's pane, below the whole strip.
        CRect tabArea, pageArea;
        dialog.m_tab.GetClientRect(&tabArea);
        dialog.m_tab.AdjustRect(FALSE, &tabArea);
        for (CDialog* page : pages) {
            page->GetWindowRect(&pageArea);
            dialog.m_tab.ScreenToClient(&pageArea);
            EXPECT_EQ(pageArea, tabArea);
        }
    });
}

TEST_F(SettingsTest, NumberRulesReachConfigOnlyThroughOk) {
    WriteBox("00010203", "192.168.0.7", "8", {{1, "1"}});
    for (bool ok : {false, true}) {
        m_Config.m_callin_remote = CString(u"9");
        m_Config.m_local_quhao = CString(u"010");
        CDialogSet dialog(&main, &popup, &main);
        const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
            CDlgDail& rules = dialog.m_pageDail;
            using namespace NumberRulesPageIds;
            EXPECT_EQ(rules.IsDlgButtonChecked(PrefixEnabled), 1u);
            EXPECT_TRUE(rules.GetDlgItem(IncomingPrefix)->IsWindowEnabled());
            // Typed text survives the check box; unticking only disables the prefix.
            rules.SetDlgItemText(LocalAreaCode, CString(u"0755"));
            rules.SetDlgItemText(IncomingPrefix, CString(u"0"));
            Click(rules, PrefixEnabled);
            EXPECT_EQ(rules.IsDlgButtonChecked(PrefixEnabled), 0u);
            EXPECT_FALSE(rules.GetDlgItem(IncomingPrefix)->IsWindowEnabled());
            EXPECT_EQ(Text(rules, LocalAreaCode), "0755");
            EXPECT_EQ(Text(rules, IncomingPrefix), "0");
            dialog.m_pagePopup.CheckDlgButton(kLineCheckBoxes[0], 0);
            Click(d, ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
        const std::string config = m_Config.ConfigPath();
        EXPECT_EQ(plat::profile_get_string("dail", "m_callin_remote", "<none>", config), ok ? "0" : "<none>");
        EXPECT_EQ(plat::profile_get_string("dail", "m_local_quhao", "<none>", config),
                  ok ? "0755" : "<none>");
        EXPECT_EQ(m_Config.m_callin_remote.Get().ToUtf8(), ok ? "0" : "9");
        EXPECT_EQ(Stored("00010203", "ext1_pop"), ok ? "0" : "1");
    }
}

// OK writes each file once: the pop-up lines of the shown box and the number rules.
TEST_F(SettingsTest, OkRewritesEachFileOnce) {
    WriteBox("00010203", "192.168.0.7", "8", {{1, "1"}});
    static std::vector<std::string> replaced;
    replaced.clear();
    CDialogSet dialog(&main, &popup, &main);
    RunModal(dialog, [&](CDialog& d) {
        dialog.m_pageDail.SetDlgItemText(NumberRulesPageIds::LocalAreaCode, CString(u"0755"));
        dialog.m_pagePopup.CheckDlgButton(kLineCheckBoxes[3], 1);
        plat::set_rename_for_testing([](const char* from, const char* to) {
            replaced.push_back(std::filesystem::path(to).filename());
            return ::rename(from, to);
        });
        Click(d, IDOK);
        plat::set_rename_for_testing(nullptr);
    });
    std::sort(replaced.begin(), replaced.end());
    EXPECT_EQ(replaced, (std::vector<std::string>{"config.ini", "rova_phone.ini"}));
    EXPECT_EQ(Stored("00010203", "ext4_pop"), "1");
    EXPECT_EQ(plat::profile_get_string("dail", "m_local_quhao", "<none>", m_Config.ConfigPath()), "0755");
}

TEST_F(SettingsTest, AnEmptyPrefixStartsUntickedAndTickingEnablesIt) {
    CDlgDail page(&main);
    ASSERT_TRUE(page.Create(NumberRulesPageIds::Template, &main));
    using namespace NumberRulesPageIds;
    EXPECT_EQ(page.IsDlgButtonChecked(PrefixEnabled), 0u);
    EXPECT_FALSE(page.GetDlgItem(IncomingPrefix)->IsWindowEnabled());
    Click(page, PrefixEnabled);
    EXPECT_EQ(page.IsDlgButtonChecked(PrefixEnabled), 1u);
    EXPECT_TRUE(page.GetDlgItem(IncomingPrefix)->IsWindowEnabled());
}

TEST_F(SettingsTest, CancelKeepsABoxAddedOnTheFirstPage) {
    CDialogSet dialog(&main, &popup, &main);
    RunModal(dialog, [&](CDialog& d) {
        namespace ids = BoxListPageIds;
        Dlg_AddRova& boxes = dialog.m_pageBoxes;
        boxes.SetDlgItemText(ids::Address, CString(u"192.168.0.50"));
        boxes.SetDlgItemText(ids::Password, CString(u"pw"));
        boxes.SetDlgItemText(ids::Confirmation, CString(u"pw"));
        Click(boxes, ids::Add);
        Click(d, IDCANCEL);
    });
    ASSERT_EQ(main.devices.size(), 1u);
    EXPECT_EQ(main.devices[0].host, "192.168.0.50:6637");
}

}  // namespace

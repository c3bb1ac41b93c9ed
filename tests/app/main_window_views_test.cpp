// The main window's two views, its forms and the contact tree driven as a person would: what
// each step leaves shown, enabled and stored.
#include "pellith_app_fixture.h"

#include "controls/edit_q.h"
#include "controls/list_tree_box.h"
#include "controls/tree_object.h"
#include "dialogs/contact_editor.h"
#include "dialogs/device_file.h"
#include "main_window_input.h"
#include "platform/ui/app.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/contact_editor_ids.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace pellith_test;
using namespace MainDialogIds;

void Command(CPellithDlg& dlg, UINT id) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    PumpPendingMessages();
}

std::vector<bool> PageButtonsEnabled(CPellithDlg& dlg) {
    return {dlg.m_btnFirst.IsWindowEnabled() != FALSE, dlg.m_btnPrev.IsWindowEnabled() != FALSE,
            dlg.m_btnNext.IsWindowEnabled() != FALSE, dlg.m_btnLast.IsWindowEnabled() != FALSE};
}

// Whether the page text's blue ink is in the window's picture.
bool PageTextDrawn(CPellithDlg& dlg) {
    for (int y = dlg.m_rcPageText.top; y < dlg.m_rcPageText.bottom; ++y)
        for (int x = dlg.m_rcPageText.left; x < dlg.m_rcPageText.right; ++x) {
            const COLORREF c = dlg.GetRetainedPixel(x, y);
            if (GetBValue(c) > 160 && GetRValue(c) < 120 && GetGValue(c) < 120) return true;
        }
    return false;
}

class MainWindowViewsTest : public PellithAppTest {
  protected:
    void SetUp() override {
        PellithAppTest::SetUp();
        clock_.set_local_time({2025, 3, 14, 12, 0, 0, 0, 0});
        plat::set_clock_for_testing(&clock_);
    }
    void TearDown() override {
        plat::set_clock_for_testing(nullptr);
        PellithAppTest::TearDown();
    }
    // Today's records, one a minute from midnight.
    static void AddTodaysRecords(int count) {
        g_dbRecord.SqlExecute(u"begin");
        for (int i = 0; i < count; ++i) {
            CRecordObject r;
            r.line_id = 1;
            r.record_time_start = COleDateTime(COleDateTime(2025, 3, 14, 0, 0, 0).m_dt + i / 1440.0);
            r.fsk = u"8001234";
            ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
        }
        g_dbRecord.SqlExecute(u"commit");
    }
    plat::ManualClock clock_;
};

// After paging through a query, the live view has no page to turn: the buttons are off, the
// text is gone from the window, and neither a page command nor a contact edited elsewhere puts
// records into the channel rows.
TEST_F(MainWindowViewsTest, TheLiveViewTurnsNoPages) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    SetConfig("m_PageCount", "100");
    std::string shot;
    whileOpen_ = [&](CPellithDlg& dlg) {
        AddTodaysRecords(250);
        dlg.ShowWindow(SW_SHOW);
        dlg.MoveWindow(0, 0, 900, 640);
        PumpPendingMessages();
        ClickMiddle(dlg.m_radioLocal);
        Command(dlg, Next);
        ASSERT_EQ(dlg.m_recordList.GetPageText().ToUtf8(), "Page 2 / 3");
        ASSERT_TRUE(PageTextDrawn(dlg));

        ClickMiddle(dlg.m_radioMonitor);
        ASSERT_EQ(dlg.m_viewMode, 1);
        const int channelRows = dlg.m_list.GetItemCount();
        const struct {
            const char* name;
            std::function<void()> act;
        } steps[] = {
            {"the switch", [] {}},
            {"first", [&] { Command(dlg, First); }},
            {"previous", [&] { Command(dlg, Previous); }},
            {"next", [&] { Command(dlg, Next); }},
            {"last", [&] { Command(dlg, Last); }},
            {"a contact edited", [&] { dlg.ReloadCurrentPage(); }},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            EXPECT_EQ(PageButtonsEnabled(dlg), (std::vector<bool>{false, false, false, false}));
            EXPECT_EQ(dlg.m_recordList.GetPageText().ToUtf8(), "");
            dlg.UpdateWindow();
            EXPECT_FALSE(PageTextDrawn(dlg));
            EXPECT_EQ(dlg.m_list.GetItemCount(), channelRows) << "the channel rows stay";
            EXPECT_EQ(dlg.m_viewMode, 1);
        }
        // Back in the record view the pages are there again.
        ClickMiddle(dlg.m_radioLocal);
        EXPECT_EQ(dlg.m_recordList.GetPageText().ToUtf8(), "Page 1 / 3");
        EXPECT_EQ(PageButtonsEnabled(dlg), (std::vector<bool>{false, false, true, true}));
    };
    ASSERT_FALSE(Start());
}

// Every way of narrowing and widening the window brings the record view's filters back with it;
// the live view keeps them hidden.
TEST_F(MainWindowViewsTest, TheFiltersComeBackWithTheWideForm) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        PumpPendingMessages();
        const struct {
            const char* name;
            std::function<void()> narrow, widen;
        } ways[] = {
            {"tool item 0", [&] { ClickToolItem(dlg, 0); }, [&] { ClickToolItem(dlg, 0); }},
            {"the strip and tool item 0", [&] { ClickMiddle(dlg.m_btnCollapse); },
             [&] { ClickToolItem(dlg, 0); }},
            {"the menu", [&] { Command(dlg, CommandQueryPanel); }, [&] { Command(dlg, CommandQueryPanel); }},
        };
        for (int view : {0, 1}) {
            ClickMiddle(view == 0 ? dlg.m_radioLocal : dlg.m_radioMonitor);
            ASSERT_EQ(dlg.m_viewMode, view);
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(way.name) +
                             (view == 0 ? " in the record view" : " in the live view"));
                way.narrow();
                ASSERT_EQ(m_Config.m_bShowQuery, 0);
                EXPECT_FALSE(dlg.m_radioToday.IsWindowVisible());
                way.widen();
                ASSERT_EQ(m_Config.m_bShowQuery, 1);
                EXPECT_EQ(dlg.m_radioToday.IsWindowVisible() != FALSE, view == 0);
                EXPECT_EQ(dlg.m_radioRecent.IsWindowVisible() != FALSE, view == 0);
                EXPECT_TRUE(dlg.m_radioLocal.IsWindowVisible());
                EXPECT_TRUE(dlg.m_radioMonitor.IsWindowVisible());
            }
        }
    };
    ASSERT_FALSE(Start());
}

// Hiding and restoring the main window leaves the query window's rectangle alone, in memory and
// in config.ini, so the query window opens where it was and as large as it was.
TEST_F(MainWindowViewsTest, RestoringTheWindowKeepsTheQueryWindowsRectangle) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "query window placed before" : "query window never placed");
        SetConfig("m_rtQueryleft", placed ? "40" : "0");
        SetConfig("m_rtQuerytop", placed ? "30" : "0");
        SetConfig("m_rtQueryright", placed ? "440" : "0");
        SetConfig("m_rtQuerybottom", placed ? "330" : "0");
        CRect main, query;
        whileOpen_ = [&](CPellithDlg& dlg) {
            dlg.ShowWindow(SW_SHOW);
            PumpPendingMessages();
            const struct {
                const char* name;
                std::function<void()> restore;
            } restores[] = {
                {"the tray's double click", [&] { tray_.Click(TrayIconId, WM_LBUTTONDBLCLK); }},
                {"the restore command", [&] { dlg.SendMessage(WM_COMMAND, CommandRestore); }},
            };
            for (const auto& r : restores) {
                SCOPED_TRACE(r.name);
                dlg.SendMessage(WM_COMMAND, IDCANCEL);  // Esc
                PumpPendingMessages();
                ASSERT_FALSE(dlg.IsWindowVisible());
                r.restore();
                PumpPendingMessages();
                ASSERT_TRUE(dlg.IsWindowVisible());
                EXPECT_EQ(m_Config.m_rtQueryright, placed ? 440 : 0);
                EXPECT_EQ(plat::profile_get_string("config", "m_rtQueryright", "", root_ + "config.ini"),
                          placed ? "440" : "0");
                EXPECT_EQ(plat::profile_get_string("config", "m_rtQuerybottom", "", root_ + "config.ini"),
                          placed ? "330" : "0");
            }
            ClickMiddle(dlg.m_radioLocal);
            ClickMiddle(dlg.m_btnAdvanced);
            ASSERT_TRUE(dlg.m_dlgQuery.IsWindowVisible());
            main = WindowRect(dlg);
            query = WindowRect(dlg.m_dlgQuery);
        };
        ASSERT_FALSE(Start());
        // The query window opens centred over the main window, at its own size.
        EXPECT_LE(std::abs(main.CenterPoint().x - query.CenterPoint().x), 1);
        if (placed) {
            EXPECT_EQ(query.Size(), CSize(400, 300));
        } else {
            EXPECT_LT(query.Width(), main.Width());
            EXPECT_LT(query.Height(), main.Height());
        }
    }
}

// A box the device link can never reach (a host text it refuses, an address or port no socket
// takes, a name that does not resolve) says so in its status cell, also after the views were
// switched; a box that is only not answering yet stays connecting. The library is closed for good
// at the program's exit, so this needs a process of its own, as ctest gives every test.
TEST_F(MainWindowViewsTest, ABoxTheLinkCannotReachSaysSoInItsStatusCell) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    g_rc6DeviceFile.set_key_text(m_Config.DeviceFileKey());
    const struct {
        const char* host;
        bool reachable;
    } boxes[] = {
        {"1.2.3:6637", false}, {"127.0.0.1:99999", false}, {"box.invalid:6637", false},
        {"127.0.0.1", false},  {"127.0.0.1:6637", true},
    };
    for (const auto& b : boxes)
        ASSERT_NE(SaveDeviceLine(root_ + "rova.dat", g_rc6DeviceFile, b.host, "admin:admin", 2),
                  DeviceFileResult::WriteFailed);
    whileOpen_ = [&](CPellithDlg& dlg) {
        auto status = [&](int box) { return dlg.m_list.GetItemText(2 * box + 1, 0); };
        auto settled = [&] {
            for (int i = 0; i < 4; ++i)
                if (status(i) != GetLangText(332)) return false;
            return true;
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!settled() && std::chrono::steady_clock::now() < end) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "as connected" : "after the views were switched");
            for (size_t i = 0; i < std::size(boxes); ++i) {
                EXPECT_EQ(dlg.m_list.GetItemText(static_cast<int>(2 * i), 0).ToUtf8(), boxes[i].host);
                EXPECT_EQ(status(static_cast<int>(i)).ToUtf8(),
                          GetLangText(boxes[i].reachable ? 280 : 332).ToUtf8())
                    << boxes[i].host;
            }
            ClickMiddle(dlg.m_radioLocal);
            ClickMiddle(dlg.m_radioMonitor);
        }
    };
    ASSERT_FALSE(Start());
}

// The tree's own way to a new group's first member: a group added under the default group,
// renamed, and a contact added to it keeps that group in the phone book, in the tree after the
// next refill and in the form when the contact is edited.
TEST_F(MainWindowViewsTest, AContactAddedToANewGroupKeepsIt) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_FALSE(Start());  // makes the phone book
    CUserInfo ann;
    ann.name = u"Ann";
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(ann), 1);
    g_dbUser.Close();
    SetConfig("m_bShowPhoneBook", "1");

    UINT menuChoice = 0;
    ui_hooks::set_menu_chooser([&](const CMenu&, int, int) {
        PumpPendingMessages();
        return menuChoice;
    });
    std::vector<std::string> formGroups;
    otherDialog_ = [&](CDialog& d) {
        auto* form = dynamic_cast<CDlgAddUser*>(&d);
        if (!form) return;
        CString group;
        form->m_comboGroup.GetWindowText(group);
        formGroups.push_back(group.ToUtf8());
        if (form->m_strName.IsEmpty()) d.SetDlgItemText(ContactEditorIds::Name, CString(u"Bob"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ContactEditorIds::Ok, BN_CLICKED), 0);
    };
    const CString defaultGroup = GetLangText(26);
    const CString friends = defaultGroup + CString(u",Friends");
    std::vector<std::string> shape;
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        PumpPendingMessages();
        CListTreeBox& tree = dlg.m_tree;
        auto rightClick = [&](CTreeBasicObject* node, UINT choice) {
            tree.Invalidate(FALSE);
            tree.UpdateWindow();  // the nodes learn where they are drawn
            menuChoice = choice;
            const CPoint p(node->m_rcText.left + 1, node->m_rcText.top + 1 - tree.Tree().m_scrollOffset);
            ui_test::press(&tree, p.x, p.y, ui_test::Button::Right);
            ui_test::release(&tree, p.x, p.y, ui_test::Button::Right);
            PumpPendingMessages();
        };
        CTreeBasicObject* ungrouped = tree.FindItem(nullptr, defaultGroup, 0);
        ASSERT_NE(ungrouped, nullptr);
        rightClick(ungrouped, CListTreeBox::ID_ADD_GROUP);
        ASSERT_NE(tree.GetEditor(), nullptr);
        tree.GetEditor()->SetWindowText(u"Friends");
        tree.SendMessage(WM_TREE_END_EDIT, 0, 0);
        CTreeBasicObject* group = tree.FindItem(ungrouped, CString(u"Friends"), 0);
        ASSERT_NE(group, nullptr);
        rightClick(group, CListTreeBox::ID_ADD_CONTACT);

        CAdoRecordU stored(&g_dbUser);
        stored.Open(CString(u"select * from UserB where name = ?"), {SqlParam(CString(u"Bob"))});
        CUserInfo bob;
        ASSERT_EQ(stored.Get(bob), 1);
        stored.Close();
        EXPECT_EQ(bob.pgroup.ToUtf8(), friends.ToUtf8());

        // Editing Bob refills the tree from the phone book.
        CTreeBasicObject* person =
            tree.FindItem(tree.FindItem(ungrouped, CString(u"Friends"), 0), CString(u"Bob"), 1);
        ASSERT_NE(person, nullptr);
        rightClick(person, CListTreeBox::ID_EDIT_CONTACT);
        std::function<void(CTreeBasicObject*, std::string)> walk = [&](CTreeBasicObject* parent,
                                                                       std::string indent) {
            for (int i = 0; i < tree.GetChildCount(parent); ++i) {
                CTreeBasicObject* node = tree.GetChild(parent, i);
                shape.push_back(indent + node->m_strName.ToUtf8());
                walk(node, indent + "  ");
            }
        };
        walk(nullptr, "");
    };
    ASSERT_FALSE(Start());
    ui_hooks::set_menu_chooser({});
    EXPECT_EQ(formGroups, (std::vector<std::string>{friends.ToUtf8(), friends.ToUtf8()}))
        << "added, then edited";
    const std::string top = defaultGroup.ToUtf8();
    EXPECT_EQ(shape, (std::vector<std::string>{top, "  Friends", "    Bob", "  Ann"}));
}

}  // namespace

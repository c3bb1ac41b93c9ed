// The whole start-up and exit of the program on a data root of the test's own: real database
// files, the real main window offscreen, a fake tray and answered message boxes.
#include "pellith_app_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/ado/connection.h"
#include "platform/ui/module.h"
#include "store/ado_record_addr.h"

namespace {
using namespace pellith_test;

TEST_F(PellithAppTest, FirstStartMakesItsFilesAndEndsInOrder) {
    REQUIRE_PRIVATE_NETNS();
    bool opened = false, trayShown = false;
    CString areaName;
    whileOpen_ = [&](CPellithDlg& dlg) {
        opened = dlg.m_phonic.IsOpen();
        trayShown = tray_.icons.count(0x8232) == 1;
        areaName = dlg.m_strLocalAreaName;
        dlg.ExitApplication();
        // The device link is closed before the window ends.
        EXPECT_FALSE(dlg.m_phonic.IsOpen());
        EXPECT_EQ(dlg.m_bExiting, 1);
    };
    EXPECT_FALSE(Start());
    EXPECT_EQ(logins_, 1);
    EXPECT_EQ(mainWindows_, 1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(trayShown);
    EXPECT_EQ(areaName, CString(u"北京市"));
    EXPECT_EQ(tray_.calls.back(), NIM_DELETE) << "the tray icon is removed at the end";
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();

    for (const char* file : {"database/dbR.mdb", "database/dbU.mdb", "user.pem", "popup_dev.ini"})
        EXPECT_TRUE(plat::file_exists(root_ + file)) << file;
    EXPECT_NE(ReadFile(root_ + "popup_dev.ini").find("address=233.0.0.190"), std::string::npos);
    EXPECT_NE(ReadFile(root_ + "popup_dev.ini").find("port=6636"), std::string::npos);
    // The created databases carry the tables.
    for (const char* table : {"Record", "UserB", "UserP"}) {
        CAdoDb& db = std::string(table) == "Record" ? g_dbRecord : g_dbUser;
        EXPECT_TRUE(db.Execute(CString::FromUtf8(std::string("select count(*) from ") + table))) << table;
    }
    EXPECT_TRUE(fs::exists(tmp_ / "config/autostart/POPDorn.desktop"));

    const std::string log = Log();
    const std::vector<const char*> order = {"This software build on May  4 2018,09:21:40\n",
                                            "m_Config.m_TransferFlag = 0\n",
                                            "create password  ok \n",
                                            "authen right \n",
                                            "vask_close start\n",
                                            "vask_close stop\n",
                                            "destroy window\n"};
    size_t at = 0;
    for (const char* line : order) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(GetResGroup().m_bmpEdit, nullptr) << "the skin is freed after the window";
}

TEST_F(PellithAppTest, TheWindowTheTrayAndThePageButtonsShowTheProgramsIcons) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    QList<QSize> windowSizes;
    HICON trayIcon = nullptr, windowIcon = nullptr;
    std::vector<int> inkedButtons;
    whileOpen_ = [&](CPellithDlg& dlg) {
        PumpPendingMessages();
        windowIcon = dlg.m_hIcon;
        windowSizes = uiq::widget_of(&dlg)->windowIcon().availableSizes();
        if (tray_.icons.count(0x8232)) trayIcon = tray_.icons[0x8232].icon;
        // Every page button draws something above its caption, where its icon goes.
        for (CButtonST* button : {&dlg.m_btnFirst, &dlg.m_btnPrev, &dlg.m_btnNext, &dlg.m_btnLast,
                                  &dlg.m_btnDelete, &dlg.m_btnExport, &dlg.m_btnAdvanced}) {
            button->Invalidate();
            button->UpdateWindow();
            CRect client;
            button->GetClientRect(&client);
            const COLORREF face = button->GetRetainedPixel(1, client.bottom / 2);
            int inked = 0;
            for (int y = 3; y < 3 + 24 && y < client.bottom; ++y)
                for (int x = client.Width() / 2 - 12; x < client.Width() / 2 + 12; ++x)
                    if (button->GetRetainedPixel(x, y) != face) ++inked;
            inkedButtons.push_back(inked);
        }
    };
    ASSERT_FALSE(Start());
    ASSERT_NE(windowIcon, nullptr) << "the skin's logo.ico or icon 128";
    EXPECT_EQ(trayIcon, windowIcon);
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(windowSizes.contains(QSize(size, size))) << "the window icon lacks " << size << " px";
    ASSERT_EQ(inkedButtons.size(), 7u);
    for (size_t i = 0; i < inkedButtons.size(); ++i) EXPECT_GT(inkedButtons[i], 20) << "button " << i;
}

// Leftovers of a killed rewrite go at start; secrets left readable by others become owner-only.
TEST_F(PellithAppTest, StartRemovesDeadWritersTemporariesAndHidesSecrets) {
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string stale[] = {".config.ini.tmp-" + std::to_string(dead) + "-4",
                                 ".rova_phone.ini.tmp-" + std::to_string(dead) + "-0", "user.pem.tmp",
                                 "rova.dat.tmp"};
    for (const std::string& name : stale) std::ofstream(root_ + name) << "half";
    std::ofstream(root_ + "notes.tmp") << "not ours";
    for (const char* secret : {"user.dat", "rova.dat"}) {
        std::ofstream(root_ + secret) << "\n";
        fs::permissions(root_ + secret, fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
    }
    password_ = "wrong";  // the tidying comes before the login
    EXPECT_FALSE(Start());
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(root_ + name)) << name;
    EXPECT_TRUE(fs::exists(root_ + "notes.tmp"));
    for (const char* secret : {"user.pem", "user.dat", "rova.dat"})
        EXPECT_EQ(fs::status(root_ + secret).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << secret;
    EXPECT_NE(Log().find("removed 4 unfinished temporary files\n"), std::string::npos);
}

TEST_F(PellithAppTest, ARefusedLoginEndsTheProgramBeforeTheWindowIsSetUp) {
    password_ = "wrong";
    EXPECT_FALSE(Start());
    EXPECT_EQ(logins_, 1);
    EXPECT_EQ(mainWindows_, 0);
    ASSERT_EQ(boxes_.size(), 1u) << "the refusal is shown";
    EXPECT_EQ(boxes_[0], GetLangText(275).ToUtf8());
    EXPECT_EQ(tray_.icons.size(), 0u);
    const std::string log = Log();
    EXPECT_EQ(log.find("authen right"), std::string::npos);
    EXPECT_EQ(log.find("vask_close"), std::string::npos) << "the device link was never opened";
    EXPECT_NE(log.find("destroy window\n"), std::string::npos);
    // Ending before the window existed leaves its remembered state alone.
    EXPECT_NE(ReadFile(root_ + "config.ini").find("m_bVisible=1"), std::string::npos);
}

TEST_F(PellithAppTest, SecondInstanceIsRefusedBeforeTouchingAnything) {
    plat::SingleInstance first;
    ASSERT_TRUE(first.acquire(CPellithApp::kInstanceName));
    EXPECT_FALSE(Start());
    EXPECT_EQ(mainWindows_, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GetLangText(224).ToUtf8());
    EXPECT_FALSE(GetLangText(224).IsEmpty());
    EXPECT_FALSE(fs::exists(root_ + "database"));
    EXPECT_FALSE(fs::exists(root_ + "log"));
}

// (A number-location file that does not open is not among these: see the next test.)
TEST_F(PellithAppTest, ADatabaseThatDoesNotOpenEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(const std::string& root)> spoil;
        const char* box;
        const char* logLine;
    } cases[] = {
        {"record database is not one",
         [](const std::string& r) { WriteFile(r + "database/dbR.mdb", "text"); }, "打开数据库失败 R!",
         "path: "},
        {"phone book is not one", [](const std::string& r) { WriteFile(r + "database/dbU.mdb", "text"); },
         "打开数据库失败 U!", nullptr},
        {"database folder cannot be made", [](const std::string& r) { WriteFile(r + "database", "a file"); },
         "打开数据库失败 R!", "CPellithApp::CheckAccessFile() error [Open file for write] \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        root_ = root.path() + "/";
        setenv("PELLITH_DATA_DIR", root_.c_str(), 1);
        LocationRows rows;
        WriteLocationDatabase(root_ + "data.dat", rows);
        plat::profile_write_string("config", "m_TransferFlag", "5", root_ + "config.ini");
        // The messages come in the configured language.
        plat::profile_write_string("config", "m_language", "0", root_ + "config.ini");
        fs::create_directories(root_ + "language");
        fs::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_Chinese.xml", root_ + "language/Menu_Chinese.xml");
        c.spoil(root_);
        boxes_.clear();
        mainWindows_ = 0;
        EXPECT_FALSE(Start());
        EXPECT_EQ(mainWindows_, 0);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0], c.box);
        if (c.logLine) {
            EXPECT_NE(Log().find(c.logLine), std::string::npos) << Log();
        }
        // An early end does not save the configuration.
        EXPECT_NE(ReadFile(root_ + "config.ini").find("m_TransferFlag=5"), std::string::npos)
            << "saved although the start-up ended early";
        g_dbRecord.Close();
        g_dbUser.Close();
        g_dbLocation.Close();
    }
}

// A number-location file that does not open, or opens like a database but is none (empty, cut
// short, without the lists), is logged, told once, never replaced, and the program goes on without
// number locations.
TEST_F(PellithAppTest, ABrokenNumberLocationFileIsToldOnceAndKept) {
    REQUIRE_PRIVATE_NETNS();
    const std::string whole = root_ + "whole.dat";
    LocationRows many;
    for (int i = 0; i < 3000; ++i) many.list3.push_back({"00" + std::to_string(1000 + i), "某国家和地区"});
    WriteLocationDatabase(whole, many);
    const std::string bytes = ReadFile(whole);
    ASSERT_GT(bytes.size(), 16384u);
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"not a database", [](const std::string& p) { WriteFile(p, "text"); }},
        {"empty file", [](const std::string& p) { WriteFile(p, ""); }},
        {"cut short", [&](const std::string& p) { WriteFile(p, bytes.substr(0, 8192)); }},
        {"a database without the lists",
         [](const std::string& p) {
             plat::ado::Connection::create_file(p);
             plat::ado::Connection::open(p, plat::ado::OpenMode::ReadWrite, 0)
                 ->execute("create table list1 (num, area)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ + "data.dat");
        c.make(root_ + "data.dat");
        const std::string before = ReadFile(root_ + "data.dat");
        boxes_.clear();
        mainWindows_ = 0;
        EXPECT_FALSE(Start());
        EXPECT_EQ(mainWindows_, 1) << "the program goes on without number locations";
        // The language file's text for a number-location database that does not open.
        EXPECT_EQ(boxes_, std::vector<std::string>{GetLangText(305).ToUtf8()});
        EXPECT_FALSE(boxes_.front().empty());
        EXPECT_NE(Log().find("is unusable ["), std::string::npos) << Log();
        EXPECT_NE(Log().find("number locations are unavailable"), std::string::npos);
        EXPECT_EQ(ReadFile(root_ + "data.dat"), before) << "the file is kept as it was";
        g_dbRecord.Close();
        g_dbUser.Close();
        g_dbLocation.Close();
    }
}

TEST_F(PellithAppTest, ExistingDatabasesAreKept) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_FALSE(Start());
    ASSERT_EQ(g_dbRecord.SqlExecute(u"insert into Record (fsk) values (?)", {SqlParam(CString(u"0101234"))}),
              1);
    g_dbRecord.Close();
    ASSERT_FALSE(Start());
    auto rows = g_dbRecord.Execute(u"select fsk from Record");
    ASSERT_TRUE(rows);
    ASSERT_FALSE(rows->eof());
}

// An installed program folder is not writable: its number-location database is copied into the
// data root once, whole, where it opens for writing; a copy already there is never replaced.
TEST_F(PellithAppTest, TheShippedLocationDatabaseIsCopiedIntoTheDataRootOnce) {
    const std::string program = tmp_.path() + "/program/";
    fs::create_directories(program);
    LocationRows rows;
    rows.list2 = {{"021", "上海市"}};
    WriteLocationDatabase(program + "data.dat", rows);
    fs::create_directories(root_ + "log");
    const std::string own = root_ + "data.dat";
    fs::remove(own);

    CPellithApp::CopyLocationDatabase(program, root_);
    ASSERT_EQ(ReadFile(own), ReadFile(program + "data.dat"));
    const std::string line = "copied the number-location database " + program + "data.dat to " + own + "\n";
    EXPECT_NE(Log().find(line), std::string::npos) << Log();
    ASSERT_TRUE(g_dbLocation.OpenAccessDatabase(CString::FromUtf8(own), {}, {}));
    EXPECT_EQ(CAdoRecordAddr(&g_dbLocation).Add(CString(u"1380013"), CString(u"上海市")), 1);
    g_dbLocation.Close();

    // Once there, the data root's copy stays, with the rows the user added.
    const std::string kept = ReadFile(own);
    CPellithApp::CopyLocationDatabase(program, root_);
    EXPECT_EQ(ReadFile(own), kept);
    EXPECT_EQ(Log().find(line), Log().rfind(line)) << "copied once";

    // Nothing to copy: the program folder is the data root, or it ships no database.
    fs::remove(own);
    CPellithApp::CopyLocationDatabase(root_, root_);
    fs::remove(program + "data.dat");
    CPellithApp::CopyLocationDatabase(program, root_);
    EXPECT_FALSE(fs::exists(own));
    for (const auto& entry : fs::directory_iterator(root_))
        EXPECT_EQ(entry.path().filename().string().find("data.dat.tmp"), std::string::npos) << "left behind";
}

// The started window shows the phone book in its left pane: groups in group order, their persons
// in name order, each person node carrying its own contact record.
TEST_F(PellithAppTest, TheStartedWindowShowsThePhoneBookAsATree) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_FALSE(Start());
    for (const auto& [name, group] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"Zed", u"Work"}, {u"Amy", u"Work"}, {u"Bea", u"Family"}}) {
        CUserInfo c;
        c.name = name;
        c.pgroup = group;
        ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(c), 1);
    }
    g_dbUser.Close();
    SetConfig("m_bShowPhoneBook", "1");

    std::vector<std::string> shape;
    bool personsCarryRecords = true;
    CRect tree, header;
    whileOpen_ = [&](CPellithDlg& dlg) {
        std::function<void(CTreeBasicObject*, std::string)> walk = [&](CTreeBasicObject* parent,
                                                                       std::string indent) {
            for (int i = 0; i < dlg.m_tree.GetChildCount(parent); ++i) {
                CTreeBasicObject* node = dlg.m_tree.GetChild(parent, i);
                shape.push_back(indent + node->m_strName.ToUtf8());
                if (node->GetType() == 1) {
                    const CUserInfo* c = dlg.FindContactObject(node->m_strName);
                    personsCarryRecords &= c && node->m_data == reinterpret_cast<uintptr_t>(c);
                }
                walk(node, indent + "  ");
            }
        };
        walk(nullptr, "");
        dlg.m_tree.GetWindowRect(&tree);
        dlg.m_btnPhoneBook.GetWindowRect(&header);
    };
    ASSERT_FALSE(Start());
    EXPECT_EQ(shape, (std::vector<std::string>{"Family", "  Bea", "Work", "  Amy", "  Zed"}));
    EXPECT_TRUE(personsCarryRecords);
    // The tree sits right under the phone-book header, as wide as it.
    EXPECT_EQ(tree.top, header.bottom);
    EXPECT_EQ(tree.left, header.left);
    EXPECT_EQ(tree.right, header.right);
    EXPECT_GT(tree.Height(), 0);
}

TEST_F(PellithAppTest, StartWithTheSessionFollowsTheSetting) {
    REQUIRE_PRIVATE_NETNS();
    const fs::path autostart = tmp_ / "config/autostart";
    WriteFile((autostart / "UsbDorn.desktop").string(), "[Desktop Entry]\n");
    ASSERT_FALSE(Start());
    EXPECT_TRUE(fs::exists(autostart / "POPDorn.desktop"));
    EXPECT_FALSE(fs::exists(autostart / "UsbDorn.desktop")) << "the older versions' entry goes";

    SetConfig("m_AutoRun", "0");
    ASSERT_FALSE(Start());
    EXPECT_FALSE(fs::exists(autostart / "POPDorn.desktop"));
}

// An installed program starts with the session as the desktop menu starts it, through its
// launcher; the program folder's file is no command, and is gone with the package.
TEST(AutoStartCommand, IsTheInstalledLauncherElseTheProgramFile) {
    TempDir scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path tmp = scratch.path();
    struct Case {
        const char* name;
        const char* mark;  // the install mark's text; nullptr: none
        std::string expected;
    } cases[] = {
        {"build folder", nullptr, GetModuleFileName().ToUtf8()},
        {"installed", "[install]\nlauncher=../../bin/pellith\n", (tmp / "usr/bin/pellith").string()},
        {"absolute launcher", "[install]\nlauncher=/opt/p/run\n", "/opt/p/run"},
        {"mark without launcher", "[install]\n", GetModuleFileName().ToUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = tmp / "usr/lib/pellith";
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.mark) std::ofstream(dir / plat::kInstallMark) << c.mark;
        EXPECT_EQ(CPellithApp::AutoStartCommand(dir.string() + "/").ToUtf8(), c.expected);
    }
}

// Where the layout pass puts the panes, for both forms and both button widths.
TEST_F(PellithAppTest, TheMainWindowLaysOutItsForms) {
    REQUIRE_PRIVATE_NETNS();
    struct Case {
        const char* showQuery;
        const char* language;
        const char* shot;
    } cases[] = {
        {"0", "1", "main_window_narrow.png"}, {"1", "1", "main_window_wide.png"}, {"1", "0", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("wide ") + c.showQuery + " language " + c.language);
        SetConfig("m_bShowQuery", c.showQuery);
        SetConfig("m_language", c.language);
        if (std::string(c.language) == "0") {
            fs::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_Chinese.xml",
                          root_ + "language/Menu_Chinese.xml", fs::copy_options::overwrite_existing);
        }
        whileOpen_ = [&](CPellithDlg& dlg) {
            dlg.ShowWindow(SW_SHOW);  // as the modal loop does
            dlg.MoveWindow(0, 0, std::string(c.showQuery) == "1" ? 900 : 240, 640);
            PumpPendingMessages();
            const CResGroup& skin = GetResGroup();
            CRect client, rect;
            dlg.GetClientRect(&client);
            const int bottom = client.bottom - skin.m_layout1;
            dlg.m_status.GetWindowRect(&rect);
            dlg.ScreenToClient(&rect);
            EXPECT_EQ(rect, CRect(0, bottom, client.right, client.bottom));
            dlg.m_tool.GetWindowRect(&rect);
            dlg.ScreenToClient(&rect);
            EXPECT_EQ(rect.bottom, bottom);
            if (std::string(c.showQuery) == "0") {
                EXPECT_EQ(rect.right, client.right);
                EXPECT_FALSE(dlg.m_list.IsWindowVisible());
                EXPECT_FALSE(dlg.m_btnFirst.IsWindowVisible());
                EXPECT_TRUE(dlg.m_rcBottomPanel.IsRectEmpty());
            } else {
                const int paneRight = m_Config.m_LeftWidth;
                EXPECT_EQ(rect.right, paneRight);
                dlg.m_list.GetWindowRect(&rect);
                dlg.ScreenToClient(&rect);
                EXPECT_EQ(rect, CRect(paneRight + 7, 1, client.right - 1, bottom - skin.m_layout4 - 1));
                EXPECT_TRUE(dlg.m_list.IsWindowVisible());
                EXPECT_FALSE(dlg.m_radioToday.IsWindowVisible()) << "the live view hides the record filters";
                EXPECT_TRUE(dlg.m_radioMonitor.GetCheck());
                const int bw = (std::string(c.language) == "1" ? 3 : 2) * skin.m_sampleWidth;
                dlg.m_btnFirst.GetWindowRect(&rect);
                dlg.ScreenToClient(&rect);
                EXPECT_EQ(rect.left, paneRight + 7);
                EXPECT_EQ(rect.Width(), bw);
                dlg.m_btnAdvanced.GetWindowRect(&rect);
                dlg.ScreenToClient(&rect);
                EXPECT_EQ(rect.left, paneRight + 7 + 6 * bw) << "advanced is the seventh button";
                EXPECT_TRUE(dlg.m_btnAdvanced.IsWindowVisible());
                EXPECT_FALSE(dlg.m_btnAdvanced.IsWindowEnabled()) << "no query in the live view";
                EXPECT_EQ(dlg.m_list.GetColumnCount(), 9);
                // The titles and button texts come in the configured language.
                for (int column : {0, 7}) {
                    EXPECT_EQ(dlg.m_list.GetColumnTitle(column).ToUtf8(), GetColumnName(column).ToUtf8());
                    EXPECT_NE(dlg.m_list.GetColumnTitle(column).Trim().GetLength(), 0) << column;
                }
                CString text;
                dlg.m_btnFirst.GetWindowText(text);
                EXPECT_EQ(text.ToUtf8(), GetLangText(12).ToUtf8());
                dlg.m_btnAdvanced.GetWindowText(text);
                EXPECT_EQ(text.ToUtf8(), GetLangText(18).ToUtf8());
            }
            if (c.shot) {
                const std::string dir = PELLITH_ARTIFACT_DIR;
                fs::create_directories(dir);
                EXPECT_TRUE(uiq::widget_of(&dlg)->grab().save(QString::fromStdString(dir + "/" + c.shot)));
            }
        };
        ASSERT_FALSE(Start());
        EXPECT_EQ(mainWindows_ > 0, true);
    }
}

TEST_F(PellithAppTest, AStoredPlacementOffTheDesktopIsReset) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_rtNormalleft", "30000");
    SetConfig("m_rtNormalright", "30240");
    CRect placed;
    whileOpen_ = [&](CPellithDlg& dlg) { dlg.GetWindowRect(&placed); };
    ASSERT_FALSE(Start());
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
}

TEST_F(PellithAppTest, ExitWaitsForARunningExportWithTheDeviceAlreadyClosed) {
    REQUIRE_PRIVATE_NETNS();
    // No spreadsheet program: the export ends with its "not installed" notice.
    fs::create_directories(tmp_ / "empty-path");
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (tmp_ / "empty-path").c_str(), 1);
    bool waited = false, ended = false;
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowRecordView();
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1021, BN_CLICKED), 0);
        ASSERT_TRUE(dlg.m_recordExport.IsExporting());
        dlg.ExitApplication();
        EXPECT_FALSE(dlg.m_phonic.IsOpen());
        dlg.SendMessage(WM_TIMER, CPellithDlg::kExitRetryTimer);
        waited = tray_.icons.count(0x8232) == 1;
        // The export's end comes back to the window as posted messages.
        while (dlg.m_recordExport.IsExporting()) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dlg.SendMessage(WM_TIMER, CPellithDlg::kExitRetryTimer);
        ended = tray_.icons.count(0x8232) == 0;
    };
    ASSERT_FALSE(Start());
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(waited) << "still up while the export runs";
    EXPECT_TRUE(ended) << "the exit finished at the next tick once the export had ended";
}

// The modal loop shows the window; one meant to start hidden goes away again at once.
TEST_F(PellithAppTest, AWindowMeantToStartHiddenStaysHidden) {
    REQUIRE_PRIVATE_NETNS();
    struct Case {
        const char* key;
        bool trayIcon;
    } cases[] = {{"m_bVisible", true}, {"dlg_hide", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetConfig("m_bVisible", "1");
        SetConfig("dlg_hide", "0");
        SetConfig(c.key, std::string(c.key) == "m_bVisible" ? "0" : "1");
        bool hidden = false, tray = false;
        whileOpen_ = [&](CPellithDlg& dlg) {
            dlg.ShowWindow(SW_SHOW);  // as the modal loop does: the window never appears
            hidden = !dlg.IsWindowVisible();
            PumpPendingMessages();
            hidden = hidden && !dlg.IsWindowVisible();
            tray = tray_.icons.count(0x8232) == 1;
        };
        tray_.icons.clear();
        ASSERT_FALSE(Start());
        EXPECT_TRUE(hidden);
        EXPECT_EQ(tray, c.trayIcon);
    }
}

TEST_F(PellithAppTest, HidingAndTheTrayKeepTheWindowAlive) {
    REQUIRE_PRIVATE_NETNS();
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);  // as the modal loop does
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_FALSE(dlg.IsWindowVisible()) << "Esc hides";
        EXPECT_EQ(m_Config.m_bVisible, 0);
        EXPECT_FALSE(dlg.m_bExiting);
        tray_.Click(0x8232, WM_LBUTTONDBLCLK);
        PumpPendingMessages();
        EXPECT_TRUE(dlg.IsWindowVisible()) << "a double click on the tray icon restores";
        EXPECT_EQ(m_Config.m_bVisible, 1);
        dlg.SendMessage(WM_COMMAND, 32771);
        EXPECT_EQ(dlg.m_bExiting, 1) << "the exit command exits";
    };
    ASSERT_FALSE(Start());
    EXPECT_NE(ReadFile(root_ + "config.ini").find("m_bVisible=1"), std::string::npos);
}

// The call-record view over a real record database: the radio row switches views, the page
// buttons page through today's records, and the Delete key deletes the checked ones.
TEST_F(PellithAppTest, TheMainWindowPagesThroughTodaysRecordsAndSwitchesViews) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    SetConfig("m_PageCount", "100");
    plat::ManualClock clock;
    clock.set_local_time({2025, 3, 14, 12, 0, 0, 0, 0});
    whileOpen_ = [&](CPellithDlg& dlg) {
        plat::set_clock_for_testing(&clock);
        g_dbRecord.SqlExecute(u"begin");
        for (int i = 0; i < 250; ++i) {
            CRecordObject r;
            r.line_id = 1;
            r.record_time_start = COleDateTime(COleDateTime(2025, 3, 14, 0, 0, 0).m_dt + i / 1440.0);
            r.fsk = u"8001234";
            ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
        }
        // Yesterday's record stays out of today's query.
        CRecordObject old;
        old.record_time_start = COleDateTime(2025, 3, 13, 23, 0, 0);
        ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(old), 1);
        g_dbRecord.SqlExecute(u"commit");
        dlg.ShowWindow(SW_SHOW);
        dlg.MoveWindow(0, 0, 900, 640);
        PumpPendingMessages();

        struct Step {
            const char* name;
            std::function<void()> act;
            int rows;
            const char* pageText;
            std::vector<bool> firstPrevNextLast;
        } steps[] = {
            {"local records",
             [&] { dlg.SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioLocal, 0); },
             100,
             "Page 1 / 3",
             {false, false, true, true}},
            {"next",
             [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED), 0); },
             100,
             "Page 2 / 3",
             {true, true, true, true}},
            {"last",
             [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1018, BN_CLICKED), 0); },
             50,
             "Page 3 / 3",
             {true, true, false, false}},
            {"previous",
             [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1016, BN_CLICKED), 0); },
             100,
             "Page 2 / 3",
             {true, true, true, true}},
            {"first",
             [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0); },
             100,
             "Page 1 / 3",
             {false, false, true, true}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            EXPECT_EQ(dlg.m_viewMode, 0);
            EXPECT_EQ(dlg.m_list.GetItemCount(), step.rows);
            EXPECT_EQ(dlg.m_recordList.GetPageText().ToUtf8(), step.pageText);
            const std::vector<bool> buttons = {
                dlg.m_btnFirst.IsWindowEnabled() != FALSE, dlg.m_btnPrev.IsWindowEnabled() != FALSE,
                dlg.m_btnNext.IsWindowEnabled() != FALSE, dlg.m_btnLast.IsWindowEnabled() != FALSE};
            EXPECT_EQ(buttons, step.firstPrevNextLast);
        }
        // The page text is part of the window's picture: a repaint of the window keeps it.
        auto pageTextShown = [&] {
            for (int y = dlg.m_rcPageText.top; y < dlg.m_rcPageText.bottom; ++y)
                for (int x = dlg.m_rcPageText.left; x < dlg.m_rcPageText.right; ++x) {
                    const COLORREF c = dlg.GetRetainedPixel(x, y);
                    if (GetBValue(c) > 160 && GetRValue(c) < 120 && GetGValue(c) < 120) return true;
                }
            return false;
        };
        EXPECT_TRUE(pageTextShown());
        dlg.Invalidate(TRUE);
        dlg.UpdateWindow();
        EXPECT_TRUE(pageTextShown()) << "wiped by the repaint";
        EXPECT_TRUE(dlg.m_radioToday.IsWindowVisible());
        EXPECT_TRUE(dlg.m_radioToday.GetCheck());
        EXPECT_FALSE(dlg.m_radioMonitor.GetCheck());
        EXPECT_TRUE(dlg.m_btnAdvanced.IsWindowEnabled());

        // Delete with nothing checked asks nothing; with a checked row it asks, then deletes it.
        int asked = 0;
        ui_hooks::set_message_box_answerer([&](const CString&, const CString&, UINT) {
            ++asked;
            return IDYES;
        });
        dlg.m_list.SetFocus();
        dlg.OnKeyUp(VK_DELETE);
        PumpPendingMessages();
        EXPECT_EQ(asked, 0);
        dlg.m_list.SetItemText(3, 0, CString(u"是"));
        dlg.OnKeyUp(VK_DELETE);
        PumpPendingMessages();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dlg.m_recordList.GetRecordCount(), 249);
        auto left = g_dbRecord.Execute(u"select id from Record");
        ASSERT_TRUE(left);
        int stored = 0;
        for (; !left->eof(); left->move_next()) ++stored;
        EXPECT_EQ(stored, 250) << "one of the 251 records went";

        // The record view's menu deletes the clicked row after asking.
        std::vector<UINT> offered;
        ui_hooks::set_menu_chooser([&](const CMenu& menu, int, int) {
            for (const CMenu::Item& item : menu.Items()) offered.push_back(item.id);
            return 32780u;
        });
        dlg.OnRecordListMenu(10, 10, 0);
        PumpPendingMessages();
        ui_hooks::set_menu_chooser({});
        EXPECT_EQ(offered, (std::vector<UINT>{32780, 32802, 32803}));
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(dlg.m_recordList.GetRecordCount(), 248);

        dlg.SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioMonitor, 0);
        EXPECT_EQ(dlg.m_viewMode, 1);
        EXPECT_EQ(dlg.m_list.GetColumnCount(), 9);
        EXPECT_FALSE(dlg.m_radioToday.IsWindowVisible()) << "the live view hides the record filters";
        EXPECT_FALSE(dlg.m_btnAdvanced.IsWindowEnabled());
        plat::set_clock_for_testing(nullptr);
    };
    ASSERT_FALSE(Start());
    plat::set_clock_for_testing(nullptr);
}

// The live view's rows are laid out from the box list when the window starts, and again when
// the view comes back from the call records.
TEST_F(PellithAppTest, TheLiveViewShowsALineRowForEveryLineOfTheBoxList) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_bShowQuery", "1");
    g_rc6DeviceFile.set_key_text(m_Config.DeviceFileKey());
    ASSERT_NE(SaveDeviceLine(root_ + "rova.dat", g_rc6DeviceFile, "127.0.0.1", "admin:admin", 3),
              DeviceFileResult::WriteFailed);
    int atStart = -1, afterRecords = -1, inRecords = -1;
    whileOpen_ = [&](CPellithDlg& dlg) {
        atStart = dlg.m_list.GetItemCount();
        dlg.SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioLocal, 0);
        inRecords = dlg.m_list.GetItemCount();
        dlg.SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioMonitor, 0);
        afterRecords = dlg.m_list.GetItemCount();
    };
    ASSERT_FALSE(Start());
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(inRecords, 0) << "no call records";
    EXPECT_EQ(afterRecords, 3);
}

}  // namespace

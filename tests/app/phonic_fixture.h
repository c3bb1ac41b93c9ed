#pragma once
// A plain window standing in for the main window: one real column list in the live channel
// view, real databases, a real pop-up settings file and the English texts, all under a data
// root of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DeviceMessage.h"
#include "app/Phonic.h"
#include "app/PhonicOwner.h"
#include "controls/draw_list.h"
#include "location_db_writer.h"
#include "platform/base/files.h"
#include "platform/base/temp_dir.h"
#include "platform/ui/wnd.h"
#include "store/ado_db.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

class TestMainWindow : public CWnd, public CDrawListOwner, public CPhonicOwner {
  public:
    struct Popup {
        CString box, number, area;
        int line, flag;
        std::thread::id thread;
    };

    TestMainWindow() {
        Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 500), nullptr, 0);
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), this, 1001);
        for (int w : {120, 50, 80, 100, 100, 100, 100, 80}) list.InsertColumn(CString(u" "), 0, w);
        list.AppendFillColumn();
    }
    // Rows of one box as the main window lays them out: its host, then one row per line.
    void AddBoxRows(const CString& host, int lines) {
        for (int line = 0; line < lines; ++line) {
            const int row = list.InsertItem(line == 0 ? host : CString());
            CString text;
            text.Format(u"%d", line + 1);
            list.SetItemText(row, 1, text);
            list.SetItemText(row, 7, u"否");
        }
        list.RecalcLayout(FALSE);
    }
    std::vector<std::vector<CString>> Cells() const {
        std::vector<std::vector<CString>> all;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            all.emplace_back();
            for (int c = 0; c < list.GetColumnCount(); ++c) all.back().push_back(list.GetItemText(r, c));
        }
        return all;
    }

    // CDrawListOwner
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int, int) override {}
    void OnRecordListMenu(int, int, int) override {}
    // CPhonicOwner
    CString GetMulticastAddress() const override { return group; }
    CString GetMulticastPort() const override { return port; }
    CDrawListCtrl* GetChannelList() override { return &list; }
    void ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                         CString& name, int flag) override {
        popups.push_back({box, number, area, line, flag, std::this_thread::get_id()});
        name = popupName;
        if (onPopup) onPopup();
    }
    void SetAliveCount(int count) override { aliveCounts.push_back(count); }
    struct StoreFault {
        plat::ado::WriteFault fault;
        size_t waiting;
        bool first;
    };
    void ShowRecordStoreFault(plat::ado::WriteFault fault, size_t waiting, bool first) override {
        storeFaults.push_back({fault, waiting, first});
    }
    void ClearRecordStoreFault() override { ++storeClears; }

    CDrawListCtrl list{this};
    int viewMode = 1;
    CString group = u"233.0.0.190";
    CString port = u"6636";
    CString popupName;  // what the pop-up answers as the contact's name
    std::function<void()> onPopup;
    std::vector<Popup> popups;
    std::vector<int> aliveCounts;
    std::vector<StoreFault> storeFaults;
    int storeClears = 0;
};

class PhonicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        setenv("PELLITH_DATA_DIR", (tmp_.path() + "/").c_str(), 1);
        root_ = plat::data_root();
        plat::make_dirs(ProgramLogFolder());
        m_Config.m_callin_remote = CString();
        m_Config.m_Log = 1;

        std::filesystem::create_directories(root_ + "language");
        std::filesystem::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_English.xml",
                                   root_ + "language/Menu_English.xml");
        ASSERT_EQ(g_LanguageFile.Load("language/Menu_English.xml"), 0);

        LocationRows rows;
        rows.list1 = {{"1381234", "北京市"}, {"1391234", "江苏省常州市"}};
        rows.list2 = {{"010", "北京市"}, {"0755", "广东省深圳市"}, {"075", "shorter"}};
        rows.list3 = {{"00852", "中国香港特别行政区"}, {"0085", "shorter"}};
        WriteLocationDatabase(root_ + "data.dat", rows);
        ASSERT_EQ(g_dbLocation.OpenAccessDatabase(CString::FromUtf8(root_ + "data.dat"), {}, u"quorvelantis"),
                  1);
        OpenNew(g_dbRecord, "dbR.mdb");
        OpenNew(g_dbUser, "dbU.mdb");
        CAdoRecordR(&g_dbRecord).CreateTable();
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        phonic = std::make_unique<CPhonic>(&window);
    }
    void TearDown() override {
        phonic.reset();
        g_dbRecord.Close();
        g_dbUser.Close();
        g_dbLocation.Close();
        unsetenv("PELLITH_DATA_DIR");
    }
    static void OpenNew(CAdoDb& db, const std::string& name) {
        const std::string path = plat::data_root() + name;
        plat::ado::Connection::create_file(path);
        ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(path), {}, {}), 1);
    }

    std::string IniPath() const { return root_ + "rova_phone.ini"; }
    void WriteIni(const std::string& text) const { std::ofstream(IniPath(), std::ios::binary) << text; }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string LogText() const {
        std::string all;
        for (const auto& e : plat::list_dir(ProgramLogFolder()))
            if (!e.is_dir) all += ReadText(ProgramLogFolder() + e.name);
        return all;
    }
    static std::vector<CRecordObject> Records() {
        std::vector<CRecordObject> all;
        CAdoRecordR rs(&g_dbRecord);
        rs.Open(u"select * from Record order by id");
        for (; rs.HasRow(); rs.MoveNext()) {
            all.emplace_back();
            rs.Get(all.back());
        }
        return all;
    }
    static void AddContact(const CString& name, const CString& phone) {
        PhoneRecord p;
        p.name = name;
        p.phone = phone;
        ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add(p), 1);
    }

    // Runs the UI thread's queue until `done` holds; false when it never does.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end) {
            PumpPendingMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    TempDir tmp_;
    std::string root_;
    TestMainWindow window;
    std::unique_ptr<CPhonic> phonic;
};

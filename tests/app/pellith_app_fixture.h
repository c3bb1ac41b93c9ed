// The program's start-up and main window on a data root of the test's own: real database files,
// the real main window offscreen, a fake tray and answered message boxes and dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/PellithApp.h"
#include "app/PellithDlg.h"
#include "controls/res_group.h"
#include "dialogs/device_file.h"
#include "location_db_writer.h"
#include "login_answer.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "platform/base/temp_dir.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/tray.h"
#include "private_netns.h"
#include "store/ado_db.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"
#include "store/rc6.h"

namespace fs = std::filesystem;

// Rectangles read in failure messages.
inline void PrintTo(const CRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace pellith_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Takes back what a run of the program on a test's data root set up: the answerers, the tray, the
// open databases and the data root.
inline void EndProgramRun() {
    ui_hooks::set_modal_dialog_answerer({});
    ui_hooks::set_message_box_answerer({});
    SetTrayBackend(nullptr);
    g_dbRecord.Close();
    g_dbUser.Close();
    g_dbLocation.Close();
    unsetenv("PELLITH_DATA_DIR");
}

class PellithAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = tmp_.path() + "/";
        setenv("PELLITH_DATA_DIR", root_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (tmp_ / "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp_ / "config").c_str(), 1);
        fs::create_directories(tmp_ / "run");
        fs::permissions(tmp_ / "run", fs::perms::owner_all);
        fs::create_directories(root_ + "language");
        fs::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_English.xml", root_ + "language/Menu_English.xml");
        LocationRows rows;
        rows.list2 = {{"010", "北京市"}};
        WriteLocationDatabase(root_ + "data.dat", rows);
        SetConfig("m_language", "1");
        SetConfig("m_local_quhao", "010", "dail");
        SetTrayBackend(&tray_);
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT) {
            boxes_.push_back(text.ToUtf8());
            return IDOK;
        });
        ui_hooks::set_modal_dialog_answerer([this](CDialog& dialog) {
            if (dynamic_cast<Dlg_Login*>(&dialog)) {
                ++logins_;
                testsupport::LogIn(dialog, CString::FromUtf8(password_));
                return;
            }
            auto* main = dynamic_cast<CPellithDlg*>(&dialog);
            if (!main) {
                if (otherDialog_) otherDialog_(dialog);
                return;
            }
            ++mainWindows_;
            if (whileOpen_) whileOpen_(*main);
            if (!main->m_bExiting) main->ExitApplication();
        });
    }
    void TearDown() override { EndProgramRun(); }
    void SetConfig(const char* key, const char* value, const char* section = "config") {
        plat::profile_write_string(section, key, value, root_ + "config.ini");
    }
    std::string Log() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(root_ + "log"))
            if (entry.path().filename().string().find("tarvel") == std::string::npos)
                all += ReadFile(entry.path());
        return all;
    }
    BOOL Start() {
        CPellithApp app;
        return app.InitInstance();
    }

    TempDir tmp_;
    std::string root_;
    FakeTray tray_;
    std::vector<std::string> boxes_;
    int mainWindows_ = 0;
    int logins_ = 0;
    std::string password_ = "pelan";
    std::function<void(CPellithDlg&)> whileOpen_;
    // Every other modal dialog; one it leaves open ends with IDCANCEL.
    std::function<void(CDialog&)> otherDialog_;
};

}  // namespace pellith_test

// Start-up steps of the application object that touch the files around the program.
#include "app/PellithApp.h"

#include <vector>

#include "app/StartupNotices.h"
#include "platform/ado/connection.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "platform/base/replace_file.h"
#include "platform/ui/module.h"
#include "platform/ui/shell.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

void CPellithApp::TidyDataRoot() {
    const std::string root = plat::data_root();
    // What an interrupted rewrite left, and secrets that an older version left readable by others.
    static const std::vector<std::string> kSecrets = {"user.pem", "user.dat", "rova.dat"};
    if (const int removed = plat::remove_stale_replacements(root, kSecrets))
        WriteLog("removed %d unfinished temporary files\n", removed);
    for (const std::string& name : kSecrets)
        if (!plat::restrict_to_owner(root + name))
            WriteLog("cannot restrict %s to its owner\n", name.c_str());
}

void CPellithApp::SetAsideOversizeSettings() {
    std::vector<RefusedSettingsFile> refused = m_Config.TakeRefusedFiles();
    const std::string root = plat::data_root();
    for (const char* name : {"rova_phone.ini", "popup_dev.ini", "tarvel.ini"}) {
        const std::string path = root + name;
        if (plat::profile_file_too_large(path)) refused.push_back({path, plat::set_aside(path, "too-large")});
    }
    for (const RefusedSettingsFile& file : refused) {
        const CString path = CString::FromUtf8(file.path);
        if (file.aside.empty()) {
            WriteLog("%s is larger than %zu bytes: not read, and it cannot be moved aside\n",
                     file.path.c_str(), plat::kProfileMaxBytes);
            AddStartupNotice(FillLangText(GetLangBlockText("UserDlg6", 71), {path}));
        } else {
            WriteLog("%s is larger than %zu bytes: not read, kept as %s; the defaults are used\n",
                     file.path.c_str(), plat::kProfileMaxBytes, file.aside.c_str());
            AddStartupNotice(
                FillLangText(GetLangBlockText("UserDlg6", 70), {path, CString::FromUtf8(file.aside)}));
        }
    }
}

void CPellithApp::CreateDataFolders() {
    for (const char* name : {"database/", "log/"}) {
        const std::string folder = plat::data_root() + name;
        if (!plat::is_dir(folder)) plat::make_dirs(folder);
    }
}

void CPellithApp::CheckAccessFile() {
    const std::string folder = plat::data_root() + "database/";
    for (const char* name : {"dbR.mdb", "dbU.mdb"}) {
        const std::string path = folder + name;
        if (plat::file_exists(path)) continue;
        try {
            // An empty database: the tables are created or upgraded right after the open.
            plat::ado::Connection::create_file(path);
        } catch (const std::exception&) {
            WriteLog("CPellithApp::CheckAccessFile() error [Open file for write] \n");
            return;
        }
    }
}

void CPellithApp::CopyLocationDatabase(const std::string& programDir, const std::string& dataRoot) {
    const std::string shipped = programDir + "data.dat", own = dataRoot + "data.dat";
    if (programDir == dataRoot || plat::file_exists(own) || !plat::file_exists(shipped)) return;
    // Whole or not at all, and never over a copy that appeared meanwhile.
    if (plat::copy_file(shipped, own, true))
        WriteLog("copied the number-location database %s to %s\n", shipped.c_str(), own.c_str());
    else
        WriteLog("cannot copy the number-location database %s to %s\n", shipped.c_str(), own.c_str());
}

CString CPellithApp::AutoStartCommand(const std::string& programDir) {
    std::string launcher =
        plat::profile_get_string("install", "launcher", "", programDir + plat::kInstallMark);
    if (launcher.empty()) return GetModuleFileName();
    if (launcher.front() != '/') {
        // Relative to the program folder, which may have been moved with everything around it.
        std::string base = programDir.substr(0, programDir.find_last_not_of('/') + 1);
        while (launcher.rfind("../", 0) == 0 && base.find('/') != std::string::npos) {
            base.erase(base.rfind('/'));
            launcher.erase(0, 3);
        }
        launcher = base + "/" + launcher;
    }
    return CString::FromUtf8(launcher);
}

void CPellithApp::EnableAutoStart() {
    const CString program = AutoStartCommand(plat::program_dir()).Left(255);
    CString quoted;
    quoted.Format(u"\"%s\"", program);
    WriteLog("module name = %s \n", quoted.ToUtf8().c_str());
    EnableSessionAutostart(kAutoStartName, program, u"Pellith", u"pellith");
    DisableSessionAutostart(kOldAutoStartName);
}

void CPellithApp::DisableAutoStart() {
    DisableSessionAutostart(kAutoStartName);
}

#pragma once
// Every setting of the program: config.ini (sections "config", "oem", "dail"), the number list
// phone.ini, and the built-in secrets. One program-wide instance, m_Config.
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "store/shared_text.h"

// A window's screen rectangle; the caller reads it from its window.
struct ConfigRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A settings file too large to be read (plat::kProfileMaxBytes), found by the load: `aside` is
// the name it was kept under, empty when it could not be moved.
struct RefusedSettingsFile {
    std::string path, aside;
};

class CConfig {
  public:
    // Files live in `folder` (with a trailing '/'); an empty folder means the data root at the
    // time of each load and save.
    explicit CConfig(std::string folder = {});
    virtual ~CConfig() = default;
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    // Reads every key (defaults for what is missing), applies the limits and path rewrites,
    // writes the file back so every key exists, then reads phone.ini.
    // A file too large to be read is set aside first, so the defaults are used and the next save
    // writes a fresh file.
    void LoadConfig();
    // The files the loads since the last call set aside.
    std::vector<RefusedSettingsFile> TakeRefusedFiles();
    // Writes the sections "config" and "dail" (never "oem" nor the secrets), then the digit copies.
    void SaveConfig();
    void MakeDialDigits();
    void ReadPhoneList();
    bool IsInPhoneList(const CString& text) const;

    // Nothing when maximised; else the rectangle goes to the normal or the big rectangle (by
    // m_bShowQuery) and the other one is moved to the same left, top and height.
    void StoreWindowRect(const ConfigRect& rect, bool maximised);
    void StoreQueryRect(const ConfigRect& rect);

    // Dial characters are '0'-'9', '*', '#', 'P', 'p'.
    static bool IsDialChar(char16_t c);
    // Removes at most `count` characters from the front until a dial character stands first.
    static void StripLeadingNonDialChars(CString& text, int count);
    // Index of the first non-dial character among the first `count` (the end of the text counts
    // as one); -1 when all are dial characters or count < 1.
    static int FindNonDialChar(const CString& text, int count);

    std::string ConfigPath() const;
    std::string PhoneListPath() const;
    // Folder the paths are built from (with a trailing '/').
    std::string Folder() const;

    // Read-only secrets (section "security" of config.ini), 8-bit, defaults built in.
    const std::string& LocationDbPassword() const { return m_locationDbPassword; }
    const std::string& DeviceFileKey() const { return m_deviceFileKey; }
    const std::string& LoginFileKey() const { return m_loginFileKey; }
    const std::string& DefaultUserName() const { return m_defaultUserName; }
    const std::string& DefaultPassword() const { return m_defaultPassword; }

    // section "config"
    int m_language = -1;
    int m_agc = 1;
    int m_TransferFlag = 0;
    int m_PopupEditCallOut = 0;
    int m_PopupEdit = 0;
    int m_bZoom = 0;
    int m_bVisible = 1;
    int m_bShowDisplayBar = 1;
    int m_bShowDisplayBarB = 1;
    int m_bShowPhoneBook = 1;
    int m_bShowSet = 1;
    int m_bShowQuery = 0;
    int m_LeftWidth = 230;
    int m_PopupWhenAnswer = 0;
    int m_HideWhenHangup = 0;
    int m_PopupPhone = 1;
    int m_AutoRun = 1;
    int m_Log = 1;
    int dlg_hide = 0;
    int m_CalloutPhoneDelay = 7;
    int m_OpenMode = 0;
    int m_PlayerType = 0;
    int hook_off_voltage = 18;  // section "device" of the device path
    int m_USB_Volume = 0;
    int m_AutoDeleteTime = 0;
    int m_AutoDeleteDay = 0;
    int m_RecordOnRing = 0;
    int m_RecordOnAnswer = 0;
    int m_RecordCoder = 0;
    int m_rtNormalleft = 0, m_rtNormaltop = 0, m_rtNormalright = 240, m_rtNormalbottom = 640;
    int m_rtBigleft = 0, m_rtBigtop = 0, m_rtBigright = 1024, m_rtBigbottom = 700;
    int m_rtQueryleft = 0, m_rtQuerytop = 0, m_rtQueryright = 0, m_rtQuerybottom = 0;
    int remeber_passwd = 0;
    int auto_login = 0;
    int m_PageCount = 100;
    int m_RecentRecordCount = 30;
    SharedText m_CurrentPath;
    SharedText prompt_file;
    SharedText m_BackDir;
    SharedText m_LoadDir;
    // section "oem" (read only)
    SharedText m_title, m_about, m_url, m_eg, m_phonebook1, m_phonebook2, m_company, m_company_telephone;
    // section "dail"
    SharedText m_local_quhao;
    SharedText m_callin_remote;
    SharedText m_callout_add, m_callout_add2, m_callout_add3, m_callout_add4;

    // m_callout_add .. m_callout_add4 with every character outside '0'-'9' removed.
    SharedText m_dialDigits[4];
    // Path of the ini file of the section "device"; empty, so hook_off_voltage stays in memory.
    std::string m_devicePath;
    std::vector<CString> m_phoneList;
    // Run-time state of the caller pop-up windows; never stored.
    int m_popupSlots[4] = {0, 0, 0, 0};

  private:
    std::string m_folder;
    std::vector<RefusedSettingsFile> m_refused;
    std::string m_locationDbPassword;
    std::string m_deviceFileKey;
    std::string m_loginFileKey;
    std::string m_defaultUserName;
    std::string m_defaultPassword;
};

extern CConfig m_Config;

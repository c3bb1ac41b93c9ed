#include "store/config.h"

#include <fstream>

#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "store/language.h"

CConfig m_Config;

namespace {

// Texts are read as into a 255-character buffer.
constexpr size_t kTextChars = 255;

const char* const kCurrentPathDefault = "./usb-record/";
const char* const kBackDirDefault = "./usb-back";
const char* const kSecretSection = "security";

struct IntKey {
    const char* section;
    const char* key;
    int CConfig::*member;
    int fallback;
};

struct TextKey {
    const char* section;
    const char* key;
    SharedText CConfig::*member;
    const char* fallback;
};

// Every integer key in the order the file is read.
const IntKey kIntKeys[] = {
    {"config", "m_language", &CConfig::m_language, -1},
    {"config", "m_agc", &CConfig::m_agc, 1},
    {"config", "m_TransferFlag", &CConfig::m_TransferFlag, 0},
    {"config", "m_PopupEditCallOut", &CConfig::m_PopupEditCallOut, 0},
    {"config", "m_PopupEdit", &CConfig::m_PopupEdit, 0},
    {"config", "m_bZoom", &CConfig::m_bZoom, 0},
    {"config", "m_bVisible", &CConfig::m_bVisible, 1},
    {"config", "m_bShowDisplayBar", &CConfig::m_bShowDisplayBar, 1},
    {"config", "m_bShowDisplayBarB", &CConfig::m_bShowDisplayBarB, 1},
    {"config", "m_bShowPhoneBook", &CConfig::m_bShowPhoneBook, 1},
    {"config", "m_bShowSet", &CConfig::m_bShowSet, 1},
    {"config", "m_bShowQuery", &CConfig::m_bShowQuery, 0},
    {"config", "m_LeftWidth", &CConfig::m_LeftWidth, 230},
    {"config", "m_PopupWhenAnswer", &CConfig::m_PopupWhenAnswer, 0},
    {"config", "m_HideWhenHangup", &CConfig::m_HideWhenHangup, 0},
    {"config", "m_PopupPhone", &CConfig::m_PopupPhone, 1},
    {"config", "m_AutoRun", &CConfig::m_AutoRun, 1},
    {"config", "m_Log", &CConfig::m_Log, 1},
    {"config", "dlg_hide", &CConfig::dlg_hide, 0},
    {"config", "m_CalloutPhoneDelay", &CConfig::m_CalloutPhoneDelay, 7},
    {"config", "m_OpenMode", &CConfig::m_OpenMode, 0},
    {"config", "m_PlayerType", &CConfig::m_PlayerType, 0},
    {"device", "hook_off_voltage", &CConfig::hook_off_voltage, 18},
    {"config", "m_USB_Volume", &CConfig::m_USB_Volume, 0},
    {"config", "m_AutoDeleteTime", &CConfig::m_AutoDeleteTime, 0},
    {"config", "m_AutoDeleteDay", &CConfig::m_AutoDeleteDay, 0},
    {"config", "m_RecordOnRing", &CConfig::m_RecordOnRing, 0},
    {"config", "m_RecordOnAnswer", &CConfig::m_RecordOnAnswer, 0},
    {"config", "m_RecordCoder", &CConfig::m_RecordCoder, 0},
    {"config", "m_rtNormalleft", &CConfig::m_rtNormalleft, 0},
    {"config", "m_rtNormaltop", &CConfig::m_rtNormaltop, 0},
    {"config", "m_rtNormalright", &CConfig::m_rtNormalright, 240},
    {"config", "m_rtNormalbottom", &CConfig::m_rtNormalbottom, 640},
    {"config", "m_rtBigleft", &CConfig::m_rtBigleft, 0},
    {"config", "m_rtBigtop", &CConfig::m_rtBigtop, 0},
    {"config", "m_rtBigright", &CConfig::m_rtBigright, 1024},
    {"config", "m_rtBigbottom", &CConfig::m_rtBigbottom, 700},
    {"config", "m_rtQueryleft", &CConfig::m_rtQueryleft, 0},
    {"config", "m_rtQuerytop", &CConfig::m_rtQuerytop, 0},
    {"config", "m_rtQueryright", &CConfig::m_rtQueryright, 0},
    {"config", "m_rtQuerybottom", &CConfig::m_rtQuerybottom, 0},
    {"config", "remeber_passwd", &CConfig::remeber_passwd, 0},
    {"config", "auto_login", &CConfig::auto_login, 0},
    {"config", "m_PageCount", &CConfig::m_PageCount, 100},
    {"config", "m_RecentRecordCount", &CConfig::m_RecentRecordCount, 30},
};

const TextKey kTextKeys[] = {
    {"config", "m_CurrentPath", &CConfig::m_CurrentPath, ""},
    {"config", "prompt_file", &CConfig::prompt_file, ""},
    {"config", "m_BackDir", &CConfig::m_BackDir, ""},
    {"config", "m_LoadDir", &CConfig::m_LoadDir, ""},
    {"oem", "m_title", &CConfig::m_title, ""},
    {"oem", "m_about", &CConfig::m_about, ""},
    {"oem", "m_url", &CConfig::m_url, ""},
    {"oem", "m_eg", &CConfig::m_eg, ""},
    {"oem", "m_phonebook1", &CConfig::m_phonebook1, ""},
    {"oem", "m_phonebook2", &CConfig::m_phonebook2, ""},
    {"oem", "m_company", &CConfig::m_company, ""},
    {"oem", "m_company_telephone", &CConfig::m_company_telephone, ""},
    {"dail", "m_local_quhao", &CConfig::m_local_quhao, ""},
    {"dail", "m_callin_remote", &CConfig::m_callin_remote, ""},
    {"dail", "m_callout_add", &CConfig::m_callout_add, ""},
    {"dail", "m_callout_add2", &CConfig::m_callout_add2, ""},
    {"dail", "m_callout_add3", &CConfig::m_callout_add3, ""},
    {"dail", "m_callout_add4", &CConfig::m_callout_add4, "0"},
};

// The order in which SaveConfig writes; a fresh file holds its keys in this order.
const char* const kSaveOrder[] = {
    "m_language",
    "m_TransferFlag",
    "m_PopupEditCallOut",
    "m_PopupEdit",
    "m_RecentRecordCount",
    "m_bZoom",
    "m_bVisible",
    "m_bShowDisplayBar",
    "m_bShowDisplayBarB",
    "m_bShowPhoneBook",
    "m_bShowSet",
    "m_bShowQuery",
    "m_LeftWidth",
    "m_PopupWhenAnswer",
    "m_HideWhenHangup",
    "m_PopupPhone",
    "m_AutoRun",
    "m_Log",
    "m_CalloutPhoneDelay",
    "m_agc",
    "dlg_hide",
    "m_OpenMode",
    "m_PlayerType",
    "m_USB_Volume",
    "hook_off_voltage",
    "m_AutoDeleteTime",
    "m_AutoDeleteDay",
    "m_RecordOnRing",
    "m_RecordOnAnswer",
    "m_RecordCoder",
    "m_rtNormalleft",
    "m_rtNormaltop",
    "m_rtNormalright",
    "m_rtNormalbottom",
    "m_rtBigleft",
    "m_rtBigtop",
    "m_rtBigright",
    "m_rtBigbottom",
    "m_rtQueryleft",
    "m_rtQuerytop",
    "m_rtQueryright",
    "m_rtQuerybottom",
    "m_PageCount",
    "m_CurrentPath",
    "m_BackDir",
    "m_LoadDir",
    "m_local_quhao",
    "m_callin_remote",
    "m_callout_add",
    "m_callout_add2",
    "m_callout_add3",
    "m_callout_add4",
    "prompt_file",
    "remeber_passwd",
    "auto_login",
};

struct SecretKey {
    const char* key;
    std::string* target;
    const char* fallback;
};

bool starts_with(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// A path inside the program's folder is kept relative to it.
std::string relative_to(const std::string& path, const std::string& folder) {
    if (starts_with(path, folder)) return "./" + path.substr(folder.size());
    return path;
}

}  // namespace

CConfig::CConfig(std::string folder) : m_folder(std::move(folder)) {
    m_callout_add4 = CString::FromUtf8("0");
    m_locationDbPassword = "quorvelantis";
    m_deviceFileKey = "quillFernOak731";
    m_loginFileKey = "tamrok9";
    m_defaultUserName = "pelan";
    m_defaultPassword = "pelan";
}

std::string CConfig::Folder() const {
    return m_folder.empty() ? plat::data_root() : m_folder;
}

std::string CConfig::ConfigPath() const {
    return Folder() + "config.ini";
}

std::string CConfig::PhoneListPath() const {
    return Folder() + "phone.ini";
}

void CConfig::LoadConfig() {
    const std::string path = ConfigPath();
    for (const std::string& file : {path, PhoneListPath()})
        if (plat::profile_file_too_large(file))
            m_refused.push_back({file, plat::set_aside(file, "too-large")});
    for (const IntKey& k : kIntKeys) {
        if (std::string(k.section) == "device") {
            this->*k.member = m_devicePath.empty()
                                  ? k.fallback
                                  : plat::profile_get_int(k.section, k.key, k.fallback, m_devicePath);
            continue;
        }
        this->*k.member = plat::profile_get_int(k.section, k.key, k.fallback, path);
    }
    for (const TextKey& k : kTextKeys)
        this->*k.member =
            CString::FromUtf8(plat::profile_get_string(k.section, k.key, k.fallback, path, kTextChars));

    const SecretKey secrets[] = {
        {"location_db_password", &m_locationDbPassword, "quorvelantis"},
        {"device_file_key", &m_deviceFileKey, "quillFernOak731"},
        {"login_file_key", &m_loginFileKey, "tamrok9"},
        {"default_user", &m_defaultUserName, "pelan"},
        {"default_password", &m_defaultPassword, "pelan"},
    };
    for (const SecretKey& s : secrets)
        *s.target = plat::profile_get_string(kSecretSection, s.key, s.fallback, path, kTextChars);

    if (m_language == -1) m_language = GetDefaultLanguage();
    if (m_CalloutPhoneDelay < 4) m_CalloutPhoneDelay = 4;
    if (m_CalloutPhoneDelay > 20) m_CalloutPhoneDelay = 20;
    if (m_PageCount < 1) m_PageCount = 100;
    if (m_RecentRecordCount < 1) m_RecentRecordCount = 30;

    const std::string folder = Folder();
    std::string current = m_CurrentPath.Get().ToUtf8();
    if (current.empty()) current = kCurrentPathDefault;
    m_CurrentPath = CString::FromUtf8(relative_to(current, folder));
    const std::string back = m_BackDir.Get().ToUtf8();
    m_BackDir = CString::FromUtf8(back.empty() ? kBackDirDefault : relative_to(back, folder));

    SaveConfig();
    ReadPhoneList();
}

void CConfig::SaveConfig() {
    // One rewrite per file for the whole save, in the order the keys were always written.
    plat::ProfileBatch config(ConfigPath());
    plat::ProfileBatch device(m_devicePath);
    for (const char* name : kSaveOrder) {
        const std::string key = name;
        bool written = false;
        for (const IntKey& k : kIntKeys) {
            if (key != k.key) continue;
            written = true;
            const std::string value = std::to_string(this->*k.member);
            if (std::string(k.section) == "device") {
                // No device ini is configured: the value stays in memory only.
                if (!m_devicePath.empty()) device.write_string(k.section, k.key, value);
            } else {
                config.write_string(k.section, k.key, value);
            }
        }
        for (const TextKey& k : kTextKeys) {
            if (written || key != k.key) continue;
            config.write_string(k.section, k.key, (this->*k.member).Get().ToUtf8());
        }
    }
    config.commit();
    if (!m_devicePath.empty()) device.commit();
    MakeDialDigits();
}

void CConfig::MakeDialDigits() {
    SharedText* const sources[4] = {&m_callout_add, &m_callout_add2, &m_callout_add3, &m_callout_add4};
    for (int i = 0; i < 4; ++i) {
        const std::string text = sources[i]->Get().ToUtf8();
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9') digits += c;
        m_dialDigits[i] = CString::FromUtf8(digits);
    }
}

std::vector<RefusedSettingsFile> CConfig::TakeRefusedFiles() {
    std::vector<RefusedSettingsFile> refused;
    refused.swap(m_refused);
    return refused;
}

void CConfig::ReadPhoneList() {
    m_phoneList.clear();
    if (plat::profile_file_too_large(PhoneListPath())) return;  // the load has said so
    std::ifstream in(PhoneListPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        m_phoneList.push_back(CString::FromUtf8(line));
    }
}

bool CConfig::IsInPhoneList(const CString& text) const {
    for (const CString& entry : m_phoneList)
        if (entry == text) return true;
    return false;
}

void CConfig::StoreWindowRect(const ConfigRect& rect, bool maximised) {
    if (maximised) return;
    int* normal[4] = {&m_rtNormalleft, &m_rtNormaltop, &m_rtNormalright, &m_rtNormalbottom};
    int* big[4] = {&m_rtBigleft, &m_rtBigtop, &m_rtBigright, &m_rtBigbottom};
    int** shown = m_bShowQuery == 0 ? normal : big;
    int** other = m_bShowQuery == 0 ? big : normal;
    *shown[0] = rect.left;
    *shown[1] = rect.top;
    *shown[2] = rect.right;
    *shown[3] = rect.bottom;
    const int other_width = *other[2] - *other[0];
    *other[0] = rect.left;
    *other[1] = rect.top;
    *other[2] = rect.left + other_width;
    *other[3] = rect.bottom;
}

void CConfig::StoreQueryRect(const ConfigRect& rect) {
    m_rtQueryleft = rect.left;
    m_rtQuerytop = rect.top;
    m_rtQueryright = rect.right;
    m_rtQuerybottom = rect.bottom;
}

bool CConfig::IsDialChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'*' || c == u'#' || c == u'P' || c == u'p';
}

void CConfig::StripLeadingNonDialChars(CString& text, int count) {
    int removed = 0;
    while (removed < count && !text.IsEmpty() && !IsDialChar(text.GetAt(0))) {
        text = text.Mid(1);
        ++removed;
    }
}

int CConfig::FindNonDialChar(const CString& text, int count) {
    for (int i = 0; i < count; ++i) {
        if (i >= text.GetLength()) return i;
        if (!IsDialChar(text.GetAt(i))) return i;
    }
    return -1;
}

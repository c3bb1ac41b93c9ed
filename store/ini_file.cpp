#include "store/ini_file.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/profile.h"
#include "store/program_log.h"

namespace {

// Buffers the program gives the profile reader: 260 characters for a value, 2048 for the list
// of section names.
constexpr size_t kValueChars = 260;
constexpr size_t kSectionListChars = 2048;

bool has_line_break_or_nul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Shows a refused text in the log without letting its line breaks split the log line.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\0')
            out += "\\0";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// The probe and the write of one WriteString go together, so two threads updating the same
// file cannot interleave between them.
std::mutex& path_lock(const std::string& path) {
    static std::mutex registry_lock;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard<std::mutex> guard(registry_lock);
    auto& slot = locks[path];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

// What the profile writer accepts as a section or key name, so a section written whole reads
// back as the same keys.
bool valid_name(const std::string& name, bool section) {
    if (name.empty() || has_line_break_or_nul(name) || name.front() == ' ' || name.back() == ' ')
        return false;
    if (section) return name.find(']') == std::string::npos;
    return name.find('=') == std::string::npos && name.front() != ';' && name.front() != '[';
}

}  // namespace

int IniFile::WriteNewSection(const CString& section, const std::vector<std::pair<CString, CString>>& keys) {
    const std::string s = section.ToUtf8();
    const std::string path = m_path.ToUtf8();
    bool valid = valid_name(s, true);
    for (const auto& [key, value] : keys)
        valid = valid && valid_name(key.ToUtf8(), false) && !has_line_break_or_nul(value.ToUtf8());
    if (!valid) {
        WriteLog("IniFile::WriteNewSection refused [%s] in %s\n", printable(s).c_str(), path.c_str());
        return EINVAL;
    }
    std::lock_guard<std::mutex> guard(path_lock(path));
    for (const std::string& name : plat::profile_section_names(path))
        if (CString::FromUtf8(name).CompareNoCase(section) == 0) return EEXIST;
    // One rewrite of the file with every key, through the same writer as key by key.
    plat::ProfileBatch batch(path);
    for (const auto& [key, value] : keys)
        if (batch.write_string(s, key.ToUtf8(), value.ToUtf8()) != 0) return EINVAL;
    return batch.commit();
}

int IniFile::DeleteSection(const CString& section) {
    const std::string path = m_path.ToUtf8();
    std::lock_guard<std::mutex> guard(path_lock(path));
    return plat::profile_delete_section(section.ToUtf8(), path);
}

int IniFile::SetPath(const CString& path) {
    m_path = path;
    return 0;
}

CString IniFile::GetString(const CString& section, const CString& key) const {
    return CString::FromUtf8(
        plat::profile_get_string(section.ToUtf8(), key.ToUtf8(), "", m_path.ToUtf8(), kValueChars));
}

namespace {

// Refuses (and logs) a section, key or value that would break the file's lines.
bool refused(const std::string& s, const std::string& k, const std::string& v, const std::string& path) {
    if (!has_line_break_or_nul(s) && !has_line_break_or_nul(k) && !has_line_break_or_nul(v)) return false;
    WriteLog("IniFile::WriteString refused [%s] %s in %s: line break or NUL\n", printable(s).c_str(),
             printable(k).c_str(), path.c_str());
    return true;
}

}  // namespace

int IniFile::WriteStrings(const std::vector<Entry>& entries) {
    const std::string path = m_path.ToUtf8();
    plat::ProfileBatch batch(path);
    int result = 0;
    for (const Entry& e : entries) {
        const std::string s = e.section.ToUtf8(), k = e.key.ToUtf8(), v = e.value.ToUtf8();
        if (refused(s, k, v, path) || batch.write_string(s, k, v) != 0) result = EINVAL;
    }
    std::lock_guard<std::mutex> guard(path_lock(path));
    const int err = batch.commit();
    return err ? err : result;
}

int IniFile::WriteString(const CString& section, const CString& key, const CString& value, bool force) {
    const std::string s = section.ToUtf8();
    const std::string k = key.ToUtf8();
    const std::string v = value.ToUtf8();
    const std::string path = m_path.ToUtf8();
    if (refused(s, k, v, path)) return EINVAL;
    std::lock_guard<std::mutex> guard(path_lock(path));
    if (!force) {
        const std::string probe = plat::profile_get_string(s, k, kMissingValue, path, kValueChars);
        if (CString::FromUtf8(probe).CompareNoCase(CString::FromUtf8(kMissingValue)) == 0) return 1;
    }
    return plat::profile_write_string(s, k, v, path);
}

int IniFile::GetSectionNames(std::vector<CString>& names) const {
    names.clear();
    for (const std::string& name : plat::profile_section_names(m_path.ToUtf8(), kSectionListChars))
        names.push_back(CString::FromUtf8(name));
    return static_cast<int>(names.size());
}

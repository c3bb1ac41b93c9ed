#include "store/ini_file.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>

#include "platform/base/files.h"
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

std::string read_whole(const std::string& path, bool* failed) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (!in) return text;  // a missing file is an empty one
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    *failed = in.bad();
    return text;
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
    bool failed = false;
    std::string text = read_whole(path, &failed);
    if (failed) return EIO;
    // The file's own line end; a blank line between sections, as the key-by-key writer leaves.
    const size_t nl = text.find('\n');
    const std::string eol = nl != std::string::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
    const bool hasLines = !text.empty() && text != "\xEF\xBB\xBF";
    if (hasLines && text.back() != '\n') text += eol;
    if (hasLines) text += eol;
    text += "[" + s + "]" + eol;
    for (const auto& [key, value] : keys) text += key.ToUtf8() + "=" + value.ToUtf8() + eol;

    // The whole text goes to a scratch file beside the target, then replaces it in one step.
    std::random_device random;
    const std::string scratch = path + ".section-" + std::to_string(random()) + std::to_string(random());
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            plat::remove_file(scratch);
            return EIO;
        }
    }
    const bool ok = plat::copy_file(scratch, path);
    plat::remove_file(scratch);
    return ok ? 0 : EIO;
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

int IniFile::WriteString(const CString& section, const CString& key, const CString& value, bool force) {
    const std::string s = section.ToUtf8();
    const std::string k = key.ToUtf8();
    const std::string v = value.ToUtf8();
    const std::string path = m_path.ToUtf8();
    if (has_line_break_or_nul(s) || has_line_break_or_nul(k) || has_line_break_or_nul(v)) {
        WriteLog("IniFile::WriteString refused [%s] %s in %s: line break or NUL\n", printable(s).c_str(),
                 printable(k).c_str(), path.c_str());
        return EINVAL;
    }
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

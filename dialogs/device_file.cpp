#include "dialogs/device_file.h"

#include <cstdlib>
#include <string_view>

#include "dialogs/line_file.h"
#include "platform/base/files.h"
#include "store/credential_field.h"
#include "store/program_log.h"

namespace {

constexpr std::string_view kSeparators = ";";

// Up to `wanted` fields of the line: runs of bytes other than ';' that are not empty, each after
// exactly one ';' (a line end belongs to the last field, as a "%[^;]" scan reads it).
std::vector<std::string_view> SplitFields(std::string_view line, size_t wanted) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (fields.size() < wanted) {
        const size_t end = std::min(line.find(';', at), line.size());
        if (end == at) break;
        fields.push_back(line.substr(at, end - at));
        if (end == line.size()) break;
        at = end + 1;
    }
    return fields;
}

std::string WithLineEnd(std::string line) {
    if (line.empty() || line.back() != '\n') line += '\n';
    return line;
}

DeviceFileResult Rewrite(const std::string& path, const std::string& bytes, DeviceFileResult done) {
    const int error = ReplaceFileContents(path, bytes);
    if (error == 0) return done;
    if (error > 0) WriteLog("move file failed:%d", error);
    return DeviceFileResult::WriteFailed;
}

}  // namespace

std::string DeviceFilePath() {
    return plat::data_root() + "rova.dat";
}

DeviceFileResult SaveDeviceLine(const std::string& path, const rc6_base& cipher, const std::string& host,
                                const std::string& credentials, int lineCount) {
    if (!plat::file_exists(path) && ReplaceFileContents(path, {}) != 0) return DeviceFileResult::NotOpened;
    const auto lines = ReadFileLines(path);
    if (!lines) return DeviceFileResult::NotOpened;
    const std::string newLine = host + ";" + std::to_string(lineCount) + ";" +
                                EncipherCredential(cipher, credentials, kSeparators) + "\n";
    std::string out;
    bool replaced = false;
    for (const std::string& line : *lines) {
        const auto fields = SplitFields(line, 3);
        if (fields.size() < 3) continue;
        if (fields[0] == host) {
            out += newLine;
            replaced = true;
        } else {
            // A last line without its line end gets one, so an appended line never joins it.
            out += WithLineEnd(line);
        }
    }
    if (!replaced) out += newLine;
    return Rewrite(path, out, replaced ? DeviceFileResult::Replaced : DeviceFileResult::Appended);
}

DeviceFileResult DeleteDeviceLines(const std::string& path, const std::string& host) {
    const auto lines = ReadFileLines(path);
    if (!lines) return DeviceFileResult::NotOpened;
    std::string out;
    for (const std::string& line : *lines) {
        const auto fields = SplitFields(line, 2);
        if (fields.size() < 2) continue;
        if (fields[0] == host) {
            WriteLog("delete rova:%s\n", host.c_str());
            continue;
        }
        out += WithLineEnd(line);
    }
    return Rewrite(path, out, DeviceFileResult::Rewritten);
}

bool LoadDeviceLines(const std::string& path, const rc6_base& cipher, std::vector<DeviceEntry>& devices) {
    const auto lines = ReadFileLines(path);
    if (!lines) return false;
    devices.clear();
    for (const std::string& line : *lines) {
        const auto fields = SplitFields(line, 3);
        if (fields.size() < 3) continue;
        const auto plain = DecipherCredential(cipher, StripLineEnd(fields[2]));
        if (!plain) continue;
        // The user name runs to the first ':'; the password is the rest, ':' and all.
        const size_t colon = plain->find(':');
        if (colon == 0 || colon == std::string::npos || colon + 1 == plain->size()) continue;
        DeviceEntry entry;
        entry.host = std::string(fields[0]);
        entry.user = plain->substr(0, colon);
        entry.password = plain->substr(colon + 1);
        entry.lineCount = std::atoi(std::string(fields[1]).c_str());
        WriteLog("host:%s, linenumber:%d\n", entry.host.c_str(), entry.lineCount);
        devices.push_back(std::move(entry));
    }
    return true;
}

#include "store/account_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "store/md5.h"
#include "store/program_log.h"

namespace {

AccountRenameFunction g_rename = nullptr;

std::string Digest(const std::string& user, const std::string& realm, const std::string& password) {
    return MakeDigestHex({user, ":", realm, ":", password});
}

bool HoldsSeparator(const std::string& s) {
    return s.find_first_of(std::string(":\r\n\0", 4)) != std::string::npos;
}

// Reads one whole line with its line end (if any); nullopt at the end of the file. Byte by byte,
// so a zero byte (a crash can leave zero-filled blocks) stays inside its own line.
std::optional<std::string> ReadLine(FILE* f) {
    std::string line;
    for (int c; (c = std::getc(f)) != EOF;) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (line.empty()) return std::nullopt;
    return line;
}

struct Fields {
    std::string user, realm, rest;
    bool has_rest = false;
};

// "user:realm[:rest]" with non-empty user and realm; the line end is not part of any field.
std::optional<Fields> Split(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    size_t c1 = line.find(':');
    if (c1 == std::string_view::npos || c1 == 0) return std::nullopt;
    Fields f;
    f.user = line.substr(0, c1);
    size_t c2 = line.find(':', c1 + 1);
    f.realm = line.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1);
    if (f.realm.empty()) return std::nullopt;
    if (c2 != std::string_view::npos) {
        f.has_rest = true;
        f.rest = line.substr(c2 + 1);
    }
    return f;
}

}  // namespace

void SetAccountRenameForTesting(AccountRenameFunction rename_function) {
    g_rename = rename_function;
}

int SetPasswordEntry(const std::string& realm, const std::string& file, const std::string& user,
                     const std::string& password) {
    // Such a name could not be found again and would break the line format.
    if (HoldsSeparator(user) || HoldsSeparator(realm) || user.empty()) {
        WriteLog("SetPasswordEntry: refused a user name or realm holding ':' or a line end\n");
        return 0;
    }
    const bool removing = password.empty();
    const std::string tmp = file + ".tmp";

    if (FILE* f = std::fopen(file.c_str(), "a+")) std::fclose(f);
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) {
        WriteLog("Cannot open %s: %s", file.c_str(), std::strerror(errno));
        return 0;
    }
    FILE* out = std::fopen(tmp.c_str(), "w+");
    if (!out) {
        WriteLog("Cannot open %s: %s", tmp.c_str(), std::strerror(errno));
        std::fclose(in);
        return 0;
    }
    const std::string new_line = user + ":" + realm + ":" + Digest(user, realm, password) + "\n";
    bool found = false;
    bool write_failed = false;
    auto put = [&](const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) write_failed = true;
    };
    while (auto line = ReadLine(in)) {
        auto fields = Split(*line);
        if (!fields) continue;  // malformed lines are dropped
        if (fields->user == user && fields->realm == realm) {
            found = true;
            if (!removing) put(new_line);
            continue;
        }
        // A last line without its line end would run into an appended line.
        put(line->back() == '\n' ? *line : *line + "\n");
    }
    if (!found && !removing) put(new_line);
    bool read_failed = std::ferror(in) != 0;
    std::fclose(in);
    if (std::fflush(out) != 0) write_failed = true;
    if (std::fclose(out) != 0) write_failed = true;
    if (read_failed || write_failed) {
        WriteLog("Cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return 0;
    }
    // Renaming over the old file replaces it in one step: a crash leaves the old or the new file.
    int rc = g_rename ? g_rename(tmp.c_str(), file.c_str()) : std::rename(tmp.c_str(), file.c_str());
    if (rc != 0) {
        WriteLog("Cannot rename %s: %s", tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return 0;
    }
    return 1;
}

int VerifyPasswordEntry(const std::string& file, const std::string& realm, const std::string& user,
                        const std::string& password) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) return -1;
    const std::string digest = Digest(user, realm, password);
    int answer = -1;
    while (auto line = ReadLine(in)) {
        auto fields = Split(*line);
        if (!fields || !fields->has_rest || fields->user != user || fields->realm != realm) continue;
        std::string_view stored = fields->rest;
        while (!stored.empty() && (stored.front() == ' ' || stored.front() == '\t')) stored.remove_prefix(1);
        stored = stored.substr(0, stored.find_first_of(" \t"));
        if (stored.empty()) continue;
        auto same = [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        };
        if (std::equal(stored.begin(), stored.end(), digest.begin(), digest.end(), same)) {
            answer = 0;
            break;
        }
        answer = 1;
    }
    std::fclose(in);
    return answer;
}

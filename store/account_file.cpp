#include "store/account_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/base/replace_file.h"
#include "store/md5.h"
#include "store/program_log.h"

namespace {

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
    plat::set_rename_for_testing(rename_function);
}

int SetPasswordEntry(const std::string& realm, const std::string& file, const std::string& user,
                     const std::string& password) {
    // Such a name could not be found again and would break the line format.
    if (HoldsSeparator(user) || HoldsSeparator(realm) || user.empty()) {
        WriteLog("SetPasswordEntry: refused a user name or realm holding ':' or a line end\n");
        return 0;
    }
    const bool removing = password.empty();
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in && errno != ENOENT) {  // a missing file is created with the new line
        WriteLog("Cannot open %s: %s", file.c_str(), std::strerror(errno));
        return 0;
    }
    const std::string new_line = user + ":" + realm + ":" + Digest(user, realm, password) + "\n";
    std::string out;
    bool found = false;
    while (in) {
        auto line = ReadLine(in);
        if (!line) break;
        auto fields = Split(*line);
        if (!fields) continue;  // malformed lines are dropped
        if (fields->user == user && fields->realm == realm) {
            found = true;
            if (!removing) out += new_line;
            continue;
        }
        // A last line without its line end would run into an appended line.
        out += line->back() == '\n' ? *line : *line + "\n";
    }
    if (!found && !removing) out += new_line;
    if (in) {
        const bool read_failed = std::ferror(in) != 0;
        std::fclose(in);
        if (read_failed) {
            WriteLog("Cannot read %s", file.c_str());
            return 0;
        }
    }
    // The digests are secrets: owner-only, replaced in one step, on disk before this returns.
    if (const int err = plat::replace_file(file, out, plat::FileAccess::OwnerOnly); err != 0) {
        WriteLog("Cannot replace %s: %s", file.c_str(), std::strerror(err));
        return 0;
    }
    return 1;
}

namespace {
// The digest of an account line's rest, as the login reads it: blanks before it skipped, what
// follows a blank after it ignored.
std::string_view StoredDigest(std::string_view rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return rest.substr(0, rest.find_first_of(" \t"));
}
}  // namespace

int VerifyPasswordEntry(const std::string& file, const std::string& realm, const std::string& user,
                        const std::string& password) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) return -1;
    const std::string digest = Digest(user, realm, password);
    int answer = -1;
    while (auto line = ReadLine(in)) {
        auto fields = Split(*line);
        if (!fields || !fields->has_rest || fields->user != user || fields->realm != realm) continue;
        const std::string_view stored = StoredDigest(fields->rest);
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

std::string AccountFileProblem(const std::string& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {};
    std::string problem;
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    std::rewind(in);
    if (size > kMaxAccountFile) problem = "larger than " + std::to_string(kMaxAccountFile) + " bytes";
    int accounts = 0;
    for (int number = 1; problem.empty(); ++number) {
        const auto line = ReadLine(in);
        if (!line) break;
        if (line->find('\0') != std::string::npos) {
            problem = "line " + std::to_string(number) + " holds a zero byte";
            break;
        }
        if (line->find_first_not_of(" \t\r\n") == std::string::npos) continue;
        const auto fields = Split(*line);
        const std::string_view digest = fields && fields->has_rest ? StoredDigest(fields->rest) : std::string_view();
        const bool hex = digest.size() == 32 &&
                         digest.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
        if (!hex) {
            problem = "line " + std::to_string(number) + " is no account line";
            break;
        }
        ++accounts;
    }
    if (problem.empty() && std::ferror(in)) problem = "cannot be read";
    if (problem.empty() && accounts == 0) problem = "holds no account";
    std::fclose(in);
    return problem;
}

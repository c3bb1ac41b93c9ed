#include "dialogs/line_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {
LineFileRenameFunction g_rename = nullptr;
}

void SetLineFileRenameForTesting(LineFileRenameFunction rename_function) {
    g_rename = rename_function;
}

std::optional<std::vector<std::string>> ReadFileLines(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        line += static_cast<char>(c);
        if (c == '\n') lines.push_back(std::move(line)), line.clear();
    }
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return std::nullopt;
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return -1;
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(temp.c_str());
        return -1;
    }
    if ((g_rename ? g_rename : &std::rename)(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temp.c_str());
        return error;
    }
    return 0;
}

#include "dialogs/line_file.h"

#include <cstdio>

#include "platform/base/replace_file.h"

void SetLineFileRenameForTesting(LineFileRenameFunction rename_function) {
    plat::set_rename_for_testing(rename_function);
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
    return plat::replace_file(path, bytes, plat::FileAccess::OwnerOnly);
}

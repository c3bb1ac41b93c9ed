#pragma once
// Whole-file reads and replacements for the small credential files beside the program.

#include <optional>
#include <string>
#include <vector>

// The file's lines, each with its line end as read (a last line may have none); nothing when
// the file cannot be opened. Lines are split at '\n' only, so any other byte (zero included)
// stays inside its line.
std::optional<std::vector<std::string>> ReadFileLines(const std::string& path);

// Replaces the file with the bytes in one step (plat::replace_file), readable and writable by the
// owner only (the file holds credentials); the old file stays whole until the new one is on disk.
// 0 done, else the errno of the failure (the old file is kept).
int ReplaceFileContents(const std::string& path, const std::string& bytes);

// Tests replace the final rename to see a failure that the system will not produce for root.
using LineFileRenameFunction = int (*)(const char* from, const char* to);
void SetLineFileRenameForTesting(LineFileRenameFunction rename_function);

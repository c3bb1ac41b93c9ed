#pragma once
// Files and folders with '/' paths. Failures are reported in the result, never thrown.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The folder that holds a path, without a trailing '/' ("/" at the root, "." for a bare name).
std::string parent_of(const std::string& path);
// Folder of the running executable, with a trailing '/'.
std::string program_dir();
// The file an install puts beside the program. A program folder that holds it is never the data
// root, however writable it is: removing the program must not remove the user's data.
inline constexpr char kInstallMark[] = "install.ini";

// Where the program keeps its data, with a trailing '/': $PELLITH_DATA_DIR when set, else the
// program folder when it is writable and holds no install mark, else $XDG_DATA_HOME/pellith/
// (~/.local/share/pellith/). Created when missing.
std::string data_root();
// The same for a program in `programDir` (with a trailing '/').
std::string data_root_of(const std::string& programDir);

struct DirEntry {
    std::string name;
    bool is_dir = false;
    int64_t mtime = 0;  // seconds since 1970
};

// Creates the folder and its missing parents; true when it exists afterwards.
bool make_dirs(const std::string& path);
// Entries of a folder without "." and "..", sorted by name; empty when it can't be read.
std::vector<DirEntry> list_dir(const std::string& path);
bool file_exists(const std::string& path);
bool is_dir(const std::string& path);
// Whether the file or folder may be written: it has a write bit and this process may write it
// (false when it is missing).
bool is_writable(const std::string& path);
// Modification time in seconds since 1970; -1 when missing.
int64_t file_mtime(const std::string& path);
// Size in bytes; -1 when missing.
int64_t file_size(const std::string& path);
bool remove_file(const std::string& path);
// Moves a file, replacing the target; copies and removes when the two are on different file systems.
bool move_file(const std::string& from, const std::string& to);
// Copies a file; the target is whole or untouched (temporary + rename). With fail_if_exists an
// existing target is kept and the copy answers false.
bool copy_file(const std::string& from, const std::string& to, bool fail_if_exists = false);

// Moves a file out of the way under a name that says why and when, beside it:
// "<path>.<why>-YYYYMMDD-HHMMSS" (with "-2", "-3" ... when that name is taken). The new path, or
// empty when the file could not be moved (it is then left as it is).
std::string set_aside(const std::string& path, const std::string& why);

}  // namespace plat

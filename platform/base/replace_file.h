#pragma once
// Replacing a whole file so that a crash or power cut leaves either the old or the new content:
// a new temporary file beside the target (a unique name, created exclusively, never through a
// link), written, flushed to disk, renamed over the target, and the folder flushed too.
// A symbolic link as the target is kept: the file it points to is replaced.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class FileAccess {
    Keep,       // the existing file's mode, or the usual mode (umask applied) for a new file
    OwnerOnly,  // 0600: the file holds secrets
};

// A replacement in progress: open(), write() as often as needed, commit(). Destroying it without
// a commit removes the temporary file and leaves the target as it was.
class FileReplacement {
  public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // 0, or the errno of the failure (EACCES for an existing target we may not write).
    int open(const std::string& path, FileAccess access = FileAccess::Keep);
    int write(std::string_view data);
    // Flushes, renames over the target and flushes the folder. 0, or the errno of the failure
    // (the target is then untouched).
    int commit();

  private:
    void discard();
    int fd_ = -1;
    int error_ = 0;
    int final_mode_ = -1;
    std::string temp_, target_, folder_;
};

// The whole content in one step, as above. 0, or the errno of the failure.
int replace_file(const std::string& path, std::string_view content, FileAccess access = FileAccess::Keep);

// Removes from `folder` what an interrupted replacement left: our temporaries whose process is
// gone, and the fixed-name temporaries ("<name>.tmp") that older versions used for the files
// named in `legacy_names`. The number removed.
int remove_stale_replacements(const std::string& folder, const std::vector<std::string>& legacy_names = {});

// Tests replace the final rename to see failures the system will not produce for root; nullptr
// restores the real one.
using RenameFunction = int (*)(const char* from, const char* to);
void set_rename_for_testing(RenameFunction rename_function);

// Takes the group's and others' access away from an existing file (secrets written by older
// versions or copied in with a wider mode). True when the file is missing or now owner-only.
bool restrict_to_owner(const std::string& path);

}  // namespace plat

#pragma once
// A file that lines are appended to, kept open between appends and following its name: once the
// file is moved away or removed (rotation by hand, a cleaner), the next open() of the same name
// makes a new file under it. A thread of its own waits for the system's word that the file was
// moved, removed or changed its attributes, so that an append costs one write call and no look.
// Lines appended in the microseconds between a move and that word go to the moved file.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace plat {

// Used by one thread at a time (the caller locks).
class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Makes `folder/name` the file appended to: the open one when it has that name and is still
    // in place, else the file under that name, created when missing. False when it cannot be
    // opened (nothing is open then).
    bool open(std::string_view folder, std::string_view name);
    // Looks the name up before every append instead of waiting for the system's word, so that a
    // line after a move or removal always goes to the file under the name (one look per line).
    void follow_name_at_once() { at_once_ = true; }
    void close();

    // All of the bytes at the file's end, in one write call when the system takes them at once
    // (also when another process appends to the file); a write cut short goes on after what was
    // written. False when not all could be written (a full disk).
    bool append(const char* data, size_t size);

  private:
    bool in_place();
    bool same_file_by_name() const;
    void watch(const std::string& path);
    void watch_thread();

    int fd_ = -1;
    int dir_fd_ = -1;  // the folder the file was opened in
    std::string folder_, name_;
    unsigned long device_ = 0, inode_ = 0;

    int watch_fd_ = -1;  // inotify instance watching the open file
    int watch_ = -1;     // the open file's watch; -1: looked up by name before every append
    int wake_fd_ = -1;   // tells the watch thread to end
    std::thread watcher_;
    std::atomic<bool> changed_{false};  // the watch reported something since the last look
    bool at_once_ = false;
};

}  // namespace plat

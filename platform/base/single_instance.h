#pragma once
// One running instance per name: an exclusive flock on a lock file in the user's runtime folder.
// The kernel drops the lock when the process ends, however it ends.

#include <string>

namespace plat {

class SingleInstance {
  public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the name (or already did). False when another process holds
    // it, or the name is empty or holds '/'.
    bool acquire(const std::string& name);
    void release();

  private:
    int fd_ = -1;
};

// The folder for lock files: $XDG_RUNTIME_DIR, else a private per-user folder under /tmp.
// Empty when neither can be used. Ends with '/'.
std::string runtime_dir();

}  // namespace plat

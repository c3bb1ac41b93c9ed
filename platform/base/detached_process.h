#pragma once
// Starting another program without a shell and without waiting for it: posix_spawn (no fork of
// this threaded process), a session of its own, standard streams on /dev/null. The child is
// reaped in the background when it ends.

#include <string>
#include <vector>

namespace plat {

// argv[0] is the program: a path, or with search_path a name looked up in PATH. True when the
// program was started (its exec succeeded).
bool spawn_detached(const std::vector<std::string>& argv, bool search_path);

}  // namespace plat

#pragma once
// Gives memory the process freed back to the system, so that a burst of work that needed much of
// it leaves the resident size where it was before.

namespace plat {

void release_free_memory();

}  // namespace plat

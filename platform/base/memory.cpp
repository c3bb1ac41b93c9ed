#include "platform/base/memory.h"

#include <malloc.h>

namespace plat {

void release_free_memory() {
    // Every arena, not only the main one: what a library thread allocated and another thread
    // freed sits in the library thread's arena.
    malloc_trim(0);
}

}  // namespace plat

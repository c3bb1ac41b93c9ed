#pragma once
// Copies to and from memory a caller handed us without trusting it: a bad address gives false
// instead of a crash. The bytes pass through a pipe, which the kernel checks for us (EFAULT).

#include <cstddef>

namespace plat {

// Copies n bytes from our src into the caller's dst; false when dst can't be written.
bool safe_write(void* dst, const void* src, size_t n);
// Copies n bytes from the caller's src into our dst; false when src can't be read.
bool safe_read(void* dst, const void* src, size_t n);

}  // namespace plat

// TEMPORARY stand-in for the core's current-message header until the core lands (same names).
#pragma once

#include <cstdint>

namespace tarvel {
int msg_get_int(const char* path, int32_t* value);
int msg_get_string(const char* path, char* buffer, int32_t* length);
}  // namespace tarvel

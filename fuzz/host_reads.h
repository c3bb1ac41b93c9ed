// What the fuzzed hosts share: reading a delivered message's members as the program does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "devicelink/tarvel_msg.h"

namespace fuzz {
// Reads each path as text through the library's string getter, as a host does: length first,
// then the text into a buffer of that size.
template <size_t N>
void ReadTexts(const char* const (&paths)[N]) {
    for (const char* path : paths) {
        int32_t length = 0;
        if (tarvel::msg_get_string(path, nullptr, &length) != 0 || length <= 0 || length > 65536) continue;
        std::string buffer(static_cast<size_t>(length), '\0');
        tarvel::msg_get_string(path, buffer.data(), &length);
    }
}

}  // namespace fuzz

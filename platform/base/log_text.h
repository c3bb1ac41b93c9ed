#pragma once
// Texts from outside (boxes, files, the user) put into a log: every control byte is written as
// \xNN, so such a text cannot end a line of the log early or forge one.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Bytes below 0x20 and DEL written as \xNN; every other byte as it is.
std::string escape_control_bytes(std::string_view text);

// The same for a zero-terminated text received into a buffer of the caller's: the text itself
// when it holds no such byte (the usual case, no copy), else its escaped form in *scratch.
const char* escape_control_bytes(const char* text, size_t length, std::string* scratch);

// A whole log message: escaped like the above, except the line ends that close it.
std::string escape_log_message(std::string_view message);

}  // namespace plat

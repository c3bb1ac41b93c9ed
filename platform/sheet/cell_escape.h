#pragma once
// The format's escapes of characters XML cannot carry, within cell texts: "_xHHHH_" is that
// UTF-16 code unit, and "_x005F_" the underscore that keeps a literal "_xHHHH_" from being read
// as one. Both the reader and the writer of .xlsx files go by these.

#include <string>

namespace plat::sheet {

// The text with its escapes decoded. A zero unit stays as written: a cell's text holds no zero
// character.
std::string decode_escapes(std::string text);

// The text with each literal "_xHHHH_" in it escaped, for a writer that escapes control
// characters itself but leaves what already reads like an escape as it is.
std::string escape_literal_escapes(const std::string& text);

}  // namespace plat::sheet

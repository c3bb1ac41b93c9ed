#include "platform/base/codepage.h"

namespace plat {
std::u16string to_utf16(std::string_view, unsigned) { return {}; }
std::string from_utf16(std::u16string_view, unsigned) { return {}; }
bool codepage_known(unsigned) { return false; }
unsigned codepage_from_encoding_name(std::string_view) { return 0; }
}  // namespace plat

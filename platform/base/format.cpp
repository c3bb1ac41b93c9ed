#include "platform/base/format.h"

namespace plat {
void format_append(std::u16string& out, std::u16string_view fmt, const FormatArg*, std::size_t) { out += fmt; }
std::string format_utf8(std::string_view fmt, const FormatArg*, std::size_t) { return std::string(fmt); }
}  // namespace plat

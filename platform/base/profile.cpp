#include "platform/base/profile.h"

namespace plat {
std::string profile_get_string(const std::string&, const std::string&, const std::string& d, const std::string&, std::size_t) { return d; }
int profile_get_int(const std::string&, const std::string&, int d, const std::string&) { return d; }
int profile_write_string(const std::string&, const std::string&, const std::string&, const std::string&) { return 38; }
int profile_delete_key(const std::string&, const std::string&, const std::string&) { return 38; }
int profile_delete_section(const std::string&, const std::string&) { return 38; }
std::vector<std::string> profile_section_names(const std::string&, std::size_t) { return {}; }
bool profile_key_exists(const std::string&, const std::string&, const std::string&) { return false; }
}  // namespace plat

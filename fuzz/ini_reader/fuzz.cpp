// An ini file of any content: read it as the program does (sections, values, numbers), rewrite
// a key and a whole section, and read again.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/base/profile.h"
#include "store/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteInput("rova_phone.ini", data, size);
    const std::vector<std::string> names = plat::profile_section_names(path, 2048);
    for (size_t i = 0; i < names.size() && i < 8; ++i) {
        plat::profile_get_string(names[i], "ipaddr", "", path, 260);
        plat::profile_get_int(names[i], "line_number", -1, path);
        plat::profile_key_exists(names[i], "ext1_pop", path);
    }
    plat::profile_get_string("config", "m_language", "!", path, 255);
    plat::profile_write_string(names.empty() ? "config" : names[0], "ext2_pop", "0", path);
    IniFile ini;
    ini.SetPath(CString::FromUtf8(path));
    ini.WriteNewSection(u"FUZZ0001", {{u"ipaddr", u"10.0.0.1"}, {u"line_number", u"1"}, {u"ext1_pop", u"1"}});
    std::vector<CString> sections;
    ini.GetSectionNames(sections);
    ini.GetString(u"FUZZ0001", u"ipaddr");
    plat::profile_delete_section("FUZZ0001", path);
    return 0;
}

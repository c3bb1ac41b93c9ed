#include "dialogs/remembered_login.h"

#include "dialogs/line_file.h"
#include "platform/base/files.h"
#include "store/credential_field.h"

namespace {
constexpr std::string_view kSuffix = ":popup";
}

std::string RememberedLoginPath() {
    return plat::data_root() + "user.dat";
}

bool WriteRememberedLogin(const std::string& path, const rc6_base& cipher, const std::string& user,
                          const std::string& password) {
    const std::string field = EncipherCredential(cipher, user + ":" + password + std::string(kSuffix));
    return ReplaceFileContents(path, field + "\n") == 0;
}

bool ReadRememberedLogin(const std::string& path, const rc6_base& cipher, std::string& user,
                         std::string& password) {
    const auto lines = ReadFileLines(path);
    if (!lines || lines->empty()) return false;
    const auto plain = DecipherCredential(cipher, StripLineEnd(lines->front()));
    if (!plain) return false;
    const std::string_view text = *plain;
    const size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    std::string_view rest = text.substr(colon + 1);
    if (rest.size() >= kSuffix.size() && rest.substr(rest.size() - kSuffix.size()) == kSuffix)
        rest.remove_suffix(kSuffix.size());
    else
        rest = rest.substr(0, rest.find(':'));
    if (rest.empty()) return false;
    user = std::string(text.substr(0, colon));
    password = std::string(rest);
    return true;
}

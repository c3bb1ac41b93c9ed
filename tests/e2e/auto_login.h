#pragma once
// Settings in a data root that log the program in by itself as its first user, through the login
// dialog's remembered-login path: auto_login and remeber_passwd in config.ini, and user.dat
// enciphered as the dialog writes it, with the key of default settings.

#include <string>

#include "dialogs/remembered_login.h"
#include "platform/base/profile.h"
#include "store/config.h"
#include "store/rc6.h"

namespace e2e {

// root: the data root, with a trailing "/". False when user.dat could not be written.
inline bool WriteAutoLogin(const std::string& root) {
    const std::string ini = root + "config.ini";
    plat::profile_write_string("config", "auto_login", "1", ini);
    plat::profile_write_string("config", "remeber_passwd", "1", ini);
    g_rc6LoginFile.set_key_text(m_Config.LoginFileKey());
    return WriteRememberedLogin(root + "user.dat", g_rc6LoginFile, "pelan", "pelan");
}

}  // namespace e2e

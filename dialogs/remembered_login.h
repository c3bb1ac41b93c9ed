#pragma once
// "user.dat": the remembered login, one line holding the enciphered text "user:password:popup"
// (8-bit texts) in the credential field form.

#include <string>

class rc6_base;

// The file beside the program (under the data root).
std::string RememberedLoginPath();

// Replaces the file with the line. False when it could not be written (nothing changed).
bool WriteRememberedLogin(const std::string& path, const rc6_base& cipher, const std::string& user,
                          const std::string& password);

// True with both texts when the first line deciphers to a non-empty user name and password.
// The password runs to the final ":popup", so a password holding ':' comes back whole.
bool ReadRememberedLogin(const std::string& path, const rc6_base& cipher, std::string& user,
                         std::string& password);

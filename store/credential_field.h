#pragma once
// How an enciphered credential is kept in a line of a text file (user.dat, rova.dat).
// Raw ciphertext is kept as it stands whenever it is safe in a line; it always has a length that is
// a multiple of 16. Ciphertext holding a zero byte, a line end or one of the file's separators is
// written as "hex:" and lowercase hex digits instead, a length a raw one can never have.

#include <optional>
#include <string>
#include <string_view>

class rc6_base;

// The field text for a ciphertext; separators are the extra bytes the file cannot hold (";" for
// rova.dat).
std::string EncodeCredentialField(std::string_view cipher, std::string_view separators = {});

// The ciphertext of a field, the line end already stripped. A field in neither form (a raw one cut
// short by an older writer) is handed on as it stands; bad hex gives nullopt.
std::optional<std::string> DecodeCredentialField(std::string_view field);

// The field without its line end: a trailing "\n", and a "\r" before it (or alone) unless that
// byte completes a raw ciphertext's last block (raw lengths are whole blocks of 16).
std::string_view StripLineEnd(std::string_view line);

// Encipher a text straight into its field form, and back; a field that cannot be decoded gives
// nullopt.
std::string EncipherCredential(const rc6_base& cipher, std::string_view plain,
                               std::string_view separators = {});
std::optional<std::string> DecipherCredential(const rc6_base& cipher, std::string_view field);

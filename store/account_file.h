#pragma once
// The program's own accounts in "user.pem": one line "user:realm:digest" per account, the digest
// being the lowercase hex MD5 of "user:realm:password" (the line format of HTTP Digest password
// files). Texts are 8-bit (UTF-8).

#include <string>

inline constexpr char kAccountRealm[] = "rova-popupclient";

// Sets, replaces or (with an empty password) removes the user's line; the file is rewritten in one
// step, owner-only (the digests are secrets). 1 done; 0 when the file cannot be read, the user
// name or realm holds ':' or a line end, or the new file cannot replace the old one (the old one
// is then kept whole).
int SetPasswordEntry(const std::string& realm, const std::string& file, const std::string& user,
                     const std::string& password);

// 0 when a line of this user and realm has the password's digest (hex compared without case);
// -1 when the file cannot be opened or has no line for this user and realm; 1 when it has such
// lines and none matches.
int VerifyPasswordEntry(const std::string& file, const std::string& realm, const std::string& user,
                        const std::string& password);

// An account file is a few lines; one past this is no account file.
inline constexpr long kMaxAccountFile = 1L << 20;

// Empty when the file reads as an account file: at most kMaxAccountFile bytes, no zero byte,
// every line that is not blank "user:realm:digest" with a digest of 32 hexadecimal digits, and
// at least one such line. Else why not, for the log. A missing file has no problem here.
std::string AccountFileProblem(const std::string& file);

// Tests replace the final rename to see a failure that the system will not produce for root.
using AccountRenameFunction = int (*)(const char* from, const char* to);
void SetAccountRenameForTesting(AccountRenameFunction rename_function);

#pragma once
// Key-by-key access to one ini file (the per-box pop-up settings, the multicast settings).
#include <string>
#include <vector>

#include "platform/base/cstring.h"

class IniFile {
  public:
    // A read with this default tells whether the key exists.
    static constexpr const char* kMissingValue = "!*&*none-value*&!*";

    int SetPath(const CString& path);
    const CString& GetPath() const { return m_path; }

    // The key's value; "" when the file, section or key is missing.
    CString GetString(const CString& section, const CString& key) const;

    // 0 written; 1 the key does not exist and `force` is false (nothing written); else an
    // errno-style code. A section, key or value holding CR, LF or NUL is refused with EINVAL
    // (section names come from the network) and logged.
    int WriteString(const CString& section, const CString& key, const CString& value, bool force);

    // Several forced writes (as WriteString with `force`) as one rewrite of the file. A text
    // holding CR, LF or NUL is refused and logged as there, the other writes still happen. 0
    // written; EINVAL when a write was refused; else the errno of the rewrite.
    struct Entry {
        CString section, key, value;
    };
    int WriteStrings(const std::vector<Entry>& entries);

    // Section names in file order into `names` (emptied first); the count.
    int GetSectionNames(std::vector<CString>& names) const;

  private:
    CString m_path;
};

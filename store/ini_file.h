#pragma once
// Key-by-key access to one ini file (the per-box pop-up settings, the multicast settings).
#include <string>
#include <utility>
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

    // Writes a section the file does not have yet, with its keys in order, in one atomic rewrite
    // (the same bytes as writing the keys one by one). 0 written; EEXIST when the section is
    // there already (nothing written); EINVAL for a text that would change the file's structure;
    // else an errno-style code.
    int WriteNewSection(const CString& section, const std::vector<std::pair<CString, CString>>& keys);

    // Removes the section and its keys. 0 also when there was none.
    int DeleteSection(const CString& section);

    // Section names in file order into `names` (emptied first); the count.
    int GetSectionNames(std::vector<CString>& names) const;

  private:
    CString m_path;
};

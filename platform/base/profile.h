#pragma once
// Private-profile (ini) files with the semantics the program was written against: sections and
// keys compare without regard to ASCII case, the first match wins, blanks around keys and values
// are ignored, a value in double (or single) quotes is read without them, lines without '=' and
// lines starting with ';' are not keys. Writes rewrite the file atomically (replace_file.h) and
// keep every other byte of it; a write that leaves the bytes as they were does not touch the file.
// All calls share one lock.
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// Ini files larger than this are not read: reads give their defaults, writes answer EFBIG and
// leave the file as it is (a settings file is a few KiB; parsing a huge one would hold up every
// caller, as each read parses the whole file).
inline constexpr std::size_t kProfileMaxBytes = 1u << 20;
// Whether the file is larger than kProfileMaxBytes.
bool profile_file_too_large(const std::string& path);

// No limit on the length of what is read.
inline constexpr std::size_t PROFILE_NO_LIMIT = static_cast<std::size_t>(-1);

// The value of `key` in `section`, or `default_value` when the file, section or key is missing.
// `buffer_chars` is the size of the caller's buffer in characters, terminator included, as the
// program's reads state it (255, 260): the result is cut to buffer_chars - 1 UTF-16 units,
// never inside a character.
std::string profile_get_string(const std::string& section, const std::string& key,
                               const std::string& default_value, const std::string& path,
                               std::size_t buffer_chars = PROFILE_NO_LIMIT);

// The leading decimal number (optional sign) of the value; `default_value` when the key is
// missing or its value is empty; 0 when the value does not start with a number.
int profile_get_int(const std::string& section, const std::string& key, int default_value,
                    const std::string& path);

// Sets `key` in `section`, creating the file, the section and the key as needed. 0 on success,
// EINVAL for a section, key or value that would change the file's structure (CR, LF or NUL
// anywhere, ']' in the section, '=' in the key, a key starting with ';' or '[', an empty section
// or key), else the errno of the failed file operation.
int profile_write_string(const std::string& section, const std::string& key, const std::string& value,
                         const std::string& path);

// Removes `key` from `section`. 0 also when there was nothing to remove.
int profile_delete_key(const std::string& section, const std::string& key, const std::string& path);

// Removes the section with all its lines. 0 also when there was nothing to remove.
int profile_delete_section(const std::string& section, const std::string& path);

// Section names in file order (a repeated section is listed again); empty for a missing file.
// `buffer_chars` is the size of the caller's buffer for the zero-terminated names followed by an
// empty one; a list that does not fit is cut as the platform cuts it: the names that fit, then
// the start of the next name in the space left before the two closing terminators.
std::vector<std::string> profile_section_names(const std::string& path,
                                               std::size_t buffer_chars = PROFILE_NO_LIMIT);

bool profile_key_exists(const std::string& section, const std::string& key, const std::string& path);

// Many changes to one file as one rewrite: the calls are collected, and commit() reads the file
// once, applies them in order with the semantics of the single calls above and rewrites the file
// once. write_string refuses what profile_write_string refuses (EINVAL; nothing is queued); commit()
// answers as the single calls do. A batch can be reused after commit().
class ProfileBatch {
  public:
    explicit ProfileBatch(std::string path);
    int write_string(std::string section, std::string key, std::string value);
    void delete_key(std::string section, std::string key);
    void delete_section(std::string section);
    int commit();

  private:
    struct Change {
        enum Kind { Write, DeleteKey, DeleteSection } kind;
        std::string section, key, value;
    };
    std::string path_;
    std::vector<Change> changes_;
};

}  // namespace plat

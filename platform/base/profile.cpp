#include "platform/base/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/base/replace_file.h"

namespace plat {
namespace {

std::mutex& profile_lock() {
    static std::mutex lock;
    return lock;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// Byte length of the longest prefix of UTF-8 `s` that fits in `units` UTF-16 units without
// splitting a character.
size_t prefix_in_utf16_units(std::string_view s, size_t units) {
    size_t i = 0, used = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (i + len > s.size()) len = s.size() - i;
        const size_t need = len == 4 ? 2 : 1;
        if (used + need > units) break;
        used += need;
        i += len;
    }
    return i;
}

size_t utf16_units(std::string_view s) {
    size_t units = 0;
    for (unsigned char b : s) {
        if ((b & 0xC0) != 0x80) ++units;  // a lead byte or ASCII starts a character
        if (b >= 0xF0) ++units;           // outside the BMP: a surrogate pair
    }
    return units;
}

struct Line {
    enum class Kind { Blank, Comment, Section, Key, Other };
    std::string_view text;  // without its line end
    std::string_view eol;   // "\n", "\r\n" or "" for a last line without one
    Kind kind = Kind::Other;
    std::string_view name;   // section or key, trimmed
    std::string_view value;  // key value, trimmed
};

Line parse_line(std::string_view text, std::string_view eol) {
    Line line;
    line.text = text;
    line.eol = eol;
    const std::string_view t = trim(text);
    if (t.empty()) {
        line.kind = Line::Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Line::Kind::Comment;
    } else if (t.front() == '[') {
        const size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = trim(t.substr(1, close - 1));
        }
    } else if (const size_t eq = t.find('='); eq != std::string_view::npos) {
        line.name = trim(t.substr(0, eq));
        if (!line.name.empty()) {
            line.kind = Line::Kind::Key;
            line.value = trim(t.substr(eq + 1));
        }
    }
    return line;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The file's text split into lines; every byte of it is kept for the rewrite.
struct Document {
    std::string content;
    std::string_view bom;
    std::vector<Line> lines;
    std::string_view eol = "\n";  // line end for new lines: the file's own

    void parse() {
        std::string_view rest = content;
        if (rest.starts_with(kBom)) {
            bom = kBom;
            rest.remove_prefix(kBom.size());
        }
        bool eol_seen = false;
        while (!rest.empty()) {
            const size_t nl = rest.find('\n');
            std::string_view text = rest.substr(0, nl), end;
            if (nl == std::string_view::npos) {
                rest = {};
            } else {
                const bool crlf = nl > 0 && text.back() == '\r';
                if (crlf) text.remove_suffix(1);
                end = crlf ? "\r\n" : "\n";
                rest.remove_prefix(nl + 1);
                if (!eol_seen) eol = end;
                eol_seen = true;
            }
            lines.push_back(parse_line(text, end));
        }
    }

    // Index of the first header named `section`, or npos.
    size_t find_section(std::string_view section, size_t from = 0) const {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].kind == Line::Kind::Section && same_name(lines[i].name, section)) return i;
        return npos;
    }

    // One past the last line of the section whose header is at `header`.
    size_t section_end(size_t header) const {
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::Kind::Section) ++i;
        return i;
    }

    size_t find_key(size_t header, std::string_view key) const {
        for (size_t i = header + 1, end = section_end(header); i < end; ++i)
            if (lines[i].kind == Line::Kind::Key && same_name(lines[i].name, key)) return i;
        return npos;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);
};

// 0 and the document, ENOENT for a missing file, else the errno of the failure.
int load(const std::string& path, Document& doc) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        err = EINVAL;  // a pipe or device could block or never end
    } else if (static_cast<uint64_t>(st.st_size) > kProfileMaxBytes) {
        err = EFBIG;
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                doc.content.append(buf, static_cast<size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                err = errno;
                break;
            }
        }
    }
    ::close(fd);
    if (err == 0) doc.parse();
    return err;
}

bool holds_line_break(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

bool valid_section(std::string_view section) {
    return !holds_line_break(section) && section.find(']') == section.npos && !trim(section).empty();
}

bool valid_key(std::string_view key) {
    const std::string_view k = trim(key);
    return !holds_line_break(key) && key.find('=') == key.npos && !k.empty() && k.front() != ';' &&
           k.front() != '[';
}

// The value as the platform hands it out: one pair of matching quotes around it is removed.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<std::string_view> find_value(const Document& doc, std::string_view section,
                                           std::string_view key) {
    const size_t header = doc.find_section(trim(section));
    if (header == Document::npos) return std::nullopt;
    const size_t at = doc.find_key(header, trim(key));
    if (at == Document::npos) return std::nullopt;
    return unquote(doc.lines[at].value);
}

// Rebuilds the file from its lines: `skip` lines are left out, `replace` gives a line new text.
struct Edit {
    std::vector<bool> skip;
    std::vector<std::optional<std::string>> replace;
    std::vector<std::string> insert_after;  // extra lines (with their ends) after line i
    std::string append;                     // after the last line
};

std::string rebuild(const Document& doc, const Edit& e) {
    std::string out(doc.bom);
    out.reserve(doc.content.size() + 256);
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        const bool has_more = !e.insert_after[i].empty() || (i + 1 == doc.lines.size() && !e.append.empty());
        if (!e.skip[i]) {
            out += e.replace[i] ? std::string_view(*e.replace[i]) : line.text;
            out += line.eol.empty() && has_more ? doc.eol : line.eol;
        }
        out += e.insert_after[i];
    }
    out += e.append;
    return out;
}

Edit empty_edit(const Document& doc) {
    Edit e;
    e.skip.assign(doc.lines.size(), false);
    e.replace.assign(doc.lines.size(), std::nullopt);
    e.insert_after.assign(doc.lines.size(), std::string());
    return e;
}

}  // namespace

bool profile_file_too_large(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<uint64_t>(st.st_size) > kProfileMaxBytes;
}

std::string profile_get_string(const std::string& section, const std::string& key,
                               const std::string& default_value, const std::string& path,
                               std::size_t buffer_chars) {
    std::string result;
    {
        std::lock_guard<std::mutex> guard(profile_lock());
        Document doc;
        std::optional<std::string_view> v;
        if (load(path, doc) == 0) v = find_value(doc, section, key);
        result = v ? std::string(*v) : default_value;
    }
    if (buffer_chars != PROFILE_NO_LIMIT) {
        result.resize(buffer_chars == 0 ? 0 : prefix_in_utf16_units(result, buffer_chars - 1));
    }
    return result;
}

int profile_get_int(const std::string& section, const std::string& key, int default_value,
                    const std::string& path) {
    std::lock_guard<std::mutex> guard(profile_lock());
    Document doc;
    if (load(path, doc) != 0) return default_value;
    const std::optional<std::string_view> v = find_value(doc, section, key);
    if (!v || v->empty()) return default_value;
    std::string_view s = *v;
    const bool negative = s.front() == '-';
    if (s.front() == '-' || s.front() == '+') s.remove_prefix(1);
    uint32_t n = 0;  // wraps like the platform's 32-bit reader
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative) n = 0u - n;
    return n <= static_cast<uint32_t>(INT_MAX) ? static_cast<int>(n)
                                               : -static_cast<int>(~n) - 1;  // two's complement
}

bool profile_key_exists(const std::string& section, const std::string& key, const std::string& path) {
    std::lock_guard<std::mutex> guard(profile_lock());
    Document doc;
    return load(path, doc) == 0 && find_value(doc, section, key).has_value();
}

namespace {

// The edits below work on a loaded document and leave the new text in `out`; they answer
// whether anything changed.
void apply_write(const Document& doc, std::string_view section, std::string_view key, std::string_view value,
                 std::string& out) {
    const std::string_view sec = trim(section), k = trim(key);
    Edit e = empty_edit(doc);
    const size_t header = doc.find_section(sec);
    if (header == Document::npos) {
        if (!doc.lines.empty()) e.append += doc.eol;  // a blank line between sections
        e.append.append("[").append(sec).append("]").append(doc.eol);
        e.append.append(k).append("=").append(value).append(doc.eol);
    } else if (const size_t at = doc.find_key(header, k); at != Document::npos) {
        e.replace[at] = std::string(doc.lines[at].name) + "=" + std::string(value);
    } else {
        size_t after = header;  // after the section's last key, before blank lines and comments
        for (size_t i = header + 1, end = doc.section_end(header); i < end; ++i)
            if (doc.lines[i].kind == Line::Kind::Key || doc.lines[i].kind == Line::Kind::Other) after = i;
        e.insert_after[after] = std::string(k) + "=" + std::string(value) + std::string(doc.eol);
    }
    out = rebuild(doc, e);
}

bool apply_delete_key(const Document& doc, std::string_view section, std::string_view key, std::string& out) {
    const size_t header = doc.find_section(trim(section));
    if (header == Document::npos) return false;
    Edit e = empty_edit(doc);
    bool changed = false;
    for (size_t i = header + 1, end = doc.section_end(header); i < end; ++i) {
        if (doc.lines[i].kind == Line::Kind::Key && same_name(doc.lines[i].name, trim(key))) {
            e.skip[i] = true;  // every copy, so a later duplicate does not surface
            changed = true;
        }
    }
    if (changed) out = rebuild(doc, e);
    return changed;
}

bool apply_delete_section(const Document& doc, std::string_view section, std::string& out) {
    Edit e = empty_edit(doc);
    bool changed = false;
    for (size_t h = doc.find_section(trim(section)); h != Document::npos;
         h = doc.find_section(trim(section), h + 1)) {
        for (size_t i = h, end = doc.section_end(h); i < end; ++i) e.skip[i] = true;
        changed = true;
    }
    if (changed) out = rebuild(doc, e);
    return changed;
}

}  // namespace

int profile_write_string(const std::string& section, const std::string& key, const std::string& value,
                         const std::string& path) {
    ProfileBatch batch(path);
    if (const int err = batch.write_string(section, key, value)) return err;
    return batch.commit();
}

int profile_delete_key(const std::string& section, const std::string& key, const std::string& path) {
    ProfileBatch batch(path);
    batch.delete_key(section, key);
    return batch.commit();
}

int profile_delete_section(const std::string& section, const std::string& path) {
    ProfileBatch batch(path);
    batch.delete_section(section);
    return batch.commit();
}

ProfileBatch::ProfileBatch(std::string path) : path_(std::move(path)) {}

int ProfileBatch::write_string(std::string section, std::string key, std::string value) {
    if (!valid_section(section) || !valid_key(key) || holds_line_break(value)) return EINVAL;
    changes_.push_back({Change::Write, std::move(section), std::move(key), std::move(value)});
    return 0;
}

void ProfileBatch::delete_key(std::string section, std::string key) {
    changes_.push_back({Change::DeleteKey, std::move(section), std::move(key), {}});
}

void ProfileBatch::delete_section(std::string section) {
    changes_.push_back({Change::DeleteSection, std::move(section), {}, {}});
}

int ProfileBatch::commit() {
    std::vector<Change> changes;
    changes.swap(changes_);
    if (changes.empty()) return 0;
    std::lock_guard<std::mutex> guard(profile_lock());
    Document doc;
    const int err = load(path_, doc);
    if (err == ENOENT) {
        // Deleting from a missing file changes nothing and creates nothing.
        bool writes = false;
        for (const Change& c : changes) writes = writes || c.kind == Change::Write;
        if (!writes) return 0;
    } else if (err != 0) {
        return err;
    }
    const bool existed = err == 0;
    const std::string before = doc.content;
    bool changed = false;
    std::string text;
    for (const Change& c : changes) {
        bool edited = true;
        if (c.kind == Change::Write)
            apply_write(doc, c.section, c.key, c.value, text);
        else if (c.kind == Change::DeleteKey)
            edited = apply_delete_key(doc, c.section, c.key, text);
        else
            edited = apply_delete_section(doc, c.section, text);
        if (!edited) continue;
        changed = true;
        doc = Document();
        doc.content = std::move(text);
        doc.parse();
    }
    // Rewriting the same bytes would only cost a flush to disk.
    if (!changed || (existed && doc.content == before)) return 0;
    return replace_file(path_, doc.content);
}

std::vector<std::string> profile_section_names(const std::string& path, std::size_t buffer_chars) {
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> guard(profile_lock());
        Document doc;
        if (load(path, doc) != 0) return names;
        for (const Line& line : doc.lines)
            // An empty name would end the platform's zero-separated list early; it is left out.
            if (line.kind == Line::Kind::Section && !line.name.empty()) names.emplace_back(line.name);
    }
    if (buffer_chars == PROFILE_NO_LIMIT) return names;
    size_t total = 1;  // the closing empty name
    for (const auto& n : names) total += utf16_units(n) + 1;
    if (total <= buffer_chars) return names;
    // Cut as the platform does: buffer_chars - 2 characters of the list, then two terminators.
    size_t left = buffer_chars >= 2 ? buffer_chars - 2 : 0;
    std::vector<std::string> kept;
    for (const auto& n : names) {
        const size_t units = utf16_units(n);
        if (units + 1 <= left) {
            kept.push_back(n);
            left -= units + 1;
            continue;
        }
        const size_t bytes = prefix_in_utf16_units(n, left);
        if (bytes > 0) kept.push_back(n.substr(0, bytes));
        break;
    }
    return kept;
}

}  // namespace plat

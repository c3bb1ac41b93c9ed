#include "platform/ado/jet_sql.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/ado/error.h"

namespace plat::ado {

namespace {

bool is_ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool word_at(std::string_view s, size_t pos, std::string_view word) {
    if (pos + word.size() > s.size()) return false;
    if (pos > 0 && is_ident_char(s[pos - 1])) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[pos + i])) != word[i]) return false;
    size_t after = pos + word.size();
    return after >= s.size() || !is_ident_char(s[after]);
}

size_t skip_blanks(std::string_view s, size_t pos) {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    return pos;
}

// A function name followed (after optional blanks) by '('.
bool call_at(std::string_view s, size_t pos, std::string_view name) {
    if (!word_at(s, pos, name)) return false;
    size_t p = skip_blanks(s, pos + name.size());
    return p < s.size() && s[p] == '(';
}

std::optional<int> parse_int(std::string_view s, size_t& pos) {
    size_t start = pos;
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) ++pos;
    size_t digits = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos == digits || pos - digits > 9) return std::nullopt;
    return std::atoi(std::string(s.substr(start, pos - start)).c_str());
}

bool expect(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// The body of a #...# literal: Y-M-D with an optional H:M or H:M:S.
std::string translate_date_literal(std::string_view body) {
    auto fail = [&]() -> std::string {
        throw Error(kErrorSqlRefused, "invalid date literal #" + std::string(body) + "#");
    };
    size_t pos = skip_blanks(body, 0);
    auto y = parse_int(body, pos);
    if (!y || !expect(body, pos, '-')) return fail();
    auto mo = parse_int(body, pos);
    if (!mo || !expect(body, pos, '-')) return fail();
    auto d = parse_int(body, pos);
    if (!d) return fail();
    int h = 0, mi = 0, se = 0;
    size_t after_date = pos;
    pos = skip_blanks(body, pos);
    if (pos < body.size()) {
        if (pos == after_date) return fail();
        auto hh = parse_int(body, pos);
        if (!hh || !expect(body, pos, ':')) return fail();
        auto mm = parse_int(body, pos);
        if (!mm) return fail();
        h = *hh;
        mi = *mm;
        if (expect(body, pos, ':')) {
            auto ss = parse_int(body, pos);
            if (!ss) return fail();
            se = *ss;
        }
        pos = skip_blanks(body, pos);
        if (pos != body.size()) return fail();
    }
    if (!valid_sql_date(*y, *mo, *d, h, mi, se)) return fail();
    return "'" + format_sql_date(*y, *mo, *d, h, mi, se) + "'";
}

}  // namespace

bool valid_sql_date(int year, int month, int day, int hour, int minute, int second) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

std::string format_sql_date(int year, int month, int day, int hour, int minute, int second) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::string translate_jet_sql(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    std::optional<std::string> limit;
    bool seen_select = false;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            char close = c == '[' ? ']' : c;
            size_t j = i + 1;
            for (;;) {
                if (j >= sql.size()) break;  // unterminated: the engine reports it
                if (sql[j] == close) {
                    if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
                        j += 2;  // doubled quote inside the literal
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '#') {
            size_t end = sql.find('#', i + 1);
            if (end == std::string_view::npos) throw Error(kErrorSqlRefused, "unterminated date literal");
            out += translate_date_literal(sql.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (!seen_select && word_at(sql, i, "select")) {
            seen_select = true;
            out.append(sql.substr(i, 6));
            i += 6;
            size_t p = skip_blanks(sql, i);
            if (p > i && word_at(sql, p, "top")) {
                size_t q = skip_blanks(sql, p + 3);
                size_t digits = q;
                while (q < sql.size() && std::isdigit(static_cast<unsigned char>(sql[q]))) ++q;
                if (q > digits && (q >= sql.size() || !is_ident_char(sql[q]))) {
                    limit = std::string(sql.substr(digits, q - digits));
                    i = q;  // the blank after N stays and separates select from the column list
                }
            }
            continue;
        }
        if (call_at(sql, i, "left")) {
            out += "jet_left";
            i += 4;
            continue;
        }
        if (call_at(sql, i, "right")) {
            out += "jet_right";
            i += 5;
            continue;
        }
        if (call_at(sql, i, "len")) {
            out += "length";
            i += 3;
            continue;
        }
        if (is_ident_char(c)) {
            // Copy the whole word so that e.g. "myleft(" is not split.
            size_t j = i;
            while (j < sql.size() && is_ident_char(sql[j])) ++j;
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    if (limit) {
        size_t end = out.size();
        while (end > 0 && (std::isspace(static_cast<unsigned char>(out[end - 1])) || out[end - 1] == ';'))
            --end;
        out.insert(end, " LIMIT " + *limit);
    }
    return out;
}

std::string quote_sql_text(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\0') throw Error(kErrorSqlRefused, "text holds a NUL character");
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

}  // namespace plat::ado

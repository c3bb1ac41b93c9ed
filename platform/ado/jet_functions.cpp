#include "platform/ado/jet_functions.h"

#include <sqlite3.h>

#include <cmath>
#include <string_view>

namespace plat::ado {

namespace {

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset just after the first n characters of s.
size_t offset_of_chars(std::string_view s, long long n) {
    size_t pos = 0;
    while (pos < s.size() && n > 0) {
        ++pos;
        while (pos < s.size() && is_continuation(static_cast<unsigned char>(s[pos]))) ++pos;
        --n;
    }
    return pos;
}

size_t char_count(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!is_continuation(c)) ++n;
    return n;
}

bool read_args(sqlite3_context* ctx, sqlite3_value** argv, std::string_view& text, long long& count) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_error(ctx, "invalid use of Null", -1);
        return false;
    }
    double d = sqlite3_value_double(argv[1]);
    if (!std::isfinite(d) || d < 0) {
        sqlite3_result_error(ctx, "invalid procedure call or argument", -1);
        return false;
    }
    count = std::llround(d);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    const unsigned char* p = sqlite3_value_text(argv[0]);
    text = std::string_view(reinterpret_cast<const char*>(p ? p : (const unsigned char*)""),
                            static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    return true;
}

void jet_left(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string_view text;
    long long count = 0;
    if (!read_args(ctx, argv, text, count)) return;
    size_t end = offset_of_chars(text, count);
    sqlite3_result_text(ctx, text.data(), static_cast<int>(end), SQLITE_TRANSIENT);
}

void jet_right(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string_view text;
    long long count = 0;
    if (!read_args(ctx, argv, text, count)) return;
    long long total = static_cast<long long>(char_count(text));
    size_t start = count >= total ? 0 : offset_of_chars(text, total - count);
    sqlite3_result_text(ctx, text.data() + start, static_cast<int>(text.size() - start), SQLITE_TRANSIENT);
}

}  // namespace

int register_jet_functions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function(db, "jet_left", 2, flags, nullptr, jet_left, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "jet_right", 2, flags, nullptr, jet_right, nullptr, nullptr);
    return rc;
}

}  // namespace plat::ado

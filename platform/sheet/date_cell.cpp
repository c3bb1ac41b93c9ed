#include "platform/sheet/date_cell.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/base/civil_date.h"

namespace plat::sheet {

DateKind date_kind(int format_id, const std::string& code) {
    if (format_id >= 14 && format_id <= 17) return DateKind::Date;
    if ((format_id >= 18 && format_id <= 21) || (format_id >= 45 && format_id <= 47)) return DateKind::Time;
    if (format_id == 22) return DateKind::DateTime;
    if (format_id < 164) return DateKind::None;  // the other built-in formats are numbers or text
    bool date = false, time = false, month_or_minute = false;
    // Only the first section (positive numbers) decides.
    for (size_t i = 0; i < code.size() && code[i] != ';'; ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            const size_t end = code.find('"', i + 1);
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // an escaped character or the one that pads
        } else if (c == '[') {
            // [h], [m], [s] count elapsed time; [Red], [$-409] and the like show nothing.
            const size_t end = code.find(']', i + 1);
            if (end == std::string::npos) break;
            const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i + 1])));
            if (first == 'h' || first == 's' || (first == 'm' && end == i + 2) ||
                (first == 'm' && code[i + 2] == 'm'))
                time = true;
            i = end;
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month_or_minute = true;
        }
    }
    if (month_or_minute && !date && !time) date = true;  // "mmm" alone is a month
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    if (time) return DateKind::Time;
    return DateKind::None;
}

std::string date_text(double serial, DateKind kind, bool from1904) {
    // Up to the year 9999, as far as a spreadsheet's dates go.
    if (kind == DateKind::None || !std::isfinite(serial) || serial < 0 || serial >= 2958466) return {};
    long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    seconds %= 86400;
    // The 1900 system counts a 29 February 1900 that never was: serial 60. Days before it
    // count from 1899-12-31, so serial 1 is 1900-01-01.
    long long from_epoch;  // days since 1970-01-01
    if (from1904)
        from_epoch = days - 24107;  // 1904-01-01
    else if (days < 61)
        from_epoch = days - 25568;  // 1899-12-31
    else
        from_epoch = days - 25569;  // 1899-12-30
    int y, m, d;
    civil_from_days(from_epoch, y, m, d);
    if (!from1904 && days == 60) y = 1900, m = 2, d = 29;
    const int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60),
              ss = static_cast<int>(seconds % 60);
    char buffer[32];
    switch (kind) {
        case DateKind::Date:
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
            break;
        case DateKind::Time:
            // A time of day alone; with whole days the date comes first.
            if (days == 0) {
                std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hh, mm, ss);
                break;
            }
            [[fallthrough]];
        default:
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
            break;
    }
    return buffer;
}

}  // namespace plat::sheet

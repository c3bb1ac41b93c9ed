#include "store/ole_date_time.h"

#include <cmath>
#include <cstdio>

#include "platform/ado/jet_sql.h"
#include "platform/base/civil_date.h"
#include "platform/base/clock.h"

namespace {

const long long kEpochDays = plat::days_from_civil(1899, 12, 30);

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!plat::ado::valid_sql_date(year, month, day, hour, minute, second)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    long long days = plat::days_from_civil(year, month, day) - kEpochDays;
    double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight of that day.
    m_dt = days >= 0 ? days + frac : days - frac;
    m_status = valid;
    return 0;
}

bool COleDateTime::Split(Parts& p) const {
    if (m_status != valid || !std::isfinite(m_dt)) return false;
    double whole = std::trunc(m_dt);
    long long secs = std::llround(std::fabs(m_dt - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    if (secs >= 86400) {  // rounding reached the next midnight
        secs -= 86400;
        days += m_dt >= 0 ? 1 : -1;
    }
    plat::civil_from_days(days + kEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p.year >= 100 && p.year <= 9999;
}

int COleDateTime::GetYear() const {
    Parts p;
    return Split(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const {
    Parts p;
    return Split(p) ? p.month : -1;
}
int COleDateTime::GetDay() const {
    Parts p;
    return Split(p) ? p.day : -1;
}
int COleDateTime::GetHour() const {
    Parts p;
    return Split(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const {
    Parts p;
    return Split(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const {
    Parts p;
    return Split(p) ? p.second : -1;
}

COleDateTime COleDateTime::GetCurrentTime() {
    plat::LocalTime t = plat::local_time();
    return COleDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string COleDateTime::ToSqlText() const {
    Parts p;
    if (!Split(p)) return {};
    return plat::ado::format_sql_date(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

COleDateTime COleDateTime::FromSqlText(std::string_view text) {
    COleDateTime result;
    std::string s(text);
    int y, mo, d, h = 0, mi = 0, se = 0, used = 0;
    int n = std::sscanf(s.c_str(), "%d-%d-%d%n %d:%d:%d%n", &y, &mo, &d, &used, &h, &mi, &se, &used);
    if ((n != 3 && n != 6) || static_cast<size_t>(used) != s.size()) {
        result.m_status = invalid;
        return result;
    }
    result.SetDateTime(y, mo, d, h, mi, se);
    return result;
}

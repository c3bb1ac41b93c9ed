#pragma once
// A date-time as the records carry it: an OLE DATE value (days since 1899-12-30, the time of day
// as the fraction) with a validity status. The tables store it as text "YYYY-MM-DD HH:MM:SS".

#include <string>
#include <string_view>

class COleDateTime {
  public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(double dt) : m_dt(dt) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // 0 when set; 1 (and status invalid) when a part is out of range.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Calendar parts; -1 when the status is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    static COleDateTime GetCurrentTime();

    // "YYYY-MM-DD HH:MM:SS"; the zero date is "1899-12-30 00:00:00". Empty when not valid.
    std::string ToSqlText() const;
    // The text form above (a missing time part means midnight); status invalid when it is not.
    static COleDateTime FromSqlText(std::string_view text);

    bool operator==(const COleDateTime& other) const {
        return m_status == other.m_status && m_dt == other.m_dt;
    }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

  private:
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    bool Split(Parts& parts) const;
};

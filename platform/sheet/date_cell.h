#pragma once
// Cells whose number format shows a date or a time: the one rule by which both readers give them
// as text, in the forms the .xls reader's library gives ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS",
// "HH:MM:SS"), so that a workbook reads alike in either format.

#include <string>

namespace plat::sheet {

enum class DateKind { None, Date, Time, DateTime };

// The kind a number format shows: built-in formats by number (14-17 dates, 18-21 and 45-47
// times, 22 date and time), custom ones by their code's date letters (y, d; m next to them)
// and time letters (h, s; m next to those), outside quoted text, escapes and [colour] marks.
DateKind date_kind(int format_id, const std::string& code);

// The serial day number (days since 1899-12-30, or since 1904-01-01 in a workbook of the 1904
// system) as the kind's text, rounded to the second; empty for a value no date has.
std::string date_text(double serial, DateKind kind, bool from1904);

}  // namespace plat::sheet

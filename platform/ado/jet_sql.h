#pragma once
// The program's SQL texts are written in the Jet dialect. This turns one such text into SQLite's
// dialect, touching only what stands outside string literals and bracketed or quoted names:
//   left( right(      -> jet_left( jet_right(  (functions registered on every connection)
//   len(              -> length(
//   select top N ...  -> select ... LIMIT N
//   #Y-M-D H:M:S#     -> 'YYYY-MM-DD HH:MM:SS'  (a part out of range throws Error)

#include <string>
#include <string_view>

namespace plat::ado {

std::string translate_jet_sql(std::string_view sql);

// Fallback for the rare text that must be kept whole: the value between single quotes with every
// quote doubled. Throws Error for text holding a NUL, which would cut the statement short.
std::string quote_sql_text(std::string_view text);

// The text form dates take in the tables, e.g. "2024-01-05 07:08:09".
std::string format_sql_date(int year, int month, int day, int hour, int minute, int second);
bool valid_sql_date(int year, int month, int day, int hour, int minute, int second);

}  // namespace plat::ado

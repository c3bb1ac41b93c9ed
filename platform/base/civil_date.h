#pragma once
// Calendar dates of the proleptic Gregorian calendar counted as days from 1970-01-01, and back
// (H. Hinnant's algorithms): the one place that does this arithmetic.

namespace plat {

long long days_from_civil(long long year, unsigned month, unsigned day);
void civil_from_days(long long days, int& year, int& month, int& day);

}  // namespace plat

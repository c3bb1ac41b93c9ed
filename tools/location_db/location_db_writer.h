#pragma once
// Writes a number-location database: list1 (7-digit mobile prefixes), list2 (area codes with their
// leading 0), list3 (international prefixes with their leading 00), each row a number text and its
// place name. The shipped data.dat and the tests' small fixtures are both made by this.

#include <string>
#include <utility>
#include <vector>

struct LocationRows {
    std::vector<std::pair<std::string, std::string>> list1, list2, list3;  // (num, area), UTF-8
};

// Creates the file (it must not exist) with the three tables and their rows. Throws plat::ado::Error.
void WriteLocationDatabase(const std::string& path, const LocationRows& rows);

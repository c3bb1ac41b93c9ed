#pragma once
// The shipped language files, compiled in: the texts a refused language file falls back to.
#include <string_view>

// The bytes of the shipped file at this path relative to the program folder
// ("language/Menu_English.xml"); empty for any other path.
std::string_view BuiltInLanguageFile(std::string_view relative_path);

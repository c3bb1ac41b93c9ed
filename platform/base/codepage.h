#pragma once
// Conversion between UTF-16 and 8-bit text in a Windows code page number.
#include <string>
#include <string_view>

namespace plat {

inline constexpr unsigned CP_ACP = 0;  // the system code page; on this system it is UTF-8
inline constexpr unsigned CP_THAI = 874;
inline constexpr unsigned CP_SHIFT_JIS = 932;
inline constexpr unsigned CP_GBK = 936;
inline constexpr unsigned CP_KOREAN = 949;
inline constexpr unsigned CP_BIG5 = 950;
inline constexpr unsigned CP_CENTRAL_EUROPE = 1250;
inline constexpr unsigned CP_CYRILLIC = 1251;
inline constexpr unsigned CP_WESTERN = 1252;
inline constexpr unsigned CP_GREEK = 1253;
inline constexpr unsigned CP_TURKISH = 1254;
inline constexpr unsigned CP_HEBREW = 1255;
inline constexpr unsigned CP_ARABIC = 1256;
inline constexpr unsigned CP_BALTIC = 1257;
inline constexpr unsigned CP_VIETNAMESE = 1258;
inline constexpr unsigned CP_ISO_HEBREW = 28598;
inline constexpr unsigned CP_EUC_KR = 51949;
inline constexpr unsigned CP_UTF8 = 65001;

// Bytes in `codepage` to UTF-16. A byte sequence that is not valid in the code page becomes
// U+FFFD; an unknown code page gives an empty result.
std::u16string to_utf16(std::string_view bytes, unsigned codepage);

// UTF-16 to bytes in `codepage`. A lone surrogate is taken as U+FFFD; a character the code page
// cannot hold becomes '?'; an unknown code page gives an empty result.
std::string from_utf16(std::u16string_view text, unsigned codepage);

// True when conversions in `codepage` are available.
bool codepage_known(unsigned codepage);

// The code page named by an XML declaration's encoding (case-insensitive): "utf-8" 65001,
// "gb2312" 936, "big5" 950, "shift_jis" 932, "euc-kr" 51949, "tis-620" 874, "iso-8859-8" 28598,
// "windows-1250".."windows-1258"; any other name, or none, gives 0.
unsigned codepage_from_encoding_name(std::string_view name);

}  // namespace plat

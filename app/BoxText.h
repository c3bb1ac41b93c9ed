#pragma once
// Texts a box sends (numbers, names, reasons), made fit to store and show before anything else
// sees them.
#include <cstddef>
#include <string>
#include <string_view>

// Longer than any number or name of a box, and as wide as the record's number column.
inline constexpr size_t kMaxBoxTextChars = 255;

// True for the invisible format characters that change how a text is shown or compared without
// showing themselves: direction marks, embeddings, overrides and isolates, zero-width characters,
// the byte-order mark, invisible operators, tags.
bool IsInvisibleFormatChar(char32_t c);

struct BoxTextResult {
    std::string text;
    size_t removed = 0;  // invisible format characters taken out
    size_t cut = 0;      // characters beyond the bound, dropped
};

// The text without invisible format characters, cut to kMaxBoxTextChars characters (never
// inside one). A text that is not UTF-8 keeps its other bytes as they are.
BoxTextResult CleanBoxText(std::string_view text);

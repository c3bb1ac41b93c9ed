#pragma once
// Checks on an XML text before a parser that trusts its input sees it. The tree parser we use
// reads a multi-byte sequence as far as its lead byte says, also past the end of the text, and
// descends one call per element, so a text from outside must be bounded first.

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

struct XmlLimits {
    size_t max_bytes;
    int max_depth;  // elements nested inside one another
    bool utf8;      // the text is parsed as UTF-8: every multi-byte sequence must be whole
};

// Empty when the text may be parsed, else why not (for the log and the user's message).
std::string xml_text_problem(std::string_view text, const XmlLimits& limits);

// The text with zero bytes behind it: a sequence cut off by the end of the text cannot lead
// the parser past its buffer. Parse data() of the result.
std::string xml_parse_buffer(std::string_view text);

}  // namespace plat

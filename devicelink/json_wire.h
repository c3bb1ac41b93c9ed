// JSON as it crosses the wire: one text per datagram in, compact text plus "\n" out.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/log_text.h"

namespace tarvel {

// Parses one datagram's text at a time (comments allowed and skipped, nesting limited so a
// hostile datagram cannot exhaust the stack). Each receive loop keeps its own.
class JsonParser {
  public:
    JsonParser();
    ~JsonParser();
    // On failure *errors holds the reader's formatted messages.
    bool parse(const char* text, size_t length, Json::Value* root, std::string* errors);

  private:
    std::unique_ptr<Json::CharReader> reader_;
};

// Compact text: no blanks, members in byte order of their keys, 8-bit text passed through
// unchanged (only '"', '\\' and control bytes escaped), then one "\n".
std::string write_json_compact(const Json::Value& value);

// The member `key` of an object root when it is a string, else nullptr (also when the root
// is not an object).
const Json::Value* string_member(const Json::Value& root, const char* key);

// The member `key` of an object root, whatever its type, else nullptr. Never adds a member.
const Json::Value* object_member(const Json::Value& root, const char* key);

// Every number a box sends passes here: an integer member (JSON int or uint type, never a
// real or a bool) whose value lies in [lo, hi]. A number outside the range is logged once as
// "<routine>() <what> = <value> out of range, ignored" under `name` and answers nullopt, the
// same as an absent member, so no conversion that throws is ever reached with a box's value.
std::optional<int64_t> integer_in_range(const Json::Value* member, int64_t lo, int64_t hi, const char* name,
                                        const char* routine, const char* what);

// Bytes below 0x20 (and DEL) written as \xNN, so text from the wire cannot start or forge
// lines of a log: the program's log uses the same helper.
using plat::escape_control_bytes;

}  // namespace tarvel

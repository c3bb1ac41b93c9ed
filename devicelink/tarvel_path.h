// '/' paths into a JSON message: "/data/channel", "list[1]/name"; empty segments are skipped.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

struct PathArgument {
    enum Kind { kNone, kIndex, kKey };
    std::string key;
    uint32_t index = 0;
    Kind kind = kNone;
    bool index_overflow = false;  // digits beyond 32 bits: the step reaches no element
};

// JsonCpp has a Json::Path of its own; this one reads '/' paths and never throws.
class Path {
  public:
    explicit Path(std::string_view text);

    // The value the path reaches; null when a step finds no member or element, or meets a value
    // of the wrong type (a key on a non-object, an index on a non-array).
    const Json::Value& resolve(const Json::Value& root) const;

    const std::vector<PathArgument>& arguments() const { return args_; }

  private:
    std::vector<PathArgument> args_;
};

}  // namespace tarvel

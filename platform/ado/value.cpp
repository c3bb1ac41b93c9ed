#include "platform/ado/value.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat::ado {

namespace {

// Whole-text number parse with surrounding blanks allowed, as a variant conversion accepts "  12 ".
std::optional<double> parse_number(const std::string& s) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return std::nullopt;
    return d;
}

std::optional<int32_t> round_to_int32(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    double r = std::nearbyint(d);  // banker's rounding like a variant conversion
    if (r < INT32_MIN || r > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace

std::optional<int32_t> Value::to_int32() const {
    switch (type_) {
        case Type::Integer:
            if (int_ < INT32_MIN || int_ > INT32_MAX) return std::nullopt;
            return static_cast<int32_t>(int_);
        case Type::Real:
            return round_to_int32(real_);
        case Type::Text: {
            auto d = parse_number(text_);
            if (!d) return std::nullopt;
            return round_to_int32(*d);
        }
        case Type::Null:
            break;
    }
    return std::nullopt;
}

std::optional<double> Value::to_real() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(int_);
        case Type::Real:
            return real_;
        case Type::Text:
            return parse_number(text_);
        case Type::Null:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> Value::to_text() const {
    switch (type_) {
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", real_);
            return std::string(buf);
        }
        case Type::Text:
            return text_;
        case Type::Null:
            break;
    }
    return std::nullopt;
}

}  // namespace plat::ado

#pragma once
// One field value or one bound parameter: null, integer, real or UTF-8 text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ado {

class Value {
  public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;
    Value(int v) : type_(Type::Integer), int_(v) {}
    Value(long v) : type_(Type::Integer), int_(v) {}
    Value(long long v) : type_(Type::Integer), int_(v) {}
    Value(double v) : type_(Type::Real), real_(v) {}
    Value(std::string v) : type_(Type::Text), text_(std::move(v)) {}
    Value(std::string_view v) : type_(Type::Text), text_(v) {}
    Value(const char* v) : type_(Type::Text), text_(v) {}

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    int64_t raw_int() const { return int_; }
    double raw_real() const { return real_; }
    const std::string& raw_text() const { return text_; }

    // Conversions as a variant would make them; nullopt for null or for text that is no number.
    std::optional<int32_t> to_int32() const;
    std::optional<double> to_real() const;
    std::optional<std::string> to_text() const;

    bool operator==(const Value&) const = default;

  private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0;
    std::string text_;
};

}  // namespace plat::ado

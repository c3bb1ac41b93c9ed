#include "devicelink/json_wire.h"

#include "devicelink/tarvel_log.h"

#include <memory>
#include <sstream>

namespace tarvel {

namespace {

std::unique_ptr<Json::CharReader> make_reader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    builder["strictRoot"] = false;
    builder["failIfExtra"] = false;
    builder["stackLimit"] = 256;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

std::unique_ptr<Json::StreamWriter> make_writer() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

}  // namespace

JsonParser::JsonParser() : reader_(make_reader()) {}

JsonParser::~JsonParser() = default;

bool JsonParser::parse(const char* text, size_t length, Json::Value* root, std::string* errors) {
    std::string messages;
    bool ok = false;
    try {
        ok = reader_->parse(text, text + length, root, &messages);
    } catch (const std::exception& e) {  // the nesting limit throws instead of failing
        messages = e.what();
        *root = Json::Value();
    }
    if (errors) *errors = messages;
    return ok;
}

std::string write_json_compact(const Json::Value& value) {
    // Made per request: requests are rare, and a writer is not safe to share between threads.
    std::unique_ptr<Json::StreamWriter> writer = make_writer();
    std::ostringstream out;
    writer->write(value, &out);
    out << '\n';
    return out.str();
}

const Json::Value* object_member(const Json::Value& root, const char* key) {
    if (!root.isObject()) return nullptr;
    return root.find(key, key + std::char_traits<char>::length(key));
}

const Json::Value* string_member(const Json::Value& root, const char* key) {
    const Json::Value* member = object_member(root, key);
    return member && member->isString() ? member : nullptr;
}

std::optional<int64_t> integer_in_range(const Json::Value* member, int64_t lo, int64_t hi, const char* name,
                                        const char* routine, const char* what) {
    if (!member || (member->type() != Json::intValue && member->type() != Json::uintValue))
        return std::nullopt;
    // Json keeps integers as 64-bit values of either sign; compare without converting.
    if (member->type() == Json::uintValue &&
        member->asLargestUInt() > static_cast<Json::LargestUInt>(INT64_MAX)) {
        log_write(2, name, "%s() %s = %llu out of range, ignored", routine, what,
                  static_cast<unsigned long long>(member->asLargestUInt()));
        return std::nullopt;
    }
    const int64_t value = member->asLargestInt();
    if (value < lo || value > hi) {
        log_write(2, name, "%s() %s = %lld out of range, ignored", routine, what,
                  static_cast<long long>(value));
        return std::nullopt;
    }
    return value;
}

}  // namespace tarvel

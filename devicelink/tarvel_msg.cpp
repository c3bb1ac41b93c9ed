#include "devicelink/tarvel_msg.h"

#include "devicelink/json_wire.h"
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_path.h"
#include "platform/base/safe_copy.h"

#include <cstring>
#include <stdexcept>

namespace tarvel {

namespace {

// Zero-initialised and trivially destructible: made on first use, nothing to free at thread end.
struct ThreadBlock {
    uint32_t reserved;
    const Json::Value* current_message;
};
thread_local ThreadBlock t_block;

// The message to read, or null after writing the "TLS data is NULL" line.
const Json::Value* current_or_log(const char* name, const char* path) {
    const Json::Value* message = nullptr;
    if (!TlsGetData(&message) || !message) {
        log_write(kLogError, nullptr, "%s( %s ) fail: TLS data is NULL", name, path);
        return nullptr;
    }
    return message;
}

enum class Kind { kNull, kInt, kUint, kReal, kString, kBool, kArray, kObject };

// By value, as a 32-bit reader stores numbers: signed when it fits, unsigned above that, real
// beyond 32 bits. (JsonCpp itself keeps 64-bit integers under either type.)
Kind integer_kind(const Json::Value& value) {
    if (value.isUInt64() && value.asUInt64() > static_cast<Json::UInt64>(INT32_MAX))
        return value.asUInt64() <= UINT32_MAX ? Kind::kUint : Kind::kReal;
    const Json::Int64 v = value.asInt64();
    return v >= INT32_MIN ? Kind::kInt : Kind::kReal;
}

Kind kind_of(const Json::Value& value) {
    switch (value.type()) {
        case Json::nullValue:
            return Kind::kNull;
        case Json::intValue:
        case Json::uintValue:
            return integer_kind(value);
        case Json::realValue:
            return Kind::kReal;
        case Json::stringValue:
            return Kind::kString;
        case Json::booleanValue:
            return Kind::kBool;
        case Json::arrayValue:
            return Kind::kArray;
        case Json::objectValue:
            return Kind::kObject;
    }
    return Kind::kNull;
}

// Null and non-numbers answer here with their line; numbers and booleans go on (0).
int check_numeric(const char* name, const char* path, Kind kind) {
    if (kind == Kind::kNull) {
        log_write(kLogWarning, nullptr, "%s( %s ) but value type is nullValue", name, path);
        return ROVA_NO_VALUE;
    }
    if (kind == Kind::kString || kind == Kind::kArray || kind == Kind::kObject) {
        log_write(kLogWarning, nullptr, "%s( %s ) but value type is invalid", name, path);
        return ROVA_WRONG_TYPE;
    }
    return ROVA_OK;
}

}  // namespace

int TlsSetData(const Json::Value* message) {
    t_block.current_message = message;
    return 1;
}

int TlsGetData(const Json::Value** message) {
    *message = t_block.current_message;
    return 1;
}

int value_type_code(const Json::Value& value) {
    return static_cast<int>(kind_of(value));
}

int32_t to_int32(const Json::Value& value) {
    switch (kind_of(value)) {
        case Kind::kInt:
            return static_cast<int32_t>(value.asInt64());
        case Kind::kUint:
            if (value.asUInt64() >= INT32_MAX)
                throw std::runtime_error("integer out of signed integer range");
            return static_cast<int32_t>(value.asUInt64());
        case Kind::kReal: {
            const double d = value.asDouble();
            if (!(d >= -2147483648.0 && d <= 2147483647.0))
                throw std::runtime_error("Real out of signed integer range");
            return static_cast<int32_t>(d);
        }
        case Kind::kBool:
            return value.asBool() ? 1 : 0;
        default:
            throw std::runtime_error("Value is not convertible to Int.");
    }
}

uint32_t to_uint32(const Json::Value& value) {
    switch (kind_of(value)) {
        case Kind::kInt:
            if (value.asInt64() < 0)
                throw std::runtime_error("Negative integer can not be converted to unsigned integer");
            return static_cast<uint32_t>(value.asInt64());
        case Kind::kUint:
            return static_cast<uint32_t>(value.asUInt64());
        case Kind::kReal: {
            const double d = value.asDouble();
            if (!(d >= 0.0 && d <= 4294967295.0))
                throw std::runtime_error("Real out of unsigned integer range");
            return static_cast<uint32_t>(d);
        }
        case Kind::kBool:
            return value.asBool() ? 1u : 0u;
        default:
            throw std::runtime_error("Value is not convertible to UInt.");
    }
}

int msg_get_value_type(const char* path, int32_t* type) {
    static const char* const kName = "rova_msg_get_value_type";
    if (!path) return ROVA_BAD_ARGUMENT;
    const Json::Value* message = current_or_log(kName, path);
    if (!message) return ROVA_NO_VALUE;
    const Json::Value value = Path(path).resolve(*message);
    if (!type) {
        log_write(kLogError, nullptr, "%s( %s ) fail: output buffer NULL", kName, path);
        return ROVA_BAD_ARGUMENT;
    }
    *type = value_type_code(value);
    log_write(kLogDetail, nullptr, "%s( %s ) = %d", kName, path, *type);
    return ROVA_OK;
}

int msg_get_int(const char* path, int32_t* out) {
    static const char* const kName = "rova_msg_get_int";
    if (!path) return ROVA_BAD_ARGUMENT;
    const Json::Value* message = current_or_log(kName, path);
    if (!message) return ROVA_NO_VALUE;
    const Json::Value value = Path(path).resolve(*message);
    if (int rc = check_numeric(kName, path, kind_of(value))) return rc;
    const int32_t result = to_int32(value);  // a value out of range raises, for the dispatcher
    if (!out) {
        log_write(kLogError, nullptr, "%s( %s ) fail: output buffer NULL", kName, path);
        return ROVA_BAD_ARGUMENT;
    }
    *out = result;
    log_write(kLogDetail, nullptr, "%s( %s ) = %d", kName, path, result);
    return ROVA_OK;
}

int msg_get_uint(const char* path, uint32_t* out) {
    static const char* const kName = "rova_msg_get_uint";
    if (!path) return ROVA_BAD_ARGUMENT;
    const Json::Value* message = current_or_log(kName, path);
    if (!message) return ROVA_NO_VALUE;
    const Json::Value value = Path(path).resolve(*message);
    if (int rc = check_numeric(kName, path, kind_of(value))) return rc;
    const uint32_t result = to_uint32(value);
    if (!out) {
        log_write(kLogError, nullptr, "%s( %s ) fail: output buffer NULL", kName, path);
        return ROVA_BAD_ARGUMENT;
    }
    *out = result;
    log_write(kLogDetail, nullptr, "%s( %s ) = %u", kName, path, result);
    return ROVA_OK;
}

namespace {

// The caller's memory is written (and *length read) through the safe copy, so a bad pointer
// answers -5 instead of ending the host.
int store_length(const char* name, const char* path, int32_t* length, int32_t value) {
    if (plat::safe_write(length, &value, sizeof value)) return ROVA_OK;
    log_write(kLogError, nullptr, "%s( %s ) access len exception!", name, path);
    return ROVA_MEMORY_FAULT;
}

int store_text(const char* name, const char* path, char* buffer, int32_t* length, const char* text,
               size_t size) {
    if (!plat::safe_write(buffer, text, size)) {
        log_write(kLogError, nullptr, "%s( %s ) access buffer exception!", name, path);
        return ROVA_MEMORY_FAULT;
    }
    return store_length(name, path, length, static_cast<int32_t>(size));
}

}  // namespace

int msg_get_string(const char* path, char* buffer, int32_t* length) {
    static const char* const kName = "rova_msg_get_string";
    if (!path) {
        log_write(kLogError, nullptr, "%s( %s ) fail: arg name NULL", kName, "");
        return ROVA_BAD_ARGUMENT;
    }
    if (!length) {
        log_write(kLogError, nullptr, "%s( %s ) fail: arg len NULL", kName, path);
        return ROVA_BAD_ARGUMENT;
    }
    const Json::Value* message = current_or_log(kName, path);
    if (!message) return ROVA_NO_VALUE;
    const Json::Value value = Path(path).resolve(*message);
    const Kind kind = kind_of(value);

    if (kind == Kind::kString) {
        const char* text = value.asCString();
        const size_t needed = std::strlen(text) + 1;
        // The interface hands out zero-terminated texts: a zero inside one ends it there, and
        // the log says so.
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end) && static_cast<size_t>(end - begin) > needed - 1)
            log_write(kLogWarning, nullptr,
                      "%s( %s ) text holds a zero byte at %d: only what stands before it is given", kName,
                      path, static_cast<int>(needed - 1));
        if (!buffer) {
            if (int rc = store_length(kName, path, length, static_cast<int32_t>(needed))) return rc;
            log_write(kLogDetail, nullptr, "%s( %s ) len = %d", kName, path, static_cast<int>(needed));
            return ROVA_OK;
        }
        int32_t capacity = 0;
        if (!plat::safe_read(&capacity, length, sizeof capacity)) {
            log_write(kLogError, nullptr, "%s( %s ) access len exception!", kName, path);
            return ROVA_MEMORY_FAULT;
        }
        // A negative size is too small, not a huge one.
        if (capacity < 0 || static_cast<size_t>(capacity) < needed) {
            log_write(kLogError, nullptr, "%s( %s ) fail: output buffer len:%d too small to %d", kName, path,
                      capacity, static_cast<int>(needed));
            return ROVA_BUFFER_TOO_SMALL;
        }
        if (int rc = store_text(kName, path, buffer, length, text, needed)) return rc;
        // The text is the box's: escaped, so that it cannot forge lines of the log.
        log_write(kLogDetail, nullptr, "%s( %s ) = %s", kName, path, escape_control_bytes(text).c_str());
        return ROVA_OK;
    }

    if (kind == Kind::kBool) {
        constexpr int32_t kBoolSize = 6;  // "false" and its zero
        if (!buffer) {
            if (int rc = store_length(kName, path, length, kBoolSize)) return rc;
            log_write(kLogDetail, nullptr, "%s( %s ) len = %d", kName, path, kBoolSize);
            return ROVA_OK;
        }
        int32_t capacity = 0;
        if (!plat::safe_read(&capacity, length, sizeof capacity)) {
            log_write(kLogError, nullptr, "%s( %s ) access len exception!", kName, path);
            return ROVA_MEMORY_FAULT;
        }
        if (capacity < kBoolSize) return ROVA_BUFFER_TOO_SMALL;
        const char* text = value.asBool() ? "true" : "false";
        if (int rc = store_text(kName, path, buffer, length, text, std::strlen(text) + 1)) return rc;
        log_write(kLogDetail, nullptr, "%s( %s ) = %s", kName, path, text);
        return ROVA_OK;
    }

    if (kind == Kind::kNull) {
        log_write(kLogWarning, nullptr, "%s( %s ) but value type is nullValue", kName, path);
        return ROVA_NO_VALUE;
    }
    log_write(kLogWarning, nullptr, "%s( %s ) but value type is invalid", kName, path);
    return ROVA_WRONG_TYPE;
}

}  // namespace tarvel

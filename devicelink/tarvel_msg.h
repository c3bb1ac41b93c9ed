// The current message: the parsed JSON value bound to the delivering thread while the host
// callback runs, and the getters that read it by '/' path.
#pragma once

#include <json/json.h>

#include <cstdint>

namespace tarvel {

// The calling thread's current message (word 1 of its per-thread block). Always answer 1: the
// block is a thread_local, so every thread has one.
int TlsSetData(const Json::Value* message);
int TlsGetData(const Json::Value** message);

// Binds a message to this thread for the scope's life, also when an exception leaves it.
class CurrentMessageScope {
  public:
    explicit CurrentMessageScope(const Json::Value* message) { TlsSetData(message); }
    ~CurrentMessageScope() { TlsSetData(nullptr); }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;
};

// Value type code as the getters report it. Numbers are seen as the 32-bit values the protocol
// carries: an integer that doesn't fit 32 bits counts as a real.
int value_type_code(const Json::Value& value);

// 32-bit conversions with the texts of the errors they raise (std::runtime_error).
int32_t to_int32(const Json::Value& value);
uint32_t to_uint32(const Json::Value& value);

int msg_get_value_type(const char* path, int32_t* type);
int msg_get_int(const char* path, int32_t* value);
int msg_get_uint(const char* path, uint32_t* value);
int msg_get_string(const char* path, char* buffer, int32_t* length);

}  // namespace tarvel

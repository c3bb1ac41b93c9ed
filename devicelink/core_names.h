// TEMPORARY: the library core's names this code uses, until the core lands.
#pragma once

#include "platform/net/ipv4.h"

#include <json/value.h>

#include <atomic>
#include <string>

namespace tarvel {

void log_write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string socket_error_text(int code);
int callback(const plat::Endpoint* sender, const char* host, const char* kind, const char* word,
             const Json::Value* message);
extern std::atomic<int> stop_flag;
class PopupManager;
PopupManager* the_manager();

}  // namespace tarvel

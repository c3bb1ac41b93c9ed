// The library's entry and exit, and its exported functions. Built only into libtarvel.so.
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_library.h"
#include "devicelink/tarvel_msg.h"

#include <atomic>

namespace {

std::atomic<tarvel::Library*> g_library{nullptr};

// Runs when the library is loaded, before any export can be called.
__attribute__((constructor)) void library_attach() {
    g_library = new tarvel::Library();
}

// Runs at unload and at process exit: stops and joins every thread of the library before the
// memory they use goes.
__attribute__((destructor)) void library_detach() {
    delete g_library.exchange(nullptr);
}

}  // namespace

extern "C" {

int32_t rova_open(rova_event_callback callback) {
    tarvel::Library* library = g_library.load();
    return library ? library->open(callback) : ROVA_NOT_INITIALISED;
}

void rova_close(void) {
    if (tarvel::Library* library = g_library.load()) library->close();
}

int32_t tarvel_open(const char* group, int32_t port) {
    tarvel::Library* library = g_library.load();
    return library ? library->tarvel_open(group, port) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_connect(const char* host, const char* username, const char* password) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_connect(host, username, password) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_disconn(const char* host) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_disconn(host) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_monitor_start(const char* host, int32_t channel) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_monitor_start(host, channel) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_monitor_stop(void) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_monitor_stop() : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_get_current_monitor(const char** host, int32_t* channel) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_get_current_monitor(host, channel) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_get_channel_number(const char* host) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_get_channel_number(host) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_record_file(const char* path) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_record_file(path) : ROVA_NOT_INITIALISED;
}

int32_t rova_rtm_stop_record(void) {
    tarvel::Library* library = g_library.load();
    return library ? library->rtm_stop_record() : ROVA_NOT_INITIALISED;
}

int32_t rova_msg_get_value_type(const char* path, int32_t* type) {
    return tarvel::msg_get_value_type(path, type);
}

int32_t rova_msg_get_int(const char* path, int32_t* value) {
    return tarvel::msg_get_int(path, value);
}

int32_t rova_msg_get_uint(const char* path, uint32_t* value) {
    return tarvel::msg_get_uint(path, value);
}

int32_t rova_msg_get_string(const char* path, char* buffer, int32_t* length) {
    return tarvel::msg_get_string(path, buffer, length);
}

}  // extern "C"

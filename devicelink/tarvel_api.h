/* The device link library's whole interface: the host callback, the result codes and the
 * exported functions. Plain C, so any host can use it. Strings are 8-bit (UTF-8), zero-terminated. */
#ifndef TARVEL_API_H
#define TARVEL_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TARVEL_API __attribute__((visibility("default")))
#else
#define TARVEL_API
#endif

/* Results of the exported functions. */
enum rova_result {
    ROVA_OK = 0,
    ROVA_NOT_INITIALISED = -1, /* the library has no manager */
    ROVA_NO_VALUE = -2,        /* no current message, or the value is null */
    ROVA_WRONG_TYPE = -3,
    ROVA_BUFFER_TOO_SMALL = -4,
    ROVA_MEMORY_FAULT = -5, /* the caller's memory could not be written */
    ROVA_BAD_ARGUMENT = -6,
    ROVA_NO_CLIENT = -7, /* no monitor client for that host */
    ROVA_BAD_CHANNEL = -8,
    ROVA_RECORD_FILE = -9 /* the record file could not be created */
};

/* Value types as rova_msg_get_value_type reports them. */
enum rova_value_type {
    ROVA_TYPE_NULL = 0,
    ROVA_TYPE_INT = 1,
    ROVA_TYPE_UINT = 2,
    ROVA_TYPE_REAL = 3,
    ROVA_TYPE_STRING = 4,
    ROVA_TYPE_BOOL = 5,
    ROVA_TYPE_ARRAY = 6,
    ROVA_TYPE_OBJECT = 7
};

/* Called on a library thread with (monitor host "address:port" or NULL, sender address or "",
 * message kind or NULL, message word or NULL). The texts, and the current message that the
 * getters read, live only for the duration of the call. The result is ignored. */
typedef int (*rova_event_callback)(const char* host, const char* sender, const char* kind, const char* word);

TARVEL_API int32_t rova_open(rova_event_callback callback);
/* Closes the library for good in this process; returns when no callback is in flight (unless
 * called from inside one). */
TARVEL_API void rova_close(void);
TARVEL_API int32_t tarvel_open(const char* group, int32_t port);

TARVEL_API int32_t rova_rtm_connect(const char* host, const char* username, const char* password);
TARVEL_API int32_t rova_rtm_disconn(const char* host);
TARVEL_API int32_t rova_rtm_monitor_start(const char* host, int32_t channel);
TARVEL_API int32_t rova_rtm_monitor_stop(void);
/* *host points at text the library keeps; it changes with later calls. */
TARVEL_API int32_t rova_rtm_get_current_monitor(const char** host, int32_t* channel);
TARVEL_API int32_t rova_rtm_get_channel_number(const char* host);
TARVEL_API int32_t rova_rtm_record_file(const char* path);
TARVEL_API int32_t rova_rtm_stop_record(void);

/* Getters of the current message, by '/' path ("/data/channel", "/list[1]/name"). */
TARVEL_API int32_t rova_msg_get_value_type(const char* path, int32_t* type);
TARVEL_API int32_t rova_msg_get_int(const char* path, int32_t* value);
TARVEL_API int32_t rova_msg_get_uint(const char* path, uint32_t* value);
/* *length: the buffer's size on entry; the bytes needed (buffer NULL) or written, zero
 * included, on return. */
TARVEL_API int32_t rova_msg_get_string(const char* path, char* buffer, int32_t* length);

#ifdef __cplusplus
}
#endif

#endif /* TARVEL_API_H */

/* A tiny host of libtarvel.so, written in C against the public header: one scenario per run,
 * so that each sees the library's per-process state fresh. Exit status 0 when every result was
 * as expected; the test that runs it reads the log afterwards. */
#include "devicelink/tarvel_api.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

static void expect(int got, int want, const char* what) {
    if (got != want) {
        fprintf(stderr, "%s: got %d, want %d\n", what, got, want);
        ++failures;
    }
}

static int host_callback(const char* host, const char* sender, const char* kind, const char* word) {
    (void)host, (void)sender, (void)kind, (void)word;
    return 0;
}

/* The exports answer as documented before and without any callback. */
static void exports(void) {
    int32_t value = 0;
    char text[8];
    int32_t length = sizeof text;
    const char* host = NULL;
    int32_t channel = 5;
    expect(rova_rtm_connect("192.168.0.190", "admin", "host-secret"), ROVA_BAD_ARGUMENT, "connect no port");
    /* the client this makes sends its login at once: loopback only, this test has no private namespace */
    expect(rova_rtm_connect("127.0.0.1:6637", "admin", "host-secret"), ROVA_OK, "connect");
    expect(rova_msg_get_int("/data/channel", &value), ROVA_NO_VALUE, "get_int outside a callback");
    expect(rova_msg_get_string(NULL, text, &length), ROVA_BAD_ARGUMENT, "get_string without path");
    expect(rova_rtm_get_current_monitor(&host, &channel), ROVA_OK, "current monitor");
    expect(host != NULL && strcmp(host, "") == 0 && channel == -1, 1, "no current monitor");
}

/* Opened twice and never closed: the play thread still runs when the process exits. */
static void open_and_exit(void) {
    expect(rova_open(host_callback), ROVA_OK, "first open");
    expect(rova_open(host_callback), ROVA_OK, "second open");
}

/* Closed for good: a later open still answers 0. */
static void close_and_reopen(void) {
    expect(rova_open(host_callback), ROVA_OK, "open");
    rova_close();
    expect(rova_open(host_callback), ROVA_OK, "open after close");
    rova_close();
}

int main(int argc, char** argv) {
    const char* scenario = argc > 1 ? argv[1] : "";
    if (strcmp(scenario, "exports") == 0)
        exports();
    else if (strcmp(scenario, "open-and-exit") == 0)
        open_and_exit();
    else if (strcmp(scenario, "close-and-reopen") == 0)
        close_and_reopen();
    else {
        fprintf(stderr, "unknown scenario '%s'\n", scenario);
        return 2;
    }
    /* exit(), not a return: the library's unload runs while its threads may still be running */
    exit(failures ? 1 : 0);
}

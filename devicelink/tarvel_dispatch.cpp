#include "devicelink/tarvel_dispatch.h"

#include "devicelink/json_wire.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_msg.h"
#include "platform/net/ipv4.h"

#include <cxxabi.h>

#include <cstring>
#include <string>

namespace tarvel {

namespace {
thread_local int t_deliveries = 0;  // deliveries under way on this thread
}

void HostLink::begin_delivery() {
    std::lock_guard<std::mutex> guard(lock_);
    ++in_flight_;
    ++t_deliveries;
}

void HostLink::end_delivery() {
    std::lock_guard<std::mutex> guard(lock_);
    --in_flight_;
    --t_deliveries;
    idle_.notify_all();
}

void HostLink::wait_for_deliveries() {
    if (in_delivery()) return;
    std::unique_lock<std::mutex> guard(lock_);
    idle_.wait(guard, [this] { return in_flight_ == 0; });
}

bool in_delivery() {
    return t_deliveries > 0;
}

int callback(HostLink& link, const uint32_t* sender_addr, const char* host, const char* kind,
             const char* word, const Json::Value* message) {
    char sender[16] = "";
    if (sender_addr) plat::ipv4_text(*sender_addr, sender);
    CurrentMessageScope scope(message);

    // Counted before the callback is read, so that rova_close, which clears the callback and
    // then waits, either sees this delivery or makes it find no callback.
    link.begin_delivery();
    struct EndDelivery {
        HostLink& link;
        ~EndDelivery() { link.end_delivery(); }
    } end{link};

    const rova_event_callback host_callback = link.callback.load();
    if (!host_callback) return 0;

    // Kind and word come from the box: escaped, so that they cannot forge lines of the log.
    // The texts themselves unless they hold a control byte: no copy for every message.
    std::string kind_scratch, word_scratch;
    const char* kind_text = kind ? escape_control_bytes(kind, std::strlen(kind), &kind_scratch) : "NULL";
    const char* word_text = word ? escape_control_bytes(word, std::strlen(word), &word_scratch) : "NULL";
    log_write(kLogInfo, nullptr, "++%s(  %s, %s, %s, %s )", "callback", text_or(host, "NULL"), sender,
              kind_text, word_text);
    try {
        host_callback(host, sender, kind, word);
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        log_write(kLogError, nullptr, "--%s(  %s, %s, %s, %s ) exception!", "callback", text_or(host, "NULL"),
                  sender, kind_text, word_text);
        return -1;
    }
    log_write(kLogInfo, nullptr, "--%s()", "callback");
    return 0;
}

}  // namespace tarvel

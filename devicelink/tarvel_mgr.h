// TEMPORARY stand-in for the core's manager until the core lands: the same names, only the
// members this work uses.
#pragma once

#include "devicelink/multicast_receiver.h"
#include "devicelink/ref_count.h"
#include "devicelink/rtm_client.h"
#include "devicelink/tarvel_dispatch.h"

#include "platform/base/threads.h"

#include <json/json.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using CriticalSection = plat::RecursiveLock;

class PopupManager {
  public:
    explicit PopupManager(tarvel::HostLink& link) : _link(link) {}
    virtual ~PopupManager();
    void close();

    int popup_open(const char* group, int port);
    void popup_close();

    int rtm_connect(const char* host, const char* username, const char* password);
    int rtm_disconn(const char* host);
    int rtm_monitor_start(const char* host, int channel);
    int rtm_monitor_stop();
    int rtm_get_current_monitor(const char** host, int* channel);
    int rtm_get_channel_number(const char* host);
    int get_alive_interval() const { return _alive_interval; }
    int get_timeout() const { return _timeout; }

    void handle_recv_from(RTMClient* client, int channel, int codec_type, const uint8_t* payload,
                          uint32_t size);

    int dispatch(const uint32_t* sender_addr, const char* host, const char* kind, const char* word,
                 const Json::Value* message) {
        return tarvel::callback(_link, sender_addr, host, kind, word, message);
    }
    bool stopping() const { return _link.stopping(); }
    void start_thread(std::function<void()> body);

    // The monitor protocol's intervals; tests shorten them before connecting.
    const RtmTimings& get_rtm_timings() const { return _rtm_timings; }
    void set_rtm_timings(const RtmTimings& timings) { _rtm_timings = timings; }

  private:
    // The receive loop; the thread gets its own hold on the socket and the record's texts.
    void handle_popup_thread_proc(std::shared_ptr<plat::UdpSocket> socket, int port,
                                  const std::string& group);

    tarvel::HostLink& _link;
    std::map<std::string, RefPtr<RTMClient>> _clients;
    tarvel::MsnFilter _msn_by_sender;
    CriticalSection _rtm_lock;
    int _alive_interval = 5;
    int _timeout = 60;
    char _current_host[1024] = "";
    std::atomic<int> _current_channel{-1};
    std::atomic<RTMClient*> _monitored_client{nullptr};
    multicast_record _multicast;
    RtmTimings _rtm_timings;
    std::mutex _threads_lock;
    std::vector<plat::Thread> _threads;
};

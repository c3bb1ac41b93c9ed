// TEMPORARY stand-in for the manager until the core lands: only the members this work uses.
#pragma once

#include "multicast_receiver.h"
#include "ref_count.h"
#include "rtm_client.h"
#include "worker_threads.h"

#include "platform/base/threads.h"

#include <atomic>
#include <map>
#include <string>

namespace tarvel {

class PopupManager {
public:
    PopupManager() = default;
    virtual ~PopupManager();
    void close();

    int popup_open(const char* group, int port);
    void popup_close();
    // The receive loop; the thread gets its own hold on the socket and the record's texts.
    void handle_popup_thread_proc(std::shared_ptr<plat::UdpSocket> socket, int port, const std::string& group);

    int rtm_connect(const char* host, const char* username, const char* password);
    int rtm_disconn(const char* host);
    int rtm_monitor_start(const char* host, int channel);
    int rtm_monitor_stop();
    int rtm_get_current_monitor(const char** host, int* channel);
    int rtm_get_channel_number(const char* host);
    int get_alive_interval() const { return _alive_interval; }
    int get_timeout() const { return _timeout; }
    const RtmTimings& get_rtm_timings() const { return _rtm_timings; }
    void set_rtm_timings(const RtmTimings& t) { _rtm_timings = t; }
    void rtm_close_clients();

    void handle_recv_from(RTMClient* client, int channel, int codec_type, const uint8_t* payload, uint32_t size);

private:
    std::map<std::string, RefPtr<RTMClient>> _clients;
    MsnFilter _msn_by_sender;
    plat::RecursiveLock _rtm_lock;
    int _alive_interval = 5;
    int _timeout = 60;
    char _current_host[1024] = {};
    std::atomic<int> _current_channel{-1};
    std::atomic<RTMClient*> _monitored_client{nullptr};
    multicast_record _multicast;
    RtmTimings _rtm_timings;
    WorkerThreads _threads;  // last: joined before any member its threads use goes away
};

}  // namespace tarvel

// PopupManager: the library's one object. It owns the multicast duplicate filter, the monitor
// clients and the current monitor choice, the voice path, and every thread the library starts.
#pragma once

#include "devicelink/multicast_receiver.h"
#include "devicelink/rtm_client.h"
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/voice_path.h"
#include "platform/base/threads.h"

#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using CriticalSection = plat::RecursiveLock;

class PopupManager {
  public:
    // `link` (callback, stop flag) outlives the manager.
    explicit PopupManager(tarvel::HostLink& link);
    virtual ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    int open();
    // Stops all network and sound activity, joins the library's threads (except the calling
    // one) and frees the decoders. Safe to repeat.
    void close();

    // Multicast receiver.
    int popup_open(const char* group, int port);
    void popup_close();

    // One multicast datagram (`text` holds `length` bytes and a zero behind them), as the
    // receive loop hands it on: repeat filter, the members every message must have, delivery.
    // The fuzzers enter here too.
    void handle_popup_datagram(tarvel::JsonParser& parser, const char* text, size_t length,
                               const plat::Endpoint& from);

    // Monitor control.
    int rtm_connect(const char* host, const char* username, const char* password);
    int rtm_disconn(const char* host);
    int rtm_monitor_start(const char* host, int channel);
    int rtm_monitor_stop();
    int rtm_get_current_monitor(const char** host, int* channel);
    int rtm_get_channel_number(const char* host);
    int get_alive_interval() const { return _alive_interval; }
    int get_timeout() const { return _timeout; }
    // The protocol's intervals as the clients use them; tests shorten them before connecting.
    const RtmTimings& get_rtm_timings() const { return _rtm_timings; }
    void set_rtm_timings(const RtmTimings& timings) { _rtm_timings = timings; }

    // Voice intake: one payload a client received for its monitor channel.
    void handle_recv_from(RTMClient* client, int channel, int codec_type, const uint8_t* payload,
                          uint32_t size);

    // Recording.
    int rtm_record_file(const char* path);
    int rtm_stop_record();

    // For the receive threads: deliver one event to the host, and the stop flag they test.
    int dispatch(const uint32_t* sender_addr, const char* host, const char* kind, const char* word,
                 const Json::Value* message) {
        return tarvel::callback(_link, sender_addr, host, kind, word, message);
    }
    bool stopping() const { return _link.stopping(); }
    bool running() const { return _voice.running(); }

    // Every thread of the library starts here, so that close() can join it.
    void start_thread(std::function<void()> body);
    size_t thread_count();

  private:
    // The multicast receive loop; the thread holds the socket and the record's texts itself.
    void handle_popup_thread_proc(std::shared_ptr<plat::UdpSocket> socket, int port,
                                  const std::string& group);
    void join_threads();

    tarvel::HostLink& _link;

    // Members in construction order. The voice path holds the sound device, the FIFOs, the
    // decoders, the level stage, the play thread and the recording.
    VoicePath _voice;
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

    std::mutex _close_lock;
    std::mutex _threads_lock;
    std::vector<plat::Thread> _threads;
};

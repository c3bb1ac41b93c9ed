// The real-time monitor protocol as it crosses the wire: the requests the library sends,
// how a received datagram is told apart, and the voice datagram header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#define RTM_MESSAGE_KIND "realtime_monitor"

namespace tarvel {

std::string rtm_login_request(const std::string& username, const std::string& password);
// monitor_channel < 0: no "data" member, which tells the box to send no voice.
std::string rtm_alive_request(int monitor_channel);
std::string rtm_logout_request();

// Bytes 0-15 of a voice datagram; the payload follows.
struct rtm_voice_header {
    uint32_t marker;  // 0 for voice; anything else marks JSON text
    char tag[4];      // "RTMV"
    uint16_t reserved1;
    uint16_t codec_type;  // little-endian on the wire
    uint32_t reserved2;
};
static_assert(sizeof(rtm_voice_header) == 16);

constexpr int kRtmCodecG729A = 3;
constexpr int kRtmCodecPcm16 = 16;
constexpr int kRtmCodecMp3 = 38;

enum class rtm_datagram { json, voice, ignored };

// By the bytes actually received: a short datagram's missing marker bytes count as zero,
// so a stale buffer can never decide. An empty datagram is ignored.
rtm_datagram rtm_classify(const uint8_t* data, size_t length);

struct rtm_voice {
    int codec_type;
    const uint8_t* payload;
    uint32_t size;  // length - 16, kept unsigned as the intake compares it
};

// For a datagram that rtm_classify() called voice. A datagram shorter than the header
// keeps the wrapped size, which the intake refuses as too big.
rtm_voice rtm_voice_of(const uint8_t* data, size_t length);

}  // namespace tarvel

#include "devicelink/rtm_protocol.h"

#include "devicelink/json_wire.h"

#include <cstring>

namespace tarvel {

std::string rtm_login_request(const std::string& username, const std::string& password) {
    Json::Value root(Json::objectValue);
    root["message_kind"] = RTM_MESSAGE_KIND;
    root["message"] = "login";
    root["data"]["username"] = username;
    root["data"]["password"] = password;
    return write_json_compact(root);
}

std::string rtm_alive_request(int monitor_channel) {
    Json::Value root(Json::objectValue);
    root["message_kind"] = RTM_MESSAGE_KIND;
    root["message"] = "alive";
    if (monitor_channel >= 0) root["data"]["monitor_channel"] = monitor_channel;
    return write_json_compact(root);
}

std::string rtm_logout_request() {
    Json::Value root(Json::objectValue);
    root["message_kind"] = RTM_MESSAGE_KIND;
    root["message"] = "logout";
    return write_json_compact(root);
}

rtm_datagram rtm_classify(const uint8_t* data, size_t length) {
    size_t marker_bytes = length < 4 ? length : 4;
    for (size_t i = 0; i < marker_bytes; ++i)
        if (data[i] != 0) return rtm_datagram::json;
    if (length >= 8 && std::memcmp(data + 4, "RTMV", 4) == 0) return rtm_datagram::voice;
    return rtm_datagram::ignored;
}

rtm_voice rtm_voice_of(const uint8_t* data, size_t length) {
    rtm_voice v{0, data + (length < 16 ? length : 16), uint32_t(length - 16)};
    if (length >= 12) v.codec_type = data[10] | (data[11] << 8);
    return v;
}

}  // namespace tarvel

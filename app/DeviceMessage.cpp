#include "app/DeviceMessage.h"

#include <cstring>

#include "devicelink/tarvel_api.h"

namespace {

bool Equals(const char* text, const char* literal) {
    return text && std::strcmp(text, literal) == 0;
}

// Strings are read into 512-byte buffers; a longer text counts as missing.
std::optional<std::string> GetString(const char* path) {
    char buffer[512];
    int32_t length = sizeof(buffer);
    if (rova_msg_get_string(path, buffer, &length) != ROVA_OK) return std::nullopt;
    return std::string(buffer);
}

std::optional<int> GetInt(const char* path) {
    int32_t value = 0;
    if (rova_msg_get_int(path, &value) != ROVA_OK) return std::nullopt;
    return value;
}

}  // namespace

DeviceMessage::Type ClassifyDeviceMessage(const char* kind, const char* word) {
    using Type = DeviceMessage::Type;
    if (Equals(kind, "call_report")) return Type::kCallReport;
    if (Equals(kind, "alive")) return Type::kAlive;
    if (Equals(kind, "realtime_monitor")) {
        static const struct {
            const char* word;
            Type type;
        } kWords[] = {{"login_success", Type::kLoginSuccess},
                      {"login_fail", Type::kLoginFail},
                      {"incoming", Type::kIncoming},
                      {"outgoing", Type::kOutgoing},
                      {"answer", Type::kAnswer},
                      {"hangup", Type::kHangup},
                      {"hanging", Type::kHanging},
                      {"idle", Type::kIdle}};
        for (const auto& w : kWords)
            if (Equals(word, w.word)) return w.type;
        return Type::kOther;
    }
    if (Equals(word, "network_timeout")) return Type::kNetworkTimeout;
    return Equals(word, "connect_fail") ? Type::kConnectFail : Type::kOther;
}

DeviceMessage ReadDeviceMessage(const char* host, const char* remote, const char* kind, const char* word) {
    using Type = DeviceMessage::Type;
    DeviceMessage m;
    m.type = ClassifyDeviceMessage(kind, word);
    if (host) m.host = host;
    m.remote = remote ? remote : "";
    m.kind = kind ? kind : "";
    m.word = word ? word : "";
    switch (m.type) {
        case Type::kCallReport:
            m.from = GetString("/from");
            m.timestamp = GetInt("/timestamp");
            m.calling = GetString("/data/calling");
            m.channel = GetInt("//data/channel");
            m.ext = GetString("/data/ext");
            break;
        case Type::kAlive:
            m.from = GetString("/from");
            m.channel_number = GetInt("//data/channel_number");
            break;
        case Type::kLoginFail:
            m.reason = GetString("/data/reason");
            break;
        case Type::kIncoming:
        case Type::kOutgoing:
            m.channel = GetInt("/data/channel");
            m.phone = GetString("/data/phone");
            break;
        case Type::kAnswer:
        case Type::kHangup:
        case Type::kHanging:
        case Type::kIdle:
            m.channel = GetInt("/data/channel");
            break;
        case Type::kLoginSuccess:
        case Type::kNetworkTimeout:
        case Type::kConnectFail:
        case Type::kOther:
            break;
    }
    return m;
}

const char* LogText(const std::optional<std::string>& text) {
    return text ? text->c_str() : "(null)";
}

#include "app/DeviceMessage.h"

#include <cstring>
#include <exception>

#include "app/BoxText.h"
#include "devicelink/tarvel_api.h"
#include "store/program_log.h"

namespace {

bool Equals(const char* text, const char* literal) {
    return text && std::strcmp(text, literal) == 0;
}

// Who sent the event, for a log line: monitor events name their box by host, the multicast ones
// by the address they came from, an alive also by the name it gave. Made only when a line is
// written, not for every event.
std::string SenderOf(const DeviceMessage& m) {
    if (m.type == DeviceMessage::Type::kAlive && m.from) return *m.from + " (" + m.remote + ")";
    return m.host ? *m.host : m.remote;
}

// Every text of a box is read whole (the datagram bounds it), then cleaned of invisible format
// characters and bounded; what was changed is logged with the sender.
std::optional<std::string> GetString(const char* path, const DeviceMessage& m) {
    char usual[512];  // the usual texts fit at the first attempt
    int32_t length = sizeof(usual);
    int rc = rova_msg_get_string(path, usual, &length);
    std::string longer;
    std::string_view text;
    if (rc == ROVA_OK) {
        const void* end = std::memchr(usual, '\0', sizeof(usual));
        text = std::string_view(usual, end ? static_cast<const char*>(end) - usual : sizeof(usual));
    } else if (rc == ROVA_BUFFER_TOO_SMALL) {
        if (rova_msg_get_string(path, nullptr, &length) != ROVA_OK || length < 1) return std::nullopt;
        longer.assign(static_cast<size_t>(length), '\0');
        rc = rova_msg_get_string(path, longer.data(), &length);
        longer.resize(std::strlen(longer.c_str()));
        text = longer;
    }
    if (rc != ROVA_OK) return std::nullopt;
    BoxTextResult clean = CleanBoxText(text);
    if (clean.removed)
        WriteLog("%s from %s: %zu invisible format characters removed\n", path, SenderOf(m).c_str(),
                 clean.removed);
    if (clean.cut)
        WriteLog("%s from %s: longer than %zu characters, %zu cut off\n", path, SenderOf(m).c_str(),
                 kMaxBoxTextChars, clean.cut);
    return std::move(clean.text);
}

// A number the getter cannot give as a signed 32-bit value is logged with the sender and
// counts as missing.
std::optional<int> GetInt(const char* path, const DeviceMessage& m) {
    int32_t value = 0;
    try {
        if (rova_msg_get_int(path, &value) != ROVA_OK) return std::nullopt;
        return value;
    } catch (const std::exception&) {
    }
    std::string shown = "beyond 32 bits";
    try {
        uint32_t unsigned_value = 0;
        if (rova_msg_get_uint(path, &unsigned_value) == ROVA_OK) shown = std::to_string(unsigned_value);
    } catch (const std::exception&) {
    }
    WriteLog("%s from %s: %s out of range, ignored\n", path, SenderOf(m).c_str(), shown.c_str());
    return std::nullopt;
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
    const auto text = [&](const char* path) { return GetString(path, m); };
    const auto number = [&](const char* path) { return GetInt(path, m); };
    switch (m.type) {
        case Type::kCallReport:
            m.from = text("/from");
            m.timestamp = number("/timestamp");
            m.calling = text("/data/calling");
            m.channel = number("//data/channel");
            m.ext = text("/data/ext");
            break;
        case Type::kAlive:
            m.from = text("/from");
            m.channel_number = number("//data/channel_number");
            break;
        case Type::kLoginFail:
            m.reason = text("/data/reason");
            break;
        case Type::kIncoming:
        case Type::kOutgoing:
            m.channel = number("/data/channel");
            m.phone = text("/data/phone");
            break;
        case Type::kAnswer:
        case Type::kHangup:
        case Type::kHanging:
        case Type::kIdle:
            m.channel = number("/data/channel");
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

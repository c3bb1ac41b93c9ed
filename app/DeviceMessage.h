#pragma once
// One event of the device link as the UI thread handles it: the callback's four texts and the
// message members its handler needs, read on the library thread while the message is current.
#include <optional>
#include <string>

struct DeviceMessage {
    enum class Type {
        kCallReport,
        kAlive,
        kLoginSuccess,
        kLoginFail,
        kIncoming,
        kOutgoing,
        kAnswer,
        kHangup,
        kHanging,
        kIdle,
        kNetworkTimeout,
        kConnectFail,  // the library gave up on reaching a box
        kOther         // no handler; the list is still relaid out
    };

    Type type = Type::kOther;
    std::optional<std::string> host;  // monitor host "address:port"; none for multicast
    std::string remote;
    std::string kind;
    std::string word;

    // Members of the message; empty when missing or of another type.
    std::optional<std::string> from;
    std::optional<int> timestamp;
    std::optional<std::string> calling;
    std::optional<int> channel;  // call reports: "//data/channel"; monitor events: "/data/channel"
    std::optional<std::string> ext;
    std::optional<int> channel_number;
    std::optional<std::string> reason;
    std::optional<std::string> phone;
};

// Which handler the texts lead to (byte-exact, case-sensitive comparisons).
DeviceMessage::Type ClassifyDeviceMessage(const char* kind, const char* word);

// Builds the event from the callback's texts and, through the message getters, the members its
// handler reads. Only valid inside the library's callback; a getter's conversion error is thrown.
DeviceMessage ReadDeviceMessage(const char* host, const char* remote, const char* kind, const char* word);

// The text as the log shows it: "(null)" for an absent text.
const char* LogText(const std::optional<std::string>& text);

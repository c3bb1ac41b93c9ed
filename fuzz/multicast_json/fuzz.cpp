// One multicast datagram from a box: parse, repeat filter, members, delivery to a host that
// reads the members the program reads.
#include <cstdint>
#include <cstring>
#include <string>

#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_mgr.h"
#include "devicelink/tarvel_msg.h"
#include "fuzz_support.h"
#include "host_reads.h"

using namespace tarvel;

namespace {

// The getters the program's callback uses, on the paths it reads.
int ReadLikeTheProgram(const char*, const char*, const char*, const char*) {
    static const char* const ints[] = {"/data/channel",  "//data/channel_number", "/timestamp",
                                       "/data/rtm_port", "/data/channel_number",  "/msn",
                                       "/data/list[1]"};
    static const char* const texts[] = {"/from", "/data/phone", "/data/calling", "/data/ext", "/data/reason"};
    for (const char* path : ints) {
        int32_t value = 0, type = 0;
        uint32_t unsigned_value = 0;
        msg_get_value_type(path, &type);
        // A getter raises on a value of another kind or out of range; the dispatcher catches.
        try {
            msg_get_int(path, &value);
        } catch (const std::exception&) {
        }
        try {
            msg_get_uint(path, &unsigned_value);
        } catch (const std::exception&) {
        }
    }
    fuzz::ReadTexts(texts);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchRoot();
    static tarvel::HostLink link;
    static PopupManager* manager = [] {
        link.callback = &ReadLikeTheProgram;
        return new PopupManager(link);
    }();
    static tarvel::JsonParser parser;
    // The datagram as the receive loop holds it: its bytes and a zero behind them. The first
    // byte picks one of a few senders, so the repeat filter sees several.
    if (size == 0) return 0;
    plat::Endpoint from;
    from.addr = 0x0100007f + (uint32_t(data[0] & 3) << 24);
    from.port = 6636;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    manager->handle_popup_datagram(parser, text.c_str(), text.size(), from);
    return 0;
}

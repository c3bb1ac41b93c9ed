// One datagram from a box's monitor service, in the step the first byte names: logging in
// (every datagram is JSON) or logged in (JSON replies, events and voice).
#include <cstdint>
#include <cstring>
#include <string>

#include "devicelink/rtm_client.h"
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_mgr.h"
#include "devicelink/tarvel_msg.h"
#include "fuzz_support.h"
#include "host_reads.h"

using namespace tarvel;

namespace {

int ReadLikeTheProgram(const char*, const char*, const char*, const char*) {
    static const char* const ints[] = {"/data/channel", "/data/channel_number", "/data/serialno"};
    static const char* const texts[] = {"/data/phone", "/data/reason", "/message"};
    for (const char* path : ints) {
        int32_t value = 0;
        try {
            msg_get_int(path, &value);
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
    if (size == 0) return 0;
    // A fresh client each time, never connected: nothing leaves the process.
    RTMClient* client = new RTMClient(manager);
    client->AddRef();
    client->open("127.0.0.1:6637", "admin", "pw");
    client->set_rtm_step(data[0] & 1 ? WORKING : LOGINNING);
    if (data[0] & 2) client->set_monitor_channel(data[0] >> 4);
    plat::Endpoint from;
    from.addr = 0x0100007f;
    from.port = 6637;
    std::string datagram(reinterpret_cast<const char*>(data + 1), size - 1);
    client->handle_datagram(from, reinterpret_cast<const uint8_t*>(datagram.c_str()), datagram.size());
    client->Release();
    return 0;
}

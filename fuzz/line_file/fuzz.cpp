// The small line files beside the program: the box list "rova.dat" and the remembered login
// "user.dat", read (and the box list rewritten) from any content.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/device_file.h"
#include "dialogs/line_file.h"
#include "dialogs/remembered_login.h"
#include "fuzz_support.h"
#include "store/rc6.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static rc6_base* cipher = [] {
        auto* c = new rc6_base;
        c->set_key_text("fuzz key");
        return c;
    }();
    const std::string path = fuzz::WriteInput("rova.dat", data, size);
    ReadFileLines(path);
    std::vector<DeviceEntry> devices;
    LoadDeviceLines(path, *cipher, devices);
    std::string user, password;
    ReadRememberedLogin(path, *cipher, user, password);
    if (!devices.empty()) {
        SaveDeviceLine(path, *cipher, devices[0].host, "", devices[0].lineCount);
        DeleteDeviceLines(path, devices[0].host);
        LoadDeviceLines(path, *cipher, devices);
    }
    return 0;
}

#pragma once
// One box of the box list "rova.dat", as the main window keeps it.

#include <string>
#include <vector>

struct DeviceEntry {
    std::string host;  // address and port joined by a colon
    std::string user;
    std::string password;
    int lineCount = 0;
};

// What the box list page needs of the main window (which implements it).
class CDeviceListOwner {
  public:
    virtual ~CDeviceListOwner() = default;
    virtual std::vector<DeviceEntry>& GetDeviceList() = 0;
    // Reads the box list again and reconnects every box.
    virtual void ConnectMonitors() = 0;
};

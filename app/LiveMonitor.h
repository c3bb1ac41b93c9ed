#pragma once
// Live monitoring from the main window: connects the monitor service of every box of the box
// list, lays out the channel view's rows (one per line of each box) and starts or stops
// listening to the channel whose monitor cell the user clicks. Everything here runs on the UI
// thread, where the device-event model also handles the boxes' events, so the device list is
// never rebuilt under a running handler.
#include <string>
#include <vector>

#include "dialogs/device_entry.h"

class CDrawListCtrl;
class CPhonic;
class PhonicDevice;

// What live monitoring needs of the main window.
class CLiveMonitorOwner {
  public:
    virtual ~CLiveMonitorOwner() = default;
    // The box list read from "rova.dat", kept by the window.
    virtual std::vector<DeviceEntry>& GetDeviceList() = 0;
    virtual CPhonic& GetPhonic() = 0;
    // The window's one column list and its view mode (0 call records, 1 live channels).
    virtual CDrawListCtrl* GetChannelList() = 0;
    virtual int GetListViewMode() const = 0;
};

class CLiveMonitor {
  public:
    // The channel view menu's re-login command.
    static constexpr unsigned kReloginCommand = 32824;
    // More lines than any box serves; a larger count in the box list is taken as this many.
    static constexpr int kMaxLines = 1024;

    explicit CLiveMonitor(CLiveMonitorOwner* owner) : m_owner(owner) {}

    // Reads the box list again, disconnects every box connected before, connects every box of
    // the list and, in the channel view, lays out its rows.
    void ConnectMonitors();
    // Appends the rows of every box to the emptied channel view, marking the channel the
    // library is monitoring.
    void RebuildChannelRows();
    // The list's monitor cell of `row` was marked (start 1) or cleared (start 0).
    void StartChannelMonitor(int row, int start);
    // Logs in again to the box that `row` belongs to, with its credentials from the box list.
    void ReloginChannelBox(int row);

  private:
    // The box a channel row belongs to; null for a row of no box.
    const PhonicDevice* DeviceOfRow(int row) const;
    void AppendRows(const std::string& monitoredHost, int monitoredChannel);
    void AppendDeviceRows(const PhonicDevice& device, int monitoredChannel);
    // When the library hears `host`, stops it and clears the mark of its channel row.
    void StopMonitoringHost(const std::string& host);

    CLiveMonitorOwner* m_owner;
};

#pragma once
// What the device-event model needs of the main window. Every call comes on the UI thread.
#include <cstddef>

#include "platform/ado/error.h"
#include "platform/base/cstring.h"

class CDrawListCtrl;

class CPhonicOwner {
  public:
    virtual ~CPhonicOwner() = default;

    // The multicast group and port (decimal text) the device link joins.
    virtual CString GetMulticastAddress() const = 0;
    virtual CString GetMulticastPort() const = 0;

    // The window's one column list and its view mode (0 call records, 1 live channels).
    virtual CDrawListCtrl* GetChannelList() = 0;
    virtual int GetListViewMode() const = 0;

    // Announces a caller: box name, number and area as shown, line (1-based), the line's pop-up
    // flag (non-zero). Sets `name` to the contact's name when the phone book knows the number.
    virtual void ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                                 CString& name, int flag) = 0;

    // The status strip's count of boxes heard during the last sweep period.
    virtual void SetAliveCount(int count) = 0;

    // Around the events handled in one go: what only shows the latest state (the caller pop-up)
    // may wait for the end.
    virtual void BeginDeviceEvents() {}
    virtual void EndDeviceEvents() {}

    // Call records the database refused wait to be stored again; `first` starts a time of
    // refusals (the user is told then), later calls bring the count up to date.
    virtual void ShowRecordStoreFault(plat::ado::WriteFault /*fault*/, size_t /*waiting*/, bool /*first*/) {}
    // Every waiting call record is stored.
    virtual void ClearRecordStoreFault() {}
};

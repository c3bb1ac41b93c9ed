#include "app/LiveMonitor.h"

#include "app/Phonic.h"
#include "controls/draw_list.h"
#include "devicelink/tarvel_api.h"
#include "dialogs/box_list_page.h"
#include "store/language.h"
#include "store/program_log.h"
#include "store/text_convert.h"

namespace {

constexpr int kColHost = 0;  // the host on a box's first row, its status on the second
constexpr int kColLine = 1;
constexpr int kColExtension = 2;
constexpr int kColLineState = 6;
constexpr int kColMonitor = 7;
constexpr int kTextConnecting = 280;
constexpr int kTextOnHook = 21;
const CString kMonitored(u"是");
const CString kNotMonitored(u"否");

std::string ToLibraryText(const CString& text) {
    return TextConvertBuffer().ToMultiByte(text, plat::CP_ACP);
}

CString FromLibraryText(const std::string& text) {
    return TextConvertBuffer().ToWide(text, plat::CP_ACP);
}

// The line count as rows of the channel view: a negative count owns no row, and an absurd
// one must not make the list try to hold billions of rows.
int RowsOfBox(const DeviceEntry& entry) {
    if (entry.lineCount >= 0 && entry.lineCount <= CLiveMonitor::kMaxLines) return entry.lineCount;
    WriteLog("host:%s, line count %d out of range\n", entry.host.c_str(), entry.lineCount);
    return entry.lineCount < 0 ? 0 : CLiveMonitor::kMaxLines;
}

// The library's current monitor; false when it cannot tell or hears nothing.
bool CurrentMonitor(std::string& host, int& channel) {
    const char* current = nullptr;
    channel = -1;
    const int r = rova_rtm_get_current_monitor(&current, &channel);
    if (r != 0) {
        WriteLog("rova_rtm_get_current_monitor() error,ret:%d\n", r);
        return false;
    }
    if (!current || !*current) return false;
    host = current;  // the library's buffer changes with its next call
    return true;
}

}  // namespace

void CLiveMonitor::ConnectMonitors() {
    std::vector<DeviceEntry>& entries = m_owner->GetDeviceList();
    {
        Dlg_AddRova reader;
        reader.LoadDeviceFile(entries);
    }
    CPhonic& phonic = m_owner->GetPhonic();
    for (int i = 0; i < phonic.GetDeviceCount(); ++i) {
        const std::string host = ToLibraryText(phonic.GetDevice(i)->host);
        // The library keeps naming a removed box as the one heard; its new client hears nothing.
        StopMonitoringHost(host);
        rova_rtm_disconn(host.c_str());
    }
    phonic.ClearDevices();

    int base = 0;
    for (const DeviceEntry& entry : entries) {
        // A host text the library refuses at once never connects: its status says so from the start.
        const int refused = rova_rtm_connect(entry.host.c_str(), entry.user.c_str(), entry.password.c_str());
        const int lines = RowsOfBox(entry);
        phonic.AddDevice(FromLibraryText(entry.host), lines, base)
            ->SetStatus(GetLangText(refused ? CPhonic::kTextCannotConnect : kTextConnecting));
        WriteLog("rtm connect:%s\n", entry.host.c_str());
        base += lines;
    }

    if (m_owner->GetListViewMode() != 1) return;
    CDrawListCtrl* list = m_owner->GetChannelList();
    if (!list) return;
    list->DeleteAllItem();
    AppendRows({}, -1);
    list->RecalcLayout(FALSE);
    list->Invalidate();
}

void CLiveMonitor::RebuildChannelRows() {
    std::string host;
    int channel = -1;
    if (CurrentMonitor(host, channel))
        WriteLog("current monitor hsot:%s,channel:%d\n", host.c_str(), channel + 1);
    else
        channel = -1;
    AppendRows(host, channel);
    if (CDrawListCtrl* list = m_owner->GetChannelList()) {
        list->RecalcLayout(FALSE);
        list->Invalidate();
    }
}

void CLiveMonitor::AppendRows(const std::string& monitoredHost, int monitoredChannel) {
    const CPhonic& phonic = m_owner->GetPhonic();
    for (int i = 0; i < phonic.GetDeviceCount(); ++i) {
        const PhonicDevice& device = *phonic.GetDevice(i);
        const bool heard = !monitoredHost.empty() && ToLibraryText(device.host) == monitoredHost;
        AppendDeviceRows(device, heard ? monitoredChannel : -1);
    }
}

void CLiveMonitor::AppendDeviceRows(const PhonicDevice& device, int monitoredChannel) {
    CDrawListCtrl* list = m_owner->GetChannelList();
    if (!list) return;
    for (int k = 0; k < device.line_count; ++k)
        if (list->InsertItem(CString()) < 0) return;  // no columns: nothing to lay out
    const int base = device.base_row;
    list->SetItemText(base, kColHost, device.host);
    // A one-line box has no status row; the next row is another box's host row.
    if (device.line_count > 1) list->SetItemText(base + 1, kColHost, device.status);
    for (int k = 0; k < device.line_count; ++k) {
        CString text;
        text.Format(u"%d", k + 1);
        list->SetItemText(base + k, kColLine, text);
        text.Format(u"%d", 801 + k);
        list->SetItemText(base + k, kColExtension, text);
        list->SetItemText(base + k, kColLineState, GetLangText(kTextOnHook));
        list->SetItemText(base + k, kColMonitor, k == monitoredChannel ? kMonitored : kNotMonitored);
    }
}

const PhonicDevice* CLiveMonitor::DeviceOfRow(int row) const {
    // The box list's layout, not the host cell: a one-line box's status lands in the next
    // box's host cell.
    const CPhonic& phonic = m_owner->GetPhonic();
    for (int i = 0; i < phonic.GetDeviceCount(); ++i) {
        const PhonicDevice* device = phonic.GetDevice(i);
        if (row >= device->base_row && row < device->base_row + device->line_count) return device;
    }
    return nullptr;
}

void CLiveMonitor::StartChannelMonitor(int row, int start) {
    const PhonicDevice* device = DeviceOfRow(row);
    rova_rtm_monitor_stop();
    if (start != 1 || !device) return;
    const std::string host = ToLibraryText(device->host);
    const int channel = row - device->base_row;
    const int r = rova_rtm_monitor_start(host.c_str(), channel);
    if (r == 0) return;
    // A box that has not logged in (or is gone) sends no voice: the row must not claim it does.
    WriteLog("rova_rtm_monitor_start(%s, %d) error:%d\n", host.c_str(), channel, r);
    if (CDrawListCtrl* list = m_owner->GetChannelList()) list->ClearMark(row, TRUE);
}

void CLiveMonitor::ReloginChannelBox(int row) {
    const PhonicDevice* device = DeviceOfRow(row);
    if (!device) return;
    const std::string host = ToLibraryText(device->host);
    CDrawListCtrl* list = m_owner->GetChannelList();
    if (list && device->line_count > 1 && m_owner->GetListViewMode() == 1) {
        list->SetItemText(device->base_row + 1, kColHost, GetLangText(kTextConnecting));
        list->RecalcLayout(FALSE);
        list->Invalidate();
    }
    for (const DeviceEntry& entry : m_owner->GetDeviceList()) {
        if (entry.host != host) continue;
        // The new client hears nothing until asked, so the box stops being monitored.
        StopMonitoringHost(host);
        rova_rtm_disconn(host.c_str());
        rova_rtm_connect(host.c_str(), entry.user.c_str(), entry.password.c_str());
        return;
    }
}

void CLiveMonitor::StopMonitoringHost(const std::string& host) {
    std::string heard;
    int channel = -1;
    if (!CurrentMonitor(heard, channel) || heard != host) return;
    rova_rtm_monitor_stop();
    CDrawListCtrl* list = m_owner->GetChannelList();
    if (!list || m_owner->GetListViewMode() != 1) return;
    const CPhonic& phonic = m_owner->GetPhonic();
    const PhonicDevice* device = phonic.GetDevice(phonic.FindDeviceByHost(FromLibraryText(host)));
    if (device && channel >= 0 && channel < device->line_count)
        list->ClearMark(device->base_row + channel, TRUE);
}

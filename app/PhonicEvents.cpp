// Box presence (multicast "alive") and the real-time monitor events of the live channel view.
#include "app/NumberRules.h"
#include "app/Phonic.h"
#include "controls/draw_list.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {

// More lines than any box has; a larger count would have the ini file grow by a key each.
constexpr int kMaxBoxLines = 256;
// Boxes kept in rova_phone.ini. Every name heard would otherwise add a section for good, and
// the section list the file is searched by (2048 characters) must hold every 8-character name.
constexpr int kMaxBoxSections = 200;

// Columns of the live channel view.
enum { kColStatus = 0, kColName = 3, kColNumber = 4, kColArea = 5, kColState = 6 };

CString DecimalText(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

}  // namespace

void CPhonic::OnAlive(const DeviceMessage& m) {
    if (!m.channel_number) return;
    const std::string from = m.from.value_or(std::string());
    PhonicAliveEntry entry{BoxAddress(from), BoxName(from), *m.channel_number, 1};
    const bool usable = IsValidSectionName(entry.name);
    const bool countable = entry.channel_count >= 0 && entry.channel_count <= kMaxBoxLines;
    const int index = FindAliveEntry(entry.name);
    if (index < 0) {
        // Logged with the box's first alive only: the box is counted as heard all the same, so
        // its later alives are known and write nothing.
        if (!countable) {
            WriteLog("alive from %s: channel_number %d out of range\n", from.c_str(), entry.channel_count);
        } else if (usable) {
            m_ini.GetSectionNames(m_sectionNames);
            if (!HasSection(entry.name) && MakeRoomForSection(entry.name)) WriteNewSection(entry);
        } else {
            WriteLog("alive from %s: box name unusable as a section\n", from.c_str());
        }
        m_alive.push_back(std::make_unique<PhonicAliveEntry>(entry));
        return;
    }
    ++m_alive[index]->alive_count;
    if (usable && countable) UpdateSection(entry);
}

bool CPhonic::MakeRoomForSection(const std::string& name) {
    if (static_cast<int>(m_sectionNames.size()) < kMaxBoxSections) return true;
    // The first section in file order, the longest kept, of a box not heard since the start.
    for (const CString& section : m_sectionNames) {
        bool heard = false;
        for (const auto& alive : m_alive)
            heard = heard || section.CompareNoCase(CString::FromUtf8(alive->name)) == 0;
        if (heard) continue;
        if (m_ini.DeleteSection(section) != 0) break;
        WriteLog("rova_phone.ini holds %d boxes at most: section %s of a box not heard dropped for %s\n",
                 kMaxBoxSections, section.ToUtf8().c_str(), name.c_str());
        return true;
    }
    WriteLog("rova_phone.ini holds %d boxes at most: no section written for %s\n", kMaxBoxSections,
             name.c_str());
    return false;
}

bool CPhonic::HasSection(const std::string& name) const {
    // Sections are found without regard to case, so a section differing only in case is this
    // box's too: writing a new one would overwrite its pop-up settings.
    const CString wanted = CString::FromUtf8(name);
    for (const CString& section : m_sectionNames)
        if (section.CompareNoCase(wanted) == 0) return true;
    return false;
}

void CPhonic::WriteNewSection(const PhonicAliveEntry& entry) {
    // One rewrite of the file for the whole section, not one per key.
    std::vector<std::pair<CString, CString>> keys;
    keys.reserve(static_cast<size_t>(entry.channel_count) + 2);
    keys.emplace_back(u"ipaddr", CString::FromUtf8(entry.address));
    keys.emplace_back(u"line_number", DecimalText(entry.channel_count));
    for (int line = 1; line <= entry.channel_count; ++line) {
        CString key;
        key.Format(u"ext%d_pop", line);
        keys.emplace_back(key, u"1");
    }
    m_ini.WriteNewSection(CString::FromUtf8(entry.name), keys);
}

void CPhonic::UpdateSection(const PhonicAliveEntry& entry) {
    const CString section = CString::FromUtf8(entry.name);
    const CString address = CString::FromUtf8(entry.address);
    if (m_ini.GetString(section, u"ipaddr") != address) m_ini.WriteString(section, u"ipaddr", address, true);
    const CString lines = DecimalText(entry.channel_count);
    if (m_ini.GetString(section, u"line_number") != lines)
        m_ini.WriteString(section, u"line_number", lines, true);
}

PhonicDevice* CPhonic::DeviceOf(const DeviceMessage& m, CDrawListCtrl** shownList) const {
    *shownList = nullptr;
    if (!m.host) return nullptr;
    PhonicDevice* device = GetDevice(FindDeviceByHost(CString::FromUtf8(*m.host)));
    if (device && m_owner->GetListViewMode() == 1) *shownList = m_owner->GetChannelList();
    return device;
}

void CPhonic::SetCell(CDrawListCtrl* list, int row, int column, const CString& text) const {
    if (!list || row < 0 || row >= list->GetItemCount() || column >= list->GetColumnCount()) return;
    list->SetItemText(row, column, text);
}

void CPhonic::SetStatusCell(CDrawListCtrl* list, const PhonicDevice& device, const CString& text) const {
    // A one-line box has no status row: the row after its only line is the next box's host row.
    if (device.line_count > 1) SetCell(list, device.base_row + 1, kColStatus, text);
}

void CPhonic::SetChannelCell(CDrawListCtrl* list, const PhonicDevice& device, int channel, int column,
                             const CString& text) const {
    if (channel < 0 || channel >= device.line_count) return;
    SetCell(list, device.base_row + channel, column, text);
}

void CPhonic::OnLoginSuccess(const DeviceMessage& m) {
    WriteLog("login :%s : %s ok\n", LogText(m.host), m.remote.c_str());
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (!device) return;
    device->online = 1;
    device->SetStatus(GetLangText(279));
    SetStatusCell(list, *device, device->status);
}

void CPhonic::OnLoginFail(const DeviceMessage& m) {
    if (!m.reason) return;
    WriteLog("login failed %16s : %s\n", "reason", m.reason->c_str());
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (!device) return;
    device->online = 0;
    device->SetStatus(CString::FromUtf8(*m.reason));
    SetStatusCell(list, *device, device->status);
}

void CPhonic::OnIncoming(const DeviceMessage& m, bool outgoing) {
    const int channel = m.channel.value_or(-1);
    if (!m.phone) return;
    WriteLog(outgoing ? "outgoing %16s : %s\n" : "incoming %16s : %s\n", "phone", m.phone->c_str());
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (!device || !list || channel < 0 || channel >= device->line_count) return;
    CString number = CString::FromUtf8(*m.phone), area, name;
    LookupContactByPhone(number, area, name);
    SetChannelCell(list, *device, channel, kColArea, area);
    SetChannelCell(list, *device, channel, kColNumber, number);
    SetChannelCell(list, *device, channel, kColName, name);
    SetChannelCell(list, *device, channel, kColState, GetLangText(outgoing ? 10 : 9));
}

void CPhonic::OnLineState(const DeviceMessage& m) {
    using Type = DeviceMessage::Type;
    if (!m.channel) return;
    WriteLog("%s %16s : %d\n", m.word.c_str(), "channel", *m.channel);
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (!device || !list) return;
    CString state;
    bool clearNumber = false;
    switch (m.type) {
        case Type::kAnswer:
            state = GetLangText(282);
            break;
        case Type::kHanging:
            state = GetLangText(24);
            break;
        case Type::kHangup:
            state = GetLangText(21);
            clearNumber = true;
            break;
        default:
            state = GetLangText(300);
            clearNumber = true;
            break;
    }
    SetChannelCell(list, *device, *m.channel, kColState, state);
    if (clearNumber) SetChannelCell(list, *device, *m.channel, kColNumber, CString());
}

void CPhonic::OnNetworkTimeout(const DeviceMessage& m) {
    WriteLog(" host %s, remote: %s time out\n", LogText(m.host), m.remote.c_str());
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (device) SetStatusCell(list, *device, GetLangText(301));
}

// The library gave up on the box (its address or port unusable, the name not found, nothing
// sent): the box is offline and says so until it is connected again.
void CPhonic::OnConnectFail(const DeviceMessage& m) {
    WriteLog(" host %s, remote: %s connect failed\n", LogText(m.host), m.remote.c_str());
    CDrawListCtrl* list = nullptr;
    PhonicDevice* device = DeviceOf(m, &list);
    if (!device) return;
    device->online = 0;
    device->SetStatus(GetLangText(kTextCannotConnect));
    SetStatusCell(list, *device, device->status);
}

void CPhonic::LookupContactByPhone(CString& number, CString& area, CString& name) {
    if (number.IsEmpty()) return;
    NormaliseIncomingNumber(number);
    area = AreaText(number);
    if (!number.IsEmpty()) FindPhoneBookName(number, name);
    WriteLog("get address and name from database\n");
}

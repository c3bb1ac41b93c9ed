#include "dialogs/box_list_page.h"

#include "dialogs/box_address.h"
#include "dialogs/device_file.h"
#include "dialogs/dialog_font.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "resources/dialogs/box_list_page_ids.h"
#include "store/config.h"
#include "store/language.h"
#include "store/rc6.h"
#include "store/text_convert.h"

using namespace BoxListPageIds;

namespace {
// A box the device link could never reach is refused before anything is written.
constexpr int kTextBadAddress = 330;
constexpr int kTextBadPort = 331;
}  // namespace

Dlg_AddRova::Dlg_AddRova(CWnd* parent, CDeviceListOwner* owner)
    : CDialog(Template, parent),
      m_strAddress(u"192.168.0.190"),
      m_strPort(u"6637"),
      m_nLineCount(8),
      m_strUserName(u"pelan"),
      m_strFilePath(DeviceFilePath()),
      m_owner(owner) {
    g_rc6DeviceFile.set_key_text(m_Config.DeviceFileKey());
}

CDeviceListOwner* Dlg_AddRova::Owner() const {
    return m_owner ? m_owner : dynamic_cast<CDeviceListOwner*>(AfxGetMainWnd());
}

BOOL Dlg_AddRova::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(AddressLabel, GetLangText(263));
    SetDlgItemText(PortLabel, GetLangText(264));
    SetDlgItemText(UserNameLabel, GetLangText(265));
    SetDlgItemText(PasswordLabel, GetLangText(266));
    SetDlgItemText(ConfirmationLabel, GetLangText(267));
    SetDlgItemText(Add, GetLangText(268));
    SetDlgItemText(Delete, GetLangText(269));
    SetDlgItemText(LineCountLabel, GetLangText(288));
    ApplyDialogFont(this);
    CDeviceListOwner* owner = Owner();
    const bool empty = !owner || owner->GetDeviceList().empty();
    if (empty) EnableDelete(FALSE);
    if (owner) {
        const TextConvertBuffer convert;
        for (const DeviceEntry& device : owner->GetDeviceList())
            m_listBox.AddString(convert.ToWide(device.host, plat::CP_ACP).GetString());
    }
    return TRUE;
}

void Dlg_AddRova::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, BoxList, m_listBox);
    DDX_Text(dx, Address, m_strAddress);
    DDX_Text(dx, Port, m_strPort);
    DDX_Text(dx, LineCount, m_nLineCount);
    DDX_Text(dx, UserName, m_strUserName);
    DDX_Text(dx, Password, m_strPassword);
    DDX_Text(dx, Confirmation, m_strConfirm);
}

BOOL Dlg_AddRova::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case Add:
                OnAdd();
                return TRUE;
            case Delete:
                OnDelete();
                return TRUE;
            default:
                break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void Dlg_AddRova::EnableDelete(BOOL enable) {
    if (CWnd* button = GetDlgItem(Delete)) button->EnableWindow(enable);
}

void Dlg_AddRova::OnAdd() {
    // A line count that is not a number has been refused with a message; nothing is saved with
    // the values of an earlier exchange.
    if (!UpdateData(TRUE)) return;
    m_strAddress.Trim();  // blanks around a pasted address are no part of it
    m_strPort.Trim();
    int refusal = 0;
    if (m_strUserName.IsEmpty())
        refusal = 277;
    else if (m_strPassword != m_strConfirm)
        refusal = 276;
    else if (m_strPassword.IsEmpty())
        refusal = 278;
    else if (!IsBoxAddress(m_strAddress))
        refusal = kTextBadAddress;
    else if (!IsBoxPort(m_strPort))
        refusal = kTextBadPort;
    if (refusal) {
        AfxMessageBox(GetLangText(refusal), MB_OK);
        return;
    }
    const CString credentials = m_strUserName + CString(u":") + m_strPassword;
    const CString host = m_strAddress + CString(u":") + m_strPort;
    SaveDeviceEntry(host, credentials, m_nLineCount);
    EnableDelete(TRUE);
}

void Dlg_AddRova::SaveDeviceEntry(const CString& host, const CString& credentials, int lineCount) {
    const TextConvertBuffer convert;
    const DeviceFileResult result =
        SaveDeviceLine(m_strFilePath, g_rc6DeviceFile, convert.ToMultiByte(host, plat::CP_ACP),
                       convert.ToMultiByte(credentials, plat::CP_ACP), lineCount);
    if (result == DeviceFileResult::NotOpened) return;
    if (result == DeviceFileResult::Appended && m_listBox.m_hWnd) m_listBox.AddString(host.GetString());
    if (CDeviceListOwner* owner = Owner()) owner->ConnectMonitors();
}

void Dlg_AddRova::OnDelete() {
    if (m_listBox.GetCount() > 0) {
        const int selected = m_listBox.GetCurSel();
        if (selected < 0) {
            AfxMessageBox(GetLangText(262), MB_OK);
        } else {
            CString host;
            m_listBox.GetText(selected, host);
            m_listBox.DeleteString(static_cast<UINT>(selected));
            DeleteDeviceEntry(host);
        }
    }
    if (m_listBox.GetCount() == 0) EnableDelete(FALSE);
    UpdateData(TRUE);
}

void Dlg_AddRova::DeleteDeviceEntry(const CString& host) {
    const TextConvertBuffer convert;
    if (DeleteDeviceLines(m_strFilePath, convert.ToMultiByte(host, plat::CP_ACP)) ==
        DeviceFileResult::NotOpened)
        return;
    if (CDeviceListOwner* owner = Owner()) owner->ConnectMonitors();
}

void Dlg_AddRova::LoadDeviceFile() {
    if (CDeviceListOwner* owner = Owner()) LoadDeviceFile(owner->GetDeviceList());
}

void Dlg_AddRova::LoadDeviceFile(std::vector<DeviceEntry>& devices) {
    LoadDeviceLines(m_strFilePath, g_rc6DeviceFile, devices);
}

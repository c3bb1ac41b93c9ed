#include "dialogs/popup_targets_page.h"

#include <algorithm>
#include <cstdlib>

#include "resources/dialogs/settings_dialog_ids.h"
#include "store/ini_file.h"

using namespace PopupTargetsPageIds;

namespace {
// The leading decimal number of a value; 0 when there is none, as the ini reader gives it.
int DecimalValue(const CString& text) {
    const std::string digits = text.ToUtf8();
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, -2147483647L - 1, 2147483647L));
}

CString LineKey(int line) {
    CString key;
    key.Format(u"ext%d_pop", line);
    return key;
}
}  // namespace

CPopDev::CPopDev(const CString& section, const CString& address, const int* flags, int lineCount)
    : m_strSection(section), m_strAddress(address), m_nLineCount(lineCount) {
    std::copy(flags, flags + LineCount, m_nPop);
}

CDlgNetSetting::CDlgNetSetting(IniFile* file, CWnd* parent) : CDialog(Template, parent), m_pFile(file) {
    std::fill(std::begin(m_nPop), std::end(m_nPop), 0);
}

BOOL CDlgNetSetting::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadSections();
    return TRUE;
}

void CDlgNetSetting::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, BoxList, m_listBox);
    DDX_Text(dx, Address, m_strAddress);
    for (int line = 0; line < LineCount; ++line) DDX_Check(dx, kLineCheckBoxes[line], m_nPop[line]);
}

BOOL CDlgNetSetting::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == BoxList && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowBox(m_listBox.GetCurSel());
        return TRUE;
    }
    if (LOWORD(wParam) == PopupTargetsPageIds::Save && HIWORD(wParam) == BN_CLICKED) {
        this->Save();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgNetSetting::OnDestroy() {
    m_devices.clear();
    CDialog::OnDestroy();
}

void CDlgNetSetting::LoadSections() {
    std::vector<CString> sections;
    if (m_pFile) m_pFile->GetSectionNames(sections);
    if (sections.empty()) {
        GetDlgItem(Address)->EnableWindow(FALSE);
        for (int id : kLineCheckBoxes) GetDlgItem(id)->EnableWindow(FALSE);
        return;
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        const CString address = m_pFile->GetString(sections[i], CString(u"ipaddr"));
        const int lineCount = DecimalValue(m_pFile->GetString(sections[i], CString(u"line_number")));
        int flags[LineCount] = {};
        for (int line = 1; line <= std::min(lineCount, static_cast<int>(LineCount)); ++line)
            flags[line - 1] = DecimalValue(m_pFile->GetString(sections[i], LineKey(line)));
        m_devices.push_back(std::make_unique<CPopDev>(sections[i], address, flags, lineCount));
        m_listBox.InsertString(static_cast<int>(i), address.GetString());
    }
    ShowBox(0);
    m_listBox.SetCurSel(0);
}

void CDlgNetSetting::ShowBox(int index) {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return;
    const CPopDev& box = *m_devices[index];
    m_strAddress = box.m_strAddress;
    std::copy(std::begin(box.m_nPop), std::end(box.m_nPop), m_nPop);
    // Only the usual line counts change which lines can be ticked.
    const int count = box.m_nLineCount;
    if (count == 32 || count == 16 || count == 8 || count == 4 || count == 2) {
        for (int line = 0; line < LineCount; ++line)
            GetDlgItem(kLineCheckBoxes[line])->EnableWindow(line < count ? TRUE : FALSE);
    }
    GetDlgItem(Address)->EnableWindow(FALSE);
    UpdateData(FALSE);
}

void CDlgNetSetting::Save() {
    UpdateData(TRUE);
    const int index = m_listBox.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_devices.size()) || !m_pFile) return;
    CPopDev& box = *m_devices[index];
    m_strAddress = box.m_strAddress;
    std::copy(std::begin(m_nPop), std::end(m_nPop), box.m_nPop);
    // One rewrite of the file for the box's address and all its lines.
    std::vector<IniFile::Entry> entries{{box.m_strSection, CString(u"ipaddr"), m_strAddress}};
    for (int line = 1; line <= LineCount; ++line) {
        CString value;
        value.Format(u"%d", box.m_nPop[line - 1]);
        entries.push_back({box.m_strSection, LineKey(line), value});
    }
    m_pFile->WriteStrings(entries);
}

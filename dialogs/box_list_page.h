#pragma once
// The box list page of the settings dialog, and the reader of the box list file the main window
// builds for a moment to load its list.

#include <string>
#include <vector>

#include "dialogs/device_entry.h"
#include "platform/ui/dialog.h"

class Dlg_AddRova : public CDialog {
  public:
    // Keys g_rc6DeviceFile. The owner is the main window's box list; without one given, the
    // main window is taken when it implements CDeviceListOwner.
    explicit Dlg_AddRova(CWnd* parent = nullptr, CDeviceListOwner* owner = nullptr);

    // Fills the owner's box list from the file; a file that cannot be opened leaves it as it was.
    void LoadDeviceFile();
    void LoadDeviceFile(std::vector<DeviceEntry>& devices);
    // Replaces or appends the box's line, then has the owner reconnect.
    void SaveDeviceEntry(const CString& host, const CString& credentials, int lineCount);
    // Removes the box's lines, then has the owner reconnect.
    void DeleteDeviceEntry(const CString& host);

    CString m_strAddress;
    CString m_strPort;
    int m_nLineCount;
    CString m_strUserName;
    CString m_strPassword;
    CString m_strConfirm;
    CListBox m_listBox;
    std::string m_strFilePath;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    CDeviceListOwner* Owner() const;
    void OnAdd();
    void OnDelete();
    void EnableDelete(BOOL enable);
    CDeviceListOwner* m_owner;
};

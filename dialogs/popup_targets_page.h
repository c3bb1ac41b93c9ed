#pragma once
// The pop-up targets page of the settings dialog: for each box in "rova_phone.ini", which of its
// lines raise the caller pop-up and are recorded ("ext%d_pop").

#include <memory>
#include <vector>

#include "platform/ui/dialog.h"

class IniFile;

// One section of "rova_phone.ini" as the page holds it.
class CPopDev {
  public:
    CPopDev(const CString& section, const CString& address, const int* flags, int lineCount);
    virtual ~CPopDev() = default;

    CString m_strSection;
    CString m_strAddress;
    int m_nPop[32];
    int m_nLineCount;
};

class CDlgNetSetting : public CDialog {
  public:
    // file: the main window's accessor of "rova_phone.ini".
    explicit CDlgNetSetting(IniFile* file, CWnd* parent = nullptr);

    // Writes the shown box's address and all 32 flags; nothing without a selected box.
    void Save();

    CListBox m_listBox;
    CString m_strAddress;
    int m_nPop[32];
    std::vector<std::unique_ptr<CPopDev>> m_devices;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

  private:
    void LoadSections();
    void ShowBox(int index);
    IniFile* m_pFile;
};

#pragma once
// The settings dialog: the box list, the pop-up targets and the number rules on three tabs.

#include "dialogs/box_list_page.h"
#include "dialogs/number_rules_page.h"
#include "dialogs/popup_targets_page.h"
#include "platform/ui/dialog.h"

class IniFile;

class CDialogSet : public CDialog {
  public:
    // popupTargets: the main window's accessor of "rova_phone.ini"; boxes: its box list (null:
    // the main window itself when it keeps one).
    CDialogSet(CWnd* parent, IniFile* popupTargets, CDeviceListOwner* boxes = nullptr);

    CTabCtrl m_tab;
    Dlg_AddRova m_pageBoxes;
    CDlgNetSetting m_pagePopup;
    CDlgDail m_pageDail;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The box list page writes its changes at once; the other two save here.
    void OnOK() override;

  private:
    void ShowPage(int index);
};

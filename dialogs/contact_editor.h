#pragma once
// The contact form: adds a contact to the phone book or edits one, with its numbers of three
// kinds (mobile, fixed line, extension).

#include "platform/ui/dialog.h"
#include "store/ado_record_u.h"

class CListTreeBox;
class CTreeBasicObject;

class CDlgAddUser : public CDialog {
  public:
    // contact: the caller's record, filled from the form after IDOK. mode 0 adds, else edits.
    CDlgAddUser(CListTreeBox* tree, CUserInfo* contact, int mode, CWnd* parent = nullptr);

    // The first number of `rest` (a run of dial characters), removed from it with what stood
    // before it; empty when no dial character is left.
    static CString NextNumber(CString& rest);
    // Adds the path of every group under `node` (the roots when null) to the group list, depth
    // first, leaving out the default group and everything below it.
    void FillGroupCombo(CTreeBasicObject* node, const CString& path);

    CString m_strName;
    CString m_strGroup;
    CString m_strMobile;
    CString m_strFixed;
    CString m_strExtension;
    int m_nGender;
    int m_nAge;
    CString m_strOccupation;
    CString m_strArea;
    CString m_strAddress;
    CString m_strIdNumber;
    CString m_strCompany;
    CString m_strHomepage;
    CString m_strEmail;
    CString m_strQq;
    CString m_strNote;
    CString m_strPreviousName;
    CComboBox m_comboGroup;
    CComboBox m_comboGender;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter confirms as the OK button does, so the form never reports a contact it did not write.
    void OnOK() override;

  private:
    void LoadNumbers();
    void OnConfirm();
    void OnOpenHomepage();
    int AddContact();
    int UpdateContact();
    void AddNumbers();

    CListTreeBox* m_pTree;
    CUserInfo* m_pContact;
    int m_nMode;
};

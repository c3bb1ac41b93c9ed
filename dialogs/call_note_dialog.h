#pragma once
// The call-note window: the call of one line (direction and state, start time, number, the
// contact's name) refreshed every 5 seconds, with a note the user types.

#include <memory>

#include "platform/ui/dialog.h"
#include "resources/dialogs/call_note_dialog_ids.h"
#include "store/ado_record_r.h"

// Sent by the main window when the line's call has ended.
constexpr UINT WM_CALL_NOTE_END = WM_APP + 3003;

class CDlgEdit : public CDialog {
  public:
    enum : UINT { IDD = CallNoteDialogIds::Template };
    enum : UINT_PTR { kRefreshTimer = 1 };
    enum : UINT { kRefreshIntervalMs = 5000 };

    // record: the line's call, owned by the caller and outliving the window.
    CDlgEdit(CRecordObject* record, int line, CWnd* parent = nullptr);
    ~CDlgEdit() override;

    CString m_strStartTime;
    CString m_strName;
    CString m_strNumber;
    CString m_strState;
    CString m_strNote;

    CRecordObject* m_pRecord;
    std::unique_ptr<CRecordObject> m_pRecordCopy;  // made when the call ends
    int m_nLine;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    LRESULT OnCallEnd();
    void FillFromRecord(bool first);
    void LookUpName();
};

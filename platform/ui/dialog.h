#pragma once
// Dialogs from templates: modal loops (an EndDialog that ran before the loop ends it at once),
// modeless and child dialogs, the keyboard of the top-level dialog (Tab, arrows in a group, Enter,
// Esc), and data exchange.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls.h"

class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    // Set by the first exchange that refused; later exchanges do nothing.
    BOOL m_bFailed = FALSE;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
// A text that is not an integer refuses the exchange (with a message), leaving value as it was.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button among the radio buttons with consecutive ids from id; -1 none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDX_Control(CDataExchange* dx, int id, CControl& control);

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless, or a page inside parent when the template has WS_CHILD.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    BOOL PreTranslateMessage(MSG* msg) override;

    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const CString& text);
    void CheckDlgButton(int id, int check);
    UINT IsDlgButtonChecked(int id) const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

  private:
    BOOL CreateFromTemplate(CWnd* parent);
    void set_window_modality();
    std::vector<std::unique_ptr<CControl>> m_items;
    int m_result = -1;
    bool m_ended = false;
    void* m_loop = nullptr;
};

namespace ui_hooks {
// Called when a modal dialog would wait for a person (after OnInitDialog). It may set fields and
// end the dialog; one it leaves open is ended with IDCANCEL. Empty function: no hook.
using ModalAnswerer = std::function<void(CDialog& dialog)>;
void set_modal_dialog_answerer(ModalAnswerer answerer);
}  // namespace ui_hooks

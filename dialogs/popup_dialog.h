#pragma once
// The caller pop-up: a small window that slides up at the bottom-right corner of the screen,
// rests 30 seconds and hides. A click hides it and opens the contact form for the caller.

#include "platform/ui/dialog.h"
#include "resources/dialogs/popup_dialog_ids.h"

// Whoever opens the contact form for a clicked pop-up (the main window).
class CPopupContactTarget {
  public:
    virtual ~CPopupContactTarget() = default;
    // name: the pop-up's top line (the name, or the number); number: its number line.
    virtual void RefreshContact(const CString& name, const CString& number) = 0;
};

class CDlgPopup : public CDialog {
  public:
    enum : UINT { IDD = PopupDialogIds::Template };
    enum : UINT_PTR { kSlideTimer = 1, kRestTimer = 2 };
    enum : UINT { kSlideIntervalMs = 10, kRestIntervalMs = 30000 };
    enum : int { kSlideDistance = 130, kSlideStep = 3 };

    // kind 0 or 1: two shown windows of different kinds stack instead of covering each other.
    explicit CDlgPopup(int kind);
    ~CDlgPopup() override;

    // Created hidden; the owner keeps it for the whole run.
    BOOL CreatePopup(CWnd* parent);
    void SetContactTarget(CPopupContactTarget* target) { m_pContactTarget = target; }

    void ShowNumber(const CString& title, const CString& numberLine, const CString& topLine);
    void ShowContact(const CString& title, const CString& numberLine, const CString& name,
                     const CString& company, const CString& work1, const CString& address);

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetNumberLine() const { return m_strNumberLine; }
    const CString& GetTopLine() const { return m_strTopLine; }
    BOOL IsContactLayout() const { return m_nContactLayout != 0; }

    // Height of the shown window of a kind, 0 while it is hidden.
    static int ShownHeight(int kind);

  protected:
    int OnCreate() override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

  private:
    void Show();
    void ClosePopup();
    void Draw(CDC* dc);
    int Slot() const { return m_nKind == 1 ? 1 : 0; }

    int m_nContactLayout = 0;
    int m_nSlideLeft = 0;
    CString m_strTitle;
    CString m_strNumberLine;
    CString m_strTopLine;
    CString m_strCompanyLine;
    CString m_strJobLine;
    CString m_strAddressLine;
    CString m_strSpare;
    int m_nKind;
    CPopupContactTarget* m_pContactTarget = nullptr;
};

#pragma once
// Standard controls over Qt widgets, with the methods and notifications the program uses.
// Notifications reach the parent as WM_COMMAND (BN_CLICKED, EN_CHANGE ...) or WM_NOTIFY.

#include <memory>

#include "platform/ui/resource.h"
#include "platform/ui/wnd.h"

// A control the dialog made from its template can be taken over by an object of a control
// class (DDX_Control): the object re-creates the item as its own kind, same id, place and text.
class CControl : public CWnd {
  public:
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Creates the item as this class; the default is a plain self-drawn window.
    virtual BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void PreSubclassWindow() {}
};

class CStatic : public CControl {
  public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetWindowText(LPCTSTR text) override;
    void GetWindowText(CString& text) const override;

  protected:
    // SS_NOTIFY statics report presses as STN_CLICKED.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
constexpr unsigned STN_CLICKED = 0;

class CEdit : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetWindowText(LPCTSTR text) override;
    void GetWindowText(CString& text) const override;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void SetLimitText(UINT max);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void ReplaceSel(LPCTSTR text);

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 4;  // ODT_BUTTON
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 1;  // ODA_DRAWENTIRE
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    uintptr_t itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_FOCUS = 0x0010;

class CButton : public CControl {
  public:
    // BS_PUSHBUTTON/BS_DEFPUSHBUTTON, check boxes (BS_CHECKBOX does not change by itself),
    // radio buttons, group boxes, and BS_OWNERDRAW, which the class paints in DrawItem.
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const { return m_buttonStyle; }
    void SetWindowText(LPCTSTR text) override;
    void GetWindowText(CString& text) const override;
    // Presses the button as a click would (owner-drawn ones too).
    void Click();
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    UINT m_buttonStyle = BS_PUSHBUTTON;
    bool m_ownerPressed = false;
    int m_ownerCheck = 0;
};

class CComboBox : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    void SetWindowText(LPCTSTR text) override;
    void GetWindowText(CString& text) const override;
};
constexpr int CB_ERR = -1;

class CListBox : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
};
constexpr int LB_ERR = -1;

class CProgressCtrl : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetRange32(int lower, int upper);
    int SetPos(int pos);
    int GetPos() const;
    int SetStep(int step);
    int StepIt();

  private:
    int m_step = 10;
};

// The tab strip; pages are windows the owner places over AdjustRect's area and shows itself.
class CTabCtrl : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int InsertItem(int index, LPCTSTR text);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // larger FALSE: the page area inside a control of the given window rectangle.
    void AdjustRect(BOOL larger, RECT* rect) const;
};
constexpr unsigned TCN_SELCHANGE = static_cast<unsigned>(-551);

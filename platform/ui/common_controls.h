#pragma once
// The common controls the dialogs use: date picker, report list view, tree view, tooltip, and
// image lists of 16 x 16 pictures with a mask colour.

#include <vector>

#include "platform/ui/controls.h"

struct SYSTEMTIME {
    WORD wYear = 1970;
    WORD wMonth = 1;
    WORD wDayOfWeek = 4;
    WORD wDay = 1;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

class CImageList {
  public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Pixels of the mask colour become transparent; the index of the first new image, or -1.
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;
    HICON ExtractIcon(int index) const;
    BOOL DeleteImageList();
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

  private:
    int m_cx = 0, m_cy = 0;
    std::vector<HICON> m_images;  // owned
};
constexpr unsigned ILC_COLOR24 = 0x18;
constexpr unsigned ILC_MASK = 0x1;
constexpr unsigned ILD_NORMAL = 0;

class CDateTimeCtrl : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    BOOL SetTime(const SYSTEMTIME* time);
    DWORD GetTime(SYSTEMTIME* time) const;  // 0 (GDT_VALID) when read
};
constexpr unsigned DTS_TIMEFORMAT = 0x9;

// Report-style list view.
class CListCtrl : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int InsertColumn(int column, LPCTSTR heading, int format = 0, int width = -1);
    int InsertItem(int item, LPCTSTR text);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // The selected row, or -1.
    int GetSelectionMark() const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    BOOL SetCheck(int item, BOOL check);
    BOOL GetCheck(int item) const;
    DWORD SetExtendedStyle(DWORD style);
};
constexpr unsigned LVS_REPORT = 0x1;
constexpr unsigned LVIS_SELECTED = 0x2;
constexpr unsigned LVS_EX_CHECKBOXES = 0x4;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x20;
constexpr unsigned LVS_EX_GRIDLINES = 0x1;
constexpr unsigned NM_DBLCLK = static_cast<unsigned>(-3);
constexpr unsigned LVN_ITEMCHANGED = static_cast<unsigned>(-101);

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE)))

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;  // TVE_EXPAND or TVE_COLLAPSE
    HTREEITEM item = nullptr;
};
constexpr unsigned TVE_COLLAPSE = 1;
constexpr unsigned TVE_EXPAND = 2;
constexpr unsigned TVN_ITEMEXPANDED = static_cast<unsigned>(-455);
constexpr unsigned TVN_SELCHANGED = static_cast<unsigned>(-451);

class CTreeCtrl : public CControl {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteAllItems();
    CString GetItemText(HTREEITEM item) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM item);
    BOOL ItemHasChildren(HTREEITEM item) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemData(HTREEITEM item, uintptr_t data);
    uintptr_t GetItemData(HTREEITEM item) const;
    BOOL Expand(HTREEITEM item, UINT code);
    CImageList* SetImageList(CImageList* list, int which);
    CImageList* GetImageList(int) const { return m_images; }
    COLORREF SetTextColor(COLORREF colour);

  private:
    CImageList* m_images = nullptr;
};
constexpr int TVSIL_NORMAL = 0;

class CToolTipCtrl : public CWnd {
  public:
    // The tips show on the owner's window; one tool per owner window is all the program uses.
    BOOL Create(CWnd* owner, DWORD style = 0);
    BOOL AddTool(CWnd* wnd, LPCTSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void Activate(BOOL active);
    void RelayEvent(MSG*) {}
    void SetMaxTipWidth(int) {}
    CString GetToolText(CWnd* wnd) const;

  private:
    struct Tool {
        HWND wnd;
        CString text;
    };
    std::vector<Tool> m_tools;
    BOOL m_active = TRUE;
    void Apply();
};

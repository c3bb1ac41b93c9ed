#pragma once
// The self-drawn column list: a header of titles over rows of text cells, with check marks,
// hover and selection, column resizing, header-click sorting and self-drawn scroll bars.

#include <memory>
#include <vector>

#include "controls/scroll_bar.h"

class CDrawListCtrl;

// What the list needs of the window that owns it (the main window implements it).
class CDrawListOwner {
  public:
    virtual ~CDrawListOwner() = default;
    // 0 call-record view, 1 channel view.
    virtual int GetListViewMode() const = 0;
    virtual void StartChannelMonitor(int row, int start) = 0;
    virtual void OnRecordListMenu(int x, int y, int row) = 0;
};

class CDrawListObject {
  public:
    CDrawListObject(CDrawListCtrl* list, int column) : m_pList(list), m_column(column) {}
    virtual ~CDrawListObject() = default;

    CDrawListCtrl* m_pList;
    CString text;
    CRect rect;
    int m_column;
    int hover = 0;
    int selected = 0;
    int marked = 0;
};

struct DrawListColumn {
    std::vector<CDrawListObject*> cells;
    CString title;
    int width = 0;
    int format = 0;
};

class CDrawListHeader {
  public:
    explicit CDrawListHeader(CDrawListCtrl* list) : m_pList(list) {}
    virtual ~CDrawListHeader() = default;
    CRect rect;
    CDrawListCtrl* m_pList;
};

class CDrawListCtrl : public CWnd, public CScrollRightBar {
  public:
    // owner: the window told of monitor clicks and right clicks; it should implement CDrawListOwner.
    explicit CDrawListCtrl(CWnd* owner);
    ~CDrawListCtrl() override;

    int InsertColumn(const CString& title, int format, int width);
    void AppendFillColumn();
    int SetColumn(int index, const CString& title, int format, int width);
    int InsertItem(const CString& text);
    int SetItemText(int row, int column, const CString& text);
    CString GetItemText(int row, int column) const;
    int GetItemCount() const;
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    int GetColumnFormat(int column) const;
    CString GetColumnTitle(int column) const;
    void DeleteItem(int row, BOOL relayout);
    void DeleteAllItem();
    void DeleteAllColumns();
    void RecalcLayout(BOOL keepBars);
    void SortByColumn(int column);
    void SetMark(int row, BOOL redraw);
    void ClearMark(int row, BOOL redraw);
    // (row, column) under a client point; -1 when the list has no column, else 0.
    int HitTest(CPoint point, int* row, int* column) const;

    // Scroll-bar hooks.
    void Draw(CDC* dc) override;
    void OnHorzPosChanged(int pos) override;
    void OnVertPosChanged(int pos) override;

    int GetHoverRow() const { return m_hoverRow; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetMonitoredRow() const { return m_monitoredRow; }
    int GetCheckedCount() const { return m_checkedCount; }
    int GetVertPos() const { return CScrollRightBar::m_pos; }
    int GetHorzPos() const { return m_bottomBar.m_pos; }
    const CScrollRightBar& VertBar() const { return *this; }
    const CScrollBottomBar& HorzBar() const { return m_bottomBar; }
    static int GetSortColumn() { return s_sortColumn; }
    static int GetSortDescending() { return s_sortDescending; }

    CWnd* m_pOwner;
    std::vector<DrawListColumn*> m_columns;
    CDrawListHeader m_header;
    CScrollBottomBar m_bottomBar;
    int m_contentBottom = 0;
    int m_hoverRow = -1;
    int m_selectedRow = -1;
    DWORD m_lastClickTick = 0;
    int m_checkedCount = 0;
    BOOL m_dirty = TRUE;
    bool m_resizing = false;
    CPoint m_dragStart;
    int m_dragColumn = -1;
    int m_dragStartWidth = 0;
    HCURSOR m_sizeCursor = nullptr;
    int m_monitoredRow = -1;

  protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

  private:
    static int s_sortColumn;
    static int s_sortDescending;
    static std::unique_ptr<CDC> s_memDC;
    static std::unique_ptr<CBitmap> s_memBitmap;

    int ViewMode() const;
    int MarkColumn() const { return ViewMode() == 0 ? 0 : 7; }
    bool ValidCell(int row, int column) const;
    void EnableDeleteButton(BOOL enable);
    void DrawHeader(CDC* dc);
    void DrawCell(CDC* dc, const CDrawListObject& cell);
    // Draws one row's cells now, into the window, through a client DC.
    void RedrawRow(int row);
    void SetHoverRow(int row);
    void SetSelectedRow(int row);
    void ToggleAllMarks();
    void ClickRow(int row, int column);
    CRect VisibleContentRect() const;
};

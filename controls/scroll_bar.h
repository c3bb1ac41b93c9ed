#pragma once
// Self-drawn scroll bars: plain objects inside a host window, which gives them a rectangle,
// forwards mouse messages and timer ticks and is told of every position change.

#include "platform/ui/wnd.h"

class CDrawListCtrl;

class BASESCROLLBAR {
  public:
    explicit BASESCROLLBAR(CWnd* host = nullptr);
    virtual ~BASESCROLLBAR();

    virtual void Draw(CDC* dc);
    virtual void DrawTrack(CDC* dc) = 0;
    virtual void DrawArrows(CDC* dc) = 0;
    virtual void DrawThumb(CDC* dc) = 0;
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void LayoutThumb() = 0;
    virtual void LineStep();
    virtual void OnHorzPosChanged(int pos);
    virtual void OnVertPosChanged(int pos);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void SetPos(int pos);

    void SetRange(int min, int max);
    void SetVisible(BOOL visible);
    // 0 first arrow, 2 second arrow, 1 thumb, 3 track, 4 none.
    int HitTest(int x, int y) const;

    CWnd* m_pHost;
    int m_min = 0;
    int m_max = 0;
    int m_pos = 0;
    int m_thumbLength = 48;
    CRect m_rect;
    CRect m_rcFirstArrow;
    CRect m_rcSecondArrow;
    CRect m_rcThumb;
    CRect m_rcTrack;
    BOOL m_visible = FALSE;
    BOOL m_pressed = FALSE;
    BOOL m_firstArrowDown = FALSE;
    BOOL m_secondArrowDown = FALSE;
    int m_pressPart = 4;
    CRect m_rcThumbAtPress;
    CPoint m_pressPoint;

  protected:
    // Position for the thumb's near edge; 0 when the thumb has no room to travel.
    int PosFromThumb(int nearEdge, int trackStart, int trackLength) const;
    int ThumbNearEdge(int pos, int trackStart, int trackLength) const;
    int ClampedThumbLength(int trackLength, int barLength) const;
    // The position one arrow step away; false when no arrow is held.
    bool NextLinePos(int& pos) const;
    // Starts a thumb drag or an arrow repeat for the part pressed; false for other parts.
    bool StartPress(int part, int x, int y, UINT_PTR timer);
    void EndPress(UINT_PTR timer);
    static constexpr UINT_PTR kVertTimer = 100;
    static constexpr UINT_PTR kHorzTimer = 101;
};

class CScrollRightBar : public BASESCROLLBAR {
  public:
    explicit CScrollRightBar(CWnd* host = nullptr) : BASESCROLLBAR(host) {}
    void DrawTrack(CDC* dc) override;
    void DrawArrows(CDC* dc) override;
    void DrawThumb(CDC* dc) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void LayoutThumb() override;
};

class CScrollBottomBar : public BASESCROLLBAR {
  public:
    explicit CScrollBottomBar(CDrawListCtrl* hostList);
    void DrawTrack(CDC* dc) override;
    void DrawArrows(CDC* dc) override;
    void DrawThumb(CDC* dc) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void LayoutThumb() override;
    void LineStep() override;
    void OnHorzPosChanged(int pos) override;
    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetPos(int pos) override;

    CDrawListCtrl* m_pHostList;
};

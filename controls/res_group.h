#pragma once
// The program-wide skin: paths, fonts, sizes, colours and bitmaps every control reads.

#include "platform/ui/gdi.h"

class CResGroup {
  public:
    CResGroup();
    // For a given program file (tests place the program in a folder of their own).
    explicit CResGroup(const CString& programFile);
    virtual ~CResGroup();
    CResGroup(const CResGroup&) = delete;
    CResGroup& operator=(const CResGroup&) = delete;

    BOOL LoadSkin();
    void FreeSkin();

    // Paths
    CString m_strPath;  // program folder with its trailing separator
    CString m_strFileName;
    CString m_strSystemRoot;

    // Fonts
    CFont m_fontNormal;
    CFont m_fontBold;
    CFont m_fontList;

    // Sizes
    int m_sampleWidth = 0;
    int m_rowHeight = 0;
    int m_toolItemHeight = 0;
    int m_headerHeight = 0;
    int m_scrollWidth = 0;
    int m_layout1 = 0;
    int m_layout2 = 0;
    int m_layout3 = 0;
    int m_layout4 = 0;
    int m_layoutZero = 0;
    int m_treeIndent = 0;  // contact tree indentation per level

    // Colours
    COLORREF m_clrHeaderA = 0;
    COLORREF m_clrHeaderB = 0;
    COLORREF m_clrButton1 = 0;
    COLORREF m_clrButton2 = 0;
    COLORREF m_clrListBack = 0;
    COLORREF m_clrHover = 0;
    COLORREF m_clrFrame = 0;
    COLORREF m_clrLine = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrSelText = 0;  // text of the selected tree node
    COLORREF m_clrSelBack = 0;  // highlight behind it

    // Bitmaps
    HBITMAP m_bmpGroup1 = nullptr;
    HBITMAP m_bmpGroup2 = nullptr;
    HBITMAP m_bmpGroup3 = nullptr;
    HBITMAP m_bmpUser = nullptr;
    HBITMAP m_bmpGroup1Copy = nullptr;
    HBITMAP m_bmpGroup2Copy = nullptr;
    HBITMAP m_bmpUserCopy = nullptr;
    HBITMAP m_bmpEdit = nullptr;
    HBITMAP m_bmpWavFile = nullptr;
    HBITMAP m_bmpPhone = nullptr;
    HBITMAP m_bmpPhoneIn = nullptr;
    HBITMAP m_bmpPhoneOut = nullptr;
    HBITMAP m_bmpPhoneRing = nullptr;
    HBITMAP m_bmpPhoneDisable = nullptr;
    HBITMAP m_bmpUpArrow = nullptr;
    HBITMAP m_bmpDownArrow = nullptr;
    HBITMAP m_bmpCheckYes = nullptr;
    HBITMAP m_bmpCheckNo = nullptr;
    HBITMAP m_bmpRadioYes = nullptr;
    HBITMAP m_bmpRadioNo = nullptr;
    HBITMAP m_bmpScrollUp1 = nullptr;
    HBITMAP m_bmpScrollUp2 = nullptr;
    HBITMAP m_bmpScrollDown1 = nullptr;
    HBITMAP m_bmpScrollDown2 = nullptr;
    HBITMAP m_bmpScrollBk = nullptr;
    HBITMAP m_bmpScrollSlider = nullptr;
    HBITMAP m_bmpScrollSlider2 = nullptr;
    HBITMAP m_bmpToolAdd = nullptr;
    HBITMAP m_bmpFsk = nullptr;
    HBITMAP m_bmpDtmf = nullptr;
    HBITMAP m_bmpHScrollUp1 = nullptr;
    HBITMAP m_bmpHScrollUp2 = nullptr;
    HBITMAP m_bmpHScrollDown1 = nullptr;
    HBITMAP m_bmpHScrollDown2 = nullptr;
    HBITMAP m_bmpHScrollBk = nullptr;
    HBITMAP m_bmpHScrollSlider = nullptr;
    HBITMAP m_bmpHScrollSlider2 = nullptr;

    // The file a bitmap comes from: m_strPath + "/skin/default/" + name.
    CString SkinFilePath(const char16_t* fileName) const;

  private:
    void SplitPaths(const CString& programFile);
};

// The one skin of the program, made on first use (so it never races the log's own set-up).
CResGroup& GetResGroup();

// Draws the whole bitmap at (x, y); pixels of the transparent colour leave the destination as it was.
void DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparentColour);
// Vertical linear gradient over the rectangle, one solid row at a time.
void FillVerticalGradient(CDC* dc, const RECT& rect, COLORREF topColour, COLORREF bottomColour);

#pragma once
// Drawing objects and device contexts. A DC draws into an image: a window's retained client
// image (window, client and paint DCs) or the bitmap selected into a memory DC.

#include <memory>

#include "platform/ui/constants.h"
#include "platform/ui/types.h"

struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in pixels; positive: cell height
    LONG lfWidth = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    char16_t lfFaceName[32] = {};
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// The menu font is all the program reads of the non-client metrics.
struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    LOGFONT lfMenuFont;
};

// System parameters the program reads.
constexpr unsigned SPI_GETICONTITLELOGFONT = 0x001F;
BOOL SystemParametersInfo(UINT action, UINT param, void* out, UINT winIni);
// A fixed table: the program must look the same on every desktop.
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
// NULL_BRUSH is the only stock object the program asks for: a brush that paints nothing.
constexpr int NULL_BRUSH = 5;
HGDIOBJ GetStockObject(int index);

// Releases any drawing object (bitmap, font, brush, pen); FALSE for a null or unknown handle.
BOOL DeleteObject(HGDIOBJ object);
// Size and depth of a bitmap; returns the bytes written (0 for anything but a bitmap).
int GetObject(HGDIOBJ object, int size, void* out);

// A resource id where a resource name is asked for.
inline LPCTSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCTSTR name) {
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}
// Loads an image file (LR_LOADFROMFILE) or a resource by id (MAKEINTRESOURCE) as a new object the
// caller frees; null when it cannot be read. An icon source may hold several sizes: cx, cy 0 take
// its first (its own size), or with LR_DEFAULTSIZE the system icon size; others the nearest,
// scaled to the size asked.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags);
// A bitmap resource as a new bitmap; null when there is none.
HBITMAP LoadBitmap(HINSTANCE instance, UINT id);

class CGdiObject {
  public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CBitmap : public CGdiObject {
  public:
    operator HBITMAP() const { return m_hObject; }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // bitsPerPixel 1 makes a monochrome bitmap (the transparent-mask technique relies on it).
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* out) const;
    BOOL LoadBitmap(UINT id);
    static CBitmap* FromHandle(HBITMAP bitmap);
};

class CFont : public CGdiObject {
  public:
    operator HFONT() const { return m_hObject; }
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreatePointFont(int tenthsOfPoint, LPCTSTR face, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* out) const;
    static CFont* FromHandle(HFONT font);
};

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    operator HBRUSH() const { return m_hObject; }
    BOOL CreateSolidBrush(COLORREF colour);
    static CBrush* FromHandle(HBRUSH brush);
};

class CPen : public CGdiObject {
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    operator HPEN() const { return m_hObject; }
    BOOL CreatePen(int style, int width, COLORREF colour);
};

class CWnd;
struct DcState;

class CDC {
  public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const;
    operator HDC() const { return GetSafeHdc(); }
    static CDC* FromHandle(HDC dc);

    // A memory DC: draws nothing until a bitmap is selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CBitmap* SelectObject(CBitmap* bitmap);
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    // Raw handle form; returns the previously selected object of the same kind.
    HGDIOBJ SelectObject(HGDIOBJ object);
    HBITMAP GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;

    // Logical (0,0) appears at device point org; applies to drawing and to blit sources.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;

    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    // Nearest-pixel scaling, no smoothing.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FillRect(const RECT* rect, CBrush* brush);
    void FrameRect(const RECT* rect, CBrush* brush);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    void DrawFocusRect(const RECT* rect);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws with the selected pen up to, not including, the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }

    BOOL TextOut(int x, int y, const CString& text);
    // Win32 flag meaning; vertical centring and bottom alignment only with DT_SINGLELINE.
    int DrawText(const CString& text, RECT* rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* out) const;

    BOOL DrawIconEx(int x, int y, HICON icon, int width, int height);
    // DST_ICON only; DSS_DISABLED embosses the icon's shape in the 3-D highlight and shadow colours.
    BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush = nullptr);
    BOOL DrawIcon(int x, int y, HICON icon);

    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF colour);

    // Clipping rectangle in logical coordinates (one rectangle; enough for the controls).
    int IntersectClipRect(const RECT* rect);
    void SelectClipRgnNone();

  protected:
    // Window DCs bind to the window's retained image.
    void AttachWindow(CWnd* wnd);
    friend struct DcAccess;
    std::unique_ptr<DcState> m_state;
};

// Drawing through a window: paint DCs validate the window; client and window DCs just draw.
class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* wnd);
    // What was drawn reaches the screen with the next blit of the retained image.
    ~CClientDC() override;
};
class CWindowDC : public CDC {
  public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;
};
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* wnd);
    RECT m_rcPaint{};
};

// Icons: images with alpha, loaded from resources or files.
BOOL DestroyIcon(HICON icon);
// An icon's parts: a colour bitmap (black where transparent) and a monochrome mask (white where
// transparent); the hot spot is the icon's centre. The caller deletes both bitmaps.
struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// A new icon from a colour bitmap and its mask (the bitmaps stay the caller's).
HICON CreateIconIndirect(const ICONINFO* info);
// A copy the caller owns and destroys.
HICON CopyIcon(HICON icon);
HICON LoadIconFromFile(const CString& path);
HCURSOR LoadCursor(HINSTANCE instance, int id);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

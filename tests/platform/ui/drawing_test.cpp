// Device contexts: edges, fills, viewport origins, blits with raster operations, text layout.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace {

// A memory DC over a fresh bitmap filled with one colour.
struct Canvas {
    CDC dc;
    CBitmap bmp;
    Canvas(int w, int h, COLORREF fill = 0xffffff) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
};

TEST(DrawingRects, RightAndBottomEdgesAreExclusive) {
    Canvas c(10, 10);
    c.dc.FillSolidRect(CRect(2, 2, 5, 4), 0x0000ff);
    EXPECT_EQ(c.dc.GetPixel(2, 2), 0x0000ffu);
    EXPECT_EQ(c.dc.GetPixel(4, 3), 0x0000ffu);
    EXPECT_EQ(c.dc.GetPixel(5, 3), 0xffffffu);
    EXPECT_EQ(c.dc.GetPixel(4, 4), 0xffffffu);
    EXPECT_FALSE(CRect(2, 2, 5, 4).PtInRect(CPoint(5, 3)));
    EXPECT_TRUE(CRect(3, 3, 3, 9).IsRectEmpty());
}

TEST(DrawingRects, Draw3dRectAndFrameRectOutlineTheRect) {
    Canvas c(10, 10);
    c.dc.Draw3dRect(CRect(1, 1, 6, 5), 0x111111, 0x222222);
    // top-left colour on the top row and left column except their last pixel
    EXPECT_EQ(c.dc.GetPixel(1, 1), 0x111111u);
    EXPECT_EQ(c.dc.GetPixel(4, 1), 0x111111u);
    EXPECT_EQ(c.dc.GetPixel(1, 3), 0x111111u);
    // bottom-right colour on the last column and row, full length
    EXPECT_EQ(c.dc.GetPixel(5, 1), 0x222222u);
    EXPECT_EQ(c.dc.GetPixel(5, 4), 0x222222u);
    EXPECT_EQ(c.dc.GetPixel(1, 4), 0x222222u);
    EXPECT_EQ(c.dc.GetPixel(3, 3), 0xffffffu);  // inside untouched
    EXPECT_EQ(c.dc.GetPixel(6, 5), 0xffffffu);

    CBrush b(0x333333);
    c.dc.FrameRect(CRect(7, 7, 10, 10), &b);
    EXPECT_EQ(c.dc.GetPixel(7, 7), 0x333333u);
    EXPECT_EQ(c.dc.GetPixel(9, 9), 0x333333u);
    EXPECT_EQ(c.dc.GetPixel(8, 8), 0xffffffu);
}

TEST(DrawingRects, RaisedInnerRightEdgeIsTheShadowColumnAtRightMinusOne) {
    Canvas c(10, 10);
    CRect r(0, 0, 6, 10);
    c.dc.DrawEdge(&r, BDR_RAISEDINNER, BF_RIGHT);
    EXPECT_EQ(c.dc.GetPixel(5, 3), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(c.dc.GetPixel(4, 3), 0xffffffu);
    EXPECT_EQ(c.dc.GetPixel(0, 3), 0xffffffu);
}

TEST(DrawingBlit, ViewportOriginMovesDrawingAndBlitSources) {
    Canvas src(20, 20, 0x000000);
    src.dc.SetViewportOrg(-10, -5);
    src.dc.FillSolidRect(10, 5, 2, 2, 0x00ff00);  // lands on device (0,0)
    EXPECT_EQ(src.dc.GetPixel(10, 5), 0x00ff00u);
    src.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(src.dc.GetPixel(0, 0), 0x00ff00u);
    EXPECT_EQ(src.dc.GetPixel(10, 5), 0x000000u);

    Canvas dst(20, 20);
    src.dc.SetViewportOrg(-10, -5);
    // Source point (10,5) is device (0,0) of the source.
    dst.dc.BitBlt(3, 4, 2, 2, &src.dc, 10, 5, SRCCOPY);
    EXPECT_EQ(dst.dc.GetPixel(3, 4), 0x00ff00u);
    EXPECT_EQ(dst.dc.GetPixel(4, 5), 0x00ff00u);
    EXPECT_EQ(dst.dc.GetPixel(5, 5), 0xffffffu);
}

TEST(DrawingBlit, RasterOperationsCombineBitwise) {
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {{SRCCOPY, 0x0f0f0f}, {SRCAND, 0x0f0000}, {SRCPAINT, 0xff0fff}, {NOTSRCCOPY, 0xf0f0f0}};
    for (const Case& k : cases) {
        Canvas src(2, 2, 0x0f0f0f);
        Canvas dst(2, 2, 0xff00f0);
        dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 0, 0, k.rop);
        EXPECT_EQ(dst.dc.GetPixel(1, 1), k.expected) << std::hex << k.rop;
    }
}

TEST(DrawingBlit, MonochromeConversionFollowsBackgroundAndTextColours) {
    Canvas src(2, 1, 0x808000);
    src.dc.SetPixel(1, 0, 0x123456);
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mbmp;
    mbmp.CreateBitmap(2, 1, 1, 1, nullptr);
    mono.SelectObject(&mbmp);
    src.dc.SetBkColor(0x808000);
    mono.BitBlt(0, 0, 2, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.GetPixel(0, 0), 0xffffffu);  // key colour -> white
    EXPECT_EQ(mono.GetPixel(1, 0), 0x000000u);
    Canvas out(2, 1);
    out.dc.SetBkColor(0x0000ff);
    out.dc.SetTextColor(0x00ff00);
    out.dc.BitBlt(0, 0, 2, 1, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(out.dc.GetPixel(0, 0), 0x0000ffu);  // white -> background colour
    EXPECT_EQ(out.dc.GetPixel(1, 0), 0x00ff00u);  // black -> text colour
}

TEST(DrawingBlit, StretchBltPicksNearestPixelsWithoutSmoothing) {
    Canvas src(2, 1, 0x000000);
    src.dc.SetPixel(1, 0, 0xffffff);
    Canvas dst(8, 2, 0x888888);
    dst.dc.StretchBlt(0, 0, 8, 2, &src.dc, 0, 0, 2, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.dc.GetPixel(x, 1), x < 4 ? 0x000000u : 0xffffffu) << x;
}

// A canvas whose every pixel differs, so that a pixel taken from the wrong place shows.
struct Patterned : Canvas {
    Patterned(int w, int h, int seed) : Canvas(w, h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                dc.SetPixel(x, y, RGB(x * 23 + seed, y * 37 + seed, (x * y * 11) ^ seed));
    }
};

std::vector<COLORREF> Pixels(CDC& dc, int w, int h) {
    std::vector<COLORREF> all;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) all.push_back(dc.GetPixel(x, y));
    return all;
}

COLORREF Combined(COLORREF s, COLORREF d, DWORD rop) {
    switch (rop) {
        case SRCAND:
            return s & d;
        case SRCPAINT:
            return s | d;
        case SRCINVERT:
            return s ^ d;
        case NOTSRCCOPY:
            return ~s & 0xffffffu;
        default:
            return s;
    }
}

// Unscaled blits: clipped to the destination, its clip rectangle and the source, every pixel
// combined by the raster operation, the rest untouched.
TEST(DrawingBlit, UnscaledBlitsClipToBothImagesAndCombineEveryPixel) {
    const int SW = 9, SH = 7, DW = 10, DH = 8;
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy;
        DWORD rop;
        bool clip;
    } cases[] = {
        {"inside", 2, 3, 5, 4, 1, 1, SRCCOPY, false},
        {"destination off the top left", -2, -3, 6, 6, 0, 0, SRCCOPY, false},
        {"destination off the bottom right", 7, 5, 6, 6, 0, 0, SRCCOPY, false},
        {"source off its bottom right", 1, 1, 9, 9, 5, 4, SRCCOPY, false},
        {"source from before its top left", 3, 2, 6, 5, -2, -1, SRCCOPY, false},
        {"clip rectangle", 0, 0, DW, DH, 0, 0, SRCCOPY, true},
        {"nothing overlaps", 0, 0, 3, 3, SW, 0, SRCCOPY, false},
        {"and", 1, 1, 7, 5, 2, 0, SRCAND, false},
        {"paint", 1, 1, 7, 5, 2, 0, SRCPAINT, true},
        {"invert", 0, 2, 8, 6, 1, 1, SRCINVERT, false},
        {"not copy", 2, 0, 8, 7, 0, 0, NOTSRCCOPY, true},
    };
    const CRect clip(3, 2, 8, 6);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Patterned src(SW, SH, 5);
        Patterned dst(DW, DH, 90);
        const std::vector<COLORREF> s = Pixels(src.dc, SW, SH), before = Pixels(dst.dc, DW, DH);
        if (k.clip) dst.dc.IntersectClipRect(&clip);
        ASSERT_TRUE(dst.dc.BitBlt(k.x, k.y, k.w, k.h, &src.dc, k.sx, k.sy, k.rop));
        dst.dc.SelectClipRgnNone();
        const std::vector<COLORREF> after = Pixels(dst.dc, DW, DH);
        for (int y = 0; y < DH; ++y)
            for (int x = 0; x < DW; ++x) {
                const int sx = k.sx + x - k.x, sy = k.sy + y - k.y;
                const bool hit = x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h && sx >= 0 &&
                                 sx < SW && sy >= 0 && sy < SH && (!k.clip || clip.PtInRect(CPoint(x, y)));
                const COLORREF d = before[y * DW + x];
                EXPECT_EQ(after[y * DW + x], hit ? Combined(s[sy * SW + sx], d, k.rop) : d) << x << "," << y;
            }
    }
}

// A blit within one image (a scroll) reads all of its source before writing, in either direction.
TEST(DrawingBlit, ABlitWithinOneImageReadsItsSourceFirst) {
    const int W = 10, H = 8;
    for (int step : {1, -1}) {
        SCOPED_TRACE(step);
        Patterned c(W, H, 40);
        const std::vector<COLORREF> before = Pixels(c.dc, W, H);
        const int from = step > 0 ? 0 : 2, to = step > 0 ? 2 : 0;
        c.dc.BitBlt(to, to, W - 2, H - 2, &c.dc, from, from, SRCCOPY);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool hit = x >= to && x < to + W - 2 && y >= to && y < to + H - 2;
                const int sx = x - to + from, sy = y - to + from;
                EXPECT_EQ(c.dc.GetPixel(x, y), hit ? before[sy * W + sx] : before[y * W + x])
                    << x << "," << y;
            }
    }
    // Between two monochrome bitmaps there is nothing to convert.
    CDC a, b;
    CBitmap abmp, bbmp;
    for (auto [dc, bmp] : {std::pair{&a, &abmp}, std::pair{&b, &bbmp}}) {
        dc->CreateCompatibleDC(nullptr);
        bmp->CreateBitmap(2, 1, 1, 1, nullptr);
        dc->SelectObject(bmp);
    }
    a.FillSolidRect(0, 0, 1, 1, 0xffffff);
    a.FillSolidRect(1, 0, 1, 1, 0x000000);
    b.BitBlt(0, 0, 2, 1, &a, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(b.GetPixel(0, 0), 0x000000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xffffffu);
}

TEST(DrawingText, DrawTextFlagsPlaceTheTextAsWin32Does) {
    Canvas probe(10, 10);
    const CSize ext = probe.dc.GetTextExtent(u"Ab");
    ASSERT_GT(ext.cx, 0);
    ASSERT_GT(ext.cy, 0);
    struct Case {
        UINT flags;
        bool centredV;
        bool right;
        bool centredH;
    } cases[] = {
        {DT_LEFT | DT_TOP, false, false, false},
        {DT_SINGLELINE | DT_VCENTER, true, false, false},
        {DT_VCENTER, false, false, false},  // no vertical centring without single line
        {DT_SINGLELINE | DT_RIGHT, false, true, false},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, true, false, true},
    };
    const int W = 200, H = 80;
    for (const Case& k : cases) {
        Canvas c(W, H);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextColor(0x000000);
        CRect r(0, 0, W, H);
        c.dc.DrawText(u"Ab", &r, k.flags);
        // Bounding box of inked pixels.
        int minX = W, maxX = -1, minY = H, maxY = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (c.dc.GetPixel(x, y) != 0xffffffu) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << k.flags;
        if (k.centredV) {
            EXPECT_GT(minY, (H - ext.cy) / 2 - 2) << k.flags;
            EXPECT_LT(maxY, (H + ext.cy) / 2 + 2) << k.flags;
        } else {
            EXPECT_LT(maxY, ext.cy + 1) << k.flags;
        }
        if (k.right)
            EXPECT_GT(minX, W - ext.cx - 2) << k.flags;
        else if (k.centredH)
            EXPECT_GT(minX, (W - ext.cx) / 2 - 2) << k.flags;
        else
            EXPECT_LT(minX, 4) << k.flags;
    }
    // DT_CALCRECT measures without drawing; prefixes are stripped unless DT_NOPREFIX.
    Canvas c(W, H);
    CRect calc(0, 0, 0, 0);
    c.dc.DrawText(u"&Ab", &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.Width(), ext.cx);
    EXPECT_EQ(calc.Height(), ext.cy);
    CRect calc2(0, 0, 0, 0);
    c.dc.DrawText(u"&Ab", &calc2, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(calc2.Width(), ext.cx);
    EXPECT_EQ(c.dc.GetPixel(0, 0), 0xffffffu);
}

TEST(DrawingText, OpaqueTextFillsItsBoxWithTheBackgroundColour) {
    Canvas c(100, 40);
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(0x00ff00);
    c.dc.TextOut(10, 10, u"x");
    EXPECT_EQ(c.dc.GetPixel(10, 10), 0x00ff00u);
    EXPECT_EQ(c.dc.GetPixel(9, 10), 0xffffffu);
}

TEST(DrawingObjects, BitmapsLoadFromBmpFilesAndNullsAreRefused) {
    EXPECT_EQ(LoadImage(nullptr, u"/nonexistent/x.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    BITMAP bm;
    EXPECT_EQ(GetObject(nullptr, sizeof(bm), &bm), 0);
    CBitmap b;
    b.CreateBitmap(3, 2, 1, 32, nullptr);
    ASSERT_EQ(b.GetBitmap(&bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
}

TEST(DrawingObjects, SystemColoursAreFixed) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xffffffu);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), 0xf0f0f0u);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetRValue(0x030201), 1);
    EXPECT_EQ(GetBValue(0x030201), 3);
}

}  // namespace

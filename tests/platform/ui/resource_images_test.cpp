// Image resources: icons of several sizes from files and from bytes compiled in, the size each
// load gives, shared and owned handles, sized drawing, and bitmaps by id.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/resource.h"

namespace {

// The program icon as the build renders it: 32, 16, 24, 48, 64, 128 and 256 px, in that order.
const std::string kIco = PELLITH_ICON_DIR "/program.ico";

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CSize IconSize(HICON icon) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return CSize(-1, -1);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return CSize(static_cast<int>(info.xHotspot * 2), static_cast<int>(info.yHotspot * 2));
}

// The pixels an icon leaves on white when drawn at a size.
std::vector<COLORREF> Drawn(HICON icon, int size) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, size, size);
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, size, size, 0xffffff);
    dc.DrawIconEx(0, 0, icon, size, size);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

TEST(ResourceImages, EachLoadOfASeveralSizeIconGivesTheSizeItAsksFor) {
    const CString path = CString::FromUtf8(kIco);
    struct Case {
        const char* what;
        int cx;
        UINT flags;
        int size;
    } cases[] = {
        {"no size: the first, the icon's own", 0, 0, 32},
        {"the system size", 0, LR_DEFAULTSIZE, 32},
        {"a held size", 16, 0, 16},
        {"the largest", 256, 0, 256},
        {"between held sizes: scaled", 20, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (UINT type : {IMAGE_ICON, IMAGE_CURSOR}) {
            auto icon = static_cast<HICON>(
                LoadImage(nullptr, path.GetString(), type, c.cx, c.cx, LR_LOADFROMFILE | c.flags));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(IconSize(icon), CSize(c.size, c.size));
            EXPECT_TRUE(DestroyIcon(icon));
        }
    }
    EXPECT_EQ(LoadImage(nullptr, u"/nonexistent/x.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(ResourceImages, AnIconDrawnSmallerUsesTheSizeItHolds) {
    const CString path = CString::FromUtf8(kIco);
    auto big = static_cast<HICON>(LoadImage(nullptr, path.GetString(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    auto small =
        static_cast<HICON>(LoadImage(nullptr, path.GetString(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_EQ(IconSize(big), CSize(32, 32));
    ASSERT_EQ(IconSize(small), CSize(16, 16));
    // The 16-px picture is drawn for its own size, not the 32-px one shrunk.
    EXPECT_EQ(Drawn(big, 16), Drawn(small, 16));
    // Copies keep every size.
    HICON copy = CopyIcon(big);
    EXPECT_EQ(Drawn(copy, 16), Drawn(small, 16));
    for (HICON icon : {big, small, copy}) DestroyIcon(icon);
}

TEST(ResourceImages, IconsAndBitmapsCompiledInAreFoundByTheirIds) {
    static const std::vector<unsigned char> ico = ReadAll(kIco);
    static const std::vector<unsigned char> png = ReadAll(PELLITH_ICON_DIR "/collapse_up.png");
    ASSERT_FALSE(ico.empty());
    ASSERT_FALSE(png.empty());
    RegisterIconData(9001, ico.data(), ico.size());
    RegisterBitmapData(9002, png.data(), png.size());

    // LoadIcon shares one handle in the system size.
    HICON shared = LoadIcon(nullptr, 9001);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, 9001), shared);
    EXPECT_EQ(IconSize(shared), CSize(32, 32));
    // LoadImage by id gives an icon of the caller's own, in the size asked.
    auto own = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 48, 48, 0));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(IconSize(own), CSize(48, 48));
    EXPECT_TRUE(DestroyIcon(own));

    HBITMAP bitmap = LoadBitmap(nullptr, 9002);
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmHeight, 50);
    EXPECT_TRUE(DeleteObject(bitmap));
    CBitmap wrapped;
    EXPECT_TRUE(wrapped.LoadBitmap(9002));

    // Icons and bitmaps are apart, and unknown ids give nothing.
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(9002), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, 9001), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, 9003), nullptr);
    EXPECT_FALSE(wrapped.LoadBitmap(9003));
    EXPECT_EQ(wrapped.m_hObject, nullptr);
}

}  // namespace

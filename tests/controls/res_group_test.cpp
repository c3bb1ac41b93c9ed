// The skin: paths, loading and its failures, the transparent blit and the gradient.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "controls/res_group.h"
#include "platform/ui/msgbox.h"

namespace {

struct Boxes {
    std::vector<CString> texts;
    Boxes() {
        ui_hooks::set_message_box_answerer([this](const CString& t, const CString&, UINT) {
            texts.push_back(t);
            return IDOK;
        });
    }
    ~Boxes() { ui_hooks::set_message_box_answerer({}); }
};

struct Canvas {
    CDC dc;
    CBitmap bmp;
    Canvas(int w, int h, COLORREF fill) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
};

TEST(SkinPaths, ProgramFolderKeepsItsSeparatorAndBitmapPathsAddAnother) {
    CResGroup skin(CString(u"/opt/tools/app/Pellith"));
    EXPECT_EQ(skin.m_strPath, CString(u"/opt/tools/app/"));
    EXPECT_EQ(skin.m_strFileName, CString(u"Pellith"));
    EXPECT_EQ(skin.m_strSystemRoot, CString(u"/"));
    EXPECT_EQ(skin.SkinFilePath(u"Edit.bmp"), CString(u"/opt/tools/app//skin/default/Edit.bmp"));
}

TEST(SkinLoad, AnEmptySkinFolderGivesThirtyFourBoxesInTableOrderAndGoesOn) {
    const auto dir = std::filesystem::temp_directory_path() / "pellith_empty_skin";
    std::filesystem::create_directories(dir / "skin" / "default");
    Boxes boxes;
    CResGroup skin(CString::FromUtf8((dir / "Pellith").string()));
    EXPECT_TRUE(skin.LoadSkin());
    ASSERT_EQ(boxes.texts.size(), 34u);
    EXPECT_EQ(boxes.texts.front(),
              CString(u"::LoadImage(AfxGetApp()->m_hInstance, strGroupFace1, IMAGE_BITMAP, 0, 0, "
                      u"LR_DEFAULTSIZE | LR_LOADFROMFILE) error !\n"));
    EXPECT_NE(boxes.texts[22].Find(CString(u"strScrollSd1,")), -1);
    EXPECT_NE(boxes.texts[23].Find(CString(u"strScrollSd2,")), -1);
    EXPECT_NE(boxes.texts.back().Find(CString(u"strHScrollSd2,")), -1);
    EXPECT_EQ(skin.m_bmpCheckYes, nullptr);
    EXPECT_EQ(skin.m_rowHeight, skin.m_headerHeight - 2);  // fonts and sizes are set all the same
    EXPECT_EQ(skin.m_scrollWidth, 18);
    // Null bitmaps draw nothing.
    Canvas c(4, 4, 0x123456);
    DrawTransparentBitmap(c.dc.GetSafeHdc(), skin.m_bmpCheckYes, 0, 0, 0x808000);
    EXPECT_EQ(c.dc.GetPixel(0, 0), 0x123456u);
    skin.FreeSkin();
}

TEST(SkinLoad, TheDrawnSkinLoadsWithoutComplaintAtTheDesignedSizes) {
    Boxes boxes;
    CResGroup skin{CString::FromUtf8(PELLITH_PROGRAM_FILE)};
    skin.LoadSkin();
    EXPECT_TRUE(boxes.texts.empty());
    struct Size {
        HBITMAP bmp;
        int w, h;
    } sizes[] = {{skin.m_bmpCheckYes, 16, 16},     {skin.m_bmpRadioNo, 16, 16},
                 {skin.m_bmpScrollUp1, 16, 16},    {skin.m_bmpHScrollDown2, 16, 16},
                 {skin.m_bmpScrollBk, 16, 2},      {skin.m_bmpHScrollBk, 2, 16},
                 {skin.m_bmpScrollSlider, 16, 48}, {skin.m_bmpHScrollSlider, 48, 16},
                 {skin.m_bmpGroup1Copy, 16, 16},   {skin.m_bmpUserCopy, 16, 16}};
    for (const Size& s : sizes) {
        BITMAP bm;
        ASSERT_TRUE(GetObject(s.bmp, sizeof(bm), &bm));
        EXPECT_EQ(bm.bmWidth, s.w);
        EXPECT_EQ(bm.bmHeight, s.h);
    }
    // The key colour surrounds the pictures.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(CBitmap::FromHandle(skin.m_bmpCheckYes));
    EXPECT_EQ(dc.GetPixel(0, 0), 0x808000u);
    EXPECT_EQ(skin.m_rowHeight + 2, skin.m_headerHeight);
    EXPECT_EQ(skin.m_layout2, 2 * (skin.m_rowHeight - 6) + 22);
    skin.FreeSkin();
    EXPECT_EQ(skin.m_bmpScrollSlider2, nullptr);
}

TEST(SkinLoad, ArrowGlyphsSitInTheMiddleOfTheirBoxes) {
    CResGroup skin{CString::FromUtf8(PELLITH_PROGRAM_FILE)};
    skin.LoadSkin();
    const HBITMAP arrows[] = {skin.m_bmpScrollUp1,    skin.m_bmpScrollUp2,    skin.m_bmpScrollDown1,
                              skin.m_bmpScrollDown2,  skin.m_bmpHScrollUp1,   skin.m_bmpHScrollUp2,
                              skin.m_bmpHScrollDown1, skin.m_bmpHScrollDown2, skin.m_bmpGroup1,
                              skin.m_bmpGroup3,       skin.m_bmpUpArrow,      skin.m_bmpDownArrow};
    for (size_t i = 0; i < std::size(arrows); ++i) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(CBitmap::FromHandle(arrows[i]));
        // The glyph's colour is at the centre; its box, inside the buttons' 1-px frame, is centred.
        const COLORREF glyph = dc.GetPixel(7, 7);
        CRect box(16, 16, -1, -1);
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 15; ++x)
                if (dc.GetPixel(x, y) == glyph)
                    box.SetRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                std::max<int>(box.right, x), std::max<int>(box.bottom, y));
        EXPECT_NE(glyph, 0x808000u) << i;
        EXPECT_EQ(box.left + box.right, 15) << i;
        EXPECT_EQ(box.top + box.bottom, 15) << i;
    }
    skin.FreeSkin();
}

TEST(SkinDrawing, TransparentBitmapLeavesKeyPixelsOfTheDestination) {
    // 2 x 2 fixture: key colour on the diagonal.
    Canvas bmp(2, 2, 0x808000);
    bmp.dc.SetPixel(1, 0, 0x0000ff);
    bmp.dc.SetPixel(0, 1, 0x00ff00);
    Canvas dest(4, 4, 0xabcdef);
    dest.dc.SetViewportOrg(1, 1);  // the blit honours the destination's origin
    bmp.dc.SelectObject(static_cast<CBitmap*>(nullptr));
    DrawTransparentBitmap(dest.dc.GetSafeHdc(), bmp.bmp, 0, 0, 0x808000);
    dest.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dest.dc.GetPixel(1, 1), 0xabcdefu);
    EXPECT_EQ(dest.dc.GetPixel(2, 1), 0x0000ffu);
    EXPECT_EQ(dest.dc.GetPixel(1, 2), 0x00ff00u);
    EXPECT_EQ(dest.dc.GetPixel(2, 2), 0xabcdefu);
    EXPECT_EQ(dest.dc.GetPixel(0, 0), 0xabcdefu);
    EXPECT_EQ(dest.dc.GetPixel(3, 3), 0xabcdefu);
}

TEST(SkinDrawing, GradientStepsFromTheTopColourRowByRow) {
    Canvas c(2, 3, 0xffffff);
    FillVerticalGradient(&c.dc, CRect(0, 0, 2, 3), 0x000000, 0x0000ff);
    EXPECT_EQ(GetRValue(c.dc.GetPixel(1, 0)), 0);
    EXPECT_EQ(GetRValue(c.dc.GetPixel(1, 1)), 85);
    EXPECT_EQ(GetRValue(c.dc.GetPixel(1, 2)), 170);
    EXPECT_EQ(GetBValue(c.dc.GetPixel(1, 2)), 0);
    // An empty rectangle draws nothing.
    FillVerticalGradient(&c.dc, CRect(0, 0, 2, 0), 0x0000ff, 0x0000ff);
    EXPECT_EQ(c.dc.GetPixel(0, 0), 0x000000u);
}

}  // namespace

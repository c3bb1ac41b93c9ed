// The program's own icons and bitmaps are compiled in under the ids its windows load.

#include <gtest/gtest.h>

#include "platform/ui/gdi.h"
#include "platform/ui/resource.h"

namespace {

TEST(ProgramImages, EveryIconAndBitmapTheWindowsLoadIsThereInItsOwnSize) {
    struct Case {
        UINT id;
        const char* what;
        int size;  // the icon's own size, what LoadImage gives without a size
    } icons[] = {
        {128, "program, window and tray", 32},
        {139, "first page", 24},
        {140, "previous page", 24},
        {141, "next page", 24},
        {142, "last page", 24},
        {143, "delete", 24},
        {144, "advanced query and find", 24},
        {145, "export", 24},
    };
    for (const Case& c : icons) {
        SCOPED_TRACE(c.what);
        auto icon = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(c.id), IMAGE_ICON, 0, 0, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info;
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_EQ(info.xHotspot * 2, static_cast<DWORD>(c.size));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        // The desktop and the tray scale from the largest: the program icon has 256 px.
        if (c.id == 128) {
            auto big = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(c.id), IMAGE_ICON, 256, 256, 0));
            ASSERT_TRUE(GetIconInfo(big, &info));
            EXPECT_EQ(info.xHotspot, 128u);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(big);
        }
    }
    // The fold-away strip beside the record list, raised and pressed.
    for (UINT id : {133u, 135u}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(id)) << id;
        BITMAP bm;
        ASSERT_TRUE(bitmap.GetBitmap(&bm));
        EXPECT_EQ(bm.bmWidth, 6);
        EXPECT_EQ(bm.bmHeight, 50);
    }
}

}  // namespace

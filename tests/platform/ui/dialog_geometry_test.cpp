// Dialog windows placed and sized by the program: the user cannot resize them, the program can,
// and a template without a caption gives a window without a frame.

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

namespace {

constexpr UINT kCaptioned = 920;
constexpr UINT kBare = 921;

void RegisterTemplates() {
    DialogTemplate captioned;
    captioned.id = kCaptioned;
    captioned.caption = CString(u"captioned");
    captioned.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    captioned.cx = 100;
    captioned.cy = 50;
    RegisterDialogTemplate(captioned);
    DialogTemplate bare = captioned;
    bare.id = kBare;
    bare.style = WS_POPUP;
    RegisterDialogTemplate(bare);
}

TEST(DialogGeometry, MoveWindowAndSetWindowPosResizeADialog) {
    RegisterTemplates();
    for (UINT id : {kCaptioned, kBare}) {
        SCOPED_TRACE(id);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(id, nullptr));
        dialog.MoveWindow(CRect(300, 200, 500, 310));
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 200);
        EXPECT_EQ(client.Height(), 110);
        dialog.SetWindowPos(nullptr, 10, 10, 150, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 150);
        EXPECT_EQ(client.Height(), 60);
    }
}

TEST(DialogGeometry, ATemplateWithoutACaptionHasNoFrame) {
    RegisterTemplates();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kBare, nullptr));
    const CRect wanted(300, 200, 500, 310);
    dialog.MoveWindow(&wanted);
    dialog.ShowWindow(SW_SHOW);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window, wanted);
}

}  // namespace

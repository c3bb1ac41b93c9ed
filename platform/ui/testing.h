#pragma once
// Driving windows from tests: synthetic input that travels the same road as a person's.

#include <vector>

#include "platform/ui/wnd.h"

namespace ui_test {

enum class Button { Left, Right };

void press(CWnd* wnd, int x, int y, Button button = Button::Left);
// The second press of a double click, as the platform reports it.
void double_press(CWnd* wnd, int x, int y, Button button = Button::Left);
void release(CWnd* wnd, int x, int y, Button button = Button::Left);
void click(CWnd* wnd, int x, int y, Button button = Button::Left);
void move(CWnd* wnd, int x, int y, bool leftHeld = false);
void leave(CWnd* wnd);
// Wheel at client point (x, y); delta 120 per notch, positive away from the user.
void wheel(CWnd* wnd, int x, int y, int delta);
void key(CWnd* wnd, unsigned vk, bool down = true);
void type_text(CWnd* wnd, const CString& text);
// Gives the window's top-level window the activation the offscreen platform never grants.
void activate(CWnd* wnd);

// Opens the window's menu bar and chooses the item with the command, as a person would; false when
// the bar has no such item or it (or its pop-up) is disabled. The command arrives as posted WM_COMMAND.
bool choose_menu_bar_command(CWnd* wnd, UINT id);
// The top entries of the window's menu bar as shown.
std::vector<CString> menu_bar_entries(CWnd* wnd);

// Every live window whose parent chain reaches `top` (not `top` itself), in no order.
std::vector<CWnd*> descendants(const CWnd* top);

}  // namespace ui_test

#pragma once
// Driving windows from tests: synthetic input that travels the same road as a person's.

#include <functional>
#include <string>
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
void key(CWnd* wnd, unsigned vk, bool down = true, bool shift = false);
// A key where the keyboard sends it: an open menu, else the window with the focus, else the
// active window.
void keyboard(unsigned vk, bool down = true, bool shift = false);
// Presses and releases the key that way, then lets the posted messages run.
void stroke(unsigned vk, bool shift = false);
void type_text(CWnd* wnd, const CString& text);
// Gives the window's top-level window the activation the offscreen platform never grants.
void activate(CWnd* wnd);

// The window's children in creation order.
std::vector<CWnd*> children(const CWnd* parent);
// Whether the window is meant to be seen when its top-level window is (not hidden itself).
bool shown_in_parent(const CWnd* wnd);
// The room the control's current text takes on one line, with its own font and decorations
// (check mark, frame, margins); (0, 0) for a window whose text is not drawn by its control.
CSize text_room(const CWnd* control);
// Whether a static control wraps its text.
bool wraps_text(const CWnd* control);
// Whether Qt is delivering a key or mouse event now (no modal loop may start then).
bool delivering_input();
// Whether a modal dialog keeps input from the window's top-level window now.
bool blocked_by_modal(const CWnd* wnd);
// Writes what the window shows now, children included, to a PNG file.
bool save_picture(const CWnd* wnd, const std::string& path);
// What the window shows now, children included: rows of 0x00BBGGRR pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture take_picture(const CWnd* wnd);
// How far two colours are apart: the largest difference of one of their channels.
int colour_distance(COLORREF a, COLORREF b);
// Puts the pointer over the menu bar's entry at index (-1: off the bar), as the desktop tells a
// widget the pointer came or went; false when the bar has no such entry.
bool hover_menu_bar_entry(CWnd* wnd, int index);
// Opens the drop-down of the menu bar's entry at index as a click does, runs look while it is
// open, then closes it; false when there is no such entry or it has no enabled drop-down.
bool while_drop_down_open(CWnd* wnd, int index, const std::function<void()>& look);
// Opens the window's menu bar and chooses the item with the command, as a person would; false when
// the bar has no such item or it (or its pop-up) is disabled. The command arrives as posted WM_COMMAND.
bool choose_menu_bar_command(CWnd* wnd, UINT id);
// The top entries of the window's menu bar as shown.
std::vector<CString> menu_bar_entries(CWnd* wnd);
// Where the keyboard's walk of the menu bar stands.
struct MenuBarWalk {
    int selected = -1;              // the entry selected or open, -1 when the bar is not being walked
    bool open = false;              // its drop-down is open
    CString item;                   // the highlighted item of the innermost open menu
    std::vector<bool> pressed;      // per entry: drawn pressed
    std::vector<bool> highlighted;  // per entry: drawn highlighted (as under the mouse)
    int rows = 0;                   // rows the entries are laid out in
};
MenuBarWalk menu_bar_walk(CWnd* wnd);

// Every live window whose parent chain reaches `top` (not `top` itself), in no order.
std::vector<CWnd*> descendants(const CWnd* top);

}  // namespace ui_test

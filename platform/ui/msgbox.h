#pragma once
// Message boxes with MB_ flags and ID results. Tests install an answerer; then no box is shown.

#include <functional>

#include "platform/ui/wnd.h"

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// Captioned with the application's name.
int AfxMessageBox(const CString& text, UINT type = MB_OK);
// A box with an OK button that returns at once and starts no message loop of its own: for news
// told while work goes on (the box closes itself when its button is pressed). With an answerer
// installed the answerer receives it instead.
void ShowMessageBoxWithoutWaiting(HWND owner, const CString& text, const CString& caption, UINT icon);

namespace ui_hooks {
// Receives text, caption and flags and returns the button pressed (IDOK, IDYES ...).
using MessageBoxAnswerer = std::function<int(const CString& text, const CString& caption, UINT type)>;
// Installs (or, with an empty function, removes) the answerer.
void set_message_box_answerer(MessageBoxAnswerer answerer);
// For tests of the built program, which can neither see nor press its boxes: with the environment
// variable PELLITH_MESSAGE_BOX_RECORD naming a file, the text of every message box is appended to
// it as one line and the box is answered with its default button instead of being shown. Inert
// without the variable.
void record_message_boxes_from_environment();
}  // namespace ui_hooks

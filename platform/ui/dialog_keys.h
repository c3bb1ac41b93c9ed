#pragma once
// The dialog manager's keys for a top-level dialog: Tab and Shift+Tab through the controls' Tab
// order, the arrow keys inside a group of buttons, Enter for the focused push button or else the
// default one, Esc for Cancel.

#include "platform/ui/dialog.h"

namespace uiq {
// TRUE when the key down was the dialog's.
BOOL dialog_key(CDialog* dialog, const MSG& msg);
}  // namespace uiq

#pragma once
// The caller pop-up window: an empty template, the window draws its own texts.

namespace PopupDialogIds {
enum : int { Template = 142 };
}

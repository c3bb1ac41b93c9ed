#pragma once
// The skin's dialog font for every child window of a dialog.

class CWnd;

// Nothing while the skin is not loaded (the font does not exist yet).
void ApplyDialogFont(CWnd* dialog);

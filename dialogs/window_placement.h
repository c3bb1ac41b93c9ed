#pragma once
// Centres a top-level window over its parent, or over the screen when it has none.

class CWnd;

void CenterWindowOver(CWnd* window, CWnd* parent);

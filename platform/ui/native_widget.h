#pragma once
// Inside of the ui layer: making and finding the Qt widget of a standard control.

#include "platform/ui/wnd_impl.h"

namespace uiq {

template <class W>
W* make_native(CWnd* self, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    ensure_application();
    QWidget* pw = widget_of(parent);
    if (!pw || self->m_hWnd) return nullptr;
    auto* w = new W(pw);
    const CRect r(rect);
    w->setGeometry(r.left, r.top + client_top(parent), std::max(r.Width(), 0), std::max(r.Height(), 0));
    register_native(self, w, parent, style, id);
    if (CFont* f = parent->GetFont()) self->SetFont(f, FALSE);
    // A child made without WS_VISIBLE stays hidden when its parent shows.
    if (style & WS_VISIBLE)
        w->show();
    else
        w->hide();
    if (style & WS_DISABLED) w->setEnabled(false);
    return w;
}

template <class W>
W* native(const CWnd* wnd) {
    return dynamic_cast<W*>(widget_of(wnd));
}

}  // namespace uiq

#pragma once
// Inside of the ui layer: the Qt objects behind handles and windows. Not for code above platform/.

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/ui/gdi.h"

class QIODevice;
class QWidget;
class QMenu;
class CMenu;

namespace uiq {

enum class GdiKind { Bitmap, Font, Brush, Pen, Icon };
// GdiObj::style of the stock brush that paints nothing.
constexpr int kHollowBrush = 1;

struct GdiObj {
    GdiKind kind = GdiKind::Bitmap;
    QImage image;               // bitmaps (RGB32) and icons (ARGB32)
    std::vector<QImage> sizes;  // icons: every size their source holds, for sized drawing
    bool mono = false;
    LOGFONT logfont;
    QFont font;
    COLORREF colour = 0;
    int style = 0;
    int width = 1;
    bool stock = false;  // never deleted
};

GdiObj* make_object(GdiKind kind);
inline HGDIOBJ handle(GdiObj* obj) {
    return reinterpret_cast<HGDIOBJ>(obj);
}
// The object behind a handle, or null when the handle is not a live object of that kind.
GdiObj* lookup(const void* handle, GdiKind kind);
GdiObj* lookup_any(const void* handle);
void destroy_object(GdiObj* obj);

// An icon from a source holding one or more sizes (an ICO file, a PNG, a BMP). want (0, 0) takes
// the first image the source holds (its own size), otherwise the size nearest to want, scaled to
// it when `scale`. Null when nothing can be read.
GdiObj* read_icon(QIODevice& source, QSize want, bool scale);
// What LoadImage reads from an opened file or resource.
HANDLE read_image(QIODevice& source, UINT type, int cx, int cy, UINT flags);
// LoadImage of a resource id (resource.cpp): null when the id has no image of that type.
HANDLE load_resource_image(UINT id, UINT type, int cx, int cy, UINT flags);
// The held size of an icon nearest to (w, h); its own image for (0, 0).
const QImage& icon_image(const GdiObj& icon, int w, int h);
// Every size of an icon, for windows and the tray.
QIcon to_qicon(const GdiObj& icon);

QFont font_from_logfont(const LOGFONT& lf);
GdiObj* system_font();
// The installed face drawn to the widths of the named one (itself when installed).
QString metric_compatible_face(const QString& face);
// The font a dialog template names (face, size in points), shared and never deleted.
GdiObj* dialog_font(const CString& face, int points);

inline QString qstr(const CString& s) {
    return QString::fromUtf16(s.GetString(), s.GetLength());
}
inline CString cstr(const QString& s) {
    return CString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int>(s.size()));
}
inline QRgb to_rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF to_colorref(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The Qt application, created on first use on the calling (UI) thread.
void ensure_application();

// The retained client image of a window (sized to the client area), or null.
QImage* retained_image(CWnd* wnd);
QWidget* widget_of(const CWnd* wnd);

// The menu's items as actions of q (command id as the action's data).
void fill_qmenu(QMenu* q, const CMenu& menu);
// A menu that goes away is no window's menu any more.
void forget_window_menu(const CMenu* menu);

}  // namespace uiq

// Drawing objects: bitmaps, fonts, brushes, pens and icons behind opaque handles.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <mutex>
#include <unordered_set>

#include "platform/ui/qt_bridge.h"

namespace uiq {
namespace {

// The handle table outlives every static that holds a drawing object (the skin's fonts and
// bitmaps are deleted by their owners' destructors at exit), so it is never destroyed.
std::mutex& objects_lock() {
    static std::mutex& m = *new std::mutex;
    return m;
}
std::unordered_set<const void*>& objects() {
    static auto& set = *new std::unordered_set<const void*>;
    return set;
}

}  // namespace

GdiObj* make_object(GdiKind kind) {
    auto* obj = new GdiObj;
    obj->kind = kind;
    std::lock_guard<std::mutex> guard(objects_lock());
    objects().insert(obj);
    return obj;
}

GdiObj* lookup_any(const void* handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::mutex> guard(objects_lock());
    if (!objects().count(handle)) return nullptr;
    return static_cast<GdiObj*>(const_cast<void*>(handle));
}

GdiObj* lookup(const void* handle, GdiKind kind) {
    GdiObj* obj = lookup_any(handle);
    return obj && obj->kind == kind ? obj : nullptr;
}

void destroy_object(GdiObj* obj) {
    {
        std::lock_guard<std::mutex> guard(objects_lock());
        objects().erase(obj);
    }
    delete obj;
}

QFont font_from_logfont(const LOGFONT& lf) {
    ensure_application();
    QFont font;
    std::u16string face(lf.lfFaceName);
    if (!face.empty()) font.setFamily(QString::fromStdU16String(face));
    // Negative heights are character heights, positive ones cell heights; both become pixels.
    int px = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 4 / 5 : 12);
    font.setPixelSize(px > 0 ? px : 1);
    font.setWeight(
        static_cast<QFont::Weight>(lf.lfWeight > 0 ? std::clamp<int>(lf.lfWeight, 100, 900) : 400));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

GdiObj* system_font() {
    static GdiObj* font = [] {
        GdiObj* obj = make_object(GdiKind::Font);
        obj->stock = true;
        SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &obj->logfont, 0);
        obj->font = font_from_logfont(obj->logfont);
        return obj;
    }();
    return font;
}

}  // namespace uiq

using namespace uiq;

BOOL SystemParametersInfo(UINT action, UINT size, void* out, UINT winIni) {
    if (action == SPI_GETNONCLIENTMETRICS && out) {
        // Menus use the same face and size as the icon titles.
        auto* metrics = static_cast<NONCLIENTMETRICS*>(out);
        return SystemParametersInfo(SPI_GETICONTITLELOGFONT, size, &metrics->lfMenuFont, winIni);
    }
    if (action != SPI_GETICONTITLELOGFONT || !out) return FALSE;
    ensure_application();
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    // A face that holds the program's Chinese texts when the desktop has one.
    QString face = QStringLiteral("WenQuanYi Zen Hei");
    if (!QFontDatabase::families().contains(face)) face = QGuiApplication::font().family();
    std::u16string f = face.toStdU16String().substr(0, 31);
    std::copy(f.begin(), f.end(), lf.lfFaceName);
    *static_cast<LOGFONT*>(out) = lf;
    return TRUE;
}

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return 0xffffff;
        case COLOR_WINDOWTEXT:
        case COLOR_MENUTEXT:
        case COLOR_BTNTEXT:
        case COLOR_WINDOWFRAME:
            return 0x000000;
        case COLOR_MENU:
            return 0xf0f0f0;
        case COLOR_HIGHLIGHT:
            return 0xd77800;
        case COLOR_HIGHLIGHTTEXT:
            return 0xffffff;
        case COLOR_3DFACE:
            return 0xf0f0f0;
        case COLOR_3DSHADOW:
            return 0xa0a0a0;
        case COLOR_GRAYTEXT:
            return 0x6d6d6d;
        case COLOR_3DHIGHLIGHT:
            return 0xffffff;
        case COLOR_3DDKSHADOW:
            return 0x696969;
        case COLOR_3DLIGHT:
            return 0xe3e3e3;
        case COLOR_HOTLIGHT:
            return 0xcc6600;
        case COLOR_SCROLLBAR:
            return 0xc8c8c8;
        case COLOR_BACKGROUND:
            return 0x000000;
        default:
            return 0x000000;
    }
}

HBRUSH GetSysColorBrush(int index) {
    static std::mutex m;
    static GdiObj* brushes[32] = {};
    if (index < 0 || index >= 32) return nullptr;
    std::lock_guard<std::mutex> guard(m);
    if (!brushes[index]) {
        brushes[index] = make_object(GdiKind::Brush);
        brushes[index]->stock = true;
        brushes[index]->colour = GetSysColor(index);
    }
    return reinterpret_cast<HBRUSH>(brushes[index]);
}

HGDIOBJ GetStockObject(int index) {
    if (index != NULL_BRUSH) return nullptr;
    static GdiObj* hollow = [] {
        GdiObj* b = make_object(GdiKind::Brush);
        b->stock = true;
        b->style = kHollowBrush;
        return b;
    }();
    return handle(hollow);
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObj* obj = lookup_any(object);
    if (!obj || obj->kind == GdiKind::Icon) return FALSE;
    if (!obj->stock) destroy_object(obj);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* out) {
    GdiObj* obj = lookup(object, GdiKind::Bitmap);
    if (!obj || !out || size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP bm;
    bm.bmWidth = obj->image.width();
    bm.bmHeight = obj->image.height();
    bm.bmBitsPixel = obj->mono ? 1 : 32;
    bm.bmWidthBytes = obj->mono ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
    *static_cast<BITMAP*>(out) = bm;
    return sizeof(BITMAP);
}

HANDLE LoadImage(HINSTANCE, LPCTSTR name, UINT type, int, int, UINT flags) {
    if (!name || !(flags & LR_LOADFROMFILE)) return nullptr;
    ensure_application();
    QImageReader reader(QString::fromStdU16String(name));
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        GdiObj* icon = make_object(GdiKind::Icon);
        icon->image = img.convertToFormat(QImage::Format_ARGB32);
        return icon;
    }
    if (type != IMAGE_BITMAP) return nullptr;
    GdiObj* bmp = make_object(GdiKind::Bitmap);
    bmp->image = img.convertToFormat(QImage::Format_RGB32);
    return bmp;
}

HICON LoadIconFromFile(const CString& path) {
    return static_cast<HICON>(LoadImage(nullptr, path.GetString(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

BOOL DestroyIcon(HICON icon) {
    GdiObj* obj = lookup(icon, GdiKind::Icon);
    if (!obj) return FALSE;
    destroy_object(obj);
    return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    GdiObj* obj = lookup(icon, GdiKind::Icon);
    if (!obj || !info) return FALSE;
    const QImage& img = obj->image;
    GdiObj* colour = make_object(GdiKind::Bitmap);
    GdiObj* mask = make_object(GdiKind::Bitmap);
    colour->image = QImage(img.size(), QImage::Format_RGB32);
    mask->image = QImage(img.size(), QImage::Format_RGB32);
    mask->mono = true;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const bool clear = qAlpha(p) < 128;
            colour->image.setPixel(x, y, clear ? qRgb(0, 0, 0) : qRgb(qRed(p), qGreen(p), qBlue(p)));
            mask->image.setPixel(x, y, clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    info->fIcon = TRUE;
    info->xHotspot = static_cast<DWORD>(img.width() / 2);
    info->yHotspot = static_cast<DWORD>(img.height() / 2);
    info->hbmColor = handle(colour);
    info->hbmMask = handle(mask);
    return TRUE;
}

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return nullptr;
    GdiObj* colour = lookup(info->hbmColor, GdiKind::Bitmap);
    GdiObj* mask = lookup(info->hbmMask, GdiKind::Bitmap);
    if (!colour) return nullptr;
    QImage img = colour->image.convertToFormat(QImage::Format_ARGB32);
    if (mask)
        for (int y = 0; y < img.height() && y < mask->image.height(); ++y)
            for (int x = 0; x < img.width() && x < mask->image.width(); ++x)
                if (qRed(mask->image.pixel(x, y)) >= 128) img.setPixel(x, y, qRgba(0, 0, 0, 0));
    GdiObj* icon = make_object(GdiKind::Icon);
    icon->image = std::move(img);
    return reinterpret_cast<HICON>(icon);
}

HICON CopyIcon(HICON icon) {
    GdiObj* obj = lookup(icon, GdiKind::Icon);
    if (!obj) return nullptr;
    GdiObj* copy = make_object(GdiKind::Icon);
    copy->image = obj->image;
    return reinterpret_cast<HICON>(copy);
}

// ---- wrappers

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

namespace {
// MFC hands out temporary wrappers for raw handles; ours live as long as the program.
template <class T>
T* permanent_wrapper(HGDIOBJ h) {
    if (!h) return nullptr;
    static std::mutex& m = *new std::mutex;
    static auto& wrappers = *new std::unordered_map<HGDIOBJ, T*>;  // never destroyed, as its wrappers
    std::lock_guard<std::mutex> guard(m);
    T*& w = wrappers[h];
    if (!w) {
        w = new T;
        w->m_hObject = h;
    }
    return w;
}
}  // namespace

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    (void)dc;
    DeleteObject();
    GdiObj* obj = make_object(GdiKind::Bitmap);
    obj->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    obj->image.fill(Qt::black);
    m_hObject = handle(obj);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void*) {
    DeleteObject();
    GdiObj* obj = make_object(GdiKind::Bitmap);
    obj->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    obj->image.fill(Qt::black);
    obj->mono = bitsPerPixel == 1;
    m_hObject = handle(obj);
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* out) const {
    return ::GetObject(m_hObject, sizeof(BITMAP), out);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return permanent_wrapper<CBitmap>(bitmap);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font) return FALSE;
    DeleteObject();
    GdiObj* obj = make_object(GdiKind::Font);
    obj->logfont = *font;
    obj->font = font_from_logfont(*font);
    m_hObject = handle(obj);
    return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCTSTR face, CDC*) {
    LOGFONT lf;
    lf.lfHeight = -(tenthsOfPoint * 96 / 720);
    if (face) {
        std::u16string f = std::u16string(face).substr(0, 31);
        std::copy(f.begin(), f.end(), lf.lfFaceName);
    }
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* out) const {
    GdiObj* obj = lookup(m_hObject, GdiKind::Font);
    if (!obj || !out) return 0;
    *out = obj->logfont;
    return sizeof(LOGFONT);
}

CFont* CFont::FromHandle(HFONT font) {
    return permanent_wrapper<CFont>(font);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    DeleteObject();
    GdiObj* obj = make_object(GdiKind::Brush);
    obj->colour = colour;
    m_hObject = handle(obj);
    return TRUE;
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return permanent_wrapper<CBrush>(brush);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    DeleteObject();
    GdiObj* obj = make_object(GdiKind::Pen);
    obj->style = style;
    obj->width = std::max(width, 1);
    obj->colour = colour;
    m_hObject = handle(obj);
    return TRUE;
}

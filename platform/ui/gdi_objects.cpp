// Drawing objects: bitmaps, fonts, brushes, pens and icons behind opaque handles.

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <cstdlib>
#include <map>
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

namespace {
int size_distance(const QImage& image, QSize want) {
    return std::abs(image.width() - want.width()) + std::abs(image.height() - want.height());
}
}  // namespace

GdiObj* read_icon(QIODevice& source, QSize want, bool scale) {
    QImageReader reader(&source);
    std::vector<QImage> sizes;
    do {
        QImage image = reader.read();
        if (!image.isNull()) sizes.push_back(image.convertToFormat(QImage::Format_ARGB32));
    } while (reader.jumpToNextImage());
    if (sizes.empty()) return nullptr;
    size_t pick = 0;
    if (!want.isEmpty())
        for (size_t i = 1; i < sizes.size(); ++i)
            if (size_distance(sizes[i], want) < size_distance(sizes[pick], want)) pick = i;
    GdiObj* icon = make_object(GdiKind::Icon);
    icon->image = sizes[pick];
    if (scale && !want.isEmpty() && icon->image.size() != want)
        icon->image = icon->image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon->sizes = std::move(sizes);
    return icon;
}

HANDLE read_image(QIODevice& source, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        // No size asked: the first image, unless the system's icon size is asked for.
        QSize want(cx, cy);
        if (want.isEmpty() && (flags & LR_DEFAULTSIZE)) want = QSize(32, 32);
        return read_icon(source, want, !want.isEmpty());
    }
    if (type != IMAGE_BITMAP) return nullptr;
    QImageReader reader(&source);
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    GdiObj* bmp = make_object(GdiKind::Bitmap);
    bmp->image = img.convertToFormat(QImage::Format_RGB32);
    return bmp;
}

const QImage& icon_image(const GdiObj& icon, int w, int h) {
    const QSize want(w, h);
    if (want.isEmpty() || icon.image.size() == want) return icon.image;
    const QImage* best = &icon.image;
    for (const QImage& size : icon.sizes)
        if (size_distance(size, want) < size_distance(*best, want)) best = &size;
    return *best;
}

QIcon to_qicon(const GdiObj& icon) {
    QIcon out;
    out.addPixmap(QPixmap::fromImage(icon.image));
    for (const QImage& size : icon.sizes)
        if (size.size() != icon.image.size()) out.addPixmap(QPixmap::fromImage(size));
    return out;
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

QString metric_compatible_face(const QString& face) {
    ensure_application();
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(face, Qt::CaseInsensitive)) return face;
    // Faces of the other platform's templates and the packaged faces drawn to the same widths:
    // Latin faces by their metric twins, Chinese faces by a face with full-width ideographs and
    // Latin of about half that width, as the Windows faces have.
    static const struct {
        const char16_t* faces;
        const char* twins;
    } table[] = {
        {u"arial|ms shell dlg|ms shell dlg 2|microsoft sans serif|ms sans serif|tahoma|segoe ui|helvetica",
         "Liberation Sans|Arimo"},
        {u"times new roman|times", "Liberation Serif|Tinos"},
        {u"courier new|courier", "Liberation Mono|Cousine"},
        {u"宋体|新宋体|simsun|nsimsun|黑体|simhei|微软雅黑|microsoft yahei|新細明體|細明體|pmingliu|mingliu",
         "WenQuanYi Zen Hei|Noto Sans CJK SC|Noto Sans CJK TC"},
    };
    const QString key = face.toLower();
    for (const auto& row : table) {
        if (!QString::fromUtf16(row.faces).split(u'|').contains(key)) continue;
        for (const QString& twin : QString::fromLatin1(row.twins).split(u'|'))
            if (installed.contains(twin)) return twin;
    }
    // Unknown face: whatever fontconfig matches it with.
    return QFontInfo(QFont(face)).family();
}

GdiObj* dialog_font(const CString& face, int points) {
    static std::mutex lock;
    static std::map<std::pair<std::u16string, int>, GdiObj*> fonts;
    std::lock_guard<std::mutex> guard(lock);
    GdiObj*& obj = fonts[{std::u16string(face.GetString(), face.GetLength()), points}];
    if (obj) return obj;
    obj = make_object(GdiKind::Font);
    obj->stock = true;
    // Points at the 96 dots per inch the templates were laid out for.
    obj->logfont.lfHeight = -((points * 96 + 36) / 72);
    obj->logfont.lfWeight = FW_NORMAL;
    const std::u16string resolved = metric_compatible_face(qstr(face)).toStdU16String().substr(0, 31);
    std::copy(resolved.begin(), resolved.end(), obj->logfont.lfFaceName);
    obj->font = font_from_logfont(obj->logfont);
    return obj;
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
    // The Chinese desktop's icon-title face, drawn by an installed face of the same widths (the
    // one the dialog templates' face resolves to), so texts sized for dialogs fit in them.
    const QString face = metric_compatible_face(QString::fromUtf16(u"宋体"));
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

HANDLE LoadImage(HINSTANCE, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
    if (!name) return nullptr;
    ensure_application();
    if (!(flags & LR_LOADFROMFILE)) {
        if (!IS_INTRESOURCE(name)) return nullptr;
        return load_resource_image(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), type, cx, cy, flags);
    }
    QFile file(QString::fromStdU16String(name));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return read_image(file, type, cx, cy, flags);
}

HBITMAP LoadBitmap(HINSTANCE instance, UINT id) {
    return static_cast<HBITMAP>(LoadImage(instance, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, 0));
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
    copy->sizes = obj->sizes;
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

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    m_hObject = ::LoadBitmap(nullptr, id);
    return m_hObject != nullptr;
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

// Device contexts over QImage: exact pixel loops for fills and blits (raster operations and
// monochrome conversions must be bit-exact), QPainter for text and icons.

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/ui/qt_bridge.h"
#include "platform/ui/wnd_impl.h"

using namespace uiq;

struct DcState {
    CWnd* wnd = nullptr;
    bool memory = false;
    GdiObj* bitmap = nullptr;
    CBitmap* bitmapWrapper = nullptr;
    GdiObj* font = nullptr;
    CFont* fontWrapper = nullptr;
    GdiObj* brush = nullptr;
    CBrush* brushWrapper = nullptr;
    GdiObj* pen = nullptr;
    CPen* penWrapper = nullptr;
    COLORREF text = 0x000000;
    COLORREF bk = 0xffffff;
    int bkMode = OPAQUE;
    QPoint org;
    QPoint pos;
    bool clipped = false;
    QRect clip;  // device coordinates
};

struct DcAccess {
    static DcState& state(CDC* dc) { return *dc->m_state; }
    static const DcState& state(const CDC* dc) { return *dc->m_state; }
};

namespace {

QImage* target_of(const DcState& s) {
    if (s.wnd) return retained_image(s.wnd);
    if (s.memory && s.bitmap && lookup(s.bitmap, GdiKind::Bitmap)) return &s.bitmap->image;
    return nullptr;
}

bool target_mono(const DcState& s) {
    return !s.wnd && s.bitmap && s.bitmap->mono;
}

QRect device_bounds(const DcState& s, const QImage& img) {
    QRect r(0, 0, img.width(), img.height());
    return s.clipped ? r.intersected(s.clip) : r;
}

const QFont& font_of(const DcState& s) {
    GdiObj* f = s.font && lookup(s.font, GdiKind::Font) ? s.font : system_font();
    return f->font;
}

// Fills device rectangle r (already in device coordinates).
void fill_device(const DcState& s, QImage* img, QRect r, COLORREF colour) {
    r = r.intersected(device_bounds(s, *img));
    if (r.isEmpty()) return;
    QRgb px = to_rgb(colour);
    if (target_mono(s)) px = colour == 0xffffff ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img->scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, px);
    }
}

QRgb combine(QRgb src, QRgb dst, DWORD rop) {
    switch (rop) {
        case SRCAND:
            return 0xff000000u | (src & dst);
        case SRCPAINT:
            return 0xff000000u | (src | dst);
        case SRCINVERT:
            return 0xff000000u | ((src ^ dst) & 0xffffffu);
        case NOTSRCCOPY:
            return 0xff000000u | (~src & 0xffffffu);
        default:
            return 0xff000000u | src;
    }
}

template <DWORD Rop>
void combine_row(const QRgb* src, QRgb* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = combine(src[i] | 0xff000000u, dst[i], Rop);
}

// An unscaled blit without monochrome conversion: the rectangle is clipped once and each row
// combined in one loop, with the same pixels as the general per-pixel loop. d is the destination
// rectangle, s0 the source point that lands on its top-left corner.
void blit_unscaled(const QImage* src, QPoint s0, QImage* dst, QRect d, QRect bounds, DWORD rop) {
    const QPoint offset = d.topLeft() - s0;  // destination minus source
    d = d.intersected(bounds).intersected(src->rect().translated(offset));
    if (d.isEmpty()) return;
    const QRect from = d.translated(-offset);
    // Within one image only the source rectangle is read first, not the whole picture.
    QImage part;
    QPoint at = from.topLeft();
    if (src == dst) {
        part = dst->copy(from);
        src = &part;
        at = QPoint(0, 0);
    }
    void (*row)(const QRgb*, QRgb*, int) = combine_row<SRCCOPY>;
    switch (rop) {
        case SRCAND:
            row = combine_row<SRCAND>;
            break;
        case SRCPAINT:
            row = combine_row<SRCPAINT>;
            break;
        case SRCINVERT:
            row = combine_row<SRCINVERT>;
            break;
        case NOTSRCCOPY:
            row = combine_row<NOTSRCCOPY>;
            break;
        default:
            break;
    }
    for (int j = 0; j < d.height(); ++j) {
        const auto* sLine = reinterpret_cast<const QRgb*>(src->constScanLine(at.y() + j)) + at.x();
        row(sLine, reinterpret_cast<QRgb*>(dst->scanLine(d.top() + j)) + d.left(), d.width());
    }
}

}  // namespace

CDC::CDC() : m_state(std::make_unique<DcState>()) {}
CDC::~CDC() = default;

HDC CDC::GetSafeHdc() const {
    return reinterpret_cast<HDC>(const_cast<CDC*>(this));
}
CDC* CDC::FromHandle(HDC dc) {
    return reinterpret_cast<CDC*>(dc);
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    *m_state = DcState{};
    m_state->memory = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    *m_state = DcState{};
    return TRUE;
}

void CDC::AttachWindow(CWnd* wnd) {
    m_state->wnd = wnd;
    if (wnd) {
        CFont* f = wnd->GetFont();
        if (f) SelectObject(f);
    }
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* old = m_state->bitmapWrapper;
    m_state->bitmapWrapper = bitmap;
    m_state->bitmap = bitmap ? lookup(bitmap->m_hObject, GdiKind::Bitmap) : nullptr;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = m_state->fontWrapper;
    m_state->fontWrapper = font;
    m_state->font = font ? lookup(font->m_hObject, GdiKind::Font) : nullptr;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* old = m_state->brushWrapper;
    m_state->brushWrapper = brush;
    m_state->brush = brush ? lookup(brush->m_hObject, GdiKind::Brush) : nullptr;
    return old;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = m_state->penWrapper;
    m_state->penWrapper = pen;
    m_state->pen = pen ? lookup(pen->m_hObject, GdiKind::Pen) : nullptr;
    return old;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    GdiObj* obj = lookup_any(object);
    if (!obj) return nullptr;
    switch (obj->kind) {
        case GdiKind::Bitmap: {
            CBitmap* old = SelectObject(CBitmap::FromHandle(object));
            return old ? old->m_hObject : nullptr;
        }
        case GdiKind::Font: {
            CFont* old = SelectObject(CFont::FromHandle(object));
            return old ? old->m_hObject : nullptr;
        }
        case GdiKind::Brush: {
            CBrush* old = SelectObject(CBrush::FromHandle(object));
            return old ? old->m_hObject : nullptr;
        }
        default:
            return nullptr;
    }
}

HBITMAP CDC::GetCurrentBitmap() const {
    return handle(m_state->bitmap);
}

COLORREF CDC::SetTextColor(COLORREF c) {
    return std::exchange(m_state->text, c);
}
COLORREF CDC::GetTextColor() const {
    return m_state->text;
}
COLORREF CDC::SetBkColor(COLORREF c) {
    return std::exchange(m_state->bk, c);
}
COLORREF CDC::GetBkColor() const {
    return m_state->bk;
}
int CDC::SetBkMode(int mode) {
    return std::exchange(m_state->bkMode, mode);
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    QPoint old = std::exchange(m_state->org, QPoint(x, y));
    return CPoint(old.x(), old.y());
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    QPoint old = m_state->org;
    m_state->org += QPoint(dx, dy);
    return CPoint(old.x(), old.y());
}
CPoint CDC::GetViewportOrg() const {
    return CPoint(m_state->org.x(), m_state->org.y());
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    QImage* dst = target_of(*m_state);
    if (!dst || width <= 0 || height <= 0) return FALSE;
    const int dx0 = x + m_state->org.x(), dy0 = y + m_state->org.y();
    if (rop == BLACKNESS || rop == WHITENESS) {
        fill_device(*m_state, dst, QRect(dx0, dy0, width, height), rop == BLACKNESS ? 0 : 0xffffff);
        return TRUE;
    }
    if (!src || srcWidth <= 0 || srcHeight <= 0) return FALSE;
    const DcState& ss = *src->m_state;
    QImage* sImg = target_of(ss);
    if (!sImg) return FALSE;
    const int sx0 = xSrc + ss.org.x(), sy0 = ySrc + ss.org.y();
    const bool srcMono = target_mono(ss), dstMono = target_mono(*m_state);
    const QRect bounds = device_bounds(*m_state, *dst);
    if (srcWidth == width && srcHeight == height && srcMono == dstMono) {
        // The common case (a picture copied to its window) needs no per-pixel scaling or conversion.
        blit_unscaled(sImg, QPoint(sx0, sy0), dst, QRect(dx0, dy0, width, height), bounds, rop);
        return TRUE;
    }
    // Read from a copy so that blits within one image behave as if the source were read first.
    const QImage source = sImg == dst ? dst->copy() : *sImg;
    const QRgb srcKey = to_rgb(ss.bk);
    const QRgb monoWhite = to_rgb(m_state->bk), monoBlack = to_rgb(m_state->text);
    for (int j = 0; j < height; ++j) {
        const int dy = dy0 + j;
        if (dy < bounds.top() || dy > bounds.bottom()) continue;
        const int sy = sy0 + static_cast<int>(static_cast<int64_t>(j) * srcHeight / height);
        if (sy < 0 || sy >= source.height()) continue;
        const auto* sLine = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* dLine = reinterpret_cast<QRgb*>(dst->scanLine(dy));
        for (int i = 0; i < width; ++i) {
            const int dxp = dx0 + i;
            if (dxp < bounds.left() || dxp > bounds.right()) continue;
            const int sx = sx0 + static_cast<int>(static_cast<int64_t>(i) * srcWidth / width);
            if (sx < 0 || sx >= source.width()) continue;
            QRgb s = sLine[sx] | 0xff000000u;
            if (dstMono && !srcMono) {
                // Colour to monochrome: the source's background colour becomes white.
                s = (s & 0xffffffu) == (srcKey & 0xffffffu) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else if (srcMono && !dstMono) {
                // Monochrome to colour: white takes the background, black the text colour.
                s = (s & 0xffffffu) == 0xffffffu ? monoWhite : monoBlack;
            }
            dLine[dxp] = combine(s, dLine[dxp], rop);
        }
    }
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    QImage* dst = target_of(*m_state);
    if (!dst) return FALSE;
    COLORREF c = rop == BLACKNESS   ? 0
                 : rop == WHITENESS ? 0xffffff
                                    : (m_state->brush ? m_state->brush->colour : 0xffffff);
    fill_device(*m_state, dst, QRect(x + m_state->org.x(), y + m_state->org.y(), width, height), c);
    return TRUE;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour) {
    if (!rect) return;
    FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // As on Windows, a solid fill leaves the colour as the DC's background colour.
    m_state->bk = colour;
    QImage* dst = target_of(*m_state);
    if (!dst) return;
    // Negative extents count back from x or y, as Win32 normalises them.
    if (cx < 0) {
        x += cx;
        cx = -cx;
    }
    if (cy < 0) {
        y += cy;
        cy = -cy;
    }
    if (cx == 0 || cy == 0) return;
    fill_device(*m_state, dst, QRect(x + m_state->org.x(), y + m_state->org.y(), cx, cy), colour);
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (!rect || !brush) return;
    GdiObj* b = lookup(brush->m_hObject, GdiKind::Brush);
    QImage* dst = target_of(*m_state);
    if (!b || !dst || b->style == kHollowBrush) return;
    CRect r(*rect);
    if (r.IsRectEmpty()) return;
    fill_device(*m_state, dst,
                QRect(r.left + m_state->org.x(), r.top + m_state->org.y(), r.Width(), r.Height()), b->colour);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
    if (!rect || !brush) return;
    GdiObj* b = lookup(brush->m_hObject, GdiKind::Brush);
    QImage* dst = target_of(*m_state);
    CRect r(*rect);
    if (!b || !dst || r.IsRectEmpty() || b->style == kHollowBrush) return;
    const int ox = m_state->org.x(), oy = m_state->org.y();
    fill_device(*m_state, dst, QRect(r.left + ox, r.top + oy, r.Width(), 1), b->colour);
    fill_device(*m_state, dst, QRect(r.left + ox, r.bottom - 1 + oy, r.Width(), 1), b->colour);
    fill_device(*m_state, dst, QRect(r.left + ox, r.top + oy, 1, r.Height()), b->colour);
    fill_device(*m_state, dst, QRect(r.right - 1 + ox, r.top + oy, 1, r.Height()), b->colour);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
    if (!rect) return;
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
               bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left lines stop one pixel short; the right and bottom ones run full length.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags) {
    if (!rect) return FALSE;
    CRect r(*rect);
    const COLORREF bk = m_state->bk;
    auto border = [&](COLORREF tl, COLORREF br) {
        if (flags & BF_TOP) FillSolidRect(r.left, r.top, r.Width(), 1, tl);
        if (flags & BF_LEFT) FillSolidRect(r.left, r.top, 1, r.Height(), tl);
        if (flags & BF_BOTTOM) FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (flags & BF_RIGHT) FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
        if (flags & BF_LEFT) ++r.left;
        if (flags & BF_TOP) ++r.top;
        if (flags & BF_RIGHT) --r.right;
        if (flags & BF_BOTTOM) --r.bottom;
    };
    if (edge & BDR_RAISEDOUTER)
        border(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        border(GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
        border(GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    else if (edge & BDR_SUNKENINNER)
        border(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    m_state->bk = bk;
    return TRUE;
}

void CDC::DrawFocusRect(const RECT* rect) {
    QImage* dst = target_of(*m_state);
    if (!rect || !dst) return;
    CRect r(*rect);
    r.OffsetRect(m_state->org.x(), m_state->org.y());
    const QRect b = device_bounds(*m_state, *dst);
    auto flip = [&](int x, int y) {
        if (b.contains(x, y)) {
            auto* line = reinterpret_cast<QRgb*>(dst->scanLine(y));
            line[x] ^= 0x00ffffffu;
        }
    };
    for (int x = r.left; x < r.right; x += 2) {
        flip(x, r.top);
        flip(x, r.bottom - 1);
    }
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        flip(r.left, y);
        flip(r.right - 1, y);
    }
}

CPoint CDC::MoveTo(int x, int y) {
    QPoint old = std::exchange(m_state->pos, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

BOOL CDC::LineTo(int x, int y) {
    QImage* dst = target_of(*m_state);
    const QPoint from = m_state->pos;
    m_state->pos = QPoint(x, y);
    if (!dst) return FALSE;
    const COLORREF colour = m_state->pen ? m_state->pen->colour : 0;
    const int style = m_state->pen ? m_state->pen->style : PS_SOLID;
    const QRect b = device_bounds(*m_state, *dst);
    // Bresenham, end point excluded as on Windows.
    int x0 = from.x(), y0 = from.y();
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy, n = 0;
    while (!(x0 == x && y0 == y)) {
        if (style == PS_SOLID || (n % 2) == 0) {
            const int px = x0 + m_state->org.x(), py = y0 + m_state->org.y();
            if (b.contains(px, py)) reinterpret_cast<QRgb*>(dst->scanLine(py))[px] = to_rgb(colour);
        }
        ++n;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    return TRUE;
}

namespace {

QString strip_prefix(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

QStringList wrap_lines(const QString& text, const QFontMetrics& fm, int width, bool wordBreak) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList hard = t.split(QLatin1Char('\n'));
    if (!wordBreak) return hard;
    QStringList out;
    for (const QString& para : hard) {
        QString line;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString& w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                out << line;
                line = w;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) {
    QImage* dst = target_of(*m_state);
    if (!dst) return FALSE;
    const QFont& font = font_of(*m_state);
    QFontMetrics fm(font);
    const QString s = qstr(text);
    const QRect box(x + m_state->org.x(), y + m_state->org.y(), fm.horizontalAdvance(s), fm.height());
    if (m_state->bkMode == OPAQUE) fill_device(*m_state, dst, box, m_state->bk);
    QPainter p(dst);
    p.setClipRect(device_bounds(*m_state, *dst));
    p.setFont(font);
    p.setPen(QColor(to_rgb(m_state->text)));
    p.drawText(box.left(), box.top() + fm.ascent(), s);
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
    if (!rect) return 0;
    const QFont& font = font_of(*m_state);
    QFontMetrics fm(font);
    QString s = qstr(text);
    if (!(format & DT_NOPREFIX)) s = strip_prefix(s);
    if (format & DT_EXPANDTABS) s.replace(QLatin1Char('\t'), QStringLiteral("        "));
    CRect r(*rect);
    const bool single = format & DT_SINGLELINE;
    QStringList lines;
    if (single) {
        QString one = s;
        one.remove(QLatin1Char('\r'));
        one.remove(QLatin1Char('\n'));
        lines << one;
    } else {
        lines = wrap_lines(s, fm, r.Width(), format & DT_WORDBREAK);
    }
    const int lineHeight = fm.height();
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    if (format & DT_CALCRECT) {
        if (single || !(format & DT_WORDBREAK) || widest > r.Width()) rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    QImage* dst = target_of(*m_state);
    if (!dst) return textHeight;
    int y = r.top;
    if (single && (format & DT_VCENTER))
        y = r.top + (r.Height() - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = r.bottom - lineHeight;
    QPainter p(dst);
    QRect clip = device_bounds(*m_state, *dst);
    if (!(format & DT_NOCLIP))
        clip = clip.intersected(
            QRect(r.left + m_state->org.x(), r.top + m_state->org.y(), r.Width(), r.Height()));
    p.setClipRect(clip);
    p.setFont(font);
    for (const QString& l0 : lines) {
        QString l = l0;
        if ((format & DT_END_ELLIPSIS) && fm.horizontalAdvance(l) > r.Width())
            l = fm.elidedText(l, Qt::ElideRight, r.Width());
        const int w = fm.horizontalAdvance(l);
        int x = r.left;
        if (format & DT_CENTER)
            x = r.left + (r.Width() - w) / 2;
        else if (format & DT_RIGHT)
            x = r.right - w;
        const QRect box(x + m_state->org.x(), y + m_state->org.y(), w, lineHeight);
        if (m_state->bkMode == OPAQUE) p.fillRect(box.intersected(clip), QColor(to_rgb(m_state->bk)));
        p.setPen(QColor(to_rgb(m_state->text)));
        p.drawText(box.left(), box.top() + fm.ascent(), l);
        y += lineHeight;
    }
    return textHeight;
}

CSize CDC::GetTextExtent(const CString& text) const {
    QFontMetrics fm(font_of(*m_state));
    return CSize(fm.horizontalAdvance(qstr(text)), fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* out) const {
    if (!out) return FALSE;
    QFontMetrics fm(font_of(*m_state));
    out->tmHeight = fm.height();
    out->tmAscent = fm.ascent();
    out->tmDescent = fm.descent();
    out->tmInternalLeading = 0;
    out->tmExternalLeading = std::max(0, fm.leading());
    out->tmAveCharWidth = fm.averageCharWidth();
    out->tmMaxCharWidth = fm.maxWidth();
    out->tmWeight = font_of(*m_state).weight();
    return TRUE;
}

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int width, int height) {
    GdiObj* obj = lookup(icon, GdiKind::Icon);
    QImage* dst = target_of(*m_state);
    if (!obj || !dst) return FALSE;
    if (width <= 0) width = obj->image.width();
    if (height <= 0) height = obj->image.height();
    QPainter p(dst);
    p.setClipRect(device_bounds(*m_state, *dst));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(x + m_state->org.x(), y + m_state->org.y(), width, height),
                icon_image(*obj, width, height));
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush*) {
    if (!(flags & DSS_DISABLED)) return DrawIconEx(pt.x, pt.y, icon, size.cx, size.cy);
    GdiObj* obj = lookup(icon, GdiKind::Icon);
    QImage* dst = target_of(*m_state);
    if (!obj || !dst) return FALSE;
    const int width = size.cx > 0 ? size.cx : obj->image.width();
    const int height = size.cy > 0 ? size.cy : obj->image.height();
    const QImage shape = icon_image(*obj, width, height).scaled(width, height);
    // The embossed look: the shape in the highlight colour one pixel down and right, then in
    // the shadow colour in place.
    auto stamp = [&](int dx, int dy, COLORREF colour) {
        const QRect bounds = device_bounds(*m_state, *dst);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (qAlpha(shape.pixel(x, y)) < 128) continue;
                const int px = pt.x + x + dx + m_state->org.x(), py = pt.y + y + dy + m_state->org.y();
                if (bounds.contains(px, py)) dst->setPixel(px, py, to_rgb(colour));
            }
    };
    stamp(1, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    stamp(0, 0, GetSysColor(COLOR_3DSHADOW));
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return DrawIconEx(x, y, icon, 0, 0);
}

COLORREF CDC::GetPixel(int x, int y) const {
    QImage* img = target_of(*m_state);
    const int px = x + m_state->org.x(), py = y + m_state->org.y();
    if (!img || !img->rect().contains(px, py)) return 0xffffffffu;
    return to_colorref(img->pixel(px, py));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    QImage* img = target_of(*m_state);
    const int px = x + m_state->org.x(), py = y + m_state->org.y();
    if (!img || !device_bounds(*m_state, *img).contains(px, py)) return 0xffffffffu;
    img->setPixel(px, py, to_rgb(colour));
    return colour;
}

int CDC::IntersectClipRect(const RECT* rect) {
    if (!rect) return 0;
    CRect r(*rect);
    QRect dev(r.left + m_state->org.x(), r.top + m_state->org.y(), r.Width(), r.Height());
    m_state->clip = m_state->clipped ? m_state->clip.intersected(dev) : dev;
    m_state->clipped = true;
    return m_state->clip.isEmpty() ? 1 : 2;
}

void CDC::SelectClipRgnNone() {
    m_state->clipped = false;
}

namespace {
// Shows what a client DC drew without a WM_PAINT: the widget blits the retained image again.
void show_drawing(const DcState& s) {
    if (QWidget* w = widget_of(s.wnd)) w->update();
}
}  // namespace

CClientDC::CClientDC(CWnd* wnd) {
    AttachWindow(wnd);
}
CClientDC::~CClientDC() {
    show_drawing(*m_state);
}
CWindowDC::CWindowDC(CWnd* wnd) {
    AttachWindow(wnd);
}
CWindowDC::~CWindowDC() {
    show_drawing(*m_state);
}
CPaintDC::CPaintDC(CWnd* wnd) {
    AttachWindow(wnd);
    if (wnd) {
        wnd->GetClientRect(&m_rcPaint);
        uiq::begin_paint(wnd, this);
    }
}

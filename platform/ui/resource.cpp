#include "platform/ui/resource.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <mutex>

#include "platform/ui/qt_bridge.h"

namespace {
std::mutex g_lock;
std::map<UINT, DialogTemplate>& dialogs() {
    static std::map<UINT, DialogTemplate> m;
    return m;
}
std::map<UINT, std::vector<MenuTemplateItem>>& menus() {
    static std::map<UINT, std::vector<MenuTemplateItem>> m;
    return m;
}
std::map<UINT, CString>& strings() {
    static std::map<UINT, CString> m;
    return m;
}
// Where an image resource's bytes are: a file, or data compiled into the program.
struct ImageSource {
    CString path;
    const unsigned char* data = nullptr;
    size_t size = 0;

    std::unique_ptr<QIODevice> Open() const {
        std::unique_ptr<QIODevice> device;
        if (data) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
            device = std::move(buffer);
        } else {
            device = std::make_unique<QFile>(uiq::qstr(path));
        }
        if (!device->open(QIODevice::ReadOnly)) return nullptr;
        return device;
    }
};
std::map<UINT, ImageSource>& iconSources() {
    static std::map<UINT, ImageSource> m;
    return m;
}
std::map<UINT, ImageSource>& bitmapSources() {
    static std::map<UINT, ImageSource> m;
    return m;
}
std::map<UINT, HICON>& icons() {
    static std::map<UINT, HICON> m;
    return m;
}
}  // namespace

void RegisterDialogTemplate(const DialogTemplate& dialog) {
    std::lock_guard<std::mutex> guard(g_lock);
    dialogs()[dialog.id] = dialog;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = dialogs().find(id);
    return it == dialogs().end() ? nullptr : &it->second;
}

std::vector<UINT> DialogTemplateIds() {
    std::lock_guard<std::mutex> guard(g_lock);
    std::vector<UINT> ids;
    for (const auto& [id, t] : dialogs()) ids.push_back(id);
    return ids;
}

void RegisterMenuTemplate(UINT id, const std::vector<MenuTemplateItem>& items) {
    std::lock_guard<std::mutex> guard(g_lock);
    menus()[id] = items;
}

const std::vector<MenuTemplateItem>* FindMenuTemplate(UINT id) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = menus().find(id);
    return it == menus().end() ? nullptr : &it->second;
}

void RegisterString(UINT id, const CString& text) {
    std::lock_guard<std::mutex> guard(g_lock);
    strings()[id] = text;
}

CString LoadString(UINT id) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = strings().find(id);
    return it == strings().end() ? CString() : it->second;
}

void RegisterIconFile(UINT id, const CString& path) {
    std::lock_guard<std::mutex> guard(g_lock);
    iconSources()[id] = ImageSource{path};
    icons().erase(id);
}

void RegisterIconData(UINT id, const unsigned char* data, size_t size) {
    std::lock_guard<std::mutex> guard(g_lock);
    iconSources()[id] = ImageSource{CString(), data, size};
    icons().erase(id);
}

void RegisterBitmapData(UINT id, const unsigned char* data, size_t size) {
    std::lock_guard<std::mutex> guard(g_lock);
    bitmapSources()[id] = ImageSource{CString(), data, size};
}

HICON LoadIcon(HINSTANCE, UINT id) {
    uiq::ensure_application();
    std::lock_guard<std::mutex> guard(g_lock);
    auto cached = icons().find(id);
    if (cached != icons().end()) return cached->second;
    auto it = iconSources().find(id);
    if (it == iconSources().end()) return nullptr;
    std::unique_ptr<QIODevice> device = it->second.Open();
    if (!device) return nullptr;
    auto icon = reinterpret_cast<HICON>(uiq::read_icon(*device, QSize(32, 32), false));
    // Resource icons are shared and never destroyed, as on Windows.
    if (icon) icons()[id] = icon;
    return icon;
}

namespace uiq {
HANDLE load_resource_image(UINT id, UINT type, int cx, int cy, UINT flags) {
    ImageSource source;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto& sources = type == IMAGE_BITMAP ? bitmapSources() : iconSources();
        auto it = sources.find(id);
        if (it == sources.end()) return nullptr;
        source = it->second;
    }
    std::unique_ptr<QIODevice> device = source.Open();
    return device ? read_image(*device, type, cx, cy, flags) : nullptr;
}
}  // namespace uiq

CSize DialogBaseUnits(const CString& face, int points) {
    const QFontMetrics fm(uiq::dialog_font(face, points)->font);
    const int letters =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return CSize(std::max(1, (letters + 26) / 52), std::max(1, fm.height()));
}

HFONT DialogTemplateFont(const DialogTemplate& dialog) {
    return reinterpret_cast<HFONT>(uiq::handle(uiq::dialog_font(dialog.fontFace, dialog.fontPoints)));
}

namespace {
int mul_div(int value, int numerator, int denominator) {
    const long long p = static_cast<long long>(value) * numerator;
    return static_cast<int>((p >= 0 ? p + denominator / 2 : p - denominator / 2) / denominator);
}
}  // namespace

CRect MapDialogUnits(const DialogTemplate& dialog, int x, int y, int cx, int cy) {
    const CSize base = DialogBaseUnits(dialog.fontFace, dialog.fontPoints);
    return CRect(mul_div(x, base.cx, 4), mul_div(y, base.cy, 8), mul_div(x + cx, base.cx, 4),
                 mul_div(y + cy, base.cy, 8));
}

CRect MapDialogUnits(int x, int y, int cx, int cy) {
    return MapDialogUnits(DialogTemplate(), x, y, cx, cy);
}

#include "platform/ui/resource.h"

#include <QFontMetrics>
#include <map>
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
std::map<UINT, CString>& iconFiles() {
    static std::map<UINT, CString> m;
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
    iconFiles()[id] = path;
}

HICON LoadIcon(HINSTANCE, UINT id) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto cached = icons().find(id);
    if (cached != icons().end()) return cached->second;
    auto it = iconFiles().find(id);
    if (it == iconFiles().end()) return nullptr;
    HICON icon = LoadIconFromFile(it->second);
    // Resource icons are shared and never destroyed, as on the original platform.
    if (icon) icons()[id] = icon;
    return icon;
}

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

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

CRect MapDialogUnits(int x, int y, int cx, int cy) {
    const QFontMetrics fm(uiq::system_font()->font);
    const int baseX = std::max(1, fm.averageCharWidth());
    const int baseY = std::max(1, fm.height());
    const int left = x * baseX / 4, top = y * baseY / 8;
    return CRect(left, top, left + cx * baseX / 4, top + cy * baseY / 8);
}

#include "controls/bc_menu.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<HMENU>& AllMenus() {
    static std::vector<HMENU> menus;
    return menus;
}

void Register(HMENU menu) {
    if (menu && std::find(AllMenus().begin(), AllMenus().end(), menu) == AllMenus().end())
        AllMenus().push_back(menu);
}

void Unregister(HMENU menu) {
    auto& all = AllMenus();
    all.erase(std::remove(all.begin(), all.end(), menu), all.end());
}

// No current-theme setting exists on this platform, so the classic flag is never set.
bool ClassicTheme() {
    static const bool classic = BCMenu::IsClassicThemeName(CString());
    return classic;
}

constexpr int kClassicGap = 4;
constexpr int kXPGap = 7;

}  // namespace

// The platform is not Windows; it ranks as a later NT-family system.
int BCMenu::s_versionClass = BCMenu::VersionClass(true, 6, 1);

int BCMenu::VersionClass(bool nt, int major, int minor) {
    if (!nt) {
        if (major < 4) return 0;
        if (major == 4 && minor == 10) return 3;
        if (major == 4 && minor == 90) return 4;
        return 2;
    }
    if (major == 4) return 5;
    if (major == 5 && minor == 0) return 6;
    if (major == 5 && minor == 1) return 7;
    return 1;
}

bool BCMenu::IsClassicThemeName(const CString& value) {
    const CString suffix(u"Windows Classic.theme");
    if (value.GetLength() < suffix.GetLength()) return false;
    return value.Right(suffix.GetLength()).CompareNoCase(suffix) == 0;
}

bool BCMenu::IsXPLook() {
    // Our displays are true colour, never palette based.
    return s_versionClass == 7 && !ClassicTheme();
}

COLORREF BCMenu::LightenColor(COLORREF colour, double factor) {
    if (!(factor > 0.0 && factor <= 1.0)) return colour;
    auto lift = [factor](int c) { return static_cast<int>(std::lround(c + (255 - c) * factor)); };
    return RGB(lift(GetRValue(colour)), lift(GetGValue(colour)), lift(GetBValue(colour)));
}

BCMenuMemDC::BCMenuMemDC(CDC* target, const RECT& rect) : m_target(target), m_rect(rect) {
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetViewportOrg(-m_rect.left, -m_rect.top);
}

BCMenuMemDC::~BCMenuMemDC() {
    SetViewportOrg(0, 0);
    m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    SelectObject(m_oldBitmap);
}

BCMenu::BCMenu() = default;

BCMenu::~BCMenu() {
    DestroyMenu();
}

BOOL BCMenu::IsMenu(HMENU menu) {
    return menu && std::find(AllMenus().begin(), AllMenus().end(), menu) != AllMenus().end();
}

BOOL BCMenu::IsMenu(const CMenu* menu) {
    return menu && IsMenu(menu->GetSafeHmenu());
}

BOOL BCMenu::DestroyMenu() {
    for (HMENU sub : m_subMenus) Unregister(sub);
    m_subMenus.clear();
    Unregister(m_hMenu);
    m_menuData.clear();
    m_loaded = FALSE;
    return CMenu::DestroyMenu();
}

// Turns every item of a menu tree into an owner-drawn one with data of ours.
void BCMenu::Adopt(CMenu& menu) {
    for (UINT pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const Item& item = menu.Items()[pos];
        auto data = std::make_unique<BCMenuData>();
        data->text = item.text;
        data->flags = item.flags;
        data->id = item.id;
        if (item.popup) {
            // The item that opens a sub-menu keeps its own drawing; the sub-menu's items are ours.
            m_subMenus.push_back(item.popup->GetSafeHmenu());
            Register(item.popup->GetSafeHmenu());
            Adopt(*item.popup);
        } else {
            menu.ModifyMenu(pos, MF_BYPOSITION | MF_OWNERDRAW | item.flags, item.id, item.text.GetString());
        }
        m_menuData.push_back(std::move(data));
    }
}

BOOL BCMenu::LoadMenu(UINT id) {
    DestroyMenu();
    if (!CMenu::LoadMenu(id)) return FALSE;
    Register(m_hMenu);
    Adopt(*this);
    m_loaded = TRUE;
    return TRUE;
}

BOOL BCMenu::AppendODMenu(LPCTSTR text, UINT flags, UINT id, int imageIndex) {
    if (!m_hMenu) {
        CreatePopupMenu();
        Register(m_hMenu);
    }
    auto data = std::make_unique<BCMenuData>();
    data->text = CString(text ? text : u"");
    data->flags = flags;
    data->id = id;
    data->imageIndex = imageIndex;
    if (!AppendMenu(flags | MF_OWNERDRAW, id, text)) return FALSE;
    m_menuData.push_back(std::move(data));
    return TRUE;
}

const BCMenuData* BCMenu::DataFor(uintptr_t itemData) const {
    for (const auto& d : m_menuData)
        if (reinterpret_cast<uintptr_t>(d.get()) == itemData) return d.get();
    return nullptr;
}

LRESULT BCMenu::FindKeyboardShortcut(UINT ch, UINT, CMenu* menu) const {
    if (!menu) return 0;
    CString key(u"&");
    CString typed(static_cast<char16_t>(ch));
    typed.MakeUpper();
    key += typed;
    for (UINT pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
        CString text = menu->Items()[pos].text;
        text.MakeUpper();
        if (text.Find(key) >= 0) return MAKELPARAM(static_cast<int>(pos), MNC_EXECUTE);
    }
    return 0;
}

CFont* BCMenu::MenuFont() {
    static CFont font;
    if (!font.GetSafeHandle()) {
        NONCLIENTMETRICS metrics;
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        font.CreateFontIndirect(&metrics.lfMenuFont);
    }
    return &font;
}

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (!mis) return;
    const BCMenuData* data = DataFor(mis->itemData);
    const bool xp = IsXPLook();
    const int gap = xp ? kXPGap : kClassicGap;
    if (!data || (data->flags & MF_SEPARATOR)) {
        mis->itemWidth = 0;
        mis->itemHeight = static_cast<UINT>(std::max(GetSystemMetrics(SM_CYMENU) / 2, (m_iconY + gap) / 2));
        return;
    }
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CFont* old = dc.SelectObject(MenuFont());
    const CSize text = dc.GetTextExtent(data->text);
    dc.SelectObject(old);
    mis->itemWidth = static_cast<UINT>(m_iconX + text.cx + gap + (xp ? 8 : 0));
    mis->itemHeight = static_cast<UINT>(std::max(GetSystemMetrics(SM_CYMENU), m_iconY + gap));
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    const BCMenuData* data = DataFor(dis->itemData);
    if (!data) return;
    CDC* target = CDC::FromHandle(dis->hDC);
    BCMenuMemDC dc(target, dis->rcItem);
    const CRect r(dis->rcItem);
    const bool selected = dis->itemState & ODS_SELECTED;
    const bool disabled = (dis->itemState & ODS_DISABLED) || (data->flags & (MF_GRAYED | MF_DISABLED));
    const COLORREF back = selected && !disabled ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_MENU);
    dc.FillSolidRect(&r, back);
    if (data->flags & MF_SEPARATOR) {
        const int y = (r.top + r.bottom) / 2;
        dc.Draw3dRect(r.left + m_iconX + kClassicGap, y, r.Width() - m_iconX - kClassicGap, 2,
                      GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        return;
    }
    CFont* old = dc.SelectObject(MenuFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(disabled   ? GetSysColor(COLOR_GRAYTEXT)
                    : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                               : GetSysColor(COLOR_MENUTEXT));
    CRect textRect(r.left + m_iconX + 2 * kClassicGap, r.top, r.right, r.bottom);
    dc.DrawText(data->text, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(old);
}

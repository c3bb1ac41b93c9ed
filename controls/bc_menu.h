#pragma once
// An owner-drawn menu with a classic and a flat look. The program's only instances are the
// drop-down menus of its owner-drawn buttons, which are never filled.

#include <memory>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

// One owner-drawn item.
struct BCMenuData {
    CString text;
    UINT flags = 0;
    UINT id = 0;
    int imageIndex = -1;  // into the menu's image list; -1 none
};

// Drawing goes to a memory DC over the target rectangle and is copied back in one step.
class BCMenuMemDC : public CDC {
  public:
    BCMenuMemDC(CDC* target, const RECT& rect);
    ~BCMenuMemDC() override;

  private:
    CDC* m_target;
    CRect m_rect;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
};

class BCMenu : public CMenu {
  public:
    BCMenu();
    ~BCMenu() override;

    // Whether a menu handle was made by some BCMenu.
    static BOOL IsMenu(HMENU menu);
    static BOOL IsMenu(const CMenu* menu);

    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
    // Builds the owner-drawn menu, sub-menus included, from the menu template.
    virtual BOOL LoadMenu(UINT id);
    virtual BOOL DestroyMenu();

    BOOL AppendODMenu(LPCTSTR text, UINT flags = MF_STRING, UINT id = 0, int imageIndex = -1);
    // WM_MENUCHAR on a pop-up: the first item whose text holds '&' and the typed character.
    LRESULT FindKeyboardShortcut(UINT ch, UINT flags, CMenu* menu) const;

    // The Windows version class of a system, and the one the program runs as.
    static int VersionClass(bool nt, int major, int minor);
    static int s_versionClass;
    // Whether a current-theme value names the classic theme.
    static bool IsClassicThemeName(const CString& value);
    static bool IsXPLook();
    // Each channel c becomes c + (255 - c) * factor for 0 < factor <= 1; else unchanged.
    static COLORREF LightenColor(COLORREF colour, double factor);

    int m_iconX = 16;
    int m_iconY = 15;
    COLORREF m_bitmapBackground = 0xC0C0C0;
    int m_checkImage = -1;
    int m_uncheckImage = -1;
    BOOL m_loaded = FALSE;
    std::vector<std::unique_ptr<BCMenuData>> m_menuData;
    std::vector<HMENU> m_subMenus;

  private:
    void Adopt(CMenu& menu);
    const BCMenuData* DataFor(uintptr_t itemData) const;
    static CFont* MenuFont();
};

#pragma once
// The caller pop-up request of the main window: looks the number up in the phone book, composes
// the pop-up texts, shows the caller pop-up of window kind 0 and hands back the contact's name.
// The main window owns the two pop-up windows and forwards its ShowCallerPopup here.

#include <optional>

#include "platform/base/cstring.h"

class CDlgPopup;

class CPopupRequest {
  public:
    // The two pop-up windows, kind 0 and kind 1; owned by the caller and outliving this object.
    CPopupRequest(CDlgPopup* kind0, CDlgPopup* kind1);

    // box, number and area as shown; line 1-based; flag the line's pop-up value. Sets name to the
    // contact's name when the phone book knows the number, else leaves it as given.
    void ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                         CString& name, int flag);
    // Shows the pop-up of a window kind: the contact layout when name is a contact, else the
    // number layout.
    void ShowPopupWindow(const CString& title, const CString& numberLine, const CString& name, int kind);

    // While held, a pop-up to be shown waits, and a later one takes its place: a burst of calls
    // handled in one go shows its last caller once instead of sliding each one in. Releasing
    // shows the one that waits.
    void HoldPopups();
    void ReleasePopups();

  private:
    struct Waiting {
        CString title, numberLine, name;
        int kind;
    };
    CDlgPopup* Window(int kind) const;

    CDlgPopup* m_pPopup[2];
    bool m_held = false;
    std::optional<Waiting> m_waiting;
};

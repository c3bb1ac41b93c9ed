#include "app/PopupRequest.h"

#include "dialogs/phone_owner.h"
#include "dialogs/popup_dialog.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"

namespace {
constexpr int kSuffixLength = 6;
}

CPopupRequest::CPopupRequest(CDlgPopup* kind0, CDlgPopup* kind1) : m_pPopup{kind0, kind1} {}

CDlgPopup* CPopupRequest::Window(int kind) const {
    return kind == 0 || kind == 1 ? m_pPopup[kind] : nullptr;
}

void CPopupRequest::ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                                    CString& name, int flag) {
    if (m_Config.m_PopupPhone == 0) return;

    CString areaText;
    if (!area.IsEmpty()) areaText = CString(u" (") + area + CString(u")");
    CString title;
    title.Format(u"%s:%d  %s:%s", GetLangText(259), line, GetLangText(260), box);

    CAdoRecordUP rows(&g_dbUser);
    if (number.GetLength() <= kSuffixLength)
        rows.Open(CString(u"select * from UserP where phone = ? order by id desc"), {number});
    else
        rows.Open(CString(u"select * from UserP where right(phone, 6) = ? order by len(phone) asc, id desc"),
                  {number.Right(kSuffixLength)});
    CString owner;
    const bool known = FindPhoneOwner(rows, number, owner);
    rows.Close();

    if (known) {
        if (flag) ShowPopupWindow(title, number + areaText, owner, 0);
        name = owner;
    } else if (flag) {
        ShowPopupWindow(title, number + areaText, CString(), 0);
    }
}

void CPopupRequest::HoldPopups() {
    m_held = true;
}

void CPopupRequest::ReleasePopups() {
    m_held = false;
    if (!m_waiting) return;
    const Waiting w = std::move(*m_waiting);
    m_waiting.reset();
    ShowPopupWindow(w.title, w.numberLine, w.name, w.kind);
}

void CPopupRequest::ShowPopupWindow(const CString& title, const CString& numberLine, const CString& name,
                                    int kind) {
    if (m_held) {
        m_waiting = Waiting{title, numberLine, name, kind};
        return;
    }
    CDlgPopup* popup = Window(kind);
    if (!popup) return;
    if (name.IsEmpty()) {
        // The number takes the big top line.
        popup->ShowNumber(title, numberLine, numberLine);
        return;
    }
    CAdoRecordU rows(&g_dbUser);
    rows.Open(CString(u"select * from UserB where name = ?"), {name});
    CUserInfo contact;
    if (rows.HasRow() && rows.Get(contact)) {
        popup->ShowContact(title, numberLine, contact.name.IsEmpty() ? name : contact.name, contact.company,
                           contact.work1, contact.addr);
        return;
    }
    popup->ShowNumber(title, numberLine, name);
}

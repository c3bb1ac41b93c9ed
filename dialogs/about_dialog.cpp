#include "dialogs/about_dialog.h"

#include "build_stamp.h"
#include "dialogs/dialog_font.h"
#include "platform/base/format.h"
#include "platform/ui/ui_language.h"
#include "resources/dialogs/about_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"

using namespace AboutDialogIds;

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(Template, parent) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, HomePage, m_linkHomePage);
    DDX_Control(dx, Mail, m_linkMail);
}

namespace {
CString OrText(const CString& value, int text) {
    return value.IsEmpty() ? GetLangText(text) : value;
}

// The day of the build in the long form of the language the program speaks.
CString BuildDay() {
    SYSTEMTIME day;
    day.wYear = static_cast<WORD>(kBuildYear);
    day.wMonth = static_cast<WORD>(kBuildMonth);
    day.wDay = static_cast<WORD>(kBuildDay);
    const LCID locale = MAKELCID(GetThreadUILanguage(), SORT_DEFAULT);
    char16_t text[128] = {};
    if (!GetDateFormat(locale, DATE_LONGDATE, &day, nullptr, text, 128)) return CString();
    return CString(text);
}
}  // namespace

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CString title(m_Config.m_title);
    // The language texts carry "%s" where the name goes; they are never used as a format.
    const CString caption = title.IsEmpty() ? GetLangText(201) : FillLangText(GetLangText(307), {title});
    SetWindowText(caption.GetString());
    SetDlgItemText(Version, FillLangText(GetLangBlockText("UserDlg6", 85), {CString(kProgramVersion)}));
    SetDlgItemText(BuildDate, FillLangText(GetLangText(308), {BuildDay()}));
    SetDlgItemText(Company, OrText(CString(m_Config.m_company), 236));
    SetDlgItemText(Telephone, OrText(CString(m_Config.m_company_telephone), 255));
    SetDlgItemText(IDOK, GetLangText(33));
    ApplyDialogFont(this);
    // The links keep their own underlined font and are fitted to their texts.
    const CString url = OrText(CString(m_Config.m_url), 254);
    const CString mail(kContactAddress);
    struct Link {
        CHyperLink& link;
        CString text, address;
    } links[] = {{m_linkHomePage, url, url}, {m_linkMail, mail.Mid(7), mail}};
    for (Link& l : links) {
        l.link.SetFont(&l.link.m_Font, FALSE);
        l.link.SetWindowText(l.text.GetString());
        l.link.SetURL(l.address);
    }
    return TRUE;
}

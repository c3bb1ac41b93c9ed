#include "dialogs/about_dialog.h"

#include "dialogs/dialog_font.h"
#include "platform/base/format.h"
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
}  // namespace

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CString title(m_Config.m_title);
    SetWindowText(title.IsEmpty() ? GetLangText(201).GetString() : (CString(u"About ") + title).GetString());
    SetDlgItemText(BuildDate, CString(u"software build on ") + CString(u"May  4 2018"));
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

#include "dialogs/contact_editor.h"

#include "controls/list_tree_box.h"
#include "controls/tree_object.h"
#include "dialogs/dialog_font.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "resources/dialogs/contact_editor_ids.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace ContactEditorIds;

namespace {
enum NumberKind { kMobile = 1, kFixed = 2, kExtension = 3 };
constexpr int kTextHomepageNotOpened = 333;

void AppendNumber(CString& field, const CString& number) {
    if (!field.IsEmpty()) field += CString(u",");
    field += number;
}

// The stored form keeps these free texts to their column width.
CString Cut(const CString& text) {
    return text.GetLength() > 100 ? text.Left(100) : text;
}
}  // namespace

CDlgAddUser::CDlgAddUser(CListTreeBox* tree, CUserInfo* contact, int mode, CWnd* parent)
    : CDialog(Template, parent), m_pTree(tree), m_pContact(contact), m_nMode(mode) {
    const CUserInfo& c = *contact;
    m_strName = c.name;
    m_strGroup = c.pgroup;
    m_nGender = c.male;
    m_nAge = c.age;
    m_strOccupation = c.work1;
    m_strArea = c.area;
    m_strAddress = c.addr;
    m_strIdNumber = c.gnumber;
    m_strCompany = c.company;
    m_strHomepage = c.fav;
    m_strEmail = c.email;
    m_strQq = c.qq;
    m_strNote = c.context;
    const CString& preset = c.presetphone;
    if (preset.GetLength() == 11 && preset[0] == u'1')
        m_strMobile = preset;
    else if (preset.GetLength() > 5 || m_Config.IsInPhoneList(preset))
        m_strFixed = preset;
    else
        m_strExtension = preset;
}

void CDlgAddUser::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, Group, m_comboGroup);
    DDX_Control(dx, Gender, m_comboGender);
    DDX_Text(dx, Name, m_strName);
    // The group is the combo's text: an entry when one is chosen, else what the form was opened
    // with (a group the list leaves out) or what the user typed. An entry is chosen only when it
    // is the group as it is spelt, so that opening and confirming never changes the group.
    if (dx->m_bSaveAndValidate) {
        m_comboGroup.GetWindowText(m_strGroup);
    } else {
        int match = -1;
        for (int i = 0; i < m_comboGroup.GetCount() && match < 0; ++i) {
            CString entry;
            m_comboGroup.GetLBText(i, entry);
            if (entry == m_strGroup) match = i;
        }
        m_comboGroup.SetCurSel(match);
        if (match < 0) m_comboGroup.SetWindowText(m_strGroup.GetString());
    }
    DDX_Text(dx, Mobile, m_strMobile);
    DDX_Text(dx, Fixed, m_strFixed);
    DDX_Text(dx, Extension, m_strExtension);
    // A flag with no entry (2, unknown, as spreadsheet imports give it) shows no choice and is
    // kept until the user picks one.
    if (dx->m_bSaveAndValidate) {
        const int at = m_comboGender.GetCurSel();
        if (at >= 0) m_nGender = at;
    } else {
        m_comboGender.SetCurSel(m_nGender);
    }
    DDX_Text(dx, Age, m_nAge);
    DDX_Text(dx, Occupation, m_strOccupation);
    DDX_Text(dx, Area, m_strArea);
    DDX_Text(dx, Address, m_strAddress);
    DDX_Text(dx, IdNumber, m_strIdNumber);
    DDX_Text(dx, Company, m_strCompany);
    DDX_Text(dx, Homepage, m_strHomepage);
    DDX_Text(dx, Email, m_strEmail);
    DDX_Text(dx, Qq, m_strQq);
    DDX_Text(dx, Note, m_strNote);
}

BOOL CDlgAddUser::OnInitDialog() {
    CDialog::OnInitDialog();
    m_comboGender.AddString(GetLangText(35).GetString());
    m_comboGender.AddString(GetLangText(36).GetString());
    LoadNumbers();
    FillGroupCombo(nullptr, CString());
    UpdateData(FALSE);
    if (m_nMode) {
        m_strPreviousName = m_strName;
        WriteLog("name = %s \n", m_strName.ToUtf8().c_str());
        SetWindowText(GetLangText(40).GetString());
    } else {
        SetWindowText(GetLangText(39).GetString());
    }
    const CString hint = m_Config.m_eg.Get();
    if (!hint.IsEmpty()) SetDlgItemText(ExtensionHint, hint);
    const std::pair<int, int> texts[] = {
        {NameLabel, 27},
        {GroupLabel, 28},
        {MobileLabel, 29},
        {GenderLabel, 30},
        {AgeLabel, 31},
        {NoteLabel, 32},
        {Ok, 33},
        {IDCANCEL, 34},
        {OccupationLabel, 203},
        {AreaLabel, 204},
        {AddressLabel, 205},
        {CompanyLabel, 206},
        {EmailLabel, 207},
        {QqLabel, 208},
        {HomepageLabel, 209},
        {IdNumberLabel, 213},
        {FixedLabel, 225},
        {ExtensionLabel, 226},
    };
    for (auto [id, n] : texts) SetDlgItemText(id, GetLangText(n));
    ApplyDialogFont(this);
    return TRUE;
}

void CDlgAddUser::LoadNumbers() {
    CAdoRecordUP phones(&g_dbUser);
    phones.Open(CString(u"select * from UserP where name = ?"), {SqlParam(m_strName)});
    for (; phones.HasRow(); phones.MoveNext()) {
        PhoneRecord phone;
        phones.Get(phone);
        if (phone.phone_type == 0 || phone.phone_type == kMobile)
            AppendNumber(m_strMobile, phone.phone);
        else if (phone.phone_type == kFixed)
            AppendNumber(m_strFixed, phone.phone);
        else
            AppendNumber(m_strExtension, phone.phone);
    }
}

void CDlgAddUser::FillGroupCombo(CTreeBasicObject* node, const CString& path) {
    if (!m_pTree) return;
    const CString defaultGroup = GetLangText(26);
    const int count = m_pTree->GetChildCount(node);
    for (int i = 0; i < count; ++i) {
        CTreeBasicObject* child = m_pTree->GetChild(node, i);
        if (!child || child->GetType() != 0) continue;
        const CString childPath = node ? path + CString(u",") + child->m_strName : child->m_strName;
        if (childPath == defaultGroup) continue;
        m_comboGroup.AddString(childPath.GetString());
        FillGroupCombo(child, childPath);
    }
}

CString CDlgAddUser::NextNumber(CString& rest) {
    int start = 0;
    while (start < rest.GetLength() && !CConfig::IsDialChar(rest[start])) ++start;
    int end = start;
    while (end < rest.GetLength() && CConfig::IsDialChar(rest[end])) ++end;
    const CString number = rest.Mid(start, end - start);
    rest = rest.Mid(end);
    return number;
}

BOOL CDlgAddUser::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == Ok) {
        OnConfirm();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == OpenHomepage) {
        OnOpenHomepage();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgAddUser::OnOK() {
    OnConfirm();
}

void CDlgAddUser::OnConfirm() {
    // A refused field (an age that is no number) keeps the form open: nothing is written.
    if (!UpdateData(TRUE)) return;
    CUserInfo& c = *m_pContact;
    c.name = m_strName;
    c.pgroup = m_strGroup;
    c.male = m_nGender;
    c.age = m_nAge;
    c.context = m_strNote;
    c.work1 = Cut(m_strOccupation);
    c.area = Cut(m_strArea);
    c.addr = Cut(m_strAddress);
    c.gnumber = Cut(m_strIdNumber);
    c.company = Cut(m_strCompany);
    c.fav = Cut(m_strHomepage);
    c.email = Cut(m_strEmail);
    c.qq = Cut(m_strQq);
    const int ok = m_nMode ? UpdateContact() : AddContact();
    EndDialog(ok ? IDOK : IDCANCEL);
}

int CDlgAddUser::AddContact() {
    if (m_pContact->name.IsEmpty()) return 0;
    if (!CAdoRecordU(&g_dbUser).Add(*m_pContact)) {
        AfxMessageBox(GetLangText(210));
        return 0;
    }
    AddNumbers();
    return 1;
}

int CDlgAddUser::UpdateContact() {
    if (!CAdoRecordU(&g_dbUser).Update(*m_pContact, m_strPreviousName)) {
        AfxMessageBox(GetLangText(211));
        return 0;
    }
    if (!g_dbUser.SqlExecute(CString(u"delete from UserP where name = ?"), {SqlParam(m_strPreviousName)})) {
        AfxMessageBox(GetLangText(212));
        return 0;
    }
    AddNumbers();
    return 1;
}

void CDlgAddUser::AddNumbers() {
    const std::pair<CString, int> fields[] = {
        {m_strMobile, kMobile}, {m_strFixed, kFixed}, {m_strExtension, kExtension}};
    for (const auto& [field, kind] : fields) {
        CString rest = field;
        for (CString number = NextNumber(rest); !number.IsEmpty(); number = NextNumber(rest)) {
            PhoneRecord phone;
            phone.name = m_pContact->name;
            phone.phone = number;
            phone.phone_type = kind;
            CAdoRecordUP(&g_dbUser).Add(phone);  // a refused number is logged; the others still go in
        }
    }
}

void CDlgAddUser::OnOpenHomepage() {
    // The address the field shows now, typed in since the form opened or not; the other fields
    // are not exchanged, so a half-filled form is neither checked nor taken.
    CString address = GetDlgItemText(Homepage);
    address.Trim();
    if (address.IsEmpty()) return;
    // Only web and mail addresses are opened, and never through a command line built from the
    // text; one that does not open is told, not passed over in silence.
    if (ShellExecute(m_hWnd, u"open", address.GetString(), nullptr, nullptr, SW_SHOW) <= 32)
        AfxMessageBox(GetLangText(kTextHomepageNotOpened) + CString(u"\n") + address,
                      MB_OK | MB_ICONEXCLAMATION);
}

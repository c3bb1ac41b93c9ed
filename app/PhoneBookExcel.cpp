#include "app/PhoneBookExcel.h"

#include "app/PhoneBookHost.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "store/ado_db.h"
#include "store/ado_record_u.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {
constexpr int kColumns = 16;
// Fields of columns 8 to 15 are cut to this on import, as the contact form holds them.
constexpr int kFieldLength = 100;
// The title text of each column.
constexpr int kTitles[kColumns] = {27, 30, 31, 28, 29, 225, 226, 203, 204, 205, 213, 206, 209, 207, 208, 32};
const char16_t kFilter[] = u"Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls||";

// Numbers of one kind, newest first; kind 1 also takes rows of no kind.
const char16_t* const kPhoneQueries[3] = {
    u"select * from UserP where name = ? and (phone_type = 1 or phone_type is null or phone_type = 0) "
    u"order by id desc",
    u"select * from UserP where name = ? and phone_type = 2 order by id desc",
    u"select * from UserP where name = ? and phone_type = 3 order by id desc"};

bool IsDial(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'*' || c == u'#' || c == u'P' || c == u'p';
}

// Decimal conversion: leading blanks skipped, a sign, digits up to the first other character.
int ToInt(const CString& text) {
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value < 2147483648LL) value = value * 10 + (text[i] - u'0');
    if (negative) value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
    if (value < -2147483648LL) value = -2147483648LL;
    return static_cast<int>(value);
}

CString Cell(plat::sheet::Range& cells, int row, int column) {
    return CString::FromUtf8(cells.GetItem(row, column).text());
}

void Put(plat::sheet::Range& cells, int row, int column, const CString& text) {
    cells.SetItem(row, column, text.ToUtf8());
}
}  // namespace

CPhoneBookExcel::CPhoneBookExcel(CPhoneBookHost* host, std::shared_ptr<plat::sheet::Opener> opener,
                                 std::string folder)
    : m_pHost(host),
      m_opener(opener ? std::move(opener) : plat::sheet::desktop_opener()),
      m_folder(folder.empty() ? plat::data_root() : std::move(folder)) {}

void CPhoneBookExcel::NextToken(CString& token, CString& text) {
    int start = 0;
    const int n = text.GetLength();
    while (start < n && !IsDial(text[start])) ++start;
    int end = start;
    while (end < n && IsDial(text[end])) ++end;
    token = text.Mid(start, end - start);
    int next = end;
    while (next < n && !IsDial(text[next])) ++next;
    text = text.Mid(next);
}

int CPhoneBookExcel::ParseSex(const CString& cell) {
    if (cell.IsEmpty()) return 2;
    const CString male = GetLangText(35), female = GetLangText(36);
    if (cell == CString(u"男") || cell == CString(u"Male") || cell == CString(u"Erkek") || cell == male) return 0;
    if (cell == CString(u"女") || cell == CString(u"Famale") || cell == CString(u"Kadin") || cell == female) return 1;
    return 2;
}

void CPhoneBookExcel::Show(const CString& text, unsigned type) const {
    CWnd* owner = m_pHost->GetWindow();
    MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text.GetString(), u"", type);
}

void CPhoneBookExcel::OnExportPhoneBookExcel() {
    try {
        plat::sheet::Application app(m_folder, m_opener);
        if (!app.CreateDispatch()) {
            Show(CString(u"Please Install Excel First"), MB_OK | MB_ICONERROR);
            return;
        }
        app.SetVisible(false);
        // Built directly: there is no template file to start from.
        plat::sheet::Workbook& book = app.GetWorkbooks().AddNew("sample");
        FillSheet(book.GetWorksheets().GetItem("sheet1").GetCells());
        app.SetVisible(true);
    } catch (const std::exception& e) {
        WriteLog("CPellithDlg::OnExportPhoneBookExcel() error: %s\n", e.what());
        Show(CString::FromUtf8(e.what()), MB_OK | MB_ICONERROR);
    }
}

void CPhoneBookExcel::FillSheet(plat::sheet::Range& cells) {
    for (int c = 0; c < kColumns; ++c) Put(cells, 1, c + 1, GetLangText(kTitles[c]));
    const CString apostrophe(u"'");
    int row = 2;
    for (const CUserInfo* contact : m_pHost->GetContacts()) {
        Put(cells, row, 1, apostrophe + contact->name);
        Put(cells, row, 2,
            contact->male == 0   ? GetLangText(35)
            : contact->male == 1 ? GetLangText(36)
                                 : CString(u"'-"));
        CString age;
        age.Format(u"'%d", contact->age);
        Put(cells, row, 3, age);
        Put(cells, row, 4, apostrophe + contact->pgroup);
        for (int kind = 0; kind < 3; ++kind) {
            CString numbers = apostrophe;
            CAdoRecordUP rs(&g_dbUser);
            rs.Open(kPhoneQueries[kind], {contact->name});
            PhoneRecord phone;
            for (bool first = true; rs.HasRow(); rs.MoveNext(), first = false) {
                rs.Get(phone);
                if (!first) numbers += u",";
                numbers += phone.phone;
            }
            Put(cells, row, 5 + kind, numbers);
        }
        const CString* fields[9] = {&contact->work1,   &contact->area, &contact->addr,
                                    &contact->gnumber, &contact->company, &contact->fav,
                                    &contact->email,   &contact->qq,   &contact->context};
        for (int f = 0; f < 9; ++f) Put(cells, row, 8 + f, apostrophe + *fields[f]);
        ++row;
    }
}

void CPhoneBookExcel::OnImportPhoneBookExcel() {
    CFileDialog dlg(TRUE, u"xlsx", nullptr, OFN_HIDEREADONLY, kFilter, m_pHost->GetWindow());
    if (dlg.DoModal() != IDOK) return;
    const CString chosen = dlg.GetPathName();
    const std::string path = chosen.ToUtf8();
    if (chosen.IsEmpty() || !plat::file_exists(path)) {
        Show(GetLangText(228), MB_OK | MB_ICONERROR);
        return;
    }
    plat::sheet::Application app(m_folder, m_opener);
    if (!app.CreateDispatch()) {
        Show(GetLangText(227), MB_OK | MB_ICONERROR);
        return;
    }
    plat::sheet::Range* cells = nullptr;
    try {
        plat::sheet::Workbook& book = app.GetWorkbooks().Add(path);
        cells = &book.GetWorksheets().GetItem("sheet1").GetCells();
    } catch (const std::exception& e) {
        WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: %s\n", e.what());
        Show(CString::FromUtf8(e.what()), MB_OK | MB_ICONERROR);
        return;
    }
    for (int row = 2; ImportRow(*cells, row); ++row) {
    }
    // The chosen workbook itself stays open in the spreadsheet program.
    m_opener->open(path);
}

bool CPhoneBookExcel::ImportRow(plat::sheet::Range& cells, int row) {
    CUserInfo contact;
    try {
        contact.name = Cell(cells, row, 1);
    } catch (const std::exception&) {
        Show(CString(u"error"), MB_OK);
        return false;
    }
    if (contact.name.IsEmpty()) return false;
    try {
        WriteLog("%s \n", contact.name.ToUtf8().c_str());
        contact.male = ParseSex(Cell(cells, row, 2));
        contact.age = ToInt(Cell(cells, row, 3));
        contact.pgroup = Cell(cells, row, 4);
        CString* cut[8] = {&contact.work1, &contact.area, &contact.addr,  &contact.gnumber,
                           &contact.company, &contact.fav, &contact.email, &contact.qq};
        for (int f = 0; f < 8; ++f) *cut[f] = Cell(cells, row, 8 + f).Left(kFieldLength);
        contact.context = Cell(cells, row, 16);

        if (!CAdoRecordU(&g_dbUser).Add(contact)) return true;  // a contact of that name exists
        for (int kind = 1; kind <= 3; ++kind) {
            CString numbers = Cell(cells, row, 4 + kind), token;
            for (NextToken(token, numbers); !token.IsEmpty(); NextToken(token, numbers)) {
                PhoneRecord phone;
                phone.name = contact.name;
                phone.phone = token;
                phone.phone_type = kind;
                CAdoRecordUP(&g_dbUser).Add(phone);
            }
        }
        auto* kept = new CUserInfo(contact);
        m_pHost->AppendContact(kept);
        m_pHost->AddContactToTree(kept);
        if (CListTreeBox* tree = m_pHost->GetContactTree()) {
            tree->RecalcLayout(FALSE);
            tree->Invalidate();
        }
    } catch (const std::exception&) {
        Show(CString(u"Error!"), MB_OK);
        return false;
    }
    return true;
}

#include "app/PhoneBookExcel.h"

#include "app/PhoneBookHost.h"
#include "app/PhoneBookImport.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "store/ado_db.h"
#include "store/ado_record_u.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {
constexpr int kColumns = 16;
// Texts of the import's outcomes.
constexpr int kUnreadableText = 341;
constexpr int kTooLargeText = 342;
constexpr int kWriteFailedText = 343;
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

namespace {
// Texts 35 (male) and 36 (female) of every language file, read once.
struct SexTexts {
    std::vector<CString> male, female;
    SexTexts() {
        for (int language : {kLangChinese, kLangEnglish, kLangChineseTraditional, kLangTurkish}) {
            LanguageFile file;
            if (file.Load(LanguageFilePath(language)) != 0) continue;
            male.push_back(file.GetText(35));
            female.push_back(file.GetText(36));
        }
    }
};

bool Among(const CString& cell, const std::vector<CString>& texts) {
    for (const CString& text : texts)
        if (!text.IsEmpty() && cell == text) return true;
    return false;
}
}  // namespace

int CPhoneBookExcel::ParseSex(const CString& cell) {
    if (cell.IsEmpty()) return 2;
    static const SexTexts every;
    if (cell == CString(u"男") || cell == CString(u"Male") || cell == CString(u"Erkek") ||
        Among(cell, every.male) || cell == GetLangText(35))
        return 0;
    if (cell == CString(u"女") || cell == CString(u"Famale") || cell == CString(u"Kadin") ||
        Among(cell, every.female) || cell == GetLangText(36))
        return 1;
    return 2;
}

CString CPhoneBookExcel::FitCell(const CString& text, const CString& contact, int column) {
    if (text.GetLength() <= kMaxCellText) return text;
    int keep = kMaxCellText;
    // Never half of a character outside the basic plane.
    if (text[keep - 1] >= 0xD800 && text[keep - 1] < 0xDC00) --keep;
    WriteLog("CPellithDlg::OnExportPhoneBookExcel() column %d of contact %s: %d characters cut to %d\n",
             column, contact.ToUtf8().c_str(), text.GetLength(), keep);
    return text.Left(keep);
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
    const CString male = GetLangText(35), female = GetLangText(36), unknown(u"'-");
    int row = 2;
    for (const CUserInfo* contact : m_pHost->GetContacts()) {
        Put(cells, row, 1, apostrophe + FitCell(contact->name, contact->name, 1));
        Put(cells, row, 2, contact->male == 0 ? male : contact->male == 1 ? female : unknown);
        CString age;
        age.Format(u"'%d", contact->age);
        Put(cells, row, 3, age);
        Put(cells, row, 4, apostrophe + FitCell(contact->pgroup, contact->name, 4));
        for (int kind = 0; kind < 3; ++kind) {
            CString numbers;
            CAdoRecordUP rs(&g_dbUser);
            rs.Open(kPhoneQueries[kind], {contact->name});
            PhoneRecord phone;
            for (bool first = true; rs.HasRow(); rs.MoveNext(), first = false) {
                rs.Get(phone);
                if (!first) numbers += u",";
                numbers += phone.phone;
            }
            Put(cells, row, 5 + kind, apostrophe + FitCell(numbers, contact->name, 5 + kind));
        }
        const CString* fields[9] = {&contact->work1,   &contact->area,    &contact->addr,
                                    &contact->gnumber, &contact->company, &contact->fav,
                                    &contact->email,   &contact->qq,      &contact->context};
        for (int f = 0; f < 9; ++f)
            Put(cells, row, 8 + f, apostrophe + FitCell(*fields[f], contact->name, 8 + f));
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
    if (m_import) return;  // one at a time: its dialog is modal
    CPhoneBookImport import(m_pHost, path);
    m_import = &import;
    const CPhoneBookImport::Outcome outcome = import.Run();
    m_import = nullptr;
    switch (outcome) {
        case CPhoneBookImport::Outcome::Done:
            break;
        case CPhoneBookImport::Outcome::Unreadable:
            Show(GetLangText(kUnreadableText), MB_OK | MB_ICONERROR);
            return;
        case CPhoneBookImport::Outcome::TooLarge:
            Show(GetLangText(kTooLargeText), MB_OK | MB_ICONERROR);
            return;
        case CPhoneBookImport::Outcome::NameError:
            Show(CString(u"error"), MB_OK);
            break;
        case CPhoneBookImport::Outcome::RowError:
            Show(CString(u"Error!"), MB_OK);
            break;
        case CPhoneBookImport::Outcome::WriteFailed:
            Show(GetLangText(kWriteFailedText), MB_OK | MB_ICONERROR);
            break;
    }
    // The chosen workbook itself stays open in the spreadsheet program (not when the program
    // is ending).
    if (!m_exiting) m_opener->open(path);
}

void CPhoneBookExcel::StopImport() {
    m_exiting = true;
    if (m_import) m_import->Stop();
}

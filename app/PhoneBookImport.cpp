#include "app/PhoneBookImport.h"

#include <algorithm>

#include "app/PhoneBookExcel.h"
#include "app/PhoneBookHost.h"
#include "store/ado_db.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {
// The worker's news for the UI thread.
constexpr UINT kMsgBatch = WM_APP + 11;
constexpr UINT kMsgDone = WM_APP + 12;

// Fields of columns 8 to 15 are cut to this on import, as the contact form holds them.
constexpr int kFieldLength = 100;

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

CString Cell(const plat::sheet::Range& cells, int row, int column) {
    return CString::FromUtf8(cells.GetItem(row, column).text());
}

// The sheet the layout is read from: "sheet1" (any case), else the first, since spreadsheet
// programs name their first sheet in the user's language.
plat::sheet::Worksheet& ChosenSheet(plat::sheet::Workbook& book) {
    plat::sheet::Worksheets& sheets = book.GetWorksheets();
    if (plat::sheet::Worksheet* named = sheets.Find("sheet1")) return *named;
    return sheets.at(0);
}

// The last row of the sheet with a cell in it.
int LastRow(const plat::sheet::Range& cells) {
    return cells.cells().empty() ? 0 : cells.cells().rbegin()->first.first;
}
}  // namespace

CPhoneBookImport::CPhoneBookImport(CPhoneBookHost* host, std::string path)
    : CDlgImportProgress(host->GetWindow()), m_pHost(host), m_path(std::move(path)) {}

CPhoneBookImport::~CPhoneBookImport() {
    Stop();
    if (m_worker && m_worker->joinable()) m_worker->join();
}

CPhoneBookImport::Outcome CPhoneBookImport::Run() {
    DoModal();
    // Ended by the worker, or early by the program's exit: the worker ends after its row.
    Stop();
    if (m_worker && m_worker->joinable()) m_worker->join();
    TakeBatches();
    return m_outcome;
}

BOOL CPhoneBookImport::OnInitDialog() {
    CDlgImportProgress::OnInitDialog();
    if (m_progress.m_hWnd) {
        m_progress.SetRange32(0, 1);
        m_progress.SetPos(0);
    }
    // The worker posts to the handle taken here: the window may end before the worker does.
    m_target = m_hWnd;
    m_worker = std::make_unique<plat::Thread>([this] { Work(); });
    return TRUE;
}

void CPhoneBookImport::OnCancel() {
    // The dialog ends when the worker has committed what it stored.
    Stop();
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}

LRESULT CPhoneBookImport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMsgBatch:
            TakeBatches();
            return 0;
        case kMsgDone:
            TakeBatches();
            EndDialog(IDOK);
            return 0;
        default:
            return CDlgImportProgress::WindowProc(message, wParam, lParam);
    }
}

void CPhoneBookImport::TakeBatches() {
    std::vector<CUserInfo> batch;
    int done, total;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        batch.swap(m_pending);
        done = m_rowsDone;
        total = m_rowsTotal;
    }
    for (const CUserInfo& contact : batch) {
        auto* kept = new CUserInfo(contact);
        m_pHost->AppendContact(kept);
        m_pHost->AddContactToTree(kept);
    }
    if (!batch.empty())
        if (CListTreeBox* tree = m_pHost->GetContactTree()) {
            tree->RecalcLayout(FALSE);
            tree->Invalidate();
        }
    if (m_hWnd && m_progress.m_hWnd) {
        m_progress.SetRange32(0, std::max(total, 1));
        m_progress.SetPos(done);
    }
}

bool CPhoneBookImport::Commit() {
    try {
        g_dbUser.CommitTrans();
        return true;
    } catch (const plat::ado::Error&) {
        g_dbUser.RollbackTrans();
        WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: the phone book could not be written\n");
        m_outcome = Outcome::WriteFailed;
        return false;
    }
}

void CPhoneBookImport::HandOver(std::vector<CUserInfo>& stored, int rows) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::move(stored.begin(), stored.end(), std::back_inserter(m_pending));
        m_rowsDone = rows;
    }
    stored.clear();
    ::PostMessage(m_target, kMsgBatch, 0, 0);
}

void CPhoneBookImport::Work() {
    struct Done {
        CPhoneBookImport* self;
        ~Done() { ::PostMessage(self->m_target, kMsgDone, 0, 0); }
    } done{this};
    plat::sheet::Workbooks books;
    const plat::sheet::Range* cells = nullptr;
    try {
        cells = &ChosenSheet(books.Add(m_path, &m_stop)).GetCells();
    } catch (const plat::sheet::Error& e) {
        WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: %s\n", e.what());
        m_outcome = e.fault() == plat::sheet::Error::Fault::TooLarge  ? Outcome::TooLarge
                    : e.fault() == plat::sheet::Error::Fault::Stopped ? Outcome::Done
                                                                      : Outcome::Unreadable;
        return;
    } catch (const std::exception& e) {  // out of memory on the way
        WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: %s\n", e.what());
        m_outcome = Outcome::TooLarge;
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_rowsTotal = std::max(LastRow(*cells) - 1, 0);
    }
    std::vector<CUserInfo> stored;
    int row = 2;
    bool more = true;
    while (more && !m_stop.load()) {
        // Without a transaction the rows still store, one commit each.
        bool inTransaction = true;
        try {
            g_dbUser.BeginTrans();
        } catch (const plat::ado::Error& e) {
            WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: %s\n", e.what());
            inTransaction = false;
        }
        for (int n = 0; n < kBatchRows && !m_stop.load(); ++n, ++row)
            if (!(more = ImportRow(*cells, row, stored))) break;
        if (inTransaction && !Commit()) return;
        HandOver(stored, row - 2);
    }
}

bool CPhoneBookImport::ImportRow(const plat::sheet::Range& cells, int row, std::vector<CUserInfo>& stored) {
    CUserInfo contact;
    try {
        contact.name = Cell(cells, row, 1);
    } catch (const std::exception&) {
        m_outcome = Outcome::NameError;
        return false;
    }
    if (contact.name.IsEmpty()) return false;
    try {
        WriteLog("%s \n", contact.name.ToUtf8().c_str());
        contact.male = CPhoneBookExcel::ParseSex(Cell(cells, row, 2));
        contact.age = ToInt(Cell(cells, row, 3));
        contact.pgroup = Cell(cells, row, 4);
        CString* cut[8] = {&contact.work1,   &contact.area, &contact.addr,  &contact.gnumber,
                           &contact.company, &contact.fav,  &contact.email, &contact.qq};
        for (int f = 0; f < 8; ++f) *cut[f] = Cell(cells, row, 8 + f).Left(kFieldLength);
        contact.context = Cell(cells, row, 16);

        CAdoRecordU book(&g_dbUser);
        if (!book.Add(contact)) {
            if (book.HasName(contact.name)) return true;  // a contact of that name is kept
            WriteLog("CPellithDlg::OnImportPhoneBookExcel() error: the phone book could not be written\n");
            m_outcome = Outcome::WriteFailed;
            return false;
        }
        for (int kind = 1; kind <= 3; ++kind) {
            CString numbers = Cell(cells, row, 4 + kind), token;
            for (CPhoneBookExcel::NextToken(token, numbers); !token.IsEmpty();
                 CPhoneBookExcel::NextToken(token, numbers)) {
                PhoneRecord phone;
                phone.name = contact.name;
                phone.phone = token;
                phone.phone_type = kind;
                CAdoRecordUP(&g_dbUser).Add(phone);
            }
        }
        stored.push_back(std::move(contact));
    } catch (const std::exception&) {
        m_outcome = Outcome::RowError;
        return false;
    }
    return true;
}

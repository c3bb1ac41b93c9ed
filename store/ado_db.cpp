#include "store/ado_db.h"

#include "platform/base/files.h"
#include "store/language.h"
#include "store/program_log.h"

CAdoDb g_dbRecord;
CAdoDb g_dbUser;
CAdoDb g_dbLocation;

namespace {

std::mutex g_noticeLock;
std::function<void(const CString&)> g_notice;

// Why a database opened only for reading: a file or folder that cannot be written says so and
// where; otherwise another program holds the file.
CString ReadOnlyNotice(const std::string& file) {
    if (plat::is_writable(file) && plat::is_writable(plat::parent_of(file))) return GetLangText(195);
    return FillLangText(GetLangBlockText("UserDlg6", 69), {CString::FromUtf8(file)});
}

void ShowNotice(const CString& text) {
    std::function<void(const CString&)> handler;
    {
        std::lock_guard g(g_noticeLock);
        handler = g_notice;
    }
    if (handler) handler(text);
}

}  // namespace

bool SqlQuote(const CString& value, CString& quoted) {
    try {
        quoted = CString::FromUtf8(plat::ado::quote_sql_text(value.ToUtf8()));
        return true;
    } catch (const plat::ado::Error&) {
        return false;
    }
}

void CAdoDb::SetNoticeHandler(std::function<void(const CString& text)> handler) {
    std::lock_guard g(g_noticeLock);
    g_notice = std::move(handler);
}

CAdoDb::CAdoDb() = default;

CAdoDb::~CAdoDb() {
    Close();
}

int CAdoDb::OpenAccessDatabase(const CString& path, const CString& /*user*/, const CString& /*password*/) {
    const std::string file = path.ToUtf8();
    const int opened = OpenAttempts(file);
    // Shown without the lock: a message box must not hold up the connection's other users.
    if (opened == 2) ShowNotice(ReadOnlyNotice(file));
    return opened ? 1 : 0;
}

int CAdoDb::OpenAttempts(const std::string& file) {
    std::lock_guard g(m_lock);
    Close();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto mode = attempt == 0 ? plat::ado::OpenMode::ReadWrite : plat::ado::OpenMode::ReadOnly;
        try {
            m_pConnection = plat::ado::Connection::open(file, mode);
            // Not fatal: the file then keeps its synced commits.
            if (m_bWriteAheadLog && attempt == 0 && !m_pConnection->use_write_ahead_log())
                WriteLog("OpenAccessDatabase %s: commits stay synced, no write-ahead log \n", file.c_str());
            return attempt + 1;
        } catch (const plat::ado::Error&) {
            // Missing, write-protected (for attempt 0) and non-database files all fail inside
            // the layer's open, which stands where the connection's Open stood.
            WriteLog(
                "OpenAccessDatabase %s error [m_pConnection->Open((_bstr_t)strConnect.LockBuffer(), "
                "_bstr_t(L), _bstr_t(L), adModeUnknown)] \n",
                file.c_str());
            Close();
        }
    }
    return 0;
}

void CAdoDb::SetWriteAheadLog(bool on) {
    std::lock_guard g(m_lock);
    m_bWriteAheadLog = on;
}

void CAdoDb::Close() {
    std::lock_guard g(m_lock);
    if (!m_pConnection) return;
    m_pConnection->close();  // closes this connection's cursors too
    m_pConnection.reset();
}

bool CAdoDb::IsOpen() const {
    std::lock_guard g(m_lock);
    return m_pConnection && m_pConnection->is_open();
}

long long CAdoDb::Run(const CString& sql, const SqlParams& params) {
    std::lock_guard g(m_lock);
    if (!m_pConnection) throw plat::ado::Error(plat::ado::kErrorNotOpen, "connection is not open");
    return m_pConnection->execute(sql.ToUtf8(), plat::ado::Params(params.begin(), params.end()));
}

std::unique_ptr<plat::ado::Recordset> CAdoDb::Query(const CString& sql, const SqlParams& params) {
    std::lock_guard g(m_lock);
    if (!m_pConnection) throw plat::ado::Error(plat::ado::kErrorNotOpen, "connection is not open");
    return m_pConnection->query(sql.ToUtf8(), plat::ado::Params(params.begin(), params.end()));
}

void CAdoDb::BeginTrans() {
    // Takes the write lock at once, so a slow reader elsewhere fails the begin, not a row.
    Run(u"BEGIN IMMEDIATE");
}

void CAdoDb::CommitTrans() {
    Run(u"COMMIT");
}

void CAdoDb::RollbackTrans() {
    try {
        Run(u"ROLLBACK");
    } catch (const plat::ado::Error&) {
        // The engine rolls back by itself after some failures; nothing is left open then.
    }
}

int CAdoDb::SqlExecute(const CString& sql, const SqlParams& params) {
    try {
        Run(sql, params);
        return 1;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoDb::SqlExecute error [%x][%s] \n", static_cast<unsigned>(e.code()), e.what());
        return 0;
    }
}

std::unique_ptr<plat::ado::Recordset> CAdoDb::Execute(const CString& sql, const SqlParams& params) {
    try {
        return Query(sql, params);
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoDb::SqlExecute error [%s] \n", e.what());
        return nullptr;
    }
}

bool CAdoDb::HasTable(const CString& table) {
    auto rs =
        Execute(u"select name from sqlite_master where type = 'table' and name = ? collate nocase", {table});
    return rs && !rs->eof();
}

bool CAdoDb::HasColumn(const CString& table, const CString& column) {
    auto rs =
        Execute(u"select name from pragma_table_info(?) where name = ? collate nocase", {table, column});
    return rs && !rs->eof();
}

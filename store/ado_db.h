#pragma once
// One connection to one database file, in the shape the program's data access expects. Callers
// keep their SQL texts in the Jet dialect; every value that comes from outside goes in as a
// parameter ('?' in the text), never into the text itself.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/base/cstring.h"
#include "store/ole_date_time.h"

// A parameter: integer, real, text (CString or UTF-8), date-time, or null.
class SqlParam : public plat::ado::Value {
  public:
    using plat::ado::Value::Value;
    SqlParam() = default;
    SqlParam(const CString& text) : Value(text.ToUtf8()) {}
    SqlParam(const char16_t* text) : Value(CString(text).ToUtf8()) {}
    // A date that is not valid is stored as null.
    SqlParam(const COleDateTime& date)
        : Value(date.GetStatus() == COleDateTime::valid ? Value(date.ToSqlText()) : Value()) {}
};
using SqlParams = std::vector<SqlParam>;

// A query that is kept and run again later (the record list's current query) travels whole.
struct SqlQuery {
    CString sql;
    SqlParams params;
    bool IsEmpty() const { return sql.IsEmpty(); }
};

// The fallback for the rare text that must carry a value itself: the value between single quotes
// with every quote doubled. False (and nothing written) for a value holding a NUL character.
bool SqlQuote(const CString& value, CString& quoted);

class CAdoDb {
  public:
    CAdoDb();
    virtual ~CAdoDb();
    CAdoDb(const CAdoDb&) = delete;
    CAdoDb& operator=(const CAdoDb&) = delete;

    // 1 opened, 0 failed: read-write first, then read-only (with UI text 195 shown through the
    // notice handler). The user is not used; the password is accepted, the engine has none.
    int OpenAccessDatabase(const CString& path, const CString& user, const CString& password);
    // 1 executed, 0 failed (logged).
    int SqlExecute(const CString& sql, const SqlParams& params = {});
    // The cursor over the result, null on failure (logged).
    std::unique_ptr<plat::ado::Recordset> Execute(const CString& sql, const SqlParams& params = {});
    void Close();
    bool IsOpen() const;
    // Whether the file has this table, and the table this column (names without case): the
    // tables are made and upgraded only where they lack something.
    bool HasTable(const CString& table);
    bool HasColumn(const CString& table, const CString& column);

    // For a database appended to one row at a time (the call records): commits through a
    // write-ahead log, each still complete when the call returns and safe against the process
    // being killed, without a sync to disk each. Applies from the next open on.
    void SetWriteAheadLog(bool on);

    // For the table classes, which log failures in their own words: runs one statement and gives
    // the number of rows it changed; throws plat::ado::Error.
    long long Run(const CString& sql, const SqlParams& params = {});
    std::unique_ptr<plat::ado::Recordset> Query(const CString& sql, const SqlParams& params = {});
    // Statements run between BeginTrans and CommitTrans are stored together, or none of them after
    // RollbackTrans. Begin and commit throw plat::ado::Error; the rollback never throws.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // Shows a text to the user (a message box with the information icon); set by the program's UI.
    static void SetNoticeHandler(std::function<void(const CString& text)> handler);

    std::unique_ptr<plat::ado::Connection> m_pConnection;

  private:
    int OpenAttempts(const std::string& file);  // 0 failed, else the number of the attempt that opened
    mutable std::recursive_mutex m_lock;        // guards replacing m_pConnection against its users
    bool m_bWriteAheadLog = false;
};

// The program's three databases: call records, the phone book, number locations.
extern CAdoDb g_dbRecord;
extern CAdoDb g_dbUser;
extern CAdoDb g_dbLocation;

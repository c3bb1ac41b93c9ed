#include "platform/ado/connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "platform/ado/connection_state.h"
#include "platform/ado/error.h"
#include "platform/ado/jet_functions.h"
#include "platform/ado/jet_sql.h"
#include "platform/ado/recordset.h"

namespace plat::ado {

void ConnectionState::raise(int code) const {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw Error(code, text);
}

namespace {

bool only_blanks(const char* p) {
    for (; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

// Prepares exactly one statement: an empty text and a text with a second statement are refused,
// so a value smuggled into a text can never append a command of its own.
sqlite3_stmt* prepare_checked(ConnectionState& st, const std::string& jet_sql, unsigned flags) {
    if (!st.db) throw Error(kErrorNotOpen, "connection is not open");
    std::string sql = translate_jet_sql(jet_sql);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    st.check(sqlite3_prepare_v3(st.db, sql.c_str(), static_cast<int>(sql.size() + 1), flags, &stmt, &tail));
    if (!stmt) throw Error(kErrorSqlRefused, "empty statement");
    if (tail && !only_blanks(tail)) {
        // A tail of comments alone prepares to nothing and is harmless.
        sqlite3_stmt* next = nullptr;
        int rc = sqlite3_prepare_v2(st.db, tail, -1, &next, nullptr);
        bool refused = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (refused) {
            sqlite3_finalize(stmt);
            throw Error(kErrorSqlRefused, "more than one statement in one call");
        }
    }
    return stmt;
}

// Binds the values to a statement that is new or reset; throws with the statement untouched
// otherwise (the caller finalises or resets it).
void bind_params(ConnectionState& st, sqlite3_stmt* stmt, const Params& params) {
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        throw Error(kErrorParameters, "statement takes " + std::to_string(expected) + " parameters, " +
                                          std::to_string(params.size()) + " given");
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[i];
        int rc = SQLITE_OK;
        switch (v.type()) {
            case Value::Type::Null:
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            case Value::Type::Integer:
                rc = sqlite3_bind_int64(stmt, i + 1, v.raw_int());
                break;
            case Value::Type::Real:
                rc = sqlite3_bind_double(stmt, i + 1, v.raw_real());
                break;
            case Value::Type::Text:
                rc = sqlite3_bind_text(stmt, i + 1, v.raw_text().data(),
                                       static_cast<int>(v.raw_text().size()), SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) st.raise(rc);
    }
}

sqlite3_stmt* prepare_one(ConnectionState& st, const std::string& jet_sql, const Params& params) {
    sqlite3_stmt* stmt = prepare_checked(st, jet_sql, 0);
    try {
        bind_params(st, stmt, params);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

// Texts kept prepared at most; beyond it the cache starts again (texts that carry values of their
// own would otherwise fill it without end).
constexpr size_t kCachedStatements = 32;

// Like a read-only file attribute: no write bit counts even for a user whom the system would let
// write anyway (root).
bool write_protected(const std::string& path) {
    struct stat sb {};
    if (stat(path.c_str(), &sb) != 0) return false;
    return access(path.c_str(), W_OK) != 0 || (sb.st_mode & 0222) == 0;
}

// A file name as a URI path: the characters a URI gives a meaning of its own are escaped.
std::string uri_path(const std::string& path) {
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

bool folder_writable(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    return access(folder.c_str(), W_OK) == 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::open(const std::string& path, OpenMode mode, int busy_timeout_ms) {
    auto st = std::make_shared<ConnectionState>();
    const int flags = (mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_EXRESCODE;
    auto fail = [&](int code, const std::string& text) {
        sqlite3_close_v2(st->db);
        st->db = nullptr;
        throw Error(code, text);
    };
    // Opens and reads the file once (the engine reads lazily): a file that is no database fails here.
    auto attempt = [&](const std::string& name, int extra_flags) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags | extra_flags, nullptr);
        st->db = db;
        if (rc != SQLITE_OK) return rc;
        return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    };
    int rc = attempt(path, 0);
    // A file kept through a write-ahead log needs a shared-memory file beside it, which a folder
    // that cannot be written cannot take: nobody can write the file there, so it is read as it
    // stands.
    if (rc != SQLITE_OK && mode == OpenMode::ReadOnly && (rc & 0xff) == SQLITE_CANTOPEN &&
        !folder_writable(path)) {
        sqlite3_close_v2(st->db);
        st->db = nullptr;
        rc = attempt(uri_path(path) + "?immutable=1", SQLITE_OPEN_URI);
    }
    if (rc != SQLITE_OK) fail(rc, st->db ? sqlite3_errmsg(st->db) : sqlite3_errstr(rc));
    sqlite3* db = st->db;
    // The engine quietly opens a write-protected file for reading; a read-write open must fail.
    if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db, "main") == 1)
        fail(kErrorReadOnlyFile, "attempt to open a write-protected database for writing");
    if (mode == OpenMode::ReadWrite && write_protected(path))
        fail(kErrorReadOnlyFile, "attempt to open a write-protected database for writing");
    sqlite3_busy_timeout(db, busy_timeout_ms);
    sqlite3_extended_result_codes(db, 1);
    rc = register_jet_functions(db);
    if (rc != SQLITE_OK) fail(rc, sqlite3_errmsg(db));
    return std::unique_ptr<Connection>(new Connection(std::move(st), mode == OpenMode::ReadOnly));
}

void Connection::create_file(const std::string& path) {
    struct stat sb {};
    if (stat(path.c_str(), &sb) == 0) throw Error(SQLITE_CANTOPEN, "file exists: " + path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)  // writes the file header, so the file is a database and not 0 bytes
        rc = sqlite3_exec(db, "CREATE TABLE t_init(a); DROP TABLE t_init;", nullptr, nullptr, nullptr);
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        unlink(path.c_str());
        throw Error(rc, text);
    }
}

Connection::Connection(std::shared_ptr<ConnectionState> state, bool read_only)
    : state_(std::move(state)), read_only_(read_only) {}

Connection::~Connection() {
    close();
}

void ConnectionState::finalize_statements() {
    for (auto& entry : statements) sqlite3_finalize(entry.second);
    statements.clear();
}

void Connection::close() {
    std::lock_guard g(state_->lock);
    if (!state_->db) return;
    auto cursors = state_->cursors;
    for (Recordset* r : cursors) r->detach_locked();
    state_->cursors.clear();
    state_->finalize_statements();
    sqlite3_close_v2(state_->db);
    state_->db = nullptr;
}

bool Connection::is_open() const {
    std::lock_guard g(state_->lock);
    return state_->db != nullptr;
}

int64_t Connection::execute(const std::string& sql, const Params& params) {
    std::lock_guard g(state_->lock);
    ConnectionState& st = *state_;
    if (!st.db) throw Error(kErrorNotOpen, "connection is not open");
    sqlite3_stmt* stmt = nullptr;
    auto cached = st.statements.find(sql);
    if (cached != st.statements.end()) {
        stmt = cached->second;
    } else {
        stmt = prepare_checked(st, sql, SQLITE_PREPARE_PERSISTENT);
        if (st.statements.size() >= kCachedStatements) st.finalize_statements();
        st.statements.emplace(sql, stmt);
    }
    // Left reset after every run, so it holds no lock and no value between runs.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    bind_params(st, stmt, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) st.raise(rc);
    return sqlite3_changes64(st.db);
}

bool Connection::use_write_ahead_log() {
    std::lock_guard g(state_->lock);
    if (!state_->db || read_only_) return false;
    // How far a commit is safe, by setting:
    // - rollback journal, synchronous=FULL (the engine's default): the journal and the file are
    //   synced at every commit, several fsyncs; safe against a crash, kill -9 and power loss, and
    //   about 1 ms a commit here.
    // - WAL, synchronous=FULL: one fsync of the log per commit; also safe against power loss.
    // - WAL, synchronous=NORMAL (chosen): a commit is written into the log file and handed to the
    //   system before the call returns, synced only at checkpoints. A committed row survives the
    //   process crashing or being killed (kill -9); a power cut or a system crash may lose the
    //   last commits, never the file's consistency.
    // - synchronous=OFF: never synced; survives kill -9 too, but a power cut can corrupt the file.
    // Each append is committed before Add returns, so no acknowledged row is lost to kill -9.
    bool wal = false;  // the engine answers the mode in force, which stays the old one on failure
    int rc = sqlite3_exec(
        state_->db, "PRAGMA journal_mode=WAL",
        [](void* mode, int, char** values, char**) {
            *static_cast<bool*>(mode) = values[0] && sqlite3_stricmp(values[0], "wal") == 0;
            return 0;
        },
        &wal, nullptr);
    if (rc != SQLITE_OK || !wal) return false;
    rc = sqlite3_exec(state_->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

std::unique_ptr<Recordset> Connection::query(const std::string& sql, const Params& params) {
    std::lock_guard g(state_->lock);
    sqlite3_stmt* stmt = prepare_one(*state_, sql, params);
    std::unique_ptr<Recordset> r(new Recordset(state_, stmt));
    state_->cursors.insert(r.get());
    r->step_locked();  // a failing first step (e.g. a bad value in a function) fails the open
    return r;
}

int64_t Connection::last_insert_id() {
    std::lock_guard g(state_->lock);
    if (!state_->db) throw Error(kErrorNotOpen, "connection is not open");
    return sqlite3_last_insert_rowid(state_->db);
}

}  // namespace plat::ado

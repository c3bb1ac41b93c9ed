#include "platform/ado/recordset.h"

#include <strings.h>

#include "platform/ado/connection_state.h"
#include "platform/ado/error.h"

namespace plat::ado {

Recordset::Recordset(std::shared_ptr<ConnectionState> state, sqlite3_stmt* stmt)
    : state_(std::move(state)), stmt_(stmt) {
    int n = sqlite3_column_count(stmt);
    names_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        names_.emplace_back(name ? name : "");
    }
}

Recordset::~Recordset() {
    std::lock_guard g(state_->lock);
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    state_->cursors.erase(this);
}

bool Recordset::is_open() const {
    std::lock_guard g(state_->lock);
    return stmt_ != nullptr;
}

bool Recordset::eof() const {
    std::lock_guard g(state_->lock);
    return stmt_ == nullptr || eof_;
}

void Recordset::step_locked() {
    row_loaded_ = false;
    row_.clear();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
        return;
    }
    eof_ = true;
    if (rc != SQLITE_DONE) state_->raise(rc);
}

void Recordset::move_next() {
    std::lock_guard g(state_->lock);
    if (!stmt_) throw Error(kErrorCursorState, "operation is not allowed when the object is closed");
    // Stepping a finished statement would start it again from its first row.
    if (eof_)
        throw Error(kErrorCursorState, "either BOF or EOF is true, or the current record has been deleted");
    step_locked();
}

void Recordset::move_first() {
    std::lock_guard g(state_->lock);
    if (!stmt_) throw Error(kErrorCursorState, "operation is not allowed when the object is closed");
    sqlite3_reset(stmt_);
    step_locked();
}

void Recordset::close() {
    std::lock_guard g(state_->lock);
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    eof_ = true;
    row_loaded_ = false;
    row_.clear();
    state_->cursors.erase(this);
}

void Recordset::detach_locked() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    eof_ = true;
    row_loaded_ = false;
    row_.clear();
}

void Recordset::load_row_locked() {
    int n = static_cast<int>(names_.size());
    row_.clear();
    row_.reserve(n);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                row_.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
                break;
            case SQLITE_FLOAT:
                row_.emplace_back(sqlite3_column_double(stmt_, i));
                break;
            case SQLITE_NULL:
                row_.emplace_back();
                break;
            default: {
                const unsigned char* text = sqlite3_column_text(stmt_, i);
                int len = sqlite3_column_bytes(stmt_, i);
                row_.emplace_back(
                    std::string(reinterpret_cast<const char*>(text ? text : (const unsigned char*)""),
                                static_cast<size_t>(len)));
            }
        }
    }
    row_loaded_ = true;
}

const Value& Recordset::field(std::string_view name) {
    std::lock_guard g(state_->lock);
    if (!stmt_) throw Error(kErrorCursorState, "operation is not allowed when the object is closed");
    if (eof_)
        throw Error(kErrorCursorState, "either BOF or EOF is true, or the current record has been deleted");
    // The whole row is copied on first access, so later reads never see the engine's buffers.
    if (!row_loaded_) load_row_locked();
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].size() == name.size() && strncasecmp(names_[i].c_str(), name.data(), name.size()) == 0)
            return row_[i];
    throw Error(kErrorNoSuchField, "item cannot be found in the collection: " + std::string(name));
}

}  // namespace plat::ado

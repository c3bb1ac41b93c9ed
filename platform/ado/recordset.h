#pragma once
// A forward cursor: at most one current row, copied out of the engine before the caller reads it,
// its own end-of-rows flag (the engine would silently re-run a finished query), and closed for
// good when its connection closes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/value.h"

struct sqlite3_stmt;

namespace plat::ado {

struct ConnectionState;

class Recordset {
  public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool is_open() const;
    // True when there is no current row (also when closed).
    bool eof() const;

    // Advances; at the end or on a closed cursor it throws Error and stays where it is.
    void move_next();
    // Runs the query again from its first row (what a forward cursor's MoveFirst does).
    void move_first();
    void close();

    const std::vector<std::string>& field_names() const { return names_; }
    // The named field of the current row (names compare without case). Throws Error when there
    // is no current row or no such field.
    const Value& field(std::string_view name);

  private:
    friend class Connection;
    friend struct ConnectionState;
    Recordset(std::shared_ptr<ConnectionState> state, sqlite3_stmt* stmt);
    void step_locked();
    void load_row_locked();
    void detach_locked();  // the connection is closing

    std::shared_ptr<ConnectionState> state_;
    sqlite3_stmt* stmt_ = nullptr;
    bool eof_ = true;
    bool row_loaded_ = false;
    std::vector<std::string> names_;
    std::vector<Value> row_;
};

}  // namespace plat::ado

#pragma once
// Shared between a connection and its cursors; internal to the layer.

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace plat::ado {

class Recordset;

struct ConnectionState {
    std::recursive_mutex lock;  // every engine call and the error text read after it
    sqlite3* db = nullptr;
    std::set<Recordset*> cursors;
    // Statements without a result, prepared once and run again (a call record is appended with
    // the same text each time), by their text as the caller gave it.
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    void finalize_statements();

    [[noreturn]] void raise(int code) const;
    void check(int code) const {
        if (code != SQLITE_OK) raise(code);
    }
};

}  // namespace plat::ado

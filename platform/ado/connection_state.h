#pragma once
// Shared between a connection and its cursors; internal to the layer.

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>

namespace plat::ado {

class Recordset;

struct ConnectionState {
    std::recursive_mutex lock;  // every engine call and the error text read after it
    sqlite3* db = nullptr;
    std::set<Recordset*> cursors;

    [[noreturn]] void raise(int code) const;
    void check(int code) const {
        if (code != SQLITE_OK) raise(code);
    }
};

}  // namespace plat::ado

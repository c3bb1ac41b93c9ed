#pragma once
// One database connection over SQLite with the behaviour the program's data access expects:
// opening never creates a file, one statement per call, values bound as parameters, Jet SQL texts
// translated, and a lock so that several threads may share the connection.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace plat::ado {

using Params = std::vector<Value>;

class Recordset;
struct ConnectionState;

enum class OpenMode {
    ReadWrite,  // fails on a write-protected file instead of falling back to reading
    ReadOnly,
};

class Connection {
  public:
    // Opens an existing database file and reads it once, so a file that is no database fails
    // here and not at the first query. Throws Error; never creates the file.
    static std::unique_ptr<Connection> open(const std::string& path, OpenMode mode,
                                            int busy_timeout_ms = 5000);

    // Makes a new, empty database file (the templates and the shipped data are built this way).
    // Throws Error when the file exists or cannot be written.
    static void create_file(const std::string& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes every cursor still open on this connection, then the file. Idempotent.
    void close();
    bool is_open() const;
    bool read_only() const { return read_only_; }

    // A statement without a result; gives the number of rows it changed. Throws Error. The
    // statement stays prepared for the next call with the same text.
    int64_t execute(const std::string& sql, const Params& params = {});

    // Commits through a write-ahead log, synced at checkpoints only: each commit is in the
    // system's hands when the call returns (safe against a crash or kill -9 of the process, not
    // against a power cut) at a fraction of the cost of a synced commit. The mode stays with the
    // file. False when the file cannot switch (read-only, locked by another process): commits are
    // then synced as before.
    bool use_write_ahead_log();

    // A forward cursor over the result of one select. Throws Error.
    std::unique_ptr<Recordset> query(const std::string& sql, const Params& params = {});

    int64_t last_insert_id();

  private:
    explicit Connection(std::shared_ptr<ConnectionState> state, bool read_only);
    std::shared_ptr<ConnectionState> state_;
    bool read_only_;
};

}  // namespace plat::ado

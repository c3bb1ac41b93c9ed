#pragma once
// Errors of the database layer. Every failure is thrown as one of these, carrying the engine's
// result code and its English message, so the callers can catch and log it in one place.

#include <stdexcept>
#include <string>

namespace plat::ado {

class Error : public std::runtime_error {
  public:
    Error(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// Codes of our own, outside the engine's range, for refusals made by this layer.
constexpr int kErrorSqlRefused = 1000;    // more than one statement, empty text, bad Jet literal
constexpr int kErrorCursorState = 1001;   // moving past the end, reading without a row, closed cursor
constexpr int kErrorNotOpen = 1002;       // connection not open
constexpr int kErrorParameters = 1003;    // parameter count does not match the placeholders
constexpr int kErrorReadOnlyFile = 1004;  // read-write open of a write-protected file
constexpr int kErrorNoSuchField = 1005;   // a field name the result does not have

}  // namespace plat::ado

namespace plat::ado {

// What a failed write says about the file, in the words a user can act on.
enum class WriteFault {
    DiskFull,    // no room left on the file's disk
    ReadOnly,    // the file or its folder cannot be written
    TableShape,  // the statement does not fit the file's tables (missing table or column, constraint)
    Other,       // anything else (locked by another process, damaged file, input/output error)
};

WriteFault write_fault_of(int code);

}  // namespace plat::ado

#include "platform/ado/error.h"

#include <sqlite3.h>

namespace plat::ado {

WriteFault write_fault_of(int code) {
    if (code == kErrorReadOnlyFile) return WriteFault::ReadOnly;
    if (code >= kErrorSqlRefused) return WriteFault::Other;
    switch (code & 0xff) {
        case SQLITE_FULL:
            return WriteFault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return WriteFault::ReadOnly;
        case SQLITE_ERROR:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return WriteFault::TableShape;
        default:
            return WriteFault::Other;
    }
}

}  // namespace plat::ado

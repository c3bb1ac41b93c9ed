#pragma once
// Rows of the number-location tables list1, list2 and list3 of data.dat: a number or prefix and
// its place.

#include <string>

#include "platform/base/cstring.h"
#include "store/ado_record_base.h"

class CAdoRecordAddr : public CAdoRecordBase {
  public:
    explicit CAdoRecordAddr(CAdoDb* database) : CAdoRecordBase(database) {}
    virtual ~CAdoRecordAddr() = default;

    // Appends one list1 row: 1 stored, 0 failed (logged).
    int Add(const CString& num, const CString& area);
    // 0 without a current row; else 1 with num and area of the row (empty when unreadable), from
    // whichever table the cursor runs on.
    int Get(CString& num, CString& area);

    // Whether the open database is a number-location database at all: the three lists with their
    // columns, every row readable. A 0-byte or cut-off file opens like a database and would only
    // answer every look-up with no area. Empty when sound, else the reason.
    static std::string CheckTables(CAdoDb* database);
};

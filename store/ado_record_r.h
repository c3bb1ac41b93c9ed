#pragma once
// The call record table Record of dbR.mdb and its in-memory row.

#include <optional>
#include <vector>

#include "platform/ado/error.h"
#include "platform/base/cstring.h"
#include "store/ado_record_base.h"
#include "store/ole_date_time.h"

struct CRecordObject {
    CRecordObject() { Clear(); }
    // Ints 0, both dates 0.0 and valid, ryear/rmonth/rday -1, texts empty.
    void Clear();

    int id;
    int line_id;
    COleDateTime record_time_start;
    COleDateTime record_time_stop;
    int record_time;
    int talked_time;
    int ring_time;
    CString fsk;
    CString dtmf;
    CString name;
    int record_type;
    int call_direction;
    CString record_dir;
    int ryear, rmonth, rday;
    CString record_file;
    CString context;
    CString address;
    // Not stored in the table.
    CString extra_text;
    int extra_int1;
    int extra_int2;
};

class CAdoRecordR : public CAdoRecordBase {
  public:
    explicit CAdoRecordR(CAdoDb* database) : CAdoRecordBase(database) {}
    virtual ~CAdoRecordR() = default;

    // Creates the table, or adds the columns an older table lacks.
    void CreateTable();
    // 1 stored, 0 failed (logged). Any name length is stored.
    int Add(const CRecordObject& record);
    // The first `count` records in one transaction: nothing when all are stored, else none is
    // stored and the answer says why (logged).
    std::optional<plat::ado::WriteFault> AddAll(const std::vector<CRecordObject>& records, size_t count);
    // 0 without a current row (record untouched); else 1 with every stored field set from the
    // row, a field whose column cannot be read getting its cleared value.
    int Get(CRecordObject& record);
};

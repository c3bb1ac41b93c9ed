#include "store/ado_record_r.h"

#include <algorithm>

#include "store/program_log.h"

void CRecordObject::Clear() {
    id = line_id = record_time = talked_time = ring_time = record_type = call_direction = 0;
    record_time_start = COleDateTime();
    record_time_stop = COleDateTime();
    ryear = rmonth = rday = -1;
    fsk.Empty();
    dtmf.Empty();
    name.Empty();
    record_dir.Empty();
    record_file.Empty();
    context.Empty();
    address.Empty();
    extra_text.Empty();
    extra_int1 = extra_int2 = 0;
}

void CAdoRecordR::CreateTable() {
    CAdoDb& db = *m_pDatabase;
    if (db.HasTable(u"Record")) {
        if (!db.HasColumn(u"Record", u"address"))
            db.SqlExecute(u"alter table Record add address varchar(40)");
    } else {
        db.SqlExecute(
            u"CREATE TABLE Record (id INTEGER PRIMARY KEY AUTOINCREMENT,\t line_id INTEGER,\t "
            u"record_time_start datetime,\t record_time_stop datetime,\t record_time INTEGER,\t "
            u"ring_time INTEGER,\t talked_time INTEGER,\t fsk varchar(255),\t dtmf ntext,\t "
            u"record_type INTEGER,\t call_direction INTEGER,\t record_dir varchar(255),\t ryear INTEGER,\t "
            u"rmonth INTEGER,\t rday INTEGER,\t record_file varchar(40),\t context ntext,\t "
            u"address varchar(40),\t name varchar(10))");
    }
    // The record list pages and filters by start time; an older file gets the index too.
    db.SqlExecute(u"CREATE INDEX IF NOT EXISTS Record_record_time_start ON Record (record_time_start)");
}

namespace {

void Insert(CAdoDb& db, const CRecordObject& r) {
    db.Run(
        u"INSERT INTO Record (line_id, record_time_start, record_time_stop, record_time, ring_time, "
        u"talked_time, "
        u"fsk, dtmf, record_type, call_direction, record_file, context, record_dir, ryear, rmonth, rday, "
        u"name, "
        u"address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.line_id, r.record_time_start, r.record_time_stop, r.record_time, r.ring_time, r.talked_time, r.fsk,
         r.dtmf, r.record_type, r.call_direction, r.record_file, r.context, r.record_dir, r.ryear, r.rmonth,
         r.rday, r.name, r.address});
}

}  // namespace

int CAdoRecordR::Add(const CRecordObject& r) {
    Close();
    try {
        Insert(*m_pDatabase, r);
        return 1;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordR::Add exception [%s]\n", e.what());
        return 0;
    }
}

std::optional<plat::ado::WriteFault> CAdoRecordR::AddAll(const std::vector<CRecordObject>& records,
                                                         size_t count) {
    Close();
    count = std::min(count, records.size());
    if (count == 0) return std::nullopt;
    bool begun = false;
    try {
        m_pDatabase->BeginTrans();
        begun = true;
        for (size_t i = 0; i < count; ++i) Insert(*m_pDatabase, records[i]);
        m_pDatabase->CommitTrans();
        return std::nullopt;
    } catch (const plat::ado::Error& e) {
        if (begun) m_pDatabase->RollbackTrans();
        WriteLog("CAdoRecordR::Add exception [%s]\n", e.what());
        return plat::ado::write_fault_of(e.code());
    }
}

int CAdoRecordR::Get(CRecordObject& r) {
    if (!HasRow()) return 0;
    const CRecordObject cleared;
    r.id = ReadInt("id").value_or(cleared.id);
    r.line_id = ReadInt("line_id").value_or(cleared.line_id);
    r.record_time_start = ReadDate("record_time_start").value_or(cleared.record_time_start);
    r.record_time_stop = ReadDate("record_time_stop").value_or(cleared.record_time_stop);
    r.record_time = ReadInt("record_time").value_or(cleared.record_time);
    r.ring_time = ReadInt("ring_time").value_or(cleared.ring_time);
    r.talked_time = ReadInt("talked_time").value_or(cleared.talked_time);
    r.record_type = ReadInt("record_type").value_or(cleared.record_type);
    r.call_direction = ReadInt("call_direction").value_or(cleared.call_direction);
    r.context = ReadText("context").value_or(cleared.context);
    r.fsk = ReadText("fsk").value_or(cleared.fsk);
    r.dtmf = ReadText("dtmf").value_or(cleared.dtmf);
    r.record_file = ReadText("record_file").value_or(cleared.record_file);
    r.record_dir = ReadText("record_dir").value_or(cleared.record_dir);
    r.ryear = ReadInt("ryear").value_or(cleared.ryear);
    r.rmonth = ReadInt("rmonth").value_or(cleared.rmonth);
    r.rday = ReadInt("rday").value_or(cleared.rday);
    r.name = ReadText("name").value_or(cleared.name);
    r.address = ReadText("address").value_or(cleared.address);
    return 1;
}

#include "store/ado_record_addr.h"

#include "store/program_log.h"

int CAdoRecordAddr::Add(const CString& num, const CString& area) {
    Close();
    try {
        m_pDatabase->Run(u"INSERT INTO list1 (num, area) VALUES (?, ?)", {num, area});
        return 1;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordAddr::Add exception [%s]\n", e.what());
        return 0;
    }
}

int CAdoRecordAddr::Get(CString& num, CString& area) {
    if (!HasRow()) return 0;
    num = ReadText("num").value_or(CString());
    area = ReadText("area").value_or(CString());
    return 1;
}

std::string CAdoRecordAddr::CheckTables(CAdoDb* database) {
    for (const char16_t* table : {u"list1", u"list2", u"list3"}) {
        try {
            // Counting walks every row of the table, so a file cut short fails here.
            database->Query(CString(u"select count(num), count(area) from ") + CString(table));
        } catch (const plat::ado::Error& e) {
            return CString(table).ToUtf8() + ": " + e.what();
        }
    }
    return {};
}

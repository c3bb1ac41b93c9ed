// Phone-book files for tests: one made with its two tables, and its numbers read back in row order.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "store/ado_record_u.h"

// A new phone-book file at `path` with its tables, open in `db`; false when it does not open.
inline bool CreatePhoneBook(CAdoDb& db, const std::string& path) {
    plat::ado::Connection::create_file(path);
    if (db.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString()) != 1) return false;
    CAdoRecordU(&db).CreateTable();
    CAdoRecordUP(&db).CreateTable();
    return true;
}

// The phone book's numbers as "name:phone:type", in row order.
inline std::vector<std::string> PhoneBookNumbers(CAdoDb& db) {
    std::vector<std::string> out;
    CAdoRecordUP rows(&db);
    rows.Open(CString(u"select * from UserP order by id"));
    for (; rows.HasRow(); rows.MoveNext()) {
        PhoneRecord p;
        rows.Get(p);
        out.push_back(p.name.ToUtf8() + ":" + p.phone.ToUtf8() + ":" + std::to_string(p.phone_type));
    }
    return out;
}

#pragma once
// A phone book of its own (dbU.mdb as g_dbUser) for the dialogs that look callers up.

#include <string>

#include "platform/ado/ado.h"
#include "store/ado_db.h"
#include "store/ado_record_u.h"

class PhoneBook {
  public:
    // Opens a new, empty phone book at path, with both tables.
    static bool Open(const std::string& path) {
        plat::ado::Connection::create_file(path);
        if (g_dbUser.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString()) != 1) return false;
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        return g_dbUser.SqlExecute(CString(u"delete from UserP")) == 1 &&
               g_dbUser.SqlExecute(CString(u"delete from UserB")) == 1;
    }
    static void Close() { g_dbUser.Close(); }

    static void AddNumber(const char16_t* name, const char16_t* phone) {
        PhoneRecord p;
        p.name = CString(name);
        p.phone = CString(phone);
        p.phone_type = 1;
        CAdoRecordUP(&g_dbUser).Add(p);
    }
    static void AddContact(const char16_t* name, const char16_t* company, const char16_t* work1,
                           const char16_t* addr) {
        CUserInfo c;
        c.name = CString(name);
        c.company = CString(company);
        c.work1 = CString(work1);
        c.addr = CString(addr);
        CAdoRecordU(&g_dbUser).Add(c);
    }
    static int Rows(const char16_t* table) {
        CAdoRecordUP rows(&g_dbUser);
        rows.Open(CString(u"select * from ") + CString(table));
        return rows.GetRecordCount();
    }
};

#pragma once
// The phone book of dbU.mdb: contacts (UserB, the name is the key, compared without case) and
// their numbers (UserP, joined by the contact's name).

#include <vector>

#include "platform/base/cstring.h"
#include "store/ado_record_base.h"

struct CUserInfo {
    int id = 0;
    CString name;
    int age = 0;
    int male = 0;
    CString context;
    CString pgroup;  // group, or group "," subgroup
    CString hcall;
    CString presetphone;  // handed to the contact form; not stored
    CString work1, area, addr, company, email, qq, fav, gnumber;
};

struct PhoneRecord {
    int id = 0;
    CString name;
    CString phone;
    int phone_type = 0;  // 1, 2 or 3; 0 (also for NULL) counts as 1
};

class CAdoRecordU : public CAdoRecordBase {
  public:
    explicit CAdoRecordU(CAdoDb* database) : CAdoRecordBase(database) {}
    virtual ~CAdoRecordU() = default;

    // Creates UserB with the default contacts of m_phonebook1/2, or adds the columns an older
    // table lacks.
    void CreateTable();
    // 1 stored; 0 failed (logged), e.g. when the name is taken in any letter case.
    int Add(const CUserInfo& contact);
    // Rewrites the contact called old_name (the name may change): 1 when a row was rewritten,
    // 0 when none matched or the write failed.
    int Update(const CUserInfo& contact, const CString& old_name);
    // 1 when a contact of that name (in any letter case) is stored: tells a taken name from a
    // write that failed after Add gave 0.
    int HasName(const CString& name);
    // 0 without a current row; else 1, a column that cannot be read giving an empty field.
    // presetphone is left alone.
    int Get(CUserInfo& contact);
};

class CAdoRecordUP : public CAdoRecordBase {
  public:
    explicit CAdoRecordUP(CAdoDb* database) : CAdoRecordBase(database) {}
    virtual ~CAdoRecordUP() = default;

    // Creates UserP with the default contacts' numbers, or adds the columns an older table lacks.
    void CreateTable();
    int Add(const PhoneRecord& phone);
    // 0 without a current row; else 1, unreadable id or phone_type giving 0 and unreadable texts
    // empty.
    int Get(PhoneRecord& phone);
};

// A default contact text "name:phone:phone...": the name and its non-empty numbers; false for a
// text without ':'.
bool ParseDefaultContact(const CString& text, CString& name, std::vector<CString>& phones);

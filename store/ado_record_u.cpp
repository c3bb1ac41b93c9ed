#include "store/ado_record_u.h"

#include "store/config.h"
#include "store/program_log.h"

bool ParseDefaultContact(const CString& text, CString& name, std::vector<CString>& phones) {
    int colon = text.Find(u':');
    if (colon < 0) return false;
    name = text.Left(colon);
    phones.clear();
    for (int start = colon + 1;;) {
        int next = text.Find(u':', start);
        CString piece = next < 0 ? text.Mid(start) : text.Mid(start, next - start);
        if (!piece.IsEmpty()) phones.push_back(piece);
        if (next < 0) return true;
        start = next + 1;
    }
}

namespace {

const CString DefaultContactTexts(int i) {
    return i == 0 ? m_Config.m_phonebook1.Get() : m_Config.m_phonebook2.Get();
}

}  // namespace

void CAdoRecordU::CreateTable() {
    CAdoDb& db = *m_pDatabase;
    // Names and groups compare and sort without case: the contact tree is filled in their order.
    if (!db.HasTable(u"UserB") &&
        db.SqlExecute(
            u"CREATE TABLE UserB (id INTEGER PRIMARY KEY AUTOINCREMENT,\t "
            u"name varchar(128) NOT NULL COLLATE NOCASE UNIQUE,\t male INTEGER,\t age int,\t "
            u"context ntext,\t pgroup ntext COLLATE NOCASE,\t hcall varchar(20),\t work1 varchar(100),\t "
            u"area varchar(100),\t addr varchar(100),\t company varchar(100),\t email varchar(100),\t "
            u"qq varchar(100),\t fav varchar(100),\t gnumber varchar(100))")) {
        for (int i = 0; i < 2; ++i) {
            CString name;
            std::vector<CString> phones;
            if (ParseDefaultContact(DefaultContactTexts(i), name, phones))
                db.SqlExecute(u"INSERT INTO UserB(name, pgroup, hcall) VALUES(?, '', '')", {name});
        }
        return;
    }
    // An older table gets the columns it lacks, one statement each.
    static const struct {
        const char16_t* name;
        const char16_t* definition;
    } kLaterColumns[] = {{u"work1", u"work1 varchar(100)"}, {u"area", u"area varchar(100)"},
                         {u"addr", u"addr varchar(100)"},   {u"company", u"company varchar(100)"},
                         {u"email", u"email varchar(100)"}, {u"qq", u"qq varchar(100)"},
                         {u"fav", u"fav varchar(100)"},     {u"gnumber", u"gnumber varchar(100)"}};
    for (const auto& column : kLaterColumns)
        if (!db.HasColumn(u"UserB", column.name))
            db.SqlExecute(CString(u"alter table UserB add ") + CString(column.definition));
    // Column widths do not bind in this engine, so the old name widening has nothing to do.
}

int CAdoRecordU::Add(const CUserInfo& c) {
    Close();
    try {
        m_pDatabase->Run(
            u"INSERT INTO UserB (name, male, age, context, pgroup, hcall, work1, area, addr, company, email, "
            u"qq, "
            u"fav, gnumber) VALUES (?, ?, ?, ?, ?, '800', ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.name, c.male, c.age, c.context, c.pgroup, c.work1, c.area, c.addr, c.company, c.email, c.qq,
             c.fav, c.gnumber});
        return 1;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordU::Add exception [%s]\n", e.what());
        return 0;
    }
}

int CAdoRecordU::Update(const CUserInfo& c, const CString& old_name) {
    Close();
    try {
        long long changed = m_pDatabase->Run(
            u"UPDATE UserB SET context = ?, male = ?, age = ?, pgroup = ?, hcall = '800', name = ?, work1 = "
            u"?, "
            u"area = ?, addr = ?, company = ?, email = ?, qq = ?, fav = ?, gnumber = ? WHERE name = ?",
            {c.context, c.male, c.age, c.pgroup, c.name, c.work1, c.area, c.addr, c.company, c.email, c.qq,
             c.fav, c.gnumber, old_name});
        return changed > 0 ? 1 : 0;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordU::Update exception [%s]\n", e.what());
        return 0;
    }
}

int CAdoRecordU::HasName(const CString& name) {
    const int found = Open(u"SELECT id FROM UserB WHERE name = ?", {name}) && HasRow();
    Close();
    return found;
}

int CAdoRecordU::Get(CUserInfo& c) {
    if (!HasRow()) return 0;
    c.id = ReadInt("id").value_or(0);
    c.name = ReadText("name").value_or(CString());
    c.male = ReadInt("male").value_or(0);
    c.context = ReadText("context").value_or(CString());
    c.pgroup = ReadText("pgroup").value_or(CString());
    c.age = ReadInt("age").value_or(0);
    c.hcall = ReadText("hcall").value_or(CString());
    c.work1 = ReadText("work1").value_or(CString());
    c.area = ReadText("area").value_or(CString());
    c.addr = ReadText("addr").value_or(CString());
    c.company = ReadText("company").value_or(CString());
    c.email = ReadText("email").value_or(CString());
    c.qq = ReadText("qq").value_or(CString());
    c.fav = ReadText("fav").value_or(CString());
    c.gnumber = ReadText("gnumber").value_or(CString());
    return 1;
}

void CAdoRecordUP::CreateTable() {
    CAdoDb& db = *m_pDatabase;
    if (!db.HasTable(u"UserP") &&
        db.SqlExecute(u"CREATE TABLE UserP (id INTEGER PRIMARY KEY AUTOINCREMENT,\t "
                      u"name varchar(128) COLLATE NOCASE,\t phone varchar(40),\t phone_type int)")) {
        for (int i = 0; i < 2; ++i) {
            CString name;
            std::vector<CString> phones;
            if (!ParseDefaultContact(DefaultContactTexts(i), name, phones)) continue;
            for (const auto& phone : phones)
                db.SqlExecute(u"INSERT INTO UserP(name, phone) VALUES(?, ?)", {name, phone});
        }
    } else if (!db.HasColumn(u"UserP", u"phone_type")) {
        db.SqlExecute(u"alter table UserP add phone_type int");
    }
    // Every call and every shown record looks its caller up by phone; an older file gets the index too.
    db.SqlExecute(u"CREATE INDEX IF NOT EXISTS UserP_phone ON UserP (phone)");
}

int CAdoRecordUP::Add(const PhoneRecord& p) {
    Close();
    try {
        m_pDatabase->Run(u"INSERT INTO UserP (name, phone, phone_type) VALUES (?, ?, ?)",
                         {p.name, p.phone, p.phone_type});
        return 1;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordUP::Add exception [%s]\n", e.what());
        return 0;
    }
}

int CAdoRecordUP::Get(PhoneRecord& p) {
    if (!HasRow()) return 0;
    p.id = ReadInt("id").value_or(0);
    p.phone_type = ReadInt("phone_type").value_or(0);
    p.name = ReadText("name").value_or(CString());
    p.phone = ReadText("phone").value_or(CString());
    return 1;
}

#include "store/ado_record_base.h"

#include "store/program_log.h"

CAdoRecordBase::CAdoRecordBase(CAdoDb* database) : m_pDatabase(database) {}

CAdoRecordBase::~CAdoRecordBase() {
    Close();
}

plat::ado::Recordset* CAdoRecordBase::Open(const CString& sql, const SqlParams& params) {
    Close();
    m_nRecordCount = 0;
    m_nPosition = 0;
    if (!m_pDatabase) return nullptr;
    m_pRecordset = m_pDatabase->Execute(sql, params);
    if (m_pRecordset) m_bOpen = 1;
    return m_pRecordset.get();
}

int CAdoRecordBase::HasRow() const {
    return m_bOpen && m_pRecordset && !m_pRecordset->eof() ? 1 : 0;
}

bool CAdoRecordBase::Advance() {
    if (!m_pRecordset) return false;
    try {
        m_pRecordset->move_next();
        ++m_nPosition;
        return true;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordBase::MoveNext error [%s] \n", e.what());
        return false;
    }
}

void CAdoRecordBase::MoveNext() {
    Advance();
}

void CAdoRecordBase::MoveFirst() {
    if (!m_pRecordset) return;
    try {
        m_pRecordset->move_first();
        m_nPosition = 0;
    } catch (const plat::ado::Error& e) {
        WriteLog("CAdoRecordBase::MoveNext error [%s] \n", e.what());
    }
}

void CAdoRecordBase::Close() {
    if (m_bOpen && m_pRecordset) m_pRecordset->close();
    m_pRecordset.reset();
    m_bOpen = 0;
    m_nRecordCount = 0;
    m_nPosition = 0;
}

int CAdoRecordBase::GetRecordCount() {
    if (!m_bOpen || !m_pRecordset) return 0;
    if (m_nRecordCount != 0) return m_nRecordCount;
    if (!HasRow()) {
        m_nRecordCount = 0;
        m_nPosition = 0;
        return 0;
    }
    MoveFirst();
    int count = 0;
    while (HasRow()) {
        ++count;
        if (!Advance()) break;
    }
    m_nRecordCount = count;
    m_nPosition = count - 1;
    return count;
}

void CAdoRecordBase::Attach(CAdoDb* database) {
    Close();
    m_pDatabase = database;
}

const plat::ado::Value* CAdoRecordBase::Field(const char* column) const {
    if (!HasRow()) return nullptr;
    try {
        return &m_pRecordset->field(column);
    } catch (const plat::ado::Error&) {
        return nullptr;
    }
}

std::optional<int> CAdoRecordBase::ReadInt(const char* column) const {
    const auto* v = Field(column);
    if (!v) return std::nullopt;
    return v->to_int32();
}

std::optional<CString> CAdoRecordBase::ReadText(const char* column) const {
    const auto* v = Field(column);
    if (!v) return std::nullopt;
    auto text = v->to_text();
    if (!text) return std::nullopt;
    return CString::FromUtf8(*text);
}

std::optional<COleDateTime> CAdoRecordBase::ReadDate(const char* column) const {
    const auto* v = Field(column);
    if (!v || v->is_null()) return std::nullopt;
    if (v->type() == plat::ado::Value::Type::Text) {
        COleDateTime d = COleDateTime::FromSqlText(v->raw_text());
        if (d.GetStatus() != COleDateTime::valid) return std::nullopt;
        return d;
    }
    auto days = v->to_real();  // a DATE value stored as a number
    if (!days) return std::nullopt;
    return COleDateTime(*days);
}

#pragma once
// A forward cursor over the result of one SQL text on a CAdoDb; the table classes derive from it
// and add the column mapping of their table. Callers loop while HasRow() gives 1, read the row
// with the table class's Get and advance with MoveNext.

#include <memory>
#include <optional>

#include "store/ado_db.h"

class CAdoRecordBase {
  public:
    explicit CAdoRecordBase(CAdoDb* database);
    ~CAdoRecordBase();
    CAdoRecordBase(const CAdoRecordBase&) = delete;
    CAdoRecordBase& operator=(const CAdoRecordBase&) = delete;

    // Closes an open result first; null on failure (logged by CAdoDb::Execute).
    plat::ado::Recordset* Open(const CString& sql, const SqlParams& params = {});
    plat::ado::Recordset* Open(const SqlQuery& query) { return Open(query.sql, query.params); }
    // 1 while open and on a row.
    int HasRow() const;
    void MoveNext();
    void MoveFirst();
    void Close();
    // Counts by walking from the first row and leaves the cursor at the end; cached until the
    // next Open, Close or Attach.
    int GetRecordCount();
    void Attach(CAdoDb* database);

    int GetPosition() const { return m_nPosition; }
    CAdoDb* GetDatabase() const { return m_pDatabase; }

  protected:
    // A column of the current row; nullopt when it is missing, NULL or not convertible.
    std::optional<int> ReadInt(const char* column) const;
    std::optional<CString> ReadText(const char* column) const;
    std::optional<COleDateTime> ReadDate(const char* column) const;

    std::unique_ptr<plat::ado::Recordset> m_pRecordset;
    CAdoDb* m_pDatabase;
    int m_bOpen = 0;
    int m_nRecordCount = 0;
    int m_nPosition = 0;

  private:
    const plat::ado::Value* Field(const char* column) const;
    bool Advance();  // MoveNext that reports whether it moved
};

#pragma once
// The main window's record buffer: records kept apart from the open query, shown when checked
// records are deleted while no query is open. Nothing fills it yet, so a refill empties the list.
#include <vector>

#include "store/ado_record_r.h"

class CRecordListOwner;

class CRecordBuffer {
  public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    int GetFirstIndex() const { return m_firstIndex; }
    void Clear();

    // Refills the record view from the buffer; numbering 1 counts down from the last row. Does
    // nothing in the channel view.
    void FillRecordRow(CRecordListOwner& owner, int redraw, int numbering) const;

  private:
    std::vector<CRecordObject> m_records;
    int m_firstIndex = 0;
};

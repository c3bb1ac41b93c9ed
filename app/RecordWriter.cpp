#include "app/RecordWriter.h"

#include <algorithm>

#include "store/program_log.h"

namespace {

const char* FaultName(plat::ado::WriteFault fault) {
    switch (fault) {
        case plat::ado::WriteFault::DiskFull:
            return "disk full";
        case plat::ado::WriteFault::ReadOnly:
            return "read-only";
        case plat::ado::WriteFault::TableShape:
            return "table of another shape";
        default:
            return "database error";
    }
}

}  // namespace

void CRecordWriter::SetHandlers(FaultHandler on_fault, StoredHandler on_stored) {
    m_onFault = std::move(on_fault);
    m_onStored = std::move(on_stored);
}

void CRecordWriter::Add(const CRecordObject& record) {
    m_slice.push_back(record);
}

void CRecordWriter::Flush() {
    if (m_slice.empty()) return;
    if (m_waiting.empty()) {
        CAdoRecordR table(m_database);
        const auto fault = table.AddAll(m_slice, m_slice.size());
        if (!fault) {
            m_slice.clear();
            return;
        }
        Keep(m_slice);
        Refused(*fault);
        return;
    }
    Keep(m_slice);
    // The count shown stays up to date; the user was told already.
    if (m_onFault) m_onFault(m_fault, m_waiting.size(), false);
}

bool CRecordWriter::Retry() {
    if (m_waiting.empty()) return true;
    const size_t n = std::min(kRetryRows, m_waiting.size());
    m_chunk.assign(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(n));
    CAdoRecordR table(m_database);
    if (const auto fault = table.AddAll(m_chunk, n)) {
        m_chunk.clear();
        Refused(*fault);
        return false;
    }
    m_chunk.clear();
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(n));
    m_storedAgain += n;
    if (!m_waiting.empty()) return false;
    WriteLog("call records stored again: %zu that waited, none waiting; %zu could not be kept\n",
             m_storedAgain, m_lost);
    m_faulted = false;
    m_lost = 0;
    m_storedAgain = 0;
    m_waiting.shrink_to_fit();
    if (m_onStored) m_onStored();
    return true;
}

void CRecordWriter::Keep(std::vector<CRecordObject>& rows) {
    for (CRecordObject& row : rows) {
        // The oldest are kept: they are the calls the user may already be waiting for.
        if (m_waiting.size() < m_maxWaiting) {
            m_waiting.push_back(std::move(row));
            continue;
        }
        if (m_lost++ == 0)
            WriteLog("call records waiting: %zu, the wait is full: newer ones are not kept\n",
                     m_waiting.size());
    }
    rows.clear();
}

void CRecordWriter::Refused(plat::ado::WriteFault fault) {
    const bool first = !m_faulted;
    m_faulted = true;
    m_fault = fault;
    WriteLog("call records cannot be stored (%s): %zu waiting, %zu could not be kept\n", FaultName(fault),
             m_waiting.size(), m_lost);
    if (m_onFault) m_onFault(fault, m_waiting.size(), first);
}

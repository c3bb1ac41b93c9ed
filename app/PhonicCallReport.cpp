// Call reports: one call record per report, with the caller announced when the line asks for it.
#include "app/NumberRules.h"
#include "app/Phonic.h"
#include "platform/base/clock.h"
#include "store/ado_record_addr.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {

// The 1-based line of a 0-based channel; wraps like the box's own 32-bit arithmetic instead of
// overflowing.
int LineOf(int channel) {
    return static_cast<int>(static_cast<unsigned>(channel) + 1u);
}

}  // namespace

void CPhonic::OnCallReport(const DeviceMessage& m) {
    m_record.Clear();
    WriteLog("host:%s, rova:%s, kind=%s, msg:%s \n", LogText(m.host), m.remote.c_str(), m.kind.c_str(),
             m.word.c_str());
    std::string from;
    if (m.from) {
        WriteLog("%16s : %s\n", "from", m.from->c_str());
        from = *m.from;
    }
    if (m.timestamp) {
        const plat::LocalTime t = plat::local_time_at(*m.timestamp);
        m_record.record_time_start.SetDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        WriteLog("%16s : %d-%02d-%02d %02d:%02d:%02d\n", "timestamp", t.year, t.month, t.day, t.hour,
                 t.minute, t.second);
    }
    CString number;
    if (m.calling) {
        WriteLog("%16s : %s\n", "calling", m.calling->c_str());
        number = CString::FromUtf8(*m.calling);
    }
    if (m.channel) {
        WriteLog("%16s : %d\n", "channel", *m.channel);
        m_record.line_id = LineOf(*m.channel);
    }
    if (m.ext) {
        WriteLog("%16s : %s\n", "ext", m.ext->c_str());
        m_record.dtmf = CString::FromUtf8(*m.ext);
    }

    if (!number.IsEmpty()) {
        NormaliseIncomingNumber(number);
        const CString area = AreaText(number);
        m_record.address = area;

        CString key;
        key.Format(u"ext%d_pop", m_record.line_id);
        const CString box = CString::FromUtf8(BoxName(from));
        const CString value = m_ini.GetString(box, key);
        const int flag = value.IsEmpty() ? 1 : ParseLeadingInt(value);
        if (flag == 0) return;
        CString name;
        m_owner->ShowCallerPopup(box, number, area, LineOf(m.channel.value_or(0)), name, flag);
        m_record.name = name;
        m_record.fsk = number;
    }
    // Stored with the rest of the slice, in one transaction.
    m_writer.Add(m_record);
}

CString CPhonic::AreaText(const CString& number) {
    CString area;
    if (!number.IsEmpty() && LookupNumberArea(number, area) != 0)
        area = GetLangText(number.Left(1) == CString(u"1") ? 216 : 217);
    return area;
}

int CPhonic::LookupNumberArea(const CString& number, CString& area) {
    const bool international = number.Left(2) == CString(u"00");
    if (international || number.Left(1) == CString(u"0")) {
        CAdoRecordAddr rs(&g_dbLocation);
        rs.Open(international ? u"select * from list3 where left(num, 3) = ? order by len(num) desc "
                              : u"select * from list2 where left(num, 3) = ? order by len(num) desc ",
                {number.Left(3)});
        CString num, place;
        for (; rs.Get(num, place); rs.MoveNext()) {
            if (number.Left(num.GetLength()) == num) {
                area = place;
                return 0;
            }
        }
        return -1;
    }
    if (number.Left(1) == CString(u"1")) {
        CAdoRecordAddr rs(&g_dbLocation);
        rs.Open(u"select * from list1 where num = ?", {number.Left(7)});
        CString num, place;
        if (rs.Get(num, place)) {
            area = place;
            return 0;
        }
    }
    return -1;
}

#include "app/NumberRules.h"

#include <climits>

#include "store/ado_db.h"
#include "store/ado_record_u.h"
#include "store/config.h"

void NormaliseIncomingNumber(CString& number) {
    const CString prefix = m_Config.m_callin_remote.Get();
    if (!prefix.IsEmpty() && number.Left(prefix.GetLength()) == prefix)
        number = number.Mid(prefix.GetLength());
    if (number.Left(2) == CString(u"01") && number.Left(3) != CString(u"010")) number = number.Mid(1);
}

bool FindPhoneBookName(const CString& number, CString& name, int digits, int suffixFrom) {
    CAdoRecordUP rs(&g_dbUser);
    if (number.GetLength() < suffixFrom) {
        rs.Open(u"select * from UserP where phone = ? order by id desc", {number});
    } else {
        // Only a phone that is a suffix of the number can match, so the candidates are named outright:
        // the phone index then finds them, where the tail comparison alone reads the whole phone book
        // for every record of a page.
        CString sql(u"select * from UserP where phone in (");
        SqlParams params;
        for (int length = digits; length <= number.GetLength(); ++length) {
            sql += params.empty() ? u"?" : u", ?";
            params.push_back(SqlParam(number.Right(length)));
        }
        CString tail;
        tail.Format(u") and right(phone, %d) = ? order by len(phone) asc, id desc", digits);
        sql += tail;
        params.push_back(SqlParam(number.Right(digits)));
        rs.Open(sql, params);
    }
    for (; rs.HasRow(); rs.MoveNext()) {
        PhoneRecord row;
        rs.Get(row);
        if (number.Right(row.phone.GetLength()) == row.phone) {
            name = row.name;
            return true;
        }
    }
    return false;
}

int ParseLeadingInt(const CString& text) {
    int i = 0;
    while (text[i] == u' ' || text[i] == u'\t') ++i;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    long long value = 0;
    for (; text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (text[i] - u'0');
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

#include "dialogs/phone_owner.h"

#include "store/ado_record_u.h"

bool FindPhoneOwner(CAdoRecordUP& rows, const CString& number, CString& name) {
    for (; rows.HasRow(); rows.MoveNext()) {
        PhoneRecord phone;
        if (!rows.Get(phone)) break;
        const int length = phone.phone.GetLength();
        if (length == 0 || length > number.GetLength()) continue;
        if (number.Right(length) == phone.phone) {
            name = phone.name;
            return true;
        }
    }
    return false;
}

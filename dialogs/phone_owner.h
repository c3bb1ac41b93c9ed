#pragma once
// Finding the contact a calling number belongs to: the stored phone must be a suffix of it.

#include "platform/base/cstring.h"

class CAdoRecordUP;

// Walks the open UserP rows in their order; the first whose phone is the number's last characters
// of the same length gives its name. An empty stored phone belongs to no number.
bool FindPhoneOwner(CAdoRecordUP& rows, const CString& number, CString& name);

#pragma once
// The number rules of the call handling, shared by call reports, monitor events and the
// caller pop-up.
#include "platform/base/cstring.h"

// Removes the configured incoming prefix (m_callin_remote) from the front of an incoming number,
// then the first zero of a number that begins with "01" but not "010".
void NormaliseIncomingNumber(CString& number);

// Sets `name` to the phone book's contact for the number (a stored phone that is a suffix of the
// number; the shortest and then the newest wins); false and `name` untouched when none is.
// Candidates are the phones ending in the number's last `digits` characters, or, for a number
// shorter than `suffixFrom`, the phones equal to the whole number.
bool FindPhoneBookName(const CString& number, CString& name, int digits = 6, int suffixFrom = 7);

// A text read as a signed decimal integer the way the pop-up settings are read: leading blanks
// skipped, reading stops at the first non-digit, no digits give 0.
int ParseLeadingInt(const CString& text);

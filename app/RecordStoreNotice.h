#pragma once
// What the user reads when call records cannot be stored: what is wrong and where, in their
// language.
#include <cstddef>

#include "platform/ado/error.h"
#include "platform/base/cstring.h"

// The call-record database file.
CString RecordDatabasePath();
// The message box's text.
CString RecordStoreFaultText(plat::ado::WriteFault fault, const CString& path);
// The status strip's line: how many wait, the fault and the file.
CString RecordStoreStatusText(plat::ado::WriteFault fault, size_t waiting, const CString& path);

#pragma once
// The running program's file and the system folder, as the program's paths are built from them.

#include "platform/ui/types.h"

// Full path of the program file ('/' separators).
CString GetModuleFileName();
// The system's library folder ("/usr/lib"); its root is what the program calls the system root.
CString GetSystemDirectory();

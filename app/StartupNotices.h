#pragma once
// What the start-up found wrong with the files of the data root, told to the user once the
// language is loaded and the main window is there to own the message.
#include <vector>

#include "platform/base/cstring.h"

void AddStartupNotice(const CString& text);
// The notices added since the last call, in order.
std::vector<CString> TakeStartupNotices();

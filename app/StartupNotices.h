#pragma once
// What the start-up found wrong with the files of the data root, told to the user once the
// language is loaded and the main window is there to own the message.
#include <initializer_list>
#include <vector>

#include "platform/base/cstring.h"

void AddStartupNotice(const CString& text);
// The notices added since the last call, in order.
std::vector<CString> TakeStartupNotices();

// A language text with each "%s" replaced, in order, by the next value. The texts are never used
// as a format: a value holding "%s" stays as it is.
CString FillLangText(const CString& text, std::initializer_list<CString> values);

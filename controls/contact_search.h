#pragma once
// The contact search the main window offers to the controls and dialogs that look for a contact.

#include "platform/base/cstring.h"

class CContactSearch {
  public:
    virtual ~CContactSearch() = default;
    // next 0: the first contact whose name matches; 1: the next one after the last match.
    virtual void FindContact(const CString& name, int next) = 0;
};

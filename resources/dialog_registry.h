#pragma once
// Each dialog's template lives in a file of its own under dialogs/ and registers itself when the
// program starts, so every binary that links `resources` finds it by id (FindDialogTemplate).
// The library is linked whole for that reason: nothing else refers to these files.

#include "platform/ui/constants.h"
#include "platform/ui/resource.h"

class DialogTemplateRegistration {
  public:
    explicit DialogTemplateRegistration(DialogTemplate (*make)()) { RegisterDialogTemplate(make()); }
};

#pragma once
// The few texts the ui layer shows on its own (a refused data exchange, message box buttons). The
// program gives them in the user's language through a provider; without one, or where it has no
// text, they are English. Every message box's buttons take these, whatever language the system's
// own translations (SetThreadUILanguage) speak.

#include <functional>

#include "platform/base/cstring.h"

namespace ui_texts {

enum class Text { EnterInteger, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// Asked each time a text is shown, so it follows a change of language. Empty function: none.
using Provider = std::function<CString(Text text)>;
void set_provider(Provider provider);

CString get(Text text);

}  // namespace ui_texts

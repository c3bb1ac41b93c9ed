#include "platform/ui/layer_texts.h"

namespace ui_texts {
namespace {

Provider& provider() {
    static Provider p;
    return p;
}

const char16_t* english(Text text) {
    switch (text) {
        case Text::EnterInteger:
            return u"Please enter an integer.";
        case Text::Ok:
            return u"OK";
        case Text::Cancel:
            return u"Cancel";
        case Text::Yes:
            return u"Yes";
        case Text::No:
            return u"No";
        case Text::Abort:
            return u"Abort";
        case Text::Retry:
            return u"Retry";
        case Text::Ignore:
            return u"Ignore";
    }
    return u"";
}

}  // namespace

void set_provider(Provider p) {
    provider() = std::move(p);
}

CString get(Text text) {
    if (provider()) {
        CString given = provider()(text);
        if (!given.IsEmpty()) return given;
    }
    return CString(english(text));
}

}  // namespace ui_texts

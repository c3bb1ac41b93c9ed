#include "dialogs/box_address.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Four parts of one to three digits, each at most 255, a part of more than one digit not
// beginning with 0: the form the device link's parser takes.
bool IsDottedIpv4(const CString& text) {
    int parts = 0, digits = 0, value = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const char16_t c = i < text.GetLength() ? text[i] : u'.';
        if (c == u'.') {
            if (digits == 0 || ++parts > 4) return false;
            digits = value = 0;
        } else if (IsDigit(c)) {
            if (digits == 1 && value == 0) return false;
            value = value * 10 + (c - u'0');
            if (++digits > 3 || value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

bool IsHostName(const CString& text) {
    if (text.IsEmpty() || text.GetLength() > 253 || !IsLetter(text[0])) return false;
    int label = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const char16_t c = i < text.GetLength() ? text[i] : u'.';
        if (c == u'.') {
            if (label == 0 || text[i - 1] == u'-') return false;
            label = 0;
        } else if (IsLetter(c) || IsDigit(c) || c == u'-') {
            if ((label == 0 && c == u'-') || ++label > 63) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsBoxAddress(const CString& address) {
    return IsDottedIpv4(address) || IsHostName(address);
}

bool IsBoxPort(const CString& port) {
    if (port.IsEmpty() || port.GetLength() > 5) return false;
    int value = 0;
    for (int i = 0; i < port.GetLength(); ++i) {
        if (!IsDigit(port[i])) return false;
        value = value * 10 + (port[i] - u'0');
    }
    return value >= 1 && value <= 65535;
}

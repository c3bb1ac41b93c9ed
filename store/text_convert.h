#pragma once
// Conversion between the program's UTF-16 texts and 8-bit texts in a Windows code page, and the
// path join used to find files beside the program.
#include <string>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/base/cstring.h"

// Results are returned by value: a result stays valid however many conversions follow, on any
// thread. The object is kept so call sites read as they always did; it holds no state.
class TextConvertBuffer {
  public:
    explicit TextConvertBuffer(int initial_size = 1024) : m_initialSize(initial_size) {}
    virtual ~TextConvertBuffer() = default;

    // 8-bit text in `codepage` (0 = the system code page, UTF-8) to UTF-16; a code page that
    // cannot be converted gives the empty text.
    CString ToWide(std::string_view text, unsigned codepage) const;
    // UTF-16 to 8-bit text in `codepage`; characters the code page lacks become '?'.
    std::string ToMultiByte(const CString& text, unsigned codepage) const;

    int InitialSize() const { return m_initialSize; }

  private:
    int m_initialSize;
};

// The code page named by an XML declaration's encoding; 0 for an unknown name or none.
unsigned CodePageFromEncodingName(std::string_view name);

// Two path parts with exactly one '/' between them; an empty part gives the other, two empty
// parts give "/".
CString JoinPath(const CString& first, const CString& second);
std::string JoinPath(const std::string& first, const std::string& second);

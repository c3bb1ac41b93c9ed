#pragma once
// A text setting that one thread reads while another writes it: every access copies under a lock.
#include <mutex>

#include "platform/base/cstring.h"

class SharedText {
  public:
    SharedText() = default;
    SharedText(const CString& value) : m_value(value) {}
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText& other) { return *this = other.Get(); }

    SharedText& operator=(const CString& value) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_value = value;
        return *this;
    }
    CString Get() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_value;
    }
    operator CString() const { return Get(); }
    bool IsEmpty() const { return Get().IsEmpty(); }

  private:
    mutable std::mutex m_lock;
    CString m_value;
};

// Reference counting for objects that a thread may outlive its owner's interest in.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace Zuri {

class _IUnknown {
  public:
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

  protected:
    virtual ~_IUnknown() = default;
};

template <class I>
class _RefAdapter : public virtual I {
  public:
    int32_t AddRef() override { return count_.fetch_add(1) + 1; }
    int32_t Release() override {
        int32_t left = count_.fetch_sub(1) - 1;
        if (left == 0) delete this;
        return left;
    }
    virtual int32_t count() const { return count_.load(); }
    virtual ~_RefAdapter() = default;

  private:
    std::atomic<int32_t> count_{0};
};

}  // namespace Zuri

// Holds one reference. Made from a raw pointer it takes over a reference without adding one.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    explicit RefPtr(T* adopted) : p_(adopted) {}
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_) p_->Release();
    }
    // A new reference to p (adds one).
    static RefPtr share(T* p) {
        if (p) p->AddRef();
        return RefPtr(p);
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Gives the reference up to the caller.
    T* release() { return std::exchange(p_, nullptr); }

  private:
    T* p_ = nullptr;
};

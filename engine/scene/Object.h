#pragma once
// Base of nodes and components: a liveness token so that weak handles can tell that an object
// was destroyed, the way game rules keep asking "does this cube still exist".
#include <memory>

namespace fx {

class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<char> lifetimeToken() const { return alive_; }
    // True from Destroy() until the end of the frame, when the object really goes.
    bool destroyPending() const { return destroyPending_; }

protected:
    friend class Scene;
    void markDestroyed() { alive_.reset(); }
    bool destroyPending_ = false;

private:
    std::shared_ptr<char> alive_;
};

// A handle that reads null once its object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) : ptr_(p) {
        if (p) token_ = p->lifetimeToken();
    }
    template <class U>
    Weak(const Weak<U>& o) : Weak(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // Identity, also after the object is gone (for maps keyed by object).
    const T* raw() const { return ptr_; }
    bool operator==(const Weak& o) const { return ptr_ == o.ptr_; }
    bool operator!=(const Weak& o) const { return ptr_ != o.ptr_; }
    bool operator<(const Weak& o) const { return ptr_ < o.ptr_; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace fx

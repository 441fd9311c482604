#pragma once
// A callback with an identity, so that a freshly built callback can remove the one registered
// earlier. Two delegates are equal when they name the same handler on the same receiver:
//   Delegate<UEvent&>(this, &PanelTop::OnGold)             a member function on its receiver
//   Delegate<>(this, "refresh", [this] { Refresh(); })      a lambda with a handler name
//   Delegate<>([] { ... })                                  anonymous: equal only to its copies
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class R, class M>
        requires std::is_base_of_v<M, R>
    Delegate(R* receiver, void (M::*method)(Args...)) : target_(static_cast<const void*>(receiver)) {
        key_ = std::string("m") + typeid(method).name() + ':';
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        key_.append(bytes, sizeof(bytes));
        fn_ = [receiver, method](Args... a) { (receiver->*method)(std::forward<Args>(a)...); };
    }

    Delegate(const void* receiver, std::string handlerName, std::function<void(Args...)> fn)
        : target_(receiver), key_("n" + std::move(handlerName)), fn_(std::move(fn)) {}

    // Any other callable: a fresh identity shared by its copies.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, Args...>)
    Delegate(F&& f) : key_("a" + std::to_string(NextId())), fn_(std::forward<F>(f)) {}

    void operator()(Args... a) const {
        if (fn_) fn_(std::forward<Args>(a)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // The receiver object (null for anonymous and free callbacks).
    const void* target() const { return target_; }

    bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_; }
    bool operator!=(const Delegate& o) const { return !(*this == o); }
    bool operator<(const Delegate& o) const {
        if (target_ != o.target_) return std::less<const void*>()(target_, o.target_);
        return key_ < o.key_;
    }

private:
    static unsigned long long NextId() {
        static std::atomic<unsigned long long> next{1};
        return next++;
    }
    const void* target_ = nullptr;
    std::string key_;
    std::function<void(Args...)> fn_;
};

using Action = Delegate<>;

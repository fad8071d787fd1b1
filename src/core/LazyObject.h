// An engine-wide object made on first use and freed by release(). Its holder is one pointer,
// constant-initialised and without a destructor, so code that runs while the library is loaded
// or unloaded can use it whatever the order of the static initialisers and destructors, and an
// unload (release) leaves nothing behind.
#pragma once

#include <atomic>

namespace vtl {

template <class T>
class LazyObject {
public:
    constexpr LazyObject() noexcept = default;
    LazyObject(const LazyObject &) = delete;
    LazyObject &operator=(const LazyObject &) = delete;

    // Threads that race to make it each make one and only one is kept.
    T &get()
    {
        if (T *object = object_.load(std::memory_order_acquire))
            return *object;
        T *made = new T;
        T *expected = nullptr;
        if (object_.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
            return *made;
        delete made;
        return *expected;
    }

    // Null until first use and after release.
    T *peek() const noexcept { return object_.load(std::memory_order_acquire); }

    // Nothing may use the object any more; the next get() makes a new one.
    void release() noexcept { delete object_.exchange(nullptr, std::memory_order_acq_rel); }

private:
    std::atomic<T *> object_{nullptr};
};

} // namespace vtl

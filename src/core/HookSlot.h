// A callback that tests or hosts may replace, shared between threads. Constant-initialised and
// empty until set, so code that runs while the library loads or unloads may call through it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace vtl {

template <class Signature>
class HookSlot {
public:
    using Function = std::function<Signature>;

    constexpr HookSlot() noexcept = default;
    HookSlot(const HookSlot &) = delete;
    HookSlot &operator=(const HookSlot &) = delete;

    // A copy of the callback; empty when none is set.
    Function get() const
    {
        std::lock_guard lock(mutex_);
        return function_ ? *function_ : Function();
    }

    // Sets the callback (empty: none) and returns the one it replaces.
    Function exchange(Function function)
    {
        auto installed = function ? std::make_unique<Function>(std::move(function)) : nullptr;
        std::lock_guard lock(mutex_);
        Function previous = function_ ? std::move(*function_) : Function();
        function_ = std::move(installed);
        return previous;
    }

private:
    mutable std::mutex mutex_;
    std::unique_ptr<Function> function_;
};

} // namespace vtl

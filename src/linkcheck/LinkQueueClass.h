// A first-in first-out queue of pointers with a mutex of its own, held for one operation at a
// time. An owning queue frees the items it drops.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace vtl {

template <class T>
class LinkQueueClass {
public:
    explicit LinkQueueClass(bool owning) noexcept : owning_(owning) {}
    ~LinkQueueClass() { clear(); }
    LinkQueueClass(const LinkQueueClass &) = delete;
    LinkQueueClass &operator=(const LinkQueueClass &) = delete;

    void append(T *item)
    {
        std::lock_guard lock(mutex_);
        items_.push_back(item);
        ++present_[item];
    }
    // Null when empty.
    T *takeFront()
    {
        std::lock_guard lock(mutex_);
        if (items_.empty())
            return nullptr;
        T *item = items_.front();
        items_.pop_front();
        forget(item);
        return item;
    }
    bool contains(const T *item) const
    {
        std::lock_guard lock(mutex_);
        return present_.count(item) != 0;
    }
    int32_t count() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int32_t>(items_.size());
    }
    void clear()
    {
        std::deque<T *> dropped = takeAll();
        if (owning_)
            for (T *item : dropped)
                delete item;
    }
    // Every item at once, in order; the caller owns what it takes.
    std::deque<T *> takeAll()
    {
        std::lock_guard lock(mutex_);
        std::deque<T *> all;
        all.swap(items_);
        present_.clear();
        return all;
    }

private:
    void forget(const T *item)
    {
        auto it = present_.find(item);
        if (it != present_.end() && --it->second == 0)
            present_.erase(it);
    }

    const bool owning_;
    mutable std::mutex mutex_;
    std::deque<T *> items_;
    // How often each item is queued, so that contains() does not walk the queue.
    std::unordered_map<const T *, int32_t> present_;
};

} // namespace vtl

#include "config/CfgNameOrder.h"

#include "core/CharClass.h"

#include <unicode/ucol.h>

namespace vtl {

namespace {

// Opened once and closed when the library is unloaded; comparisons through a const collator
// are safe from any thread.
class RootCollator {
public:
    RootCollator() noexcept
    {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status);
        if (U_FAILURE(status) && collator_) {
            ucol_close(collator_);
            collator_ = nullptr;
        }
        if (collator_)
            ucol_setStrength(collator_, UCOL_SECONDARY);
    }
    RootCollator(const RootCollator &) = delete;
    RootCollator &operator=(const RootCollator &) = delete;
    ~RootCollator()
    {
        if (collator_)
            ucol_close(collator_);
    }

    const UCollator *get() const noexcept { return collator_; }

private:
    UCollator *collator_ = nullptr;
};

const UCollator *nameCollator() noexcept
{
    static const RootCollator collator;
    return collator.get();
}

int compareFolded(std::u16string_view a, std::u16string_view b) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = cc::asciiLower(a[i]), y = cc::asciiLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int compareItemNames(std::u16string_view a, std::u16string_view b) noexcept
{
    const UCollator *collator = nameCollator();
    if (!collator)
        return compareFolded(a, b);
    switch (ucol_strcoll(collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()))) {
    case UCOL_LESS: return -1;
    case UCOL_GREATER: return 1;
    default: return 0;
    }
}

} // namespace vtl

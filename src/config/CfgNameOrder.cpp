#include "config/CfgNameOrder.h"

#include "core/IcuI18nLibrary.h"

#include <cstdint>

namespace vtl {

namespace {

// Opened once and closed when the library is unloaded; comparisons through a const collator
// are safe from any thread.
class RootCollator {
public:
    RootCollator() noexcept : icu_(icuI18nLibrary())
    {
        if (!icu_)
            return;
        UErrorCode status = U_ZERO_ERROR;
        collator_ = icu_->ucolOpen("", &status);
        if (U_FAILURE(status) && collator_) {
            icu_->ucolClose(collator_);
            collator_ = nullptr;
        }
        if (collator_)
            icu_->ucolSetStrength(collator_, UCOL_SECONDARY);
    }
    RootCollator(const RootCollator &) = delete;
    RootCollator &operator=(const RootCollator &) = delete;
    ~RootCollator()
    {
        if (collator_)
            icu_->ucolClose(collator_);
    }

    // Negative, 0 or positive; the collator must be open.
    int compare(std::u16string_view a, std::u16string_view b) const noexcept
    {
        switch (icu_->ucolStrcoll(collator_, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()))) {
        case UCOL_LESS: return -1;
        case UCOL_GREATER: return 1;
        default: return 0;
        }
    }
    bool isOpen() const noexcept { return collator_ != nullptr; }

private:
    const IcuI18nLibrary *icu_;
    UCollator *collator_ = nullptr;
};

const RootCollator &nameCollator() noexcept
{
    static const RootCollator collator;
    return collator;
}

// The collator's order of printable ASCII: each character has one primary weight and no two share
// one, so at secondary strength (case ignored) such names compare by these ranks alone. Most
// look-ups compare only such names, and this spares them the collator and its data.
constexpr char16_t kAsciiOrder[] = u" _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

struct AsciiRanks {
    uint8_t rank[128] = {}; // 0: not printable ASCII
    constexpr AsciiRanks()
    {
        for (size_t i = 0; kAsciiOrder[i]; ++i)
            rank[kAsciiOrder[i]] = uint8_t(i + 1);
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            rank[c] = rank[c - u'A' + u'a'];
    }
};
constexpr AsciiRanks kRanks;
static_assert(sizeof kAsciiOrder / sizeof kAsciiOrder[0] == 0x7f - 0x20 - 26 + 1);

bool ranked(std::u16string_view s) noexcept
{
    for (char16_t c : s)
        if (c >= 128 || !kRanks.rank[c])
            return false;
    return true;
}

// Names unit by unit through key, then the shorter first.
template <typename Key>
int compareByUnits(std::u16string_view a, std::u16string_view b, Key key) noexcept
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = key(a[i]), y = key(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int compareItemNames(std::u16string_view a, std::u16string_view b) noexcept
{
    if (ranked(a) && ranked(b))
        return compareByUnits(a, b, [](char16_t c) { return kRanks.rank[c]; });
    const RootCollator &collator = nameCollator();
    if (!collator.isOpen()) {
        // Printable ASCII by its ranks here too, or names with and without other units would
        // order in two ways that contradict each other.
        return compareByUnits(a, b, [](char16_t c) {
            return c < 128 && kRanks.rank[c] ? unsigned(kRanks.rank[c]) : 128u + c;
        });
    }
    return collator.compare(a, b);
}

} // namespace vtl

// The common base of the three handle classes (validator, job and result), and the failure
// that a value access by identifier raises for its export to report.
#pragma once

#include <atomic>
#include <cstdint>

namespace vtl {

// Texts of the failures that the exports report.
inline constexpr char16_t kBadHandleText[] = u"bad handle";
inline constexpr char16_t kBadValueIdText[] = u"bad value identifier parameter passed to function";
inline constexpr char16_t kBadFlagText[] = u"bad flag for value identifier parameter passed to function";
inline constexpr char16_t kNullValuePointerText[] = u"value pointer is nullptr";

// Raised by a value access that the export reports and answers with `code`.
struct ValueError {
    int32_t code;
    const char16_t *text;
};

class ValidatorBaseClass {
public:
    enum HandleType : int32_t { kValidator = 0, kJob = 1, kResult = 2 };

    explicit ValidatorBaseClass(HandleType type) noexcept : handleType(type) {}
    virtual ~ValidatorBaseClass() = default;
    ValidatorBaseClass(const ValidatorBaseClass &) = delete;
    ValidatorBaseClass &operator=(const ValidatorBaseClass &) = delete;

    // Values by identifier. Each kind answers its own identifiers and raises ValueError for
    // the failures its export reports; failures without a report are returned as values.
    // getFlag: for a mask identifier 1 or 0, for a word identifier the word.
    virtual int32_t getFlag(int32_t id, uint32_t mask) = 0;
    virtual int32_t setFlag(int32_t id, uint32_t mask, uint32_t value) = 0;
    // Writes the value (or leaves the -1 the export put there) and returns 0.
    virtual int32_t getInteger(int32_t id, int32_t &value) = 0;
    virtual int32_t setInteger(int32_t id, int32_t value) = 0;
    // The text, or null without a report; ValueError's code is not used (the export reports 0).
    virtual const char16_t *getString(int32_t id) = 0;
    // A null text empties a text field.
    virtual int32_t setString(int32_t id, const char16_t *text) = 0;

    // Values by identifier and index (message IDs, program flag numbers, entry, line and message
    // numbers), by identifier and text, and of variables by handle and element index. A kind
    // answers the identifiers it has; by default it has none.
    virtual const char16_t *getString2(int32_t, int32_t) { unknownValueId(); }
    virtual int32_t setString2(int32_t, int32_t, const char16_t *) { unknownValueId(); }
    virtual int32_t getInteger2(int32_t, int32_t, int32_t &) { unknownValueId(); }
    virtual int32_t setInteger2(int32_t, int32_t, int32_t) { unknownValueId(); }
    virtual int32_t getInteger4(int32_t, const char16_t *, int32_t &) { unknownValueId(); }
    virtual int32_t setInteger4(int32_t, const char16_t *, int32_t) { unknownValueId(); }
    virtual const char16_t *getString4(int32_t, int32_t, int32_t) { unknownValueId(); }
    virtual int32_t getInteger7(int32_t, int32_t, int32_t, int32_t &) { unknownValueId(); }

    // Raises the failure of an identifier this kind does not know: -3 for a validator, -4 for a
    // job and -5 for a result handle.
    [[noreturn]] void unknownValueId() const
    {
        throw ValueError{handleType == kValidator ? -3 : handleType == kJob ? -4 : -5, kBadValueIdText};
    }

    int32_t handleIndex = -1;
    const HandleType handleType;
    std::atomic<int32_t> lockCount{0};
    std::atomic<bool> pendingFree{false};
};

} // namespace vtl

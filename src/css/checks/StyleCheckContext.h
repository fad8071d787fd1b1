// What a check of the CSS checker reads and posts through: the engine of the job (as far as the
// checker reaches it), the declaration being checked and the working token of its value, and the
// value gate, which holds back the errors on a value that the property's grammar takes. The checker
// is one; a check that needs no more than this can be driven with a host alone.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "css/syntax/StyleTokenW.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

class StyleCheckHost;
class StyleObject;

class StyleCheckContext {
public:
    explicit StyleCheckContext(StyleCheckHost &engine);
    StyleCheckContext(const StyleCheckContext &) = delete;
    StyleCheckContext &operator=(const StyleCheckContext &) = delete;

    // --- Posting (StyleCheckerW.cpp)
    bool limitReached() const;
    bool standardsMode() const;
    bool extendedMessages() const;
    // The id while engine-wide flag word 26000 has bit 0x2000, else -1.
    int32_t idIfEnabled(int32_t msgId) const;
    // Posts through the post core at the location (which becomes the engine's current one). Once
    // a message limit is reached nothing is posted: the CSS steps stop reporting.
    int32_t post(uint32_t type, int32_t category, int32_t msgId, const StrStoreW &text, const LocationRecord &where);
    // The same with other post flags than 3 (post, CSS group).
    int32_t postWithFlags(uint32_t postFlags, uint32_t type, int32_t category, int32_t msgId, const StrStoreW &text,
                          const LocationRecord &where);
    // A catalogue error whose record carries the declaration.
    void printErrorFor(int32_t number, StyleObject &declaration, const LocationRecord &where, const char16_t *str1,
                       const char16_t *str2 = nullptr);
    // A numbered entry of the engine's error or warning catalogue, at the location; likewise.
    void printError(int32_t number, const LocationRecord &where, const char16_t *str1 = nullptr);
    void printWarning(int32_t number, const LocationRecord &where, const char16_t *str1 = nullptr,
                      const char16_t *str2 = nullptr, int32_t int1 = 0);
    // The location of the character at p (mode as StrStoreEx::getLocation); a given length
    // replaces the one found.
    static LocationRecord locationAt(StrStoreEx &text, const char16_t *p, int mode = 0, int32_t length = -1);
    // A text's location: its first character; its length when it has a single start location,
    // else to the last non-blank character of that line.
    static LocationRecord locationOfText(StrStoreEx &text);
    // A token's location: its text as written when it keeps one.
    static LocationRecord locationOfToken(const StyleTokenW &token);
    // A counted note: true while the counter, raised first, is within the limit.
    bool withinLimit(std::u16string_view counter, int32_t limit);
    // A program flag of the validator options; set when no options are loaded.
    bool programFlag(uint32_t number) const;

    // --- The value gate (StyleCheckerW_grammar.cpp)
    // Whether the property's grammar takes the declaration's value; one with var(), env() or
    // attr() is taken, as only the page can tell. Worked out once a declaration.
    bool grammarTakesValue(StyleObject &declaration);
    // Whether an error of the category (-1: one of the catalogue) and number (catalogue number or
    // message id) is not to be given: a value check runs and its declaration's grammar takes the
    // value, and the finding is not one on a number's range.
    bool valueErrorVouched(int32_t category, int32_t number);
    // While one lives, the value checks of the declaration run under the gate of
    // valueErrorVouched.
    class ValueGateScope {
    public:
        ValueGateScope(StyleCheckContext &checker, StyleObject &declaration);
        ~ValueGateScope();
        ValueGateScope(const ValueGateScope &) = delete;
        ValueGateScope &operator=(const ValueGateScope &) = delete;

    private:
        StyleCheckContext &checker_;
        StyleObject *outer_;
    };
    // While one lives (marked), findings are on a var() or env() notation, which the gate never
    // vouches for.
    class SubstitutionNotationScope {
    public:
        SubstitutionNotationScope(StyleCheckContext &checker, bool marked) : checker_(checker), marked_(marked)
        {
            checker_.substitutionNotations_ += marked_ ? 1 : 0;
        }
        ~SubstitutionNotationScope() { checker_.substitutionNotations_ -= marked_ ? 1 : 0; }
        SubstitutionNotationScope(const SubstitutionNotationScope &) = delete;
        SubstitutionNotationScope &operator=(const SubstitutionNotationScope &) = delete;

    private:
        StyleCheckContext &checker_;
        bool marked_;
    };
    // A new declaration: what the gate worked out goes, and so do the errors posted on it.
    void forgetValueGate() noexcept
    {
        valueGate_.declaration = nullptr;
        valueGate_.takes = false;
        postedErrors_.clear();
    }
    // Whether the declaration already has this error at this place: the checks of a value try
    // their alternatives one after another, and each may find the same fault.
    bool repeatsPostedError(int32_t msgId, const LocationRecord &where, std::u16string_view text);

    // The engine of the job, as far as the checker reaches it.
    StyleCheckHost *host = nullptr;
    // The declaration being checked.
    StyleObject *currentStyle = nullptr;
    StyleTokenW scratchToken;

private:
    // The value gate: the declaration it judged and its answer, and the declaration whose value
    // check runs (null: none).
    struct ValueGate {
        const StyleObject *declaration = nullptr;
        bool takes = false;
        StyleObject *checking = nullptr;
    } valueGate_;
    int32_t substitutionNotations_ = 0;
    struct PostedError {
        int32_t msgId;
        LocationRecord where;
        size_t textHash;
    };
    std::vector<PostedError> postedErrors_;
};

} // namespace vtl

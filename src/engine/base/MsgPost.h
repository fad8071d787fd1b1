// The post core: the one road by which findings that no numbered catalogue builds (rule-language
// posts, built-in and compiled-in checks, imported reports, hooks, the summary) reach the job's
// message store. A post goes through the priority and level filters, the promotion mode and the
// optional-text markers, gets its category suffixes, and becomes a message box or a record.
//
// The core and its wrappers work on an interpreter: they reach the engine the interpreter is
// bound to; an interpreter without an engine stores nothing.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "messages/Finding.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;
class VariableStore;

namespace postbits {
// The core's answer to an ignored post; a stored record gets the store's answer (0 listed or
// merged, MsgStoreW::kRejected bit 0x1 set when rejected).
constexpr int32_t kIgnoredAnswer = 0x4;

// Bits of the post option word.
constexpr uint32_t kCondition = 0x1;
constexpr uint32_t kCssFinding = 0x2;
constexpr uint32_t kSortBySequence = 0x4;
constexpr uint32_t kAccessibility = 0x10;
constexpr uint32_t kPriority1 = 0x20;
constexpr uint32_t kPriority2 = 0x40;
constexpr uint32_t kPriority3 = 0x80;
constexpr uint32_t kPromoteToError = 0x100;
constexpr uint32_t kTidy = 0x200;
constexpr uint32_t kForced = 0x400;
constexpr uint32_t kNsgmls = 0x800;
constexpr uint32_t kPhp = 0x1000;
constexpr uint32_t kSortBySequence2 = 0x2000;
constexpr uint32_t kSortFirst = 0x4000;
constexpr uint32_t kLevelA = 0x8000;
constexpr uint32_t kLevelAA = 0x10000;
constexpr uint32_t kLevelAAA = 0x20000;
constexpr uint32_t kPromoteToWarning = 0x40000;
constexpr uint32_t kJavaScriptLint = 0x80000;
constexpr uint32_t kGroup40 = 0x100000;
constexpr uint32_t kXml = 0x200000;
constexpr uint32_t kJsLint = 0x400000;
constexpr uint32_t kParsingProblem = 0x800000;
constexpr uint32_t kJsHint = 0x1000000;
constexpr uint32_t kOptionalText = 0x2000000;
constexpr uint32_t kPromotionRaisesId = 0x4000000;
constexpr uint32_t kPriorities = kPriority1 | kPriority2 | kPriority3;
// A posted accessibility finding, and one of WCAG 2 level A.
constexpr uint32_t kAccessibilityPost = kCondition | kAccessibility;
constexpr uint32_t kLevelAPost = kAccessibilityPost | kLevelA;
constexpr uint32_t kLevels = kLevelA | kLevelAA | kLevelAAA;

// The error of a post whose type is none of the known ones.
constexpr int32_t kInvalidTypeCode = 98081404;
} // namespace postbits

// The location a post without one gets: for a warning, error or message posted while a tag,
// text, attribute, link-check or comment program runs, what that program is about (the tag
// name, the attribute's name or value, the text without its surrounding white space); -1, -1, -1
// for other types and other programs. Called by the post core only.
void getDefaultMessageLocation(InterpreterW &in, LocationRecord &out, uint32_t typeBits);

// Replaces out with the display name of a message category (msgcat::, 1 to 70): the text of the
// rule-language variable named for it when not empty, else its default; empty for other numbers.
void getCategoryName(InterpreterW &in, StrStoreW &out, int32_t category);

// Adds 1 to the rule-language variable (made when missing; see VariableStore::addInt) and
// returns the new value: the repeat counters ("..._msgcount") of findings posted a few times.
int32_t incrementVariable(InterpreterW &in, std::u16string_view name);

// Option 1035 mask 1 (WCAG 2) is on.
bool isWCAG20Enabled(const InterpreterW &in);

// End-tag programs only (else error 2013070200): how many children of the element just closed
// are elements of that name, ignoring case; 0 when the error object already holds an error.
int32_t getNumChildElements(InterpreterW &in, ErrorStoreW &error, const StrStoreW &name);

// The post core: the priority and level filters, the promotion mode, the optional-text markers
// and the category suffixes, then a message box or a record in the store of the engine the
// interpreter is bound to.
class PostCore final : public FindingSink {
public:
    explicit PostCore(InterpreterW &in) noexcept : in_(in) {}
    int32_t post(const Finding &finding) override;

private:
    InterpreterW &in_;
};

// The finding of a wrapper's parameters; a null location is none.
inline Finding makeFinding(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t type,
                           std::u16string_view category, std::u16string_view text,
                           const LocationRecord *location) noexcept
{
    Finding f;
    f.id = msgId;
    f.type = type;
    f.category = category;
    if (location)
        f.place = *location;
    f.text = text;
    f.options = options;
    f.status = status;
    return f;
}

// Builds the wrappers' findings: names their categories by the interpreter's variables and hands
// each to one sink, the post core unless another is given.
class FindingBuilder {
public:
    explicit FindingBuilder(InterpreterW &in) noexcept : in_(in), core_(in), sink_(core_) {}
    FindingBuilder(InterpreterW &in, FindingSink &sink) noexcept : in_(in), core_(in), sink_(sink) {}

    int32_t post(const Finding &finding) { return sink_.post(finding); }
    // A category number (msgcat::) of 0 means none.
    int32_t post(Finding finding, int32_t category);
    // An integer other than 0 is a category number; a non-empty string the name.
    int32_t post(Finding finding, const VariableStore *category);

    // A string value is the text; an integer or double its number text; any other value no text.
    static StrStoreW valueText(const VariableStore *value);

private:
    InterpreterW &in_;
    PostCore core_;
    FindingSink &sink_;
};

// The wrappers: each fills a finding from its kind of category and text. A category number of 0
// means none; a null or empty category text means none; a null text is empty.
inline std::u16string_view postView(const StrStoreW *text) noexcept
{
    return text ? text->view() : std::u16string_view();
}
inline std::u16string_view postView(const char16_t *text) noexcept
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

inline int32_t addMessage(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                          int32_t category, const StrStoreW &text, const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, {}, text.view(), location), category);
}
inline int32_t addMessageChars(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                               uint32_t typeBits, int32_t category, const char16_t *text,
                               const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, {}, postView(text), location),
                                   category);
}
inline int32_t addMessageNamedCat(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                  uint32_t typeBits, const StrStoreW *category, const StrStoreW &text,
                                  const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, postView(category), text.view(),
                                               location));
}
inline int32_t addMessageNamedCatChars(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                       uint32_t typeBits, const char16_t *category, const StrStoreW &text,
                                       const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, postView(category), text.view(),
                                               location));
}
inline int32_t addMessageNamedCatText(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                      uint32_t typeBits, const StrStoreW *category, const char16_t *text,
                                      const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, postView(category), postView(text),
                                               location));
}
inline int32_t addMessageNamedCatCharsText(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                           uint32_t typeBits, const char16_t *category, const char16_t *text,
                                           const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, postView(category), postView(text),
                                               location));
}
inline int32_t addMessageNamedCatCharsValue(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                            uint32_t typeBits, const char16_t *category, const VariableStore *value,
                                            const LocationRecord *location)
{
    const StrStoreW text = FindingBuilder::valueText(value);
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, postView(category), text.view(),
                                               location));
}
inline int32_t addMessageValueCat(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                  uint32_t typeBits, const VariableStore *category, const StrStoreW &text,
                                  const LocationRecord *location)
{
    return FindingBuilder(in).post(makeFinding(status, options, msgId, typeBits, {}, text.view(), location), category);
}

} // namespace vtl

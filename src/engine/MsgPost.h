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

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;
class VariableStore;

// Type bits of a post.
namespace postbits {
constexpr uint32_t MSGBOX_INFORMATION = 0x1;
constexpr uint32_t MSGBOX_ERROR = 0x2;
constexpr uint32_t MSGBOX_WARNING = 0x4;
constexpr uint32_t MSG_WARNING = 0x8;
constexpr uint32_t MSG_ERROR = 0x10;
constexpr uint32_t MSG_COMMENT = 0x20;
constexpr uint32_t MSG_MESSAGE = 0x40;
constexpr uint32_t MSGBOX_YESNOQUESTION = 0x80;
// The core answers kIgnoredAnswer and does nothing.
constexpr uint32_t kIgnoredPost = 0x100;
// The core's answer to an ignored post; a stored record gets the store's answer (0 listed or
// merged, MsgStoreW::kRejected bit 0x1 set when rejected).
constexpr int32_t kIgnoredAnswer = 0x4;
constexpr uint32_t kBoxTypes = MSGBOX_INFORMATION | MSGBOX_ERROR | MSGBOX_WARNING | MSGBOX_YESNOQUESTION;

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
constexpr uint32_t kLevels = kLevelA | kLevelAA | kLevelAAA;

// The error of a post whose type is none of the known ones.
constexpr int32_t kInvalidTypeCode = 98081404;
} // namespace postbits

// One post, built on the caller's stack for one call.
struct MsgPostArgs {
    ErrorStoreW *errorStatus = nullptr;
    uint32_t options = 0;
    int32_t msgId = -1;
    uint32_t typeBits = 0;
    StrStoreW category;
    // Null: the core takes the location of what the running program is about.
    const LocationRecord *location = nullptr;
    // Not owned, never changed.
    const StrStoreW *text = nullptr;
    // The copy the core edits; once made it stands for the text.
    std::unique_ptr<StrStoreW> workingText;

    const StrStoreW &currentText() const;
};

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

// kIgnoredAnswer for the ignored type bit; for a question box 1 when answered Yes; the store's answer for a
// stored record; 0 otherwise.
int32_t postMessage(InterpreterW &in, MsgPostArgs &args);

// Wrappers: each fills a post from its kind of category and text. A category number of 0 means
// none; a null or empty category text means none.
int32_t addMessage(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                   int32_t category, const StrStoreW &text, const LocationRecord *location);
int32_t addMessageChars(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                        int32_t category, const char16_t *text, const LocationRecord *location);
int32_t addMessageNamedCat(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                           const StrStoreW *category, const StrStoreW &text, const LocationRecord *location);
int32_t addMessageNamedCatChars(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                uint32_t typeBits, const char16_t *category, const StrStoreW &text,
                                const LocationRecord *location);
int32_t addMessageNamedCatText(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                               uint32_t typeBits, const StrStoreW *category, const char16_t *text,
                               const LocationRecord *location);
int32_t addMessageNamedCatCharsText(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                    uint32_t typeBits, const char16_t *category, const char16_t *text,
                                    const LocationRecord *location);
// A string value is the text; an integer or double its number text; any other value no text.
int32_t addMessageNamedCatCharsValue(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId,
                                     uint32_t typeBits, const char16_t *category, const VariableStore *value,
                                     const LocationRecord *location);
// An integer other than 0 is a category number; a non-empty string the name.
int32_t addMessageValueCat(InterpreterW &in, ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                           const VariableStore *category, const StrStoreW &text, const LocationRecord *location);

} // namespace vtl

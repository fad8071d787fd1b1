// What every compiled-in check shares: the gates it passes before it looks at the document, the
// options and program flags it reads, the two forms of accessibility messages, the "[n] " flags
// and "_msgcount" repeat counters of its messages, and the post itself.
#pragma once

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StrStoreW.h"
#include "engine/base/DocTypeFlags.h"
#include "messages/FindingType.h"
#include "messages/MessagePhrases.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class QzNodeClassW;
class VariableStore;
struct LocationRecord;

namespace native {

// Document-type bits of the engine's DocTypeFlags word that the checks test.
constexpr uint32_t kNoDoctype = doctype::kNoDoctype;
constexpr uint32_t kHtml5 = doctype::kHtml5;
constexpr uint32_t kHtml51 = doctype::kHtml51;
constexpr uint32_t kHtml52 = doctype::kHtml52;
constexpr uint32_t kAmpDocument = doctype::kAmp;
constexpr uint32_t kAriaDocument = doctype::kAria;
constexpr uint32_t kHtml5Doctypes = doctype::kAnyHtml5;

// Message option words.
constexpr uint32_t kShow = 0x1;
constexpr uint32_t kAccess = 0x11;
constexpr uint32_t kAccessP1 = 0x31;
constexpr uint32_t kAccessP2 = 0x51;
constexpr uint32_t kAccessP3 = 0x91;
constexpr uint32_t kAccessA = 0x8011;
constexpr uint32_t kAccessAA = 0x10011;
constexpr uint32_t kAccessAAA = 0x20011;

// Bit of the engine's mode word that programs set for standards-compliant mode
// (isStandardsCompliantMode): some findings become errors, some notes are left out.
constexpr uint32_t kStandardsCompliantMode = 0x1;
// Bit of a post's answer: the message store set the message aside (it counts against no limit).
constexpr int32_t kPostSetAside = 0x1;

// Categories (msgcat:: numbers) the checks pass.
constexpr int32_t kNoCategory = 0;
constexpr int32_t kSection508 = 1;
constexpr int32_t kWcag10 = 2;
constexpr int32_t kGenAccess = 4;
constexpr int32_t kGenCompat = 5;
constexpr int32_t kXhtmlCompat = 6;
constexpr int32_t kDeprecated = 15;
constexpr int32_t kGeneral = 16;
constexpr int32_t kClf20 = 22;
constexpr int32_t kWcag20 = 23;
// WCAG20 while WCAG 2 checks are on, GENACCESS otherwise.
constexpr int32_t kWcag20OrGenAccess = 29;

// The fixed limit sentences of repeated messages: the entries of the shared phrase table.
inline constexpr const auto &kShownUpTo3 = phrase::kShownUpTo3TimesText;
inline constexpr const auto &kShownUpTo5 = phrase::kShownUpTo5TimesText;
inline constexpr const auto &kShownUpTo10 = phrase::kShownUpTo10TimesText;
inline constexpr const auto &kShownOnce = phrase::kShownOnlyOnceText;
inline constexpr const auto &kLastTimeShown = phrase::kLastTimeShownText;

// The techniques pages, from the table of outside addresses.
inline constexpr const char16_t *kWcag20TechniquesUrl = outsidelink::kWcag20Techniques.data();

} // namespace native

// --- The engine and the gates

// True when there is no error object or it holds no error: a check goes on only then.
bool noError(const ErrorStoreW *error) noexcept;
// Program flag n of the interpreter's validator configuration; set when there is none.
bool isProgramFlagSet(const InterpreterW &in, int32_t n);
// The engine's check number (set with setValueInt(7, ...)) does not switch its note off.
bool isCheckNumberClear(const InterpreterW &in);
// An option bit of the job (group and mask as the flag getter takes them).
bool optionOn(const InterpreterW &in, int32_t group, uint32_t mask);
inline bool optionOn(const InterpreterW &in, OptionFlag flag)
{
    return optionOn(in, flag.group, flag.mask);
}
// Option 1021 0x100000.
bool isAccessibilityOn(const InterpreterW &in);
// Option 1035 bit 1.
bool isWcag20On(const InterpreterW &in);
// Option 1021 0x200000.
bool isWcag10On(const InterpreterW &in);
// Option 1021 0x400000.
bool isSection508On(const InterpreterW &in);
// Option 1040 0x10000.
bool isMobileOn(const InterpreterW &in);
// The job's message store reached its error or warning limit (the first gate of a few checks).
bool messageLimitReached(const InterpreterW &in);
// The serial of the element-tree node made for the current start tag, which once-per-element
// guards keep; 0 for none.
int32_t currentElementIdentity(const InterpreterW &in);

// The name of attribute index of the current tag (0 the tag name): null after an error, in a
// program type without a tag (error 2013070200 naming getAttName()), without an engine, or for an
// index past the nodes (error 98081603); an empty text for a node without a name.
const StrStoreW *getAttNameText(InterpreterW &in, ErrorStoreW *error, int32_t index);

// --- The document type

uint32_t docTypeFlags(const InterpreterW &in);
// HTML5, 5.1, 5.2 or no DOCTYPE at all.
bool isHtml5Document(const InterpreterW &in);
// An HTML5, 5.1 or 5.2 DOCTYPE.
bool hasHtml5Doctype(const InterpreterW &in);
bool isXhtmlDocument(const InterpreterW &in);
bool isAmpDocument(const InterpreterW &in);

// --- Repeat counters and numbered messages

// A language variable a check names by a fixed text. Its slot in the variable table's cache of
// recent lookups is hashed once, when the name is made, instead of at every read and write;
// made once as constants, the names are shared, unchanging, by all jobs.
class CheckVariable {
public:
    explicit CheckVariable(std::u16string_view name) noexcept;
    std::u16string_view name() const noexcept { return name_; }
    uint32_t slot() const noexcept { return slot_; }

private:
    std::u16string_view name_;
    uint32_t slot_;
};

// The variable's value, made (undefined) when missing.
VariableStore &variableValue(InterpreterW &in, const CheckVariable &variable);
void setIntValue(InterpreterW &in, const CheckVariable &variable, int32_t value);

// Adds 1 to the language variable name (made when missing) and returns the new value.
int32_t incrementMsgCount(InterpreterW &in, std::u16string_view name);
int32_t incrementMsgCount(InterpreterW &in, const CheckVariable &counter);
// The counter is raised; true while its new value is not above limit.
bool takeMsgCount(InterpreterW &in, std::u16string_view name, int32_t limit);
bool takeMsgCount(InterpreterW &in, const CheckVariable &counter, int32_t limit);
// prefix, the tag name and "_msgcount".
StrStoreW msgCountName(std::u16string_view prefix, std::u16string_view tagName);
// " This message is displayed up to n times."
StrStoreW &appendShownUpTo(StrStoreW &text, int32_t n);
// False when program flag n is not set; otherwise text begins with "[n] ".
bool startNumberedText(const InterpreterW &in, StrStoreW &text, int32_t n);

// --- Wording

// The fixed list holds the name, ignoring ASCII case.
template <size_t N>
bool inNameList(const std::u16string_view (&list)[N], std::u16string_view name) noexcept
{
    for (const std::u16string_view entry : list)
        if (cc::equalsNoCase(entry, name))
            return true;
    return false;
}

// Note n of the phrase table that the checks and the CSS checker share (6, 7 and 8: shown up to
// 3, 5 and 10 times; 10 only once; 19 the last time); null for a number without one.
const char16_t *sharedNoteText(int n) noexcept;

// The value between double quotes.
StrStoreW &appendQuoted(StrStoreW &text, std::u16string_view value);
// The words of a list separated by single spaces.
std::vector<std::u16string_view> splitAtSpaces(std::u16string_view list);
// The items quoted as an English list: "a", "b", and "c"; two as "a" and "b".
StrStoreW &appendEnglishList(StrStoreW &text, const std::vector<std::u16string_view> &items);
// "Visit " + the techniques page of id + " for more information."
StrStoreW &appendVisitTechnique(StrStoreW &text, std::u16string_view techniqueId);

// node is an element of that name, ignoring ASCII case.
bool isElementNamed(const QzNodeClassW *node, std::u16string_view name);

// --- Posting

// The WCAG 2 form (level options, the WCAG 2 id) while WCAG 2 checks are on, the older form
// (0x11, the older id) otherwise; both with category 29.
struct AccessForm {
    uint32_t options = native::kAccess;
    int32_t msgId = -1;
    int32_t category = native::kWcag20OrGenAccess;
};
AccessForm accessForm(const InterpreterW &in, int32_t wcag20Id, int32_t olderId, uint32_t level = native::kAccessA);
// msgId while engine-wide flag 26000 bit 0x2000 is set, -1 (no id) otherwise.
int32_t extraMessageId(const InterpreterW &in, int32_t msgId);
// Posts one message; a null location is the current tag's. The post core's answer; nothing is
// posted (0) while the error object holds an error.
int32_t postNative(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId, uint32_t type,
                   int32_t category, const StrStoreW &text, const LocationRecord *location = nullptr);
int32_t postNative(InterpreterW &in, ErrorStoreW *error, const AccessForm &form, uint32_t type, const StrStoreW &text,
                   const LocationRecord *location = nullptr);

} // namespace vtl

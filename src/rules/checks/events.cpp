// Device-dependent event handlers without redundant ones (runProgram 88), attributes a strict or
// XHTML 1.1 document type does not allow on the element (runProgram 2048), accesskey values (19)
// and accesskey values used a second time in a document.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "language/ArrayTextIndex.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NestingAdvice.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

using cc::equalsNoCase;

namespace {

// Both attribute checks below hand this mask to checkProgramType, so they go on for an attribute
// program as well as for an attribute value program.
constexpr int32_t kAttributePrograms = progtype::kAttribute | progtype::kAttributeValue;

// Turns one code point into UTF-16 text for messages, counter names and the list of used keys. A
// key above 0xFFFF becomes a surrogate pair: for 0x1F600 the offset is 0xF600, whose top bits give
// 0xD83D and whose low ten bits give 0xDE00.
StrStoreW keyText(char32_t key)
{
    StrStoreW text;
    if (key > 0xFFFF) {
        text << static_cast<char16_t>(0xD800 + ((key - 0x10000) >> 10));
        text << static_cast<char16_t>(0xDC00 + ((key - 0x10000) & 0x3FF));
    } else {
        text << static_cast<char16_t>(key);
    }
    return text;
}

// Returns the location without looking at status, so a lookup error stays in the caller's store
// and does not stop the message.
LocationRecord attributeNameLocation(InterpreterW &in, ErrorStoreW &status, int32_t index)
{
    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 0, nullptr);
    return where;
}

// One document kind of check 2048: its numbered message (0 for none), prefix phrase, category
// and the id that replaces the attribute's own (0 keeps it).
struct StrictKind {
    // This number does double duty: it is the program flag that must be set for the kind to be
    // reported, and the bracketed prefix of the message.
    int32_t number;
    const char16_t *documentPhrase;
    int32_t category;
    int32_t fixedId;
};

// Picks the document kind from the doctype flags, or returns null when there is nothing to report.
// The pointer stays valid after the call because the records are static.
const StrictKind *strictKindOf(const InterpreterW &in)
{
    static constexpr StrictKind kXhtml11{80, u"an XHTML 1.1", msgcat::kXhtml11Compat, 0};
    static constexpr StrictKind kStrictHtml4{81, u"a strict HTML 4.0/4.01", msgcat::kHtml40Compat, 0};
    static constexpr StrictKind kStrictXhtml10{82, u"a strict XHTML 1.0", msgcat::kXhtml10Compat, 0};
    static constexpr StrictKind kHtml4{0, u"an HTML 4.0", msgcat::kHtml40Compat, 2015111903};
    const uint32_t flags = docTypeFlags(in);
    // The first match wins, and the strict kinds need both of their bits. An HTML 4.0 document
    // without the strict bit reaches the last branch, which also requires an engine in standards
    // compliant mode.
    const StrictKind *kind = nullptr;
    if (flags & doctype::kXhtml11)
        kind = &kXhtml11;
    else if ((flags & (doctype::kHtml40 | doctype::kStrict)) == (doctype::kHtml40 | doctype::kStrict))
        kind = &kStrictHtml4;
    else if ((flags & (doctype::kXhtml10 | doctype::kStrict)) == (doctype::kXhtml10 | doctype::kStrict))
        kind = &kStrictXhtml10;
    else if ((flags & doctype::kHtml40) && in.engine && (in.engine->modeWord() & native::kStandardsCompliantMode))
        kind = &kHtml4;
    // A kind whose flag is off ends the search and does not fall through to a later one: strict
    // HTML 4 with flag 81 off gives null, not kHtml4. Number 0 has no flag to ask about.
    if (kind && kind->number > 0 && !isProgramFlagSet(in, kind->number))
        return nullptr;
    return kind;
}

} // namespace

// Advises pairing a focus handler with its mouse counterpart. The function does not test that the
// attribute is an event handler; any name other than the two paired ones below goes on to the
// message, so it relies on being run for the right attributes.
void checkRedundantHandlers(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!isAccessibilityOn(in) || !noError(error))
        return;
    // Stands in when the caller passes no error store, so that the calls below always have one to
    // write to. Errors collected here end with this call.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (!checkProgramType(in, status, kAttributePrograms, u"runProgram(88)") || !isWcag20On(in))
        return;
    const AttNodeListClass *nodes = currentTagNodes(in);
    if (!view || !nodes)
        return;
    // An onblur beside an onmouseout, or an onfocus beside an onmouseover, already has its
    // redundant handler. Attribute positions start at 1, hence the test for a result above 0.
    const std::u16string_view name = view.currentAttributeName()->view();
    if ((equalsNoCase(name, u"onblur") && nodes->findAttByName(u"onmouseout") > 0) ||
        (equalsNoCase(name, u"onfocus") && nodes->findAttByName(u"onmouseover") > 0))
        return;
    // Counted only after the pair test, so handlers that are already paired do not use up the
    // allowance. The first three are reported and the fourth is silent.
    if (incrementMsgCount(in, u"runprogram88wcag20_msgcount") > 3)
        return;
    StrStoreW text;
    text.reserve(512);
    text << u"Consider using redundant mouse and event handlers [A, 2.1.1; SCR2] [AAA, 2.1.3; SCR2]. For example, "
            u"\"onblur\" could have a redundant \"onmouseout\" handler and \"onfocus\" could have a redundant "
            u"\"onmouseover\" handler. ";
    appendVisitTechnique(text, u"SCR2") << u" " << sharedNoteText(6);
    const LocationRecord where = attributeNameLocation(in, status, view.currentAttIndex());
    postNative(in, &status, native::kAccessA, 2012060604, findingtype::kWarning, native::kWcag20OrGenAccess, text,
               &where);
}

// Reports the current attribute as not allowed in the document kind found by strictKindOf. It does
// not judge the attribute itself, so being called at all means that the attribute is unsuitable
// for the element.
void checkStrictTypeAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (docTypeFlags(in) & doctype::kHtml5OrNone)
        return;
    const StrictKind *kind = strictKindOf(in);
    if (!kind || !noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    if (!checkProgramType(in, status, kAttributePrograms, u"getValueInt(21)"))
        return;
    // A missing view gives index 0, which the next test treats the same as having no current
    // attribute.
    const int32_t index = view ? view.currentAttIndex() : 0;
    if (index < 1)
        return;
    const StrStoreW *found = getAttNameText(in, &status, index);
    const StrStoreW name = found ? *found : StrStoreW();
    const StrStoreW tag = getTagName(in, status);

    StrStoreW text;
    text.reserve(512);
    if (kind->number > 0)
        text << u"[" << kind->number << u"] ";
    text << u"The \"" << name << u"\" attribute may not be used ";
    // The general id, replaced below for accesskey and then by a kind's fixed id if it has one.
    int32_t msgId = 2002071611;
    if (equalsNoCase(name.view(), u"accesskey")) {
        // For accesskey only the first occurrence is reported; later ones leave here with the
        // half-built text discarded. Other attributes are reported each time.
        if (incrementMsgCount(in, u"displayedmsgid2003012400") != 1)
            return;
        msgId = 2003012400;
        text << u"with the \"" << tag << u"\" element ";
    }
    text << u"in " << kind->documentPhrase << u" document.";
    if (equalsNoCase(name.view(), u"onmouseenter"))
        text << u" Consider using \"onmouseover\" instead.";
    else if (equalsNoCase(name.view(), u"onmouseleave"))
        text << u" Consider using \"onmouseout\" instead.";
    else if (msgId == 2003012400)
        text << u" Even though \"" << name << u"\" is not a standard HTML or XHTML attribute for the \"" << tag
             << u"\" element, consider still using it for accessibility reasons. You may want to disable this "
                u"specific message by choosing \"Options for this Message->Disable Message\" in the context menu "
                u"for this message in the integrated editor. "
             << sharedNoteText(10);
    // This has to follow the wording above, which recognises accesskey by its message id. Under
    // kHtml4 an accesskey therefore keeps its longer advice but is posted as 2015111903.
    if (kind->fixedId)
        msgId = kind->fixedId;
    const LocationRecord where = attributeNameLocation(in, status, index);
    // A name the node list could not give is reported all the same, with an empty name.
    addMessage(in, &status, native::kShow, msgId, findingtype::kError, kind->category, text, &where);
}

// Records the first use of a key and warns about a later one. Keys are compared in upper case, so
// "a" and "A" collide, while the message shows the key as it was typed.
void checkAccessKeyReuse(CheckView view, InterpreterW &in, ErrorStoreW *error, char32_t key)
{
    if (!view || !noError(error))
        return;
    const char32_t upper = cc::toUpperCodePoint(key);
    // Codes 1 to 255 index a table of used marks directly. Everything else, including 0, goes to
    // the text list, so the table is never indexed outside that range.
    if (upper >= 1 && upper <= 255) {
        if (!view.accessKeysUsed()[upper]) {
            view.accessKeysUsed()[upper] = 1;
            return;
        }
    } else {
        const StrStoreW upperText = keyText(upper);
        // The list lives in the interpreter's symbol store, created on first need, and the view's
        // index searches it. A negative result means the key is new: it is appended and nothing is
        // reported.
        SymbolRecord *used = in.symbols.findOrAdd(u"accesskeyusedarray");
        if (view.accessKeysUsedAbove255().find(&used->value, upperText.view()) < 0) {
            used->value.appendArrayString(upperText);
            return;
        }
    }
    const StrStoreW typed = keyText(key);
    // Each typed key has its own counter, so a repeated key is reported once. With "x" used three
    // times, the first use marks slot 88, the second counts 1 and warns, and the third counts 2
    // and is silent.
    StrStoreW counter(u"accesskeyusederrormsgdisplayedfor");
    counter << typed << u"_msgcount";
    if (incrementMsgCount(in, counter.view()) >= 2)
        return;
    StrStoreW text;
    text.reserve(512);
    text << u"The accesskey \"" << typed
         << u"\" has already been used. Various problems may occur with usability and/or some user agents if the "
            u"same accesskey is used more than once. To prevent these possible issues, accesskeys should be used "
            u"only once. Note that Vantrel treats accesskeys as if they are not case-sensitive (like Firefox and "
            u"Opera) but some user agents treat them as case-sensitive (like IE).";
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    LocationRecord where;
    // Only the key is passed in, so the attribute's position is looked up again here to place the
    // message.
    getAttLocationByIndex(in, where, status, getAttIndex(in, status, u"accesskey"), 1, nullptr);
    if (isAccessibilityOn(in))
        postNative(in, &status, native::kAccess, 2003020300, findingtype::kWarning, native::kGenAccess, text, &where);
    else
        postNative(in, &status, native::kShow, 2003020301, findingtype::kWarning, native::kNoCategory, text, &where);
}

// Splits the accesskey value into space-separated tokens, checks each one, then reports on the
// value as a whole. The result is 0 on every path; findings are delivered only as messages.
int32_t checkAccessKeys(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // The note comes first, whatever else holds.
    if (incrementMsgCount(in, u"accesskeyused_msgcount") == 1) {
        const bool accessibility = isAccessibilityOn(in);
        const LocationRecord nowhere;
        addMessageChars(in, error, accessibility ? native::kAccess : native::kShow,
                        accessibility ? 2008060901 : 2008060900, findingtype::kComment,
                        accessibility ? native::kGenAccess : native::kNoCategory,
                        u"This document uses accesskeys. It is important to be aware of the limitations and problems "
                        u"with accesskeys. These problems include conflicting keystroke combinations between user "
                        u"agents and other technologies (such as screen reading software), as well as issues with "
                        u"discoverability (how to alert users to the accesskeys) and inconsistent behavior and "
                        u"implementation.",
                        &nowhere);
    }
    // Unlike the other checks, this one does not replace a missing error store: without one, only
    // the note above can be posted.
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"accesskey");
    if (error->hasError() || index <= 0)
        return 0;

    // The element handled last is remembered by identity, so a second run for the same element
    // stops here. Otherwise its own keys would already be marked as used and be reported as
    // duplicates.
    const int32_t identity = currentElementIdentity(in);
    const SymbolRecord *last = in.symbols.find(std::u16string_view(u"accesskeyattprogramlastnodeprocessed"));
    if ((last ? last->value.readInt() : -1) == identity)
        return 0;
    // Stored before the value is examined, so an element whose check fails further down is not
    // tried again on an immediate second run.
    in.symbols.findOrAdd(u"accesskeyattprogramlastnodeprocessed")->value.setInt(identity);

    const StrStoreW &value = getAttValue(in, *error, index);
    const StrStoreW &name = getAttName(in, *error, index);
    LocationRecord where;
    getAttLocationByIndex(in, where, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;

    // A view into the value, not a copy, so the value must stay unchanged while the tokens are
    // being read.
    const std::u16string_view keys = value.view();
    size_t i = 0;
    while (i < keys.size() && cc::isHtmlSpace(keys[i]))
        ++i;
    const bool leadingSpaces = i > 0;
    // Counts only tokens of one code point. For " a bc d" the leading space is noted, "a" and "d"
    // count, and "bc" gets an error, leaving a count of 2.
    int singleKeys = 0;
    while (i < keys.size()) {
        size_t end = i;
        while (end < keys.size() && !cc::isHtmlSpace(keys[end]))
            ++end;
        const std::u16string_view token = keys.substr(i, end - i);
        // A surrogate pair is one code point, so one key.
        const bool pair = token.size() == 2 && (token[0] & 0xFC00) == 0xD800 && (token[1] & 0xFC00) == 0xDC00;
        // Two code units that are not a surrogate pair, such as "ab", are two characters and go to
        // the error branch.
        if (token.size() == 1 || pair) {
            ++singleKeys;
            // Joins a pair back into its code point, the reverse of keyText: 0xD83D and 0xDE00
            // give 0x10000 + 0xF400 + 0x200, which is 0x1F600.
            checkAccessKeyReuse(view, in, error,
                                pair ? 0x10000 + ((char32_t(token[0]) - 0xD800) << 10) + (char32_t(token[1]) - 0xDC00)
                                     : char32_t(token[0]));
        } else {
            StrStoreW text(u"The token \"");
            text << token << u"\" in the value for the \"" << name
                 << u"\" attribute is more than one Unicode codepoint in length and thus should be ignored by user "
                    u"agents. HTML5 says that the value for the \""
                 << name
                 << u"\" attribute must be an ordered set of unique space-separated tokens that are case-sensitive, "
                    u"with each token being exactly one Unicode code point in length.";
            postNative(in, error, native::kShow, 2012012500, findingtype::kError, native::kNoCategory, text, &where);
        }
        if (error->hasError())
            return 0;
        // Skipping the spaces after the token means that trailing spaces end the loop and never
        // produce an empty token.
        i = end;
        while (i < keys.size() && cc::isHtmlSpace(keys[i]))
            ++i;
    }

    // A value of nothing but spaces skips the token loop and arrives here with no keys, which
    // selects the second id and the extra sentence. An empty value has no leading space and passes
    // without a message.
    if (leadingSpaces) {
        StrStoreW text(u"The value for the \"");
        text << name
             << u"\" attribute begins with one or more space characters. The space characters should be removed.";
        if (singleKeys == 0)
            text << u" The value also contains no valid accesskeys.";
        postNative(in, error, native::kShow, singleKeys > 0 ? 2011091602 : 2012012501, findingtype::kError,
                   native::kNoCategory, text, &where);
    }
    if (singleKeys < 2)
        return 0;
    StrStoreW text;
    const bool html5 = isHtml5Document(in);
    if (html5) {
        // The counter is raised before flag 123 is looked at, so the first HTML5 occurrence is
        // used up even when the flag is off.
        if (incrementMsgCount(in, u"accesskeyhtml5multikey_msgcount") != 1 || !isProgramFlagSet(in, 123))
            return 0;
        text << u"[123] ";
    }
    text << u"The value for the \"" << name
         << u"\" attribute contains more than one accesskey. This is allowed by HTML5 but not HTML 4.01. Some browsers "
            u"may not support specifying multiple accesskeys.";
    // Outside HTML5 the finding is a warning, raised to an error when a document is checked in
    // standards compliant mode. That error shares its id with the HTML5 message, so the id alone
    // does not tell the severity.
    uint32_t type = findingtype::kWarning;
    int32_t msgId = 2011091601;
    if (html5) {
        text << u" " << native::kShownOnce;
        type = findingtype::kMessage;
        msgId = 2011091600;
    } else if (view.checksDocument() && (view.engineFlags() & CatalogueEngine::kStandardsCompliantCheck)) {
        type = findingtype::kError;
        msgId = 2011091600;
    }
    postNative(in, error, native::kShow, msgId, type, msgcat::kGenCompatHtml5, text, &where);
    return 0;
}

} // namespace vtl

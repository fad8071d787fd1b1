// Character references: the check of an '&' in text, the decision for one reference name, the
// numeric parser and the invalid-reference messages.
#include "engine/markup/MarkupChecker.h"
#include "engine/base/EngineFlags.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessagePhrases.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/text/CharTables.h"
#include "platform/text/CharacterReferences.h"
#include "platform/xml/QzNodeClassW.h"

#include <climits>
#include <iterator>

namespace vtl {

namespace {

// 32-bit saturating reading of a run of digits in base 10 or 16.
int32_t readSaturating(std::u16string_view digits, int base) noexcept
{
    // The sum is kept in 64 bits and is at most INT32_MAX before each step, so value * 16 + 15
    // cannot overflow. "2147483648" in base 10 comes back as INT32_MAX, and an empty run gives 0.
    int64_t value = 0;
    for (char16_t c : digits) {
        // Letters count from 10, so 'F' becomes 15. Other characters would give a meaningless
        // digit, which is why parseNumericCharReference runs allOf first.
        const int d = cc::isAsciiDigit(c) ? c - u'0' : (cc::toLower(c) - u'a' + 10);
        value = value * base + d;
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// True for empty text, so a reference without digits is read as 0 and meets the range checks as 0.
bool allOf(std::u16string_view text, bool (*test)(char16_t) noexcept)
{
    for (char16_t c : text)
        if (!test(c))
            return false;
    return true;
}

constexpr bool isDecimal(char16_t c) noexcept
{
    return cc::isAsciiDigit(c);
}

constexpr bool isHex(char16_t c) noexcept
{
    return cc::isHexDigit(c);
}

} // namespace

// parseNumericCharReference uses this to refuse "&#X", since XML allows only a small x there.
bool MarkupChecker::hasXmlSyntax() const
{
    return xmlMode || documentCounter(5) >= 1;
}

// Takes the name without '&' and ';', such as "#233" or "#xE9". The result says whether the
// reference is accepted, and the flags tell validateCharReferenceName why one was refused. Both
// output pointers may be null. They are written on every exit, with the value still -1 when the
// text is not a well-formed number.
bool MarkupChecker::parseNumericCharReference(std::u16string_view text, uint32_t *flagsOut, int32_t *valueOut) const
{
    uint32_t flags = 0;
    int32_t value = -1;
    auto finish = [&](bool valid) {
        if (flagsOut)
            *flagsOut = flags;
        if (valueOut)
            *valueOut = value;
        return valid;
    };
    if (text.empty() || text[0] != u'#')
        return finish(false);
    if (text.size() > 1 && (text[1] == u'x' || text[1] == u'X')) {
        flags |= kRefHex;
        const bool upperX = text[1] == u'X';
        if (upperX)
            flags |= kRefUpperX;
        const std::u16string_view digits = text.substr(2);
        if (!allOf(digits, isHex))
            return finish(false);
        value = readSaturating(digits, 16);
        // Leaves neither kRefC1 nor kRefNotAllowed set, so the caller goes on to the name lookup
        // instead of posting a range message.
        if ((upperX && hasXmlSyntax()) || !option(optflag::kHexadecimalReferences))
            return finish(false);
    } else {
        const std::u16string_view digits = text.substr(1);
        if (!allOf(digits, isDecimal))
            return finish(false);
        value = readSaturating(digits, 10);
    }
    // Tab and line feed are accepted here, so they depend on neither kAllNumericReferences nor
    // kNumericUnicode.
    if (value == 9 || value == 10)
        return finish(true);
    // Tested before kAllNumericReferences, so that option does not let "#150" through. The flag
    // leaves the decision to the caller, which consults kControlReferences.
    if (value >= 128 && value <= 159) {
        flags |= kRefC1;
        return finish(false);
    }
    // Accepts whatever is left, including the control characters and noncharacters refused below.
    if (option(optflag::kAllNumericReferences))
        return finish(true);
    if (value <= 159 && (value <= 8 || value == 11 || (value >= 13 && value <= 31) || value == 127)) {
        flags |= kRefNotAllowed;
        return finish(false);
    }
    // A noncharacter such as U+FFFF, written "#65535", gets the same flag as a refused control
    // character.
    if (value > 159 && isUnicodeNoncharacter(static_cast<uint32_t>(value))) {
        flags |= kRefNotAllowed;
        return finish(false);
    }
    // An unassigned code point gets no reason flag, so the caller treats it like an unknown name.
    if (!isAssignedCodePoint(static_cast<uint32_t>(value)))
        return finish(false);
    // Set even when the option accepts the reference. The caller reads this flag only after a
    // refusal, to choose its message.
    flags |= kRefNeedsUnicodeOption;
    return finish(option(optflag::kNumericUnicode));
}

// Returns the position of the ';' for an accepted reference, the ampersand itself for a refused
// one, or the end that isLiteralAmpersand reported. With "&lt;" at position 10, the result is
// position 13.
const char16_t *MarkupChecker::checkCharReferenceInText(const char16_t *lineStart, const char16_t *ampersand)
{
    const char16_t *literalEnd = nullptr;
    if (isLiteralAmpersand(ampersand, &literalEnd))
        return literalEnd ? literalEnd : ampersand;
    // Read during the scan: markup opened earlier in the same call is not yet the engine's.
    LocationRecord location = tokenRecord().markupOpened ? tokenRecord().markupLocation : tokenLocation;
    location.lineNum = htmlTokenizer().line().lineNum;
    // Columns count from 1: in "ab&lt;" the ampersand has offset 2 and charNum 3. An ampersand in
    // front of lineStart has no column on this line and gets -1.
    location.charNum = ampersand < lineStart ? -1 : static_cast<int32_t>(ampersand - lineStart) + 1;
    const char16_t *p = ampersand + 1;
    // Needs null-terminated text. A space, another '&', a ';' or the terminator ends the run; a
    // tab or line break does not.
    while (*p && *p != u' ' && *p != u'&' && *p != u';')
        ++p;
    if (*p != u';') {
        // A missing ';' is reported only in HTML documents.
        if (docKind != dockind::kHtml)
            return ampersand;
        int end = 0;
        int length = 0;
        const int start = 0;
        getCharacterReferenceExtent(ampersand, &start, &end, &length, 0);
        // Without a usable extent the scanned run stands in: for "&foo bar" that is "&foo", 4
        // characters. Otherwise end is the index of the last character, hence the + 1 below.
        location.charLength = length >= 1 ? length : static_cast<int32_t>(p - ampersand);
        const StrStoreW reference(std::u16string_view(ampersand,
                                                      static_cast<size_t>(length >= 1 ? end + 1 : p - ampersand)));
        int32_t msgId = 2014011400;
        uint32_t type = findingtype::kError;
        StrStoreW text;
        buildInvalidCharReferenceMessage(text, reference, msgId, type);
        if (!(type & kNoMessage)) {
            addMessageNamedCat(postoption::kPost, msgId, type, text, &location);
            printProgramMessage(207, nullptr, 0);
        }
        return ampersand;
    }
    // Counts both the '&' and the ';', so "&nbsp;" has length 6.
    location.charLength = static_cast<int32_t>(p - ampersand) + 1;
    // The name on the stack unless it is long: no allocation per reference in text.
    const std::u16string_view written(ampersand + 1, static_cast<size_t>(p - ampersand - 1));
    // Declared before name, so it outlives the string placed in it. Names of up to 31 characters
    // use it.
    char16_t block[32];
    StrStoreW name{StrStoreW::Capacity{0}};
    if (written.size() < std::size(block))
        name.placeInBlock(block, static_cast<uint32_t>(std::size(block)), written.data(),
                          static_cast<uint32_t>(written.size()));
    else
        name = written;
    uint32_t flags = 0;
    if (!validateCharReferenceName(name, location, nullptr, true, &flags))
        return ampersand;
    if (isCheckNumberClear() && name.view() == u"apos") {
        // The variable counts uses, and only the one that brings it to 1 posts the message.
        if (findOrAddVariable(u"aposcharentityusedmsg")->addInt(1) == 1) {
            StrStoreW text(u"The \"&apos;\" character reference may not work on older browsers including Internet "
                           u"Explorer 7 and 8. This reference is an XML reference and is not defined in versions of "
                           u"HTML prior to HTML5. Consider using the actual apostrophe character instead or the "
                           u"equivalent character reference \"&#39;\". ");
            text << messagePhrase(phrase::kShownOnlyOnce);
            addMessage(postoption::kPost, 2009040700, findingtype::kWarning, 5, text, &location);
        }
    } else if ((flags & kNameNewInHtml5) && findOrAddVariable(u"newHTML5charrefusedmsg")->addInt(1) <= 3) {
        // The count rises only for names flagged as new in HTML5, because && stops before addInt
        // for the others. From the fourth use on there is no note.
        postNewHtml5ReferenceNote(name, location);
    }
    if (StructureStoreW *tree = structure()) {
        // Slot 3 may not exist yet, so the list is filled with zeros up to it. Refused references
        // have returned earlier and are not counted.
        while (tree->typeCounters.count() < 4)
            tree->typeCounters.add(0, nullptr);
        tree->typeCounters[3] += 1;
    }
    return p;
}

// The limit of three notes is kept by checkCharReferenceInText, not here. The note is an error
// when standards compliance is checked and the document type is outside the HTML5 family, a
// warning when isCheckNumberClear() holds, and otherwise a plain message.
void MarkupChecker::postNewHtml5ReferenceNote(const StrStoreW &name, const LocationRecord &location)
{
    int32_t id = 2011101200;
    uint32_t type = findingtype::kMessage;
    if ((engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck) && !(docTypeFlagsWord & kHtml5FamilyFlags)) {
        id = 2011101201;
        type = findingtype::kError;
    } else if (isCheckNumberClear()) {
        id = 2018102503;
        type = findingtype::kWarning;
    }
    StrStoreW text(u"The \"&");
    text << name << u";\" character reference is a new HTML5 reference and may not be supported in older browsers. ";
    StrStoreW advice;
    setCharacterReferenceAdvice(advice, name);
    if (advice.isNotEmpty())
        text << advice << u" ";
    text << u"This new HTML5 character reference message is displayed up to 3 times.";
    addMessage(postoption::kPost, id, type, 25, text, &location);
}

// Tries the name, given without '&' and ';', as a number, then as a built-in entity, then as a
// configured one. An empty name is refused silently, and outside HTML no invalid-reference message
// is posted. location may come back with its charLength filled in.
bool MarkupChecker::validateCharReferenceName(const StrStoreW &name, LocationRecord &location,
                                              const StrStoreW *displayName, bool coldFusionRetry, uint32_t *flagsOut)
{
    if (flagsOut)
        *flagsOut = 0;
    if (name.isEmpty())
        return false;
    // Only a name holding "##" changes when they become one.
    if (coldFusionRetry && name.view().find(u"##") != std::u16string_view::npos) {
        // Inside cfoutput, ColdFusion writes a literal '#' as "##", so "&##169;" is checked as
        // "#169". The second call passes false and so cannot recurse again, and it shows the name
        // as written. It gets no flagsOut, so the caller's flags stay 0.
        StrStoreW single(name);
        single.replaceAll(u"##", u"#");
        QzNodeClassW *current = getCurrentStructureNode();
        if (!(single == name) && current && current->findAncestorByName(u"cfoutput", 0))
            return validateCharReferenceName(single, location, &name, false, nullptr);
    }
    // The name as messages show it, made only for a message.
    StrStoreW display{StrStoreW::Capacity{0}};
    auto shown = [&]() -> StrStoreW & {
        // An empty display means that it is not made yet, since the name itself is not empty here.
        // Text of 21 or more characters is cut to its first 19, while 20 characters are kept
        // whole.
        if (display.isEmpty()) {
            const std::u16string_view text = (displayName ? *displayName : name).view();
            display = text.size() >= 21 ? text.substr(0, 19) : text;
        }
        return display;
    };
    const bool html = docKind == dockind::kHtml;
    auto post = [&](int32_t presetId) {
        StrStoreW reference(u"&");
        reference << shown() << u";";
        int32_t msgId = presetId;
        uint32_t type = findingtype::kError;
        StrStoreW text;
        buildInvalidCharReferenceMessage(text, reference, msgId, type);
        if (!(type & kNoMessage))
            addMessageNamedCat(postoption::kPost, msgId, type, text, &location);
    };
    uint32_t numericFlags = 0;
    int32_t value = -1;
    if (parseNumericCharReference(name.view(), &numericFlags, &value)) {
        // The counter comes last in the condition, so it rises only for accepted hexadecimal
        // references in HTML. For "#x41" the value is 65 and the text proposes "&#65;".
        if ((numericFlags & kRefHex) && isCheckNumberClear() && html &&
            findOrAddVariable(u"hexcharrefcompatmsg")->addInt(1) == 1) {
            StrStoreW text(u"Hexadecimal character references are not as widely supported as decimal references. "
                           u"For instance, Netscape 4.6 does not support them. Consider using decimal references "
                           u"instead.");
            if (value >= 0)
                text << u" For example, use the decimal reference \"&#" << value
                     << u";\" instead of the hexadecimal reference \"&" << name << u";\".";
            addMessage(postoption::kPost, 2003031000, findingtype::kMessage, 5, text, &location);
        }
        return true;
    }
    if (numericFlags & kRefC1) {
        if (option(optflag::kControlReferences))
            return true;
        if (html)
            post(2002102500);
        return false;
    }
    if (numericFlags & kRefNotAllowed) {
        if (html)
            post(2013083001);
        return false;
    }
    StrStoreW suggestion{StrStoreW::Capacity{0}};
    uint32_t builtInFlags = 0;
    // The result is read as 1 for a known name and 2 for one with a suggestion, which is reported
    // at the end if no configured entity matches. Numbers refused without a range flag come
    // through here too.
    const int found = findBuiltInEntityName(name.view(), &suggestion, &builtInFlags);
    if (found == 1) {
        if (flagsOut && (builtInFlags & kNameNewInHtml5))
            *flagsOut |= kNameNewInHtml5;
        return true;
    }
    CfgStore *const cfg = configurationStore();
    if (cfg && !isPolyglotDocument()) {
        const int32_t first = cfg->findFirstByName(CfgStore::kEntities, name.view());
        if (first >= 0) {
            const TagStoreW *caseSuggestion = nullptr;
            // Relies on names that are equal apart from case standing next to each other. An exact
            // match in an active category wins at once; otherwise the last active one that differs
            // in case becomes the suggestion.
            for (int32_t i = first; i < cfg->itemCount[CfgStore::kEntities]; ++i) {
                const TagStoreW *item = cfg->itemAtPosition(CfgStore::kEntities, i);
                const std::u16string_view itemName = item ? item->name.view() : std::u16string_view();
                if (!item || !name.equalsNoCase(itemName.data(), static_cast<int>(itemName.size())))
                    break;
                // isCategoryAlwaysOn may print a warning, so it is asked only when the category's
                // flag is not set.
                if (!cfg->isFlagSet(item->category) && !isCategoryAlwaysOn(item->category, item->name.getString(), 1))
                    continue;
                if (item->name.view() == name.view())
                    return true;
                caseSuggestion = item;
            }
            if (html)
                reportEntityNameMismatch(shown(), caseSuggestion ? caseSuggestion->name.getString() : nullptr, nullptr);
            return false;
        }
    }
    if (!html)
        return false;
    shown();
    // A length set by the caller, as checkCharReferenceInText does, is kept.
    if (location.charLength <= 0) {
        int end = 0;
        int length = 0;
        const int start = 0;
        getCharacterReferenceExtent(display.getString(), &start, &end, &length, 0);
        if (length > 0)
            location.charLength = length;
    }
    // The built-in suggestion goes first, then the Unicode option; the general message is left for
    // what neither explains.
    if (found == 2)
        reportEntityNameMismatch(display, suggestion.getString(), &location);
    else if (numericFlags & kRefNeedsUnicodeOption)
        printErrorSimple(errnum::kNumericCharacterReferenceReferenceUnicodeCharacter, &location, display.getString(),
                         nullptr, 0, 0, nullptr);
    else
        post(-1);
    return false;
}

// Only the always-active type gives true. An undefined type gives false and also prints a warning,
// whose number depends on warningMode being 1.
bool MarkupChecker::isCategoryAlwaysOn(int32_t categoryId, const char16_t *itemName, int warningMode)
{
    CfgStore *const cfg = configurationStore();
    // A category ID the configuration never made counts as missing here, not as a failure.
    if (!cfg || categoryId < 0 || static_cast<uint32_t>(categoryId) >= cfg->idMap[CfgStore::kCategories].count())
        return false;
    const TagStoreW *category = cfg->itemAt(CfgStore::kCategories, CfgStore::kById, categoryId);
    if (!category)
        return false;
    if (category->itemType == CfgStore::kAlwaysActiveCategoryType)
        return true;
    if (category->itemType == CfgStore::kUndefinedCategoryType)
        printWarning(0,
                     warningMode == 1 ? warnnum::kCharacterReferenceAssignedUndefinedCategoryConfiguration
                                      : warnnum::kAssignedUndefinedCategoryConfigurationBeingTreated,
                     nullptr, itemName, nullptr, 0, 0);
    return false;
}

// A null or empty suggestion selects the message about the category, any other the one about a
// match that differs in case.
void MarkupChecker::reportEntityNameMismatch(const StrStoreW &name, const char16_t *suggestion,
                                             LocationRecord *location)
{
    if (suggestion && *suggestion)
        printErrorSimple(errnum::kCaseInsensitiveEntityMatchFoundBut, location, name.getString(), suggestion, 0, 0,
                         nullptr);
    else
        printErrorSimple(errnum::kCharacterEntityReferenceFoundButCategory, location, name.getString(), nullptr, 0, 0,
                         nullptr);
}

// msgId and type go in as defaults and may come back changed. The text is built even when type
// comes back with kNoMessage, so the caller has to test type before posting.
void MarkupChecker::buildInvalidCharReferenceMessage(StrStoreW &out, const StrStoreW &reference, int32_t &msgId,
                                                     uint32_t &type)
{
    static constexpr std::u16string_view kInvalid = u"\" is an invalid character reference.";
    out.clear();
    StrStoreW advice;
    checkCharReference(advice, reference, &msgId, nullptr, &type);
    // Sized once: every reference that is no entity posts this text.
    out.reserve(uint32_t(reference.length() + kInvalid.size() + advice.length()) + 3);
    out << u"\"" << reference << kInvalid;
    if (advice.isNotEmpty())
        out << u" " << advice;
}

// Fills record for the caller and posts nothing. False means that the message is suppressed, and
// then record, msgId and text are untouched.
bool MarkupChecker::fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                               const char16_t *attributeName, const char16_t *reference,
                                               StrStoreW &text)
{
    uint32_t type = findingtype::kError;
    StrStoreW advice;
    const StrStoreW referenceText(reference ? reference : u"");
    // Works on a copy, so msgId keeps its value when the message is suppressed or no positive
    // number comes back.
    int32_t id = msgId;
    if (reference)
        checkCharReference(advice, referenceText, &id, attributeName ? attributeName : u"", &type);
    if (type & kNoMessage)
        return false;
    if (id > 0)
        msgId = id;
    text.clear();
    if (!isPolyglotDocument())
        if (const StrStoreW *prepend = variableText(u"checkentinattvalprepend"))
            text << *prepend;
    text << u"\"" << referenceText << u"\" is an invalid character reference in the value for the \""
         << (attributeName ? attributeName : u"") << u"\" attribute.";
    if (advice.isNotEmpty())
        text << u" " << advice;
    const LocationRecord *where = location ? location : &currentLocationRecord();
    MsgStoreW *messages = store();
    // Only the exact value kError counts as an error; other types are numbered and recorded as
    // warnings.
    const bool asError = type == findingtype::kError;
    // The number the next message of this kind would take: 5 when 4 errors are stored, and 1
    // without a store.
    const int32_t sequence = messages ? (asError ? messages->errorCount : messages->warningCount) + 1 : 1;
    record.set(where, sequence, 112, asError ? 1 : 2, text.getString(), msgId);
    return true;
}

} // namespace vtl

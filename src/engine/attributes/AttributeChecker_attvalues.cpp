// An attribute's value against the allowed values of the definition it matched: the quotation
// characters and Unicode normalisation first, then each allowed value in order until one takes
// the value, recording on the node the errors that the attribute list checks report later. The
// programs and hooks of the values that took it run last.
#include "engine/attributes/AttributeChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/ColourParse.h"
#include "core/Exception.h"
#include "core/MediaTypeCheckClass.h"
#include "core/NumberSyntax.h"
#include "core/ValueNumbers.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/AttValuePredicates.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/forms/Notifier.h"

#include <atomic>

namespace vtl {

namespace {

// Value types of the configuration's built-in value items.
namespace vt {
// The numbers are compared with the item types read from the configuration, so they cannot be
// renumbered here alone. Types 43 to 58 that have no name in this list are handled by number in
// cssPropertyOfValueType and isCssValueType.
constexpr int32_t kLiteral = 0;
constexpr int32_t kPosInteger = 1;
constexpr int32_t kNegInteger = 2;
constexpr int32_t kZero = 3;
constexpr int32_t kString = 4;
constexpr int32_t kSixDigitHex = 5;
constexpr int32_t kIntegerOffset = 6;
constexpr int32_t kPercent = 7;
constexpr int32_t kNoValue = 8;
constexpr int32_t kIgnoreValue = 9;
constexpr int32_t kNullString = 10;
constexpr int32_t kAlphanumString = 11;
constexpr int32_t kBasicColourNames = 12;
constexpr int32_t kColourKeywords = 13;
constexpr int32_t kIntegers1To7 = 14;
constexpr int32_t kOffsetSix = 15;
constexpr int32_t kColdFusionHex = 16;
constexpr int32_t kColdFusionVariable = 17;
constexpr int32_t kSingleCharacter = 18;
constexpr int32_t kSingleAlphanum = 19;
constexpr int32_t kRelativeWidth = 20;
constexpr int32_t kSystemColourNames = 21;
constexpr int32_t kUrl = 22;
constexpr int32_t kBoolean = 23;
constexpr int32_t kFloat = 24;
constexpr int32_t kFloatPositive = 25;
constexpr int32_t kFloatNonNegative = 26;
constexpr int32_t kMediaQueryList = 27;
constexpr int32_t kNonNegativeInteger = 28;
constexpr int32_t kHtmlInteger = 29;
constexpr int32_t kJavaScript = 30;
constexpr int32_t kPositiveInteger = 31;
constexpr int32_t kIdRef = 32;
constexpr int32_t kIdRefs = 33;
constexpr int32_t kNotWhitespace = 34;
constexpr int32_t kMathMLColour = 35;
constexpr int32_t kMathMLLength = 36;
constexpr int32_t kScript = 37;
constexpr int32_t kMimeType = 38;
constexpr int32_t kUrlNonEmpty = 39;
constexpr int32_t kAngularExpression = 40;
constexpr int32_t kCssRgb = 41;
constexpr int32_t kJson = 42;
constexpr int32_t kNotNegative = 45;
constexpr int32_t kNumberOptNumber = 51;
constexpr int32_t kNumberList = 59;
constexpr int32_t kFeaturePolicy = 60;
constexpr int32_t kContentSecurityPolicy = 61;
// A type above this limit is never tried and brings up the notice about a newer configuration. A
// new type therefore needs a higher limit besides its case in valueTypeAccepts.
constexpr int32_t kLast = 61;
} // namespace vt

// Value item properties.
constexpr int kQuotingRule = 0;
constexpr int kCaseRule = 1;
constexpr int32_t kCaseSensitive = 5;
constexpr int kRunsProgram = 2;

// The MathML message category.
constexpr int32_t kMathMLCategory = 38;

// Hook family of onAttributeValueID_.
constexpr int kAttributeValueIdHook = 2;

// Recorded numbers.
constexpr int32_t kCaseMismatch = 84;
constexpr int32_t kNeedsValue = 89;
constexpr int32_t kDecimalPercent = 132;
constexpr int32_t kLeadingZeros = 133;
constexpr int32_t kMustBeQuoted = 302;
constexpr int32_t kHexWithoutHash = 319;
constexpr int32_t kLetterOInHex = 320;
constexpr int32_t kXhtmlCase = 444;
constexpr int32_t kCssUnit = 459;
constexpr int32_t kPlusSign = 2011082900;
constexpr int32_t kAfterInteger = 2011082901;
constexpr int32_t kIntegerPlusSign = 2011090902;
constexpr int32_t kAfterHtmlInteger = 2011090903;
constexpr int32_t kTrimmedMediaType = 2013071501;
constexpr int32_t kMediaTypeProblem = 2018020612;

// The notice about value types of a newer configuration, once per process.
std::atomic<bool> g_newerTypesNoticed{false};

int compareIds(int32_t value, int32_t element)
{
    // Comparing instead of subtracting keeps the sign right for ids far apart, where a difference
    // could overflow.
    return value < element ? -1 : value > element ? 1 : 0;
}

bool isOnlyHtmlSpace(std::u16string_view text) noexcept
{
    // An empty text also gives true, so a caller that means "white space was written" has to test
    // for emptiness itself.
    for (const char16_t c : text)
        if (!cc::isHtmlSpace(c))
            return false;
    return true;
}

// A URL value holds something besides white space (and U+00A0).
bool hasUrlText(std::u16string_view text) noexcept
{
    // An empty text gives false, which is how an empty value fails the URL types.
    for (const char16_t c : text)
        if (!cc::isHtmlSpace(c) && c != u'\u00A0')
            return true;
    return false;
}

void record(AttNodeClass &node, int32_t number)
{
    // A number is kept once however many allowed values record it.
    if (!node.errorList.contains(number, nullptr))
        node.errorList.add(number, nullptr);
}

// The CSS property whose value an attribute of the type holds; null for other types.
const char16_t *cssPropertyOfValueType(int32_t type) noexcept
{
    switch (type) {
    case 47: return u"font-variant";
    case 50: return u"paint-order";
    case 52: return u"clip-path";
    case 53: return u"clip";
    case 54: return u"cursor";
    case 55: return u"filter";
    case 56: return u"font-family";
    case 57: return u"font-size";
    case 58: return u"transform";
    default: return nullptr;
    }
}

// <length>, <percentage>, <angle>, <color> and url() values.
bool isCssValueType(int32_t type) noexcept
{
    return type == 43 || type == 44 || type == 46 || type == 48 || type == 49;
}

} // namespace

void AttributeChecker::attributeValueLocation(AttNodeClass &node, LocationRecord &out)
{
    // Unlike attributeMessageLocation this does not fall back to the name: a value without
    // position data leaves the record blank.
    out = LocationRecord();
    StrStoreEx &value = node.valueAsWritten;
    if (node.hasValue && value.charLocations) {
        value.getLocation(out, 0, 2);
        if (value.isEmpty() && (node.quoteKind == 1 || node.quoteKind == 2) && out.charLength < 2)
            out.charLength = 2;
    } else if (value.flags & StrStoreEx::kStartLocationValid) {
        out = value.startLocation;
    }
    // A known line with an unset length gets the length of the value as written, so that the whole
    // value is covered.
    if (out.charLength < 0 && out.lineNum >= 0)
        out.charLength = static_cast<int32_t>(value.length());
}

bool AttributeChecker::isCategoryUsable(int32_t categoryId, const char16_t *itemName)
{
    // An item without a valid category is never usable. Otherwise either the always-on test for
    // this item or the category's own switch is enough.
    if (categoryId < 0)
        return false;
    if (host_.isCategoryAlwaysOn(categoryId, itemName, 0))
        return true;
    return cfg()->isFlagSet(categoryId);
}

int32_t AttributeChecker::checkValueQuoting(AttNodeClass &node, int32_t rule)
{
    try {
        // The options come before the configured rule: ignoring quotation requirements beats all
        // else, and requiring quotation marks replaces whatever rule was set.
        if (option(optflag::kIgnoreQuotationRequirements))
            return -1;
        if (option(optflag::kRequireQuotedValues))
            rule = 9;
        else if (option(optflag::kQuotesEquivalent))
            rule = rule == 0 || rule == 8 ? 9 : rule == 1 ? 7 : rule;
        // The result is the number to record, or -1 when the quoting is fine. With rule 0, quote
        // kind 1 gives 82; when both kinds count as equal, rule 0 has become 9 and the same value
        // gives -1. Rule 1 becomes 7 in that case, which has no case here and accepts anything.
        const int32_t quote = node.quoteKind;
        switch (rule) {
        case 0: return quote == 2 ? -1 : 82;
        case 1: return quote == 1 ? 301 : -1;
        case 2: return quote != 0 ? 83 : -1;
        // These rule numbers are not supported and raise an exception instead of passing
        // unnoticed.
        case 3:
        case 4:
        case 5:
        case 6: throw Exception(u"2019092001");
        case 8: return quote == 1 ? -1 : 300;
        case 9: return quote == 0 ? kMustBeQuoted : -1;
        default: return -1;
        }
    } catch (...) {
        rethrowGuarded(u"2011041151");
    }
}

int32_t AttributeChecker::quotingErrorOfMatch(AttNodeClass &node, int32_t valueId)
{
    // The configured quoting rule of the value counts only outside the HTML5 family and XML
    // syntax. Inside them either kind of quotation mark will do, and only a value without any is
    // examined.
    if (!(docTypeFlagsWord() & kHtml5FamilyFlags) && !host_.inXmlSyntax())
        return checkValueQuoting(node,
                                 cfg()->getTagInt(CfgStore::kAttributeValues, CfgStore::kById, valueId, kQuotingRule));
    return unquotedValueError(node);
}

int32_t AttributeChecker::unquotedValueError(AttNodeClass &node)
{
    // Ignoring the requirements wins over requiring quotation marks, the same precedence as in
    // checkValueQuoting.
    if (node.quoteKind != 0 || option(optflag::kIgnoreQuotationRequirements))
        return -1;
    // The value is tested as written, because its characters in the source decide whether it can
    // stand without quotation marks.
    if (option(optflag::kRequireQuotedValues) || !isValidUnquotedAttributeValue(node.valueAsWritten.view(), 0))
        return kMustBeQuoted;
    return -1;
}

void AttributeChecker::validateAttributeValue(AttNodeClass &node, int32_t index, int32_t definitionId)
{
    try {
        // A false result means that a server-side placeholder supplies the value. Nothing was
        // tried then, so no program or hook has to run.
        if (!validateAttributeValueSteps(node, definitionId))
            return;
        // Name, value and index have to be in place before the programs start, since these fields
        // describe the current attribute to them.
        doc().currentAttName = node.name.view();
        *fields_.currentAttValue = node.valueAsWritten.view();
        doc().currentAttIndex = index;
        runAttributeValuePrograms();
        // The list of matched ids is a member shared by all attributes. Without this the next
        // attribute would also run the programs of this one.
        matchedValueIds_.clear();
    } catch (...) {
        rethrowGuarded(u"2011041144");
    }
}

bool AttributeChecker::validateAttributeValueSteps(AttNodeClass &node, int32_t definitionId)
{
    // In the steps below skipValueCheck means that the value is settled. If it is still false at
    // the end, checkAttributeList asks for the invalid-value message.
    const StrStoreW &value = node.valueText;
    // A value enclosed in a proper pair of quotation marks is spared this check.
    if (!node.hasValue || (node.quoteKind != 1 && node.quoteKind != 2))
        checkInvalidQuotationCharacters(node);
    checkValueNormalization(node);
    // State -1 means not yet examined. The answer is stored as 1 or 0, and checkAttributeList
    // reads the 1 later to leave the attribute out of the missing-value check. The text in the
    // source is not the final value, so trying it would prove nothing.
    if (doc().serverSidePlaceholderCount != 0 &&
        (node.placeholderState == 1 ||
         (node.placeholderState == -1 && node.hasValue && host_.hasServerSidePlaceholder(&value, 1)))) {
        node.placeholderState = 1;
        node.skipValueCheck = true;
        return false;
    }
    node.placeholderState = 0;

    // The configuration's lists stay as they are while a document is checked.
    const IntStoreW &allowed = cfg()->getItemList(CfgStore::kAttributes, CfgStore::kById, definitionId, 0);
    ValueTrial trial;
    // On this path nothing is added to triedValues. The last resorts still run because a template
    // placeholder can excuse the value.
    if (applyValueModifiers(node, definitionId, allowed, trial)) {
        // A value that is only white space, or negative, is not tried against the values.
        node.skipValueCheck = false;
        acceptLastResorts(node, trial);
        return true;
    }
    // An id of -1 ends the list early. The order of the configuration counts: the first value that
    // settles the attribute ends the loop, while numbers recorded by earlier ones can remain.
    for (uint32_t k = 0; k < allowed.count() && allowed.items()[k] != -1; ++k) {
        tryAllowedValue(node, allowed.items()[k], trial);
        if (node.skipValueCheck)
            break;
    }
    // Media types, media queries and JSON were only noted during the loop. They are examined once
    // here, and only if no other allowed value took the text.
    if (!node.skipValueCheck)
        runDeferredValueChecks(node, trial);
    if (!node.skipValueCheck)
        acceptLastResorts(node, trial);
    return true;
}

void AttributeChecker::checkValueNormalization(AttNodeClass &node)
{
    const std::u16string_view value = node.valueText.view();
    if (!option(optflag::kCheckUnicodeNfc))
        return;
    // An e followed by the combining accent U+0301 fails this test, while the single character
    // U+00E9 passes although both look the same.
    if (cc::isNfc(value))
        return;
    int32_t id = 2017010301;
    // The id and class attributes get message ids of their own; the others share the general one.
    if (cc::equalsNoCase(node.name.view(), u"id"))
        id = 2017010302;
    else if (cc::equalsNoCase(node.name.view(), u"class"))
        id = 2017010303;
    StrStoreW message(u"This attribute value is not in Unicode Normalization Form C (NFC) as recommended by the W3C.");
    if (option(optflag::kExtendedMessages))
        message << u" Visit https://www.unicode.org/reports/tr15/ for more information.";
    LocationRecord where;
    attributeValueLocation(node, where);
    host_.addMessageNamedCat(postbits::kCondition, id, findingtype::kWarning, message, &where);
}

namespace {

// The bits of valueModifierKinds_.
constexpr uint8_t kModifiersKnown = 0x1;
constexpr uint8_t kHasNoValue = 0x2;
constexpr uint8_t kHasNotWhitespace = 0x4;
constexpr uint8_t kHasNotNegative = 0x8;

} // namespace

bool AttributeChecker::applyValueModifiers(AttNodeClass &node, int32_t definitionId, const IntStoreW &allowed,
                                           ValueTrial &trial)
{
    // A definition's allowed values are walked once per configuration, not at every attribute.
    if (valueModifierKindsAt_ != cfg()->changeCount) {
        // Definition ids belong to one state of the configuration. After a change the same id can
        // have other allowed values, so the whole table is dropped.
        valueModifierKinds_.clear();
        valueModifierKindsAt_ = cfg()->changeCount;
    }
    // The known bit is part of each stored entry, so a definition without modifiers is stored as 1
    // and is not walked again. A stored 0 means not examined yet.
    uint8_t kinds = kModifiersKnown;
    // A negative id cannot serve as an index, so its list is walked on each call.
    const bool cached = definitionId >= 0;
    if (cached && static_cast<size_t>(definitionId) < valueModifierKinds_.size() && valueModifierKinds_[definitionId])
        kinds = valueModifierKinds_[definitionId];
    else {
        for (uint32_t k = 0; k < allowed.count() && allowed.items()[k] != -1; ++k) {
            const int32_t type = cfg()->getItemType(CfgStore::kAttributeValues, CfgStore::kById, allowed.items()[k]);
            if (type == vt::kNoValue)
                kinds |= kHasNoValue;
            else if (type == vt::kNotWhitespace)
                kinds |= kHasNotWhitespace;
            else if (type == vt::kNotNegative)
                kinds |= kHasNotNegative;
        }
        if (cached) {
            // The table grows to just fit the id. For id 40 and a size of 10 it becomes 41 long,
            // and entries 10 to 39 hold 0 until their definitions are met.
            if (static_cast<size_t>(definitionId) >= valueModifierKinds_.size())
                valueModifierKinds_.resize(static_cast<size_t>(definitionId) + 1, 0);
            valueModifierKinds_[definitionId] = kinds;
        }
    }
    // This is noted even when no modifier refuses the value, because acceptLastResorts needs it.
    if (kinds & kHasNoValue)
        trial.noValueAllowed = true;
    const std::u16string_view value = node.valueText.view();
    bool applied = false;
    // The emptiness test is needed because isOnlyHtmlSpace also accepts an empty text. An empty
    // value is thus tried against the allowed values in the usual way.
    if ((kinds & kHasNotWhitespace) && node.hasValue && !value.empty() && isOnlyHtmlSpace(value)) {
        node.nodeFlags |= AttNodeClass::kWhitespaceOnlyValue;
        applied = true;
    }
    if ((kinds & kHasNotNegative) && node.hasValue) {
        // Only the first character after white space counts, so " -5" is negative and so is
        // "-abc", whether or not a number follows.
        const size_t first = value.find_first_not_of(u" \t\n\f\r");
        if (first != std::u16string_view::npos && value[first] == u'-') {
            node.nodeFlags |= AttNodeClass::kNegativeValue;
            applied = true;
        }
    }
    return applied;
}

void AttributeChecker::tryAllowedValue(AttNodeClass &node, int32_t valueId, ValueTrial &trial)
{
    // A value that is gone or switched off leaves before it is added to triedValues, so the
    // message never recommends it.
    TagStoreW *item = cfg()->itemAt(CfgStore::kAttributeValues, CfgStore::kById, valueId);
    if (!item || !isCategoryUsable(item->category, item->name.getString()))
        return;
    node.triedValues.add(valueId, compareIds);
    // This member collects the numbers of a single trial. Without clearing it, the numbers of the
    // previous allowed value would be taken for those of this one.
    pendingValueErrors_.clear();
    trial.lastValueId = valueId;
    const int32_t type = item->itemType;
    if (type > vt::kLast) {
        noticeNewerValueTypes();
        return;
    }
    // Literals settle quoting, letter case and the list of matches themselves, so the steps for
    // built-in types must not be repeated for them.
    if (type == vt::kLiteral) {
        tryLiteralValue(node, *item);
    } else if (valueTypeAccepts(node, *item, trial)) {
        // Acceptance is provisional. A quoting error withdraws it and the remaining values are
        // still tried, but the id stays among the matches, so its programs run, and
        // kQuotingErrorOnMatch holds back the invalid-value message.
        node.skipValueCheck = true;
        matchedValueIds_.add(valueId, nullptr);
        if (node.hasValue) {
            const int32_t error = quotingErrorOfMatch(node, valueId);
            if (error >= 0) {
                node.skipValueCheck = false;
                node.nodeFlags |= AttNodeClass::kQuotingErrorOnMatch | AttNodeClass::kValueErrorRecorded;
                record(node, error);
            }
        }
    }
    // The numbers of this trial replace the whole list instead of joining it, so what earlier
    // allowed values recorded is lost. A trial that collected nothing leaves the list alone.
    if (pendingValueErrors_.count() > 0)
        node.errorList = pendingValueErrors_;
}

void AttributeChecker::tryLiteralValue(AttNodeClass &node, TagStoreW &item)
{
    const StrStoreW &value = node.valueText;
    // The comparison ignores case at first, so that a value differing only in case can get a
    // precise message. Whether the case matters is decided below.
    if (!node.hasValue || !cc::equalsNoCase(value.view(), item.name.view()))
        return;
    const bool exact = value.view() == item.name.view();
    const int32_t quoting = quotingErrorOfMatch(node, item.itemId);
    int32_t caseCode = -1;
    // Case is looked at only when the quoting is right, so the case mismatch is not recorded
    // beside a quoting error.
    if (quoting < 0 && item.getInt(kCaseRule) == kCaseSensitive && !exact)
        caseCode = kCaseMismatch;
    // Elements whose names start with cf are exempt from the XHTML case rule while ColdFusion is
    // switched on.
    const bool coldFusionTag =
        option(optflag::kColdFusion) && cc::startsWithNoCase(token()->attributes.getAt(0)->name.view(), u"cf");
    if (option(optflag::kXhtmlValueCase) && !coldFusionTag) {
        // The number is recorded only on an empty list, so the first literal that differs supplies
        // the spelling for the message. With the literals LEFT and left and the value left, LEFT
        // records 444 and the exact match with left then takes it back.
        if (!exact && node.errorList.count() == 0) {
            caseCode = kXhtmlCase;
            node.detailText = StrStoreW(item.name.view());
        } else if (exact && node.errorList.contains(kXhtmlCase, nullptr)) {
            node.errorList.removeAll(kXhtmlCase);
            node.detailText = StrStoreW(u"0");
        }
    }
    // A literal that differs only in case is accepted here too, provided that neither its case
    // rule nor the XHTML option objects.
    if (quoting < 0 && caseCode < 0) {
        node.skipValueCheck = true;
        matchedValueIds_.add(item.itemId, nullptr);
        return;
    }
    if (quoting >= 0) {
        node.skipValueCheck = false;
        node.nodeFlags |= AttNodeClass::kQuotingErrorOnMatch | AttNodeClass::kValueErrorRecorded;
        record(node, quoting);
    }
    if (caseCode >= 0)
        record(node, caseCode);
}

bool AttributeChecker::valueTypeAccepts(AttNodeClass &node, TagStoreW &item, ValueTrial &trial)
{
    const int32_t type = item.itemType;
    const StrStoreW &value = node.valueText;
    const std::u16string_view v = value.view();
    const char16_t *text = value.getString();
    // These two types come before the general test because an attribute written without a value
    // can satisfy them. The types further down need one.
    if (type == vt::kNoValue)
        return !node.hasValue;
    if (type == vt::kBoolean)
        return isValidBooleanValue(node);
    if (!node.hasValue)
        return false;
    uint32_t status = 0;
    int32_t number = 0;
    double real = 0;
    switch (type) {
    case vt::kPosInteger:
    case vt::kIntegers1To7: {
        StrStoreW unit;
        const uint32_t flags = type == vt::kPosInteger ? 6 : 3;
        if (parseNumberWithUnit(text, &status, flags, &unit))
            return true;
        // The unit goes into detailText, which also carries the spelling for an XHTML case
        // message. It is therefore written only while nothing else is recorded.
        if ((status & 4) && node.errorList.count() == 0) {
            record(node, kCssUnit);
            node.detailText = unit;
        }
        if ((status & 1) && (type == vt::kPosInteger || (status & 2))) {
            // A leading zero matches the value, with a warning instead of the invalid-value message.
            matchedValueIds_.add(item.itemId, nullptr);
            record(node, kLeadingZeros);
            node.nodeFlags |= AttNodeClass::kValueErrorRecorded;
        }
        return false;
    }
    // A lone minus sign is refused by the length test. For -5 the sign is skipped and only 5 is
    // parsed.
    case vt::kNegInteger: return v.size() > 1 && v[0] == u'-' && parseNumberWithUnit(text + 1, nullptr, 0, nullptr);
    case vt::kZero: return isZeroText(text, 1);
    case vt::kString:
    case vt::kAlphanumString:
    case vt::kSingleAlphanum: {
        bool ok = !v.empty();
        // For the HTML5 family the characters permitted in an unquoted value decide; older
        // document types use the stricter test for name tokens. A plain string only has to be
        // non-empty.
        if (type != vt::kString) {
            const uint32_t flags = type == vt::kSingleAlphanum ? kSingleCharacter : 0;
            ok = (docTypeFlagsWord() & kHtml5FamilyFlags) ? isValidUnquotedAttributeValue(v, flags)
                                                          : isNameTokenText(v, flags);
        }
        // Once a general string type takes the value, the case remark of an earlier literal no
        // longer applies.
        if (ok && type != vt::kSingleAlphanum)
            node.errorList.removeAll(kXhtmlCase);
        return ok;
    }
    case vt::kSixDigitHex: return hexColourAccepts(node, item, 26);
    // The bits 4 and 16 make hexColourAccepts insist on the '#'. The flags 26, 14 and 146 each
    // contain one of them; 10 contains neither, so without ColdFusion a missing '#' is not held
    // against the value.
    case vt::kColdFusionHex: return hexColourAccepts(node, item, option(optflag::kColdFusion) ? 14 : 10);
    case vt::kMathMLColour: return isBasicColourName(v) || hexColourAccepts(node, item, 146);
    case vt::kIntegerOffset: return isExplicitlySignedInteger(v, 0);
    case vt::kOffsetSix: return isExplicitlySignedInteger(v, kSingleCharacter);
    case vt::kPercent:
        if (isPercentageText(text, &status, 0)) {
            // For 50% an integer type tried earlier has recorded text after the digits. The
            // percentage explains that text, so the number is withdrawn.
            node.errorList.removeAll(kAfterInteger);
            return true;
        }
        if (!(status & 1))
            return false;
        // A value with this status is accepted all the same. The warning is left out inside MathML
        // and SVG.
        if (!host_.isInsideMathOrSvg())
            record(node, kDecimalPercent);
        return true;
    // For these types any written value is enough at this point, even an empty one; the content is
    // not examined here.
    case vt::kIgnoreValue:
    case vt::kJavaScript:
    case vt::kScript:
    case vt::kFeaturePolicy:
    case vt::kContentSecurityPolicy: return true;
    case vt::kNullString: return v.empty();
    case vt::kBasicColourNames: return isBasicColourName(v);
    case vt::kColourKeywords:
        if (!isColorKeyword(v))
            return false;
        node.getDecodedValue();
        // The value is already accepted as a colour keyword; the result of this call is not used
        // and cannot change that.
        checkColorName(value, &node.decodedValue, node.decodedValue.getString(), nullptr, 1);
        return true;
    case vt::kColdFusionVariable: return isHashDelimitedName(v);
    case vt::kSingleCharacter: return v.size() == 1;
    case vt::kRelativeWidth: return isRelativeLengthText(v);
    case vt::kSystemColourNames: return findSystemColourName(v) != nullptr;
    case vt::kUrl:
    case vt::kUrlNonEmpty:
    case vt::kAngularExpression: return hasUrlText(v);
    case vt::kFloat: return parseNumberAsDouble(&real, text, 3);
    case vt::kFloatPositive: return parseNumberAsDouble(&real, text, 3) && real > 0;
    case vt::kFloatNonNegative: return parseNumberAsDouble(&real, text, 3) && real >= 0;
    // These three types only leave a note and refuse, so that the loop goes on to the other
    // allowed values. runDeferredValueChecks settles them afterwards.
    case vt::kMediaQueryList: trial.mediaQueries = true; return false;
    case vt::kMimeType: trial.mediaType = true; return false;
    case vt::kJson: trial.json = true; return false;
    case vt::kNonNegativeInteger:
    case vt::kPositiveInteger: {
        const bool ok = parseHtmlNonNegativeInteger(&number, text, &status, nullptr);
        if (status & intstatus::kPlusSign)
            pendingValueErrors_.add(kPlusSign, nullptr);
        // Text after the digits refuses the value whatever the parser returned: 5px records
        // 2011082901 and fails. A plus sign alone adds its number without refusing.
        if (status & intstatus::kTextAfterDigits) {
            pendingValueErrors_.add(kAfterInteger, nullptr);
            return false;
        }
        // The two types differ only at zero: 0 is a non-negative integer but not a positive one.
        return ok && (type == vt::kNonNegativeInteger || number != 0);
    }
    case vt::kHtmlInteger: {
        const bool ok = parseHtmlInteger(&number, text, &status);
        if (status & intstatus::kPlusSign)
            pendingValueErrors_.add(kIntegerPlusSign, nullptr);
        // Here the number is only noted and the parser's result decides, unlike the two integer
        // types above.
        if (status & intstatus::kTextAfterDigits)
            pendingValueErrors_.add(kAfterHtmlInteger, nullptr);
        return ok;
    }
    case vt::kIdRef:
    case vt::kIdRefs: {
        const BuiltinServices &services = builtinServices();
        const int32_t flags = type == vt::kIdRef ? 8 : 0x200008;
        // Without an installed checking service the test shrinks to a non-empty value.
        const bool ok = services.checkString
                            ? services.checkString(*host_.interpreterObject(), nullptr, flags, value) != 0
                            : !v.empty();
        if (ok) {
            // The index is stored before the compiled check starts, so that the check can tell
            // which attribute it is for. The variable may be unavailable, hence the test.
            if (VariableStore *index = host_.findOrAddVariable(u"p84_attindex"))
                index->setInt(node.nodeIndex);
            host_.runCompiledCheck(85);
        }
        return ok;
    }
    case vt::kMathMLLength: {
        uint32_t flags = 0;
        if (!isValidMathMLLength(value, &flags))
            return false;
        // A number without a unit is still accepted; it only earns a note.
        if (flags & kMathMLNoUnit)
            addMathMLNoUnitNote(node);
        return true;
    }
    case vt::kCssRgb:
        // The prefix test comes first, so other notations are refused without starting the style
        // checker.
        return cc::startsWithNoCase(v, u"rgb(") && host_.styleCheckerAcceptsAttributeValue(node, type, {});
    case vt::kNumberOptNumber:
    case vt::kNumberList: {
        const char16_t *cursor = text;
        const int count = parseNumberList(cursor);
        // The cursor must have reached the end, otherwise something after the numbers was not
        // understood. "4 8" suits both types, while "4 8 2" is taken only as a list.
        return *cursor == 0 && count >= 1 && (type == vt::kNumberList || count <= 2);
    }
    default: break;
    }
    // Types without a case above are told apart by number here: first those that hold the value of
    // a CSS property, then the basic CSS values. What is left is refused.
    if (const char16_t *property = cssPropertyOfValueType(type)) {
        checkAttributeValueAsCssProperty(node, property, item.itemId);
        // The CSS check lists the value itself; the caller lists every value that took one.
        if (node.skipValueCheck)
            matchedValueIds_.removeFirst(item.itemId);
        return node.skipValueCheck;
    }
    if (isCssValueType(type))
        return host_.styleCheckerAcceptsAttributeValue(node, type, {});
    return false;
}

bool AttributeChecker::hexColourAccepts(AttNodeClass &node, TagStoreW &item, uint32_t flags)
{
    int count = 0;
    uint32_t found = 0;
    // A false result covers two cases: no hex colour at all, or a near miss. The near miss below
    // also enters the id among the matches, so its programs run although the value is refused.
    if (!isHexDigitString(node.valueText.getString(), &count, &found, flags))
        return false;
    int32_t problem = -1;
    // Only one problem is recorded, and the one found first here hides a missing '#'.
    if (found & 1)
        problem = kLetterOInHex;
    else if ((flags & (4 | 16)) && !(found & 2))
        problem = kHexWithoutHash;
    if (problem < 0)
        return true;
    matchedValueIds_.add(item.itemId, nullptr);
    record(node, problem);
    node.nodeFlags |= AttNodeClass::kValueErrorRecorded;
    return false;
}

void AttributeChecker::runDeferredValueChecks(AttNodeClass &node, ValueTrial &trial)
{
    if (trial.mediaType && node.hasValue) {
        // The member can still hold the numbers of the last allowed value tried, which have
        // nothing to do with the media type.
        pendingValueErrors_.clear();
        uint32_t detail = 0;
        bool accepted = mediaTypeAccepts(node.valueText, detail);
        if (!accepted) {
            StrStoreW trimmed = node.valueText;
            trimmed.trimWhitespace(0);
            // The second attempt is made only if trimming removed something. " text/css " fails at
            // first, passes once trimmed and is accepted with the number 2013071501.
            if (trimmed.length() != node.valueText.length() && mediaTypeAccepts(trimmed, detail)) {
                accepted = true;
                pendingValueErrors_.add(kTrimmedMediaType, nullptr);
            }
        }
        // Problems are noted even for a refused value, so the report can say what is wrong with
        // the media type.
        if (detail & MediaTypeCheckClass::kProblems)
            pendingValueErrors_.add(kMediaTypeProblem, nullptr);
        if (accepted) {
            node.skipValueCheck = true;
            matchedValueIds_.add(trial.lastValueId, nullptr);
        }
        if (pendingValueErrors_.count() > 0)
            node.errorList = pendingValueErrors_;
    }
    // Each deferred check runs only while the value is unsettled, so an accepted media type saves
    // the style checker and the JSON check.
    if (trial.mediaQueries && !node.skipValueCheck && node.hasValue &&
        host_.styleCheckerAcceptsAttributeValue(node, vt::kMediaQueryList, {}))
        node.skipValueCheck = true;
    if (trial.json && !node.skipValueCheck && node.hasValue) {
        // The check works on a copy, which leaves the decoded value stored on the node untouched.
        StrStoreEx copy(node.getDecodedValue());
        if (host_.checkEmbeddedJSON(copy))
            node.skipValueCheck = true;
    }
}

bool AttributeChecker::mediaTypeAccepts(const StrStoreW &text, uint32_t &detailFlags)
{
    MediaTypeCheckClass checker;
    checker.options = MediaTypeCheckClass::kJavaScriptAccepted;
    detailFlags = 0;
    // A syntax error ends the check with the flags still at 0, so the caller records no media type
    // problem for it.
    if (!isMediaTypeSyntaxValid(text.getString(), checker))
        return false;
    // A type whose top level is not known (or is preceded by white space) is no media type.
    checker.check(text);
    detailFlags = checker.classification;
    return !(detailFlags & MediaTypeCheckClass::kUnknownTopLevel);
}

void AttributeChecker::acceptLastResorts(AttNodeClass &node, const ValueTrial &trial)
{
    if (node.skipValueCheck)
        return;
    // A ColdFusion variable such as #width# can stand for any value and is accepted, except where
    // the definition also allows the attribute without a value.
    if (node.hasValue && option(optflag::kColdFusion) && !trial.noValueAllowed &&
        isHashDelimitedName(node.valueText.view())) {
        node.skipValueCheck = true;
        matchedValueIds_.add(trial.lastValueId, nullptr);
        return;
    }
    // A template placeholder settles the value without entering a match, so no value program runs
    // for it.
    if (option(optflag::kTemplateIntegration) && hasTemplatePlaceholder(node.valueText.view())) {
        node.skipValueCheck = true;
        return;
    }
    // The value is refused at this point. The missing quotation marks are added as a likely cause
    // only when no more precise error has been recorded.
    if (node.hasValue && !(node.nodeFlags & AttNodeClass::kValueErrorRecorded) &&
        ((docTypeFlagsWord() & kHtml5FamilyFlags) || host_.inXmlSyntax()) && unquotedValueError(node) >= 0) {
        record(node, kMustBeQuoted);
        node.nodeFlags |= AttNodeClass::kValueErrorRecorded;
    }
    // checkAttributeValues takes this number off again when it words the missing value itself;
    // otherwise reportRecordedAttributeErrors reports it.
    if (!node.hasValue)
        record(node, kNeedsValue);
}

bool AttributeChecker::isValidBooleanValue(AttNodeClass &node)
{
    const std::u16string_view value = node.valueText.view();
    // XML mode needs a written value that is empty or equals the name exactly. For the attribute
    // checked, the value CHECKED is fine in HTML but not in XML, and so is the bare name.
    if (doc().xmlMode)
        return node.hasValue && (value.empty() || value == node.name.view());
    return !node.hasValue || value.empty() || cc::equalsNoCase(value, node.name.view());
}

bool AttributeChecker::isValidMathMLLength(const StrStoreW &text, uint32_t *flags)
{
    if (flags)
        *flags = 0;
    std::u16string_view value = text.view();
    // White space at both ends does not count, so " 2em " is tested as 2em. A value of nothing but
    // white space ends up empty.
    while (!value.empty() && cc::isHtmlSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && cc::isHtmlSpace(value.back()))
        value.remove_suffix(1);
    return isMathMLLengthText(value, flags);
}

void AttributeChecker::addMathMLNoUnitNote(AttNodeClass &node)
{
    // The limit has to agree with the number of times stated in the message text below.
    if (host_.incrementMsgCount(u"mathmllengthnounitwarning") > 3)
        return;
    const StrStoreW text(u"A number without a unit is interpreted as a multiple of the default value and is accepted "
                         u"for backward compatibility. However, this form should be avoided; instead use explicit "
                         u"units for clarity. This message is displayed up to 3 times.");
    LocationRecord where;
    attributeValueLocation(node, where);
    host_.addMessage(postbits::kCondition, 2012090600, findingtype::kMessage, kMathMLCategory, text, &where);
}

void AttributeChecker::checkAttributeValueAsCssProperty(AttNodeClass &node, std::u16string_view property,
                                                        int32_t valueId)
{
    if (!node.hasValue)
        return;
    // The answer is assigned, not added, so a refusal clears an earlier true. Type 0 together with
    // a property name asks for a check against that property.
    node.skipValueCheck = host_.styleCheckerAcceptsAttributeValue(node, 0, property);
    if (node.skipValueCheck)
        matchedValueIds_.add(valueId, nullptr);
}

void AttributeChecker::noticeNewerValueTypes()
{
    // The exchange sets the flag and returns its old value in one step, so two threads arriving
    // together cannot both show the dialog.
    if (g_newerTypesNoticed.exchange(true))
        return;
    showMessageDialog(u"The configuration file being used is for a newer version of Vantrel.\n\nIt contains references "
                      u"to built-in attribute values that do not exist in this version.",
                      u"Vantrel: Need To Update Executable", MB_ICONWARNING | kSetForeground, {},
                      u"Please upgrade to the latest version of Vantrel.");
}

void AttributeChecker::runAttributeValuePrograms()
{
    bool contextSaved = false;
    int32_t savedContext = doc().eventContext;
    // The loop works on a copy because programs and hooks run arbitrary user code while it is
    // under way; the ids it visits stay fixed.
    const IntListCopy ids(matchedValueIds_);
    for (uint32_t i = 0; i < ids.count(); ++i) {
        const int32_t id = ids.items()[i];
        if (cfg()->getTagInt(CfgStore::kAttributeValues, CfgStore::kById, id, kRunsProgram) == 1) {
            QzProgramStore *program = cfg()->getTagProgram(CfgStore::kAttributeValues, CfgStore::kById, id, 0);
            if (program && program->count > 0) {
                ErrorStoreW &programError = *fields_.programError;
                StrStoreW &errorTextBuffer = *fields_.errorTextBuffer;
                // An error left by an earlier program would otherwise be blamed on this one.
                programError.set(0, u"");
                host_.interpreterObject()->executeProgram(program, programError, progtype::kAttributeValue);
                if (programError.hasError()) {
                    programError.getErrorText(errorTextBuffer);
                    LocationRecord where;
                    // The program belongs to a value item, but its failure is reported at the
                    // element's name, with the id of the item as the number argument.
                    host_.tagNameLocation(where);
                    host_.printErrorSimple(errnum::kAttributeValueProgramAttributeValueGenerated, &where,
                                           errorTextBuffer.getString(), nullptr, id, 0, nullptr);
                }
            }
        }
        // The hook is looked up for each matched id, whether or not the item has a program of its
        // own.
        const NumberHookEntry *hook = cfg()->findIdHookFunction(kAttributeValueIdHook, id);
        if (!hook)
            continue;
        // The context is saved at the first hook only. Saving it again at the second would store
        // the 5 set here and lose the original.
        if (!contextSaved) {
            contextSaved = true;
            savedContext = doc().eventContext;
            doc().eventContext = 5;
        }
        host_.runUserFunction(nullptr, hook->functionName, -1,
                              StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    }
    if (contextSaved)
        doc().eventContext = savedContext;
}

} // namespace vtl

// Id values: their syntax by the rules of the document's HTML version, with two warnings about
// ids that are valid but troublesome in scripts and style sheets, and runProgram 90, which tells
// a configuration program whether an id was used before and where.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <algorithm>

namespace vtl {

namespace {

// Post bits 0x4 and 0x8 besides "show", and 0x100 for the HTML 4.01 text on a valid HTML5 id.
constexpr uint32_t kIdOptions = 13;
constexpr uint32_t kIdOptionsHtml5Valid = 269;
constexpr int32_t kIdSyntaxCheck = 8;

constexpr int32_t kAspPrefixId = 2006082300;
constexpr int32_t kUnderscoreId = 2006082301;
constexpr int32_t kHtml401Id = 2006082302;
constexpr int32_t kPeriodsOrColonsId = 2012012601;
constexpr int32_t kNotLetterFirstId = 2012012700;

constexpr char16_t kRecommendedChars[] =
    u"that ID values start with an alpha character (a-z and A-Z) and contain only the following characters: "
    u"(A-Z), (a-z), (0-9), hyphens (-), and underscores (_). It's also recommended that ID values be treated as "
    u"case-sensitive.";

// Attribute-value check 35: not empty and no HTML white space.
constexpr uint32_t kSingleWordCheck = 35;
// Attribute-value check 36: a letter, then letters, digits, '-' and '_'.
constexpr uint32_t kLetterWordCheck = 36;

bool passesValueCheck(InterpreterW &in, uint32_t number, std::u16string_view v)
{
    ErrorStoreW scratch;
    PooledString text(in.stringPool);
    *text = v;
    return checkStringExRP(in, scratch, 0, number, &*text, nullptr) != 0;
}

bool isNonEmptyWithoutSpace(InterpreterW &in, std::u16string_view v)
{
    return passesValueCheck(in, kSingleWordCheck, v);
}

bool passesIdSyntax(InterpreterW &in, std::u16string_view v)
{
    PooledString text(in.stringPool);
    *text = v;
    return checkString(in, nullptr, kIdSyntaxCheck, *text) != 0;
}

// Where the attribute's value stands. A failed accessor gives no place but stops nothing: the
// message goes out all the same.
LocationRecord valueLocationOf(InterpreterW &in, int32_t attributeIndex)
{
    ErrorStoreW scratch;
    LocationRecord where;
    getAttLocationByIndex(in, where, scratch, attributeIndex, 1, nullptr);
    return where;
}

StrStoreW attributeNameOf(InterpreterW &in, int32_t attributeIndex)
{
    ErrorStoreW scratch;
    return StrStoreW(getAttName(in, scratch, attributeIndex));
}

void postAtValue(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId, uint32_t type, int32_t category,
                 const StrStoreW &text, int32_t attributeIndex)
{
    const LocationRecord where = valueLocationOf(in, attributeIndex);
    postNative(in, error, options, msgId, type, category, text, &where);
}

// The HTML 4.01 rules: a letter, then letters, digits, '-', '_', ':' and '.'.
bool checkHtml401IdValue(InterpreterW &in, ErrorStoreW *error, std::u16string_view v, int32_t attributeIndex)
{
    const StrStoreW name = attributeNameOf(in, attributeIndex);
    int32_t msgId = kHtml401Id;
    uint32_t type = findingtype::kError;
    bool aspPrefix = false;
    if (cc::startsWithNoCase(v, u"__asp") || cc::startsWithNoCase(v, u"_asp")) {
        msgId = kAspPrefixId;
        type = findingtype::kWarning;
        aspPrefix = true;
    } else if (!v.empty() && v[0] == u'_') {
        const std::u16string_view rest = v.substr(std::min(v.find_first_not_of(u'_'), v.size()));
        if (passesIdSyntax(in, rest)) {
            StrStoreW text(u"An \"");
            text << name
                 << u"\" attribute value should not begin with an underscore character, even though this may work in "
                    u"most browsers. Disable this message if you want to allow these values to begin with underscore "
                    u"characters. Note: HTML5 allows IDs to begin with an underscore character. Disabling this "
                    u"message may be helpful for ASP.NET generated pages which often incorrectly start these values "
                    u"with underscores.";
            postAtValue(in, error, kIdOptions, kUnderscoreId, findingtype::kWarning, native::kNoCategory, text,
                        attributeIndex);
            return true;
        }
    }
    StrStoreW text(u"HTML 4.01 (but not HTML5) requires that \"");
    text << name
         << u"\" attribute values begin with a letter (A-Z or a-z) and consist of the following characters: (A-Z), "
            u"(a-z), (0-9), hyphens (-), underscores (_), colons (:), and periods (.). Space characters are not "
            u"allowed. Note: HTML5 allows more characters and removes the restriction of beginning with a letter.";
    if (aspPrefix)
        text << u" Disabling this message will disable it only for values beginning with \"__asp\" or \"_asp\".";
    uint32_t options = kIdOptions;
    if (isNonEmptyWithoutSpace(in, v)) {
        options = kIdOptionsHtml5Valid;
        type = findingtype::kWarning;
    }
    postAtValue(in, error, options, msgId, type, native::kNoCategory, text, attributeIndex);
    return type == findingtype::kWarning;
}

// The six variables of runProgram 90, in the order of the interpreter's slots.
const CheckVariable kIdVariables[] = {CheckVariable(u"idattusedarraycase"),
                                      CheckVariable(u"idattusedarraynocase"),
                                      CheckVariable(u"idattused"),
                                      CheckVariable(u"idattusednocase"),
                                      CheckVariable(u"value"),
                                      CheckVariable(u"idattused_extrainfo")};
enum IdSlot { kCaseSet, kNoCaseSet, kUsed, kUsedNoCase, kValue, kExtraInfo };

// Found each time rather than trusted from the last call: a program may have undefined one of
// them, which frees its record. The end-of-document reference check reads the two sets from the
// same slots.
void loadIdVariables(InterpreterW &in)
{
    for (size_t i = 0; i < std::size(kIdVariables); ++i)
        in.cachedVariables[i] = &variableValue(in, kIdVariables[i]);
}

// The element where the id was used first: the first element in document order with that id,
// else (in programs of a start tag) the first "a" with that name; never the current element.
QzNodeClassW *firstUseOf(CheckView view, InterpreterW &in, const StrStoreW &id)
{
    StructureStoreW *tree = view ? view.structure() : nullptr;
    if (!tree)
        return nullptr;
    QzNodeClassW *current = currentTagNode(in);
    if (!current)
        current = tree->lastElement;
    int cursor = 0;
    QzNodeClassW *found = tree->findElementByAttribute(nullptr, u"id", id.getString(), cursor,
                                                       QzNodeClassW::kFindInSubtrees | QzNodeClassW::kFindExactValue);
    if ((in.programType & builtincore::kStartTagPrograms) && (!found || found == current)) {
        cursor = 0;
        found = tree->findElementByAttribute(u"a", u"name", id.getString(), cursor,
                                             QzNodeClassW::kFindInSubtrees | QzNodeClassW::kFindExactValue |
                                                 QzNodeClassW::kFindTagNoCase);
    }
    return found == current ? nullptr : found;
}

} // namespace

void reportIdPeriodsOrColons(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex)
{
    const std::u16string_view v = value.view();
    if (v.find_first_of(u".:") == std::u16string_view::npos)
        return;
    if (!takeMsgCount(in, u"idattvalueperiodcolon_msgcount", 3))
        return;
    StrStoreW text(u"The ");
    appendQuoted(text, v)
        << u" ID value contains one or more periods (.) or colons (:). While technically valid, these characters can "
           u"have special meanings and their use may cause problems with JavaScript and CSS. It is recommended that "
           u"periods and colons not be used in ID values, and "
        << kRecommendedChars << u" " << native::kShownUpTo3;
    // Documentation tools write such ids by design ("module.Class", "fn:1") and HTML5 allows
    // them: there the note is a message, not a warning to change valid markup.
    const uint32_t type = isHtml5Document(in) ? findingtype::kMessage : findingtype::kWarning;
    postAtValue(in, error, kIdOptions, kPeriodsOrColonsId, type, msgcat::kAvoidConflict, text, attributeIndex);
}

void reportIdNotStartingWithLetter(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex)
{
    const std::u16string_view v = value.view();
    if (!v.empty() && cc::isAsciiLetter(v[0]))
        return;
    // The state fields of ASP.NET pages.
    if (v == u"__VIEWSTATE" || v == u"__EVENTVALIDATION" || v == u"__EVENTTARGET") {
        ErrorStoreW scratch;
        if (getTagName(in, scratch).equalsNoCase(u"input"))
            return;
    }
    if (!takeMsgCount(in, u"idattvaluenostartswithalpha_msgcount", 3))
        return;
    StrStoreW text(u"The ");
    appendQuoted(text, v) << u" ID value does not start with an alphabetic character. ";
    if (in.optionFlag(optflag::kExtendedMessages))
        text << u"Even though this is technically allowed by HTML5, it is recommended " << kRecommendedChars
             << u" Using ID values that follow these recommendations will help avoid miscellaneous problems with CSS "
                u"and JavaScript and will also be HTML 4.01 compatible. Note that spaces are not allowed.";
    else
        text << u"This is not recommended even though it's technically allowed by HTML5.";
    text << u" " << native::kShownUpTo3;
    postAtValue(in, error, kIdOptions, kNotLetterFirstId, findingtype::kWarning, msgcat::kGenCompatHtml5, text,
                attributeIndex);
}

bool checkIdValue(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex)
{
    const std::u16string_view v = value.view();
    if (passesValueCheck(in, kLetterWordCheck, v))
        return true;
    if (passesIdSyntax(in, v)) {
        reportIdPeriodsOrColons(in, error, value, attributeIndex);
        return true;
    }
    if (!isHtml5Document(in))
        return checkHtml401IdValue(in, error, v, attributeIndex);
    if (isNonEmptyWithoutSpace(in, v)) {
        reportIdPeriodsOrColons(in, error, value, attributeIndex);
        reportIdNotStartingWithLetter(in, error, value, attributeIndex);
        return true;
    }
    StrStoreW text(u"The ");
    appendQuoted(text, v);
    if (in.engine && in.engine->isInsideMathOrSvg())
        text << u" ID value must be at least one character and contain no space characters.";
    else
        text << u" ID value is an invalid HTML5 ID. HTML5 requires IDs to be at least one character and contain no "
                u"space characters.";
    postAtValue(in, error, kIdOptions, -1, findingtype::kError, native::kNoCategory, text, attributeIndex);
    return false;
}

void checkIdUsedBefore(CheckView view, InterpreterW &in)
{
    loadIdVariables(in);
    VariableStore *const *slot = in.cachedVariables.data();
    const VariableStore &value = *slot[kValue];
    if (!value.isString() || !value.stringSlot()) {
        slot[kUsedNoCase]->setInt(0);
        slot[kUsed]->setInt(0);
        return;
    }
    PooledString idItem(in.stringPool);
    StrStoreW &id = *idItem;
    id = *value.stringSlot();
    const bool anyCase = slot[kNoCaseSet]->contains(&id, 0);
    slot[kUsedNoCase]->setInt(anyCase ? 1 : 0);
    if (!anyCase) {
        slot[kUsed]->setInt(0);
        return;
    }
    const bool exact = slot[kCaseSet]->contains(&id, 0);
    slot[kUsed]->setInt(exact ? 1 : 0);
    if (!exact)
        return;
    StrStoreW place;
    if (const QzNodeClassW *first = firstUseOf(view, in, id)) {
        LocationRecord where;
        first->getLocation(where);
        const std::u16string_view name = elementNameOf(first);
        if (where.lineNum > 0) {
            place << (!name.empty() && (name[0] == u'a' || name[0] == u'A') ? u" in an \"" : u" in a \"") << name
                  << u"\" tag that starts in line " << where.lineNum;
        }
    }
    slot[kExtraInfo]->setString(place.view());
}

} // namespace vtl

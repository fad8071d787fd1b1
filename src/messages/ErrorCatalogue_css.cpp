// The error catalogue's entries about style sheets.
#include "core/CharClass.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/CatalogueText.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

namespace vtl {

using catalogue::Slot;
using catalogue::TextId;

namespace {

// Categories that entries below put in place of the row's. printError turns the final number into
// the record's category name.
constexpr int32_t kGeneral = 16;
constexpr int32_t kNotStandardsCompliant = 50;
constexpr int32_t kParsing = 59;
constexpr int32_t kBadPropertyValue = 64;

bool startsWithNoCase(const char16_t *text, std::u16string_view prefix)
{
    // Null is treated as empty text, which begins with none of the prefixes used here.
    return cc::startsWithNoCase(text ? text : u"", prefix);
}

// Without a declaration the answer is false, so callers fall through to their texts for a value or
// a property.
bool isFunctionArgument(CatalogueEntry &e)
{
    return e.declaration && (e.engine.declarationContextFlags(*e.declaration) & CatalogueEngine::kInsideFunction) != 0;
}

// Extended messages add one more sentence after a space.
void appendExtended(CatalogueEntry &e, TextId id)
{
    if (e.engine.extendedMessages())
        e.build.append(u" ").append(id);
}

void appendSyntaxHelp(CatalogueEntry &e)
{
    if (!e.declaration)
        return;
    StrStoreW help;
    e.engine.getValueHelpText(help, *e.declaration, 2);
    e.text.appendStoreWithSpace(help);
}

// The unknown-element hook with the record's post flags; returns the text the hook leaves in
// ouem_msgtextappend.
StrStoreW runUnknownElementHook(CatalogueEntry &e, const char16_t *name, const LocationRecord *location)
{
    e.engine.checkUnknownElement(name, location, e.record.postFlags, -1, 16, 1);
    StrStoreW append;
    // The hook's answer comes back through a script variable that may hold a string or a number.
    // Without the variable, or with an empty slot in it, the result is an empty text.
    if (VariableStore *v = e.engine.findVariable(u"ouem_msgtextappend")) {
        if (v->isString()) {
            if (v->stringSlot())
                append = *v->stringSlot();
        } else if (StrStoreW *number = v->getNumberText()) {
            append = *number;
        }
    }
    return append;
}

// The three texts of the entries about a value that cannot be negative, zero or a fraction.
void appendValueKind(CatalogueEntry &e, TextId function, TextId value, TextId property)
{
    // Being inside a function outranks the property name: a function argument gets the function
    // text even when str1 is filled. Without a function, a null or empty str1 selects the value
    // text. Error 489 repeats these tests to choose its category, so the two places must agree.
    if (isFunctionArgument(e))
        e.build.append(function);
    else if (!e.str1() || !*e.str1())
        e.build.append(value);
    else
        e.build.append(property);
}

void buildKeyframeSelector(CatalogueEntry &e)
{
    CatalogueText &b = e.build;
    const char16_t *sel = e.str1();
    // The comment opener is tested ahead of the tag, because it begins with "<" too. In the tag
    // test, sel + 1 is evaluated only after the "<" has matched, so it stays inside the string.
    if (catalogue::startsWith(sel, u"<!--")) {
        b.append(TextId::E233_Comment);
    } else if (catalogue::startsWith(sel, u"*/")) {
        b.append(TextId::E233_CommentEnd);
    } else if (catalogue::startsWith(sel, u"<") && e.engine.findTagIndex(sel + 1) >= 0) {
        b.append(TextId::E233_TagWhere);
    } else {
        b.append(TextId::E233_Main);
        // A bare "--" gets the comment hint in place of the hook. Other unrecognized selectors go
        // to the hook without a location, and its text is added with no space put in between.
        if (sel && std::u16string_view(sel) == u"--")
            b.append(TextId::E233_CommentHint);
        else
            e.text += runUnknownElementHook(e, sel, nullptr);
    }
    b.append(TextId::E233_ValidSelectors);
}

// The part of a value (or rule) at which checking failed: errors 390 and 2018041903.
void buildInvalidPart(CatalogueEntry &e, bool whereStopped)
{
    CatalogueText &b = e.build;
    const StrStoreW value = catalogue::cutValue(e.str1());
    StrStoreW unquoted;
    unquoted.appendUnquoted(value);

    // Starting values for an ordinary property declaration: category 64 and id -1. The cases below
    // replace them; a @supports condition, for example, ends with its own noun, category 59 and id
    // 2019022100. Without a declaration only the noun and the category change, the latter to 16.
    TextId noun = TextId::E390_NounProperty;
    e.category = kBadPropertyValue;
    e.msgId = -1;
    if (!e.declaration) {
        noun = TextId::E390_NounValue;
        e.category = kGeneral;
    } else {
        const uint32_t context = e.engine.declarationContextFlags(*e.declaration);
        // The order decides when several context bits are set: function first, then @supports
        // condition, then media query list.
        if (context & CatalogueEngine::kInsideFunction) {
            noun = TextId::E390_NounFunction;
            e.category = kGeneral;
        } else if (context & CatalogueEngine::kSupportsCondition) {
            noun = TextId::E390_NounSupports;
            e.category = kParsing;
            e.msgId = 2019022100;
        } else if (context & CatalogueEngine::kMediaQueryList) {
            noun = TextId::E390_NounMediaQuery;
            e.category = kParsing;
            e.msgId = 2019022500;
        }
    }
    b.set(Slot::Noun, noun);
    b.set(Slot::Value, unquoted.view());
    b.append(whereStopped ? TextId::E390_WhereStopped : TextId::E390_Main);
    // For 2018041903 the text ends here and the semicolon check is not run. For 390 a hint that
    // was added replaces the closing sentence chosen below.
    if (whereStopped || e.engine.addMissingSemicolonHint(e.text, e.str1()))
        return;
    StrStoreW sentence;
    // The null test must stay first, since the later conditions dereference the declaration. The
    // no-wrap sentence needs both the value and the flex-flow property; the comparison uses the
    // cut value as written, before unquoting.
    if (!e.declaration)
        catalogue::appendLiteralText(sentence, TextId::E390_Removal);
    else if (e.engine.declarationFlags2(*e.declaration) & CatalogueEngine::kMaybeMissingComma)
        catalogue::appendLiteralText(sentence, TextId::E390_MissingComma);
    else if (value.equalsNoCase(u"no-wrap") &&
             e.engine.declarationPropertyId(*e.declaration) == CatalogueEngine::kFlexFlow)
        catalogue::appendLiteralText(sentence, TextId::E390_NoWrap);
    else
        catalogue::appendLiteralText(sentence, TextId::E390_Removal);
    e.text.appendStoreWithSpace(sentence);
}

// The text after the "." of a selector does not begin a CSS identifier.
bool startsNoIdentifier(std::u16string_view after)
{
    // Nothing after the dot, or a digit there, is no identifier. After a hyphen just the next
    // character is checked: "-2a" gives true, while "-a" and a lone "-" give false.
    if (after.empty() || cc::isAsciiDigit(after[0]))
        return true;
    if (after[0] == u'-')
        return after.size() > 1 && cc::isAsciiDigit(after[1]);
    return !(cc::isAsciiLetter(after[0]) || after[0] == u'_' || after[0] > 0x00A0);
}

// A selector part that should name an element (error 427); false when nothing is reported.
bool buildSelectorElement(CatalogueEntry &e)
{
    CatalogueEngine &engine = e.engine;
    CatalogueText &b = e.build;
    const char16_t *str1 = e.str1();
    const std::u16string_view sel(str1 ? str1 : u"");
    // The first dot splits the selector. "div." leaves nothing and is reported as a missing class
    // with id 2017011704. "div.2col" leaves "2col", a bad start with id 2017011705 and the extra
    // sentence about numbers. "div.-2" has the same id but lacks that sentence, as its first
    // character is the hyphen. In "a.b.3" the rest is "b.3", which passes.
    const size_t dot = sel.find(u'.');
    b.set(Slot::Sel, sel);
    e.category = kGeneral;
    e.type = 1;

    bool notKnown = false;
    if (sel.starts_with(u"<!--")) {
        b.append(TextId::E427_Comment);
        e.msgId = 2017011701;
    } else if (sel.starts_with(u"*/")) {
        b.append(TextId::E427_CommentEnd);
        e.msgId = 2017011702;
    } else if (sel.starts_with(u"<") && engine.findTagIndex(sel.substr(1)) >= 0) {
        b.append(TextId::E427_TagWhere);
        e.msgId = 2017011703;
    } else if (dot != std::u16string_view::npos && startsNoIdentifier(sel.substr(dot + 1))) {
        const std::u16string_view after = sel.substr(dot + 1);
        if (after.empty()) {
            b.append(TextId::E427_MissingClass);
            e.msgId = 2017011704;
        } else {
            b.append(TextId::E427_BadClassStart);
            e.msgId = 2017011705;
            if (cc::isAsciiDigit(after[0]))
                b.append(TextId::E427_NumberStart);
        }
    } else if (!sel.empty() && sel.back() == u'(') {
        b.append(TextId::E427_Expected);
        e.msgId = 2019080600;
    } else {
        b.append(TextId::E427_Main);
        e.msgId = 2017011707;
        notKnown = true;
    }

    // "--" came through the last branch above and has notKnown set. Returning here skips the hook
    // and leaves the type at 1.
    if (sel == u"--") {
        b.append(TextId::E427_CommentHint);
        return true;
    }
    const bool customElement = engine.validatorFlag(optflag::kCustomElements) && engine.isValidCustomElementName(sel);
    // The hook runs before the custom element test, so it sees such names as well, although no
    // finding is stored for them.
    if (notKnown) {
        const StrStoreW name(sel);
        e.text.appendStoreWithSpace(runUnknownElementHook(e, name.getString(), e.location));
    }
    // False travels through buildStyleError and buildErrorEntry to printError, which returns
    // before the store is touched; the text built here is discarded with the record.
    if (customElement)
        return false;
    // An unknown name is reported with type 2, the other cases above with 1. printError picks the
    // counter for the sequence number from this type.
    if (notKnown)
        e.type = 2;
    return true;
}

// The entries that do more than give their row's text; false for the others.
bool buildStyleEntry(CatalogueEntry &e, bool &add)
{
    CatalogueEngine &engine = e.engine;
    CatalogueText &b = e.build;
    switch (e.entryNumber()) {
    case 233: buildKeyframeSelector(e); return true;
    case 328: {
        StrStoreW unquoted;
        // The quoted value comes from str2, while the check for a missing semicolon looks at str1.
        // The removal advice is given only when that check added no hint.
        unquoted.appendUnquoted(catalogue::cutValue(e.str2()));
        b.set(Slot::Value, unquoted.view());
        b.append(TextId::E328_Main);
        if (!engine.addMissingSemicolonHint(e.text, e.str1()))
            b.append(TextId::E328_Removal);
        return true;
    }
    case 339:
    case 462:
        if (catalogue::startsWith(e.str1(), u"}")) {
            b.append(e.entryNumber() == 339 ? TextId::E339_ExtraBracket : TextId::E462_ExtraBracket);
            // Shortens the caller's location to the bracket itself. The record is filled from the
            // same location after the build, so the finding covers one character. Entry 462 leaves
            // the length as it is.
            if (e.entryNumber() == 339 && e.location)
                e.location->charLength = 1;
        } else {
            b.append(e.entryNumber() == 339 ? TextId::E339_Main : TextId::E462_Main);
        }
        return true;
    case 383:
        b.append(TextId::E383_Main);
        if (!engine.addMissingSemicolonHint(e.text, e.str1()))
            b.append(TextId::E383_Removal);
        return true;
    case 390:
    case 2018041903: buildInvalidPart(e, e.entryNumber() == 2018041903); return true;
    case 409:
    case 410:
    case 466:
        e.buildFromRow();
        appendSyntaxHelp(e);
        return true;
    case 522:
        b.append(TextId::E522_Main);
        if (e.declaration) {
            // The space comes also when the help is empty.
            StrStoreW help;
            engine.getValueHelpText(help, *e.declaration, 2);
            e.text += u' ';
            e.text += help;
        }
        return true;
    case 417:
    case 418:
    case 420:
        e.buildFromRow();
        appendExtended(e, e.entryNumber() == 417   ? TextId::E417_Extended
                          : e.entryNumber() == 418 ? TextId::E418_Extended
                                                   : TextId::E420_Extended);
        return true;
    case 423:
        b.append(TextId::E423_Main);
        appendExtended(e, TextId::E423_Extended);
        // Replaces the row's id in both cases: the special id needs the engine-wide flag,
        // otherwise it is -1.
        e.msgId = (engine.engineWideFlags() & CatalogueEngine::kExtraMessageIds) ? 2019081200 : -1;
        return true;
    case 421: {
        const char16_t *name = e.str1();
        // The whole names are compared first, then the prefix "nth", then the leading hyphen. A
        // hyphenated name counts as proprietary only under the standards check; without that flag
        // it gets the general text, plus the extended sentence if extended messages are on.
        if (catalogue::equalsNoCase(name, u"matches")) {
            b.append(TextId::E421_Matches);
        } else if (catalogue::equalsNoCase(name, u"first")) {
            b.append(TextId::E421_First).append(u" ").append(TextId::E421_Main);
        } else if (catalogue::equalsNoCase(name, u"full-screen")) {
            b.append(TextId::E421_FullScreen).append(u" ").append(TextId::E421_Main);
        } else if (catalogue::equalsNoCase(name, u"last")) {
            b.append(TextId::E421_Last).append(u" ").append(TextId::E421_Main);
        } else if (startsWithNoCase(name, u"nth")) {
            b.append(TextId::E421_Nth).append(u" ").append(TextId::E421_Main);
        } else if (catalogue::startsWith(name, u"-") &&
                   (engine.engineFlags & CatalogueEngine::kStandardsCompliantCheck)) {
            b.append(TextId::E421_Proprietary);
            e.category = kNotStandardsCompliant;
        } else {
            b.append(TextId::E421_Main);
            appendExtended(e, TextId::E421_Extended);
        }
        return true;
    }
    case 427: add = buildSelectorElement(e); return true;
    case 448:
        e.buildFromRow();
        e.msgId = b.int1 > 0 ? b.int1 : -1;
        return true;
    case 450: {
        b.append(TextId::E450_Main);
        // Singular is for a string of exactly one UTF-16 unit: "a" skips the plural piece, while
        // "ab", an empty string and null get it.
        if (!e.str1() || std::u16string_view(e.str1()).size() != 1)
            b.append(TextId::E450_Plural);
        b.append(TextId::E450_End);
        return true;
    }
    case 465: appendValueKind(e, TextId::E465_Function, TextId::E465_Value, TextId::E465_Main); return true;
    case 489:
        appendValueKind(e, TextId::E489_Function, TextId::E489_Value, TextId::E489_Main);
        // True exactly when appendValueKind chose the property text, so the property category goes
        // with that text alone.
        if (!isFunctionArgument(e) && e.str1() && *e.str1())
            e.category = kBadPropertyValue;
        b.append(TextId::E489_IntegerHint);
        return true;
    case 504: appendValueKind(e, TextId::E504_Function, TextId::E504_Value, TextId::E504_Main); return true;
    case 506: {
        const char16_t *name = e.str1();
        const bool extended = engine.extendedMessages();
        if (catalogue::equalsNoCase(name, u"input-placeholder")) {
            b.append(TextId::E506_PlaceholderHint).append(u" ").append(TextId::E506_Main);
            appendExtended(e, TextId::E506_PlaceholderVisit);
        } else if (catalogue::startsWith(name, u"-") &&
                   (engine.engineFlags & CatalogueEngine::kStandardsCompliantCheck)) {
            b.append(TextId::E506_Proprietary);
        } else {
            b.append(TextId::E506_Main);
            appendExtended(e, TextId::E506_Extended);
        }
        // Added after all three branches, the proprietary one included, which has no extended
        // sentence of its own.
        if (extended)
            b.append(u" ").append(TextId::E506_DoubleColonNote);
        return true;
    }
    default: return false;
    }
}

} // namespace

bool buildStyleError(CatalogueEntry &e)
{
    // The hook of some entries reads the record's post flags, so they are set first.
    e.record.group |= msggroup::kCss;
    e.record.postFlags |= 0x1 | 0x2;
    // Stays true unless entry 427 clears it, so an entry that falls back to its row's text is
    // stored.
    bool add = true;
    if (!buildStyleEntry(e, add))
        e.buildFromRow();
    return add;
}

} // namespace vtl

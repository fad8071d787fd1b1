// The at-rules whose block holds descriptors or keyframe blocks: @font-face,
// @font-feature-values, @counter-style and @keyframes. Each gives its first-use notes, reads what
// stands between its name and its block, and reads the block under its own context kind.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

namespace vtl {

// On entry resume stands just past the at-rule's name, and that position serves twice: it ends the
// text of the rule's group and it is where the block's reading starts. On return it is where
// parseStyles left the cursor.
void StyleCheckerW::parseAtRuleFontFace(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    host->incrementMsgCount(u"atrulefontfaceusedcount");
    // The count goes up for each rule met, but only the increment that answers 1 leads to the
    // notes, so a second @font-face goes straight to its block.
    if (host->incrementMsgCount(u"css21atfontface_msgcount") == 1) {
        const LocationRecord where = locationAt(styles, args.atRuleStart, 0, 10);
        if (host->option(optflag::kMobileAdvice))
            post(findingtype::kMessage, msgcat::kMobile, 2013090412,
                 StrStoreW(
                     u"The \"@font-face\" rule may not be supported on some mobile browsers (like Opera Mini). If "
                     u"downloadable fonts are supported, then any font downloaded will require additional time and "
                     u"data transfer to download. Avoid this extra overhead and data transfer if unnecessary. This "
                     u"message is displayed only once."),
                 where);
        const OptionSet *options = host->validatorObject();
        // With no validator object the flag test is passed over and the note is given. With one,
        // its program flag 608 must be set.
        if (host->isCheckNumberClear() && (!options || options->validator.isProgramFlagSet(608))) {
            StrStoreW text;
            host->appendCheckNumberPrefix(text);
            text
                << u"[608] The behavior of (and support for) \"@font-face\" may differ among browsers, although most "
                   u"modern browsers should support it well. However, because of potential issues, ensure that "
                   u"\"@font-face\" support is not necessary for proper page rendering. This message is displayed only "
                   u"once.";
            post(findingtype::kMessage, msgcat::kCss21Compat, 2007100900, text, where);
        }
    }
    // A record of its own: the block is not tied to the at-rule's name or '@'.
    StyleParseArgs block;
    block.styles = &styles;
    block.contextKind = stylectx::kFontFace;
    // This must run before resume moves, as resume still marks the end of the name here. The
    // result is null when the style lists could not be attached.
    block.selectorGroup = addFontFaceGroup(styles, args.atRuleStart, resume);
    // Positions pass to the parser as an index in the cursor and come back as a pointer through
    // base, so the sheet's text must stay in place during the call.
    styles.cursor = uint32_t(resume - base);
    parseStyles(block);
    resume = base + styles.cursor;
}

// The rule's own group, its text the at-rule's name: the rule checks look for its required
// descriptors there. It has no selectors to check.
StyleSelectorGroup *StyleCheckerW::addFontFaceGroup(StrStoreEx &styles, const char16_t *at, const char16_t *nameEnd)
{
    // The lists are attached on demand and tested again, since the call may leave them unset. The
    // caller then gets null and still reads the block.
    if (!ssgarray)
        attachStyleLists();
    if (!ssgarray)
        return nullptr;
    auto group = std::make_unique<StyleSelectorGroup>();
    // The end passed on is the last character of the name, not the one after it: for "@font-face"
    // at index 0, nameEnd is 10 and the range is 0 to 9.
    if (at && nameEnd > at)
        copyRange(styles, group->text, at, nameEnd - 1);
    group->contextKind = stylectx::kFontFace;
    // checkParsedStyles skips the selector checks of a group marked so, but its later pass over
    // whole rules does not test the mark and still takes this group.
    group->status |= StyleSelectorGroup::kChecked;
    StyleSelectorGroup *made = group.get();
    // The unique_ptr lets go only after the append. If the append throws, the group is still
    // freed; once it succeeds, the pointer in the list is the one that counts.
    ssgarray->append(made);
    group.release();
    return made;
}

void StyleCheckerW::parseAtRuleFontFeatureValues(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    noteAtRuleFirstUse(args, u"atrulefontfeaturevaluesusedcount", findingtype::kMessage, msgcat::kCss3Plus, 2011101804,
                       u"The @font-feature-values rule is a new CSS3 rule. Some browsers may not support this rule. ",
                       20);
    scanAtRuleItems(
        styles, resume,
        [&](StyleTokenW &token) {
            // The blanks are tidied in a copy, so the token keeps its text for locating it. Inside
            // quotes blanks belong to the name and stay as written.
            StrStoreW family(token.view());
            if (!token.isQuoted()) {
                family.collapseWhitespace(0);
                family.trimWhitespace(0);
            }
            // Tested after the trimming, so an unquoted name of nothing but blanks is refused too
            // and never reaches the seen names.
            if (family.isEmpty())
                return false;
            // Without an interpreter the name is still accepted, just not remembered.
            if (host->interpreterObject())
                host->interpreterObject()->seenFontNames.add(family.view());
            return true;
        },
        [&](const StyleTokenW *token) {
            // There may be no token to point at; the place is then wherever resume stands when
            // this runs, as it is captured by reference.
            LocationRecord where = token ? locationOfToken(*token) : locationAt(styles, resume);
            where.charLength = -1;
            post(findingtype::kError, msgcat::kParsing, 2011101805,
                 StrStoreW(u"Expected a font family name here for the @font-feature-values rule. The font family "
                           u"name(s) should immediately follow @font-feature-values and be specified before the left "
                           u"curly brace ('{'). They can be quoted or unquoted. Multiple family names should be "
                           u"separated by commas."),
                 where);
        });
    parseAtRuleBlock(args, resume, stylectx::kFontFeatureValues);
}

// One token is read as the name and judged. A bad or missing name costs an error, but the block is
// parsed all the same.
void StyleCheckerW::parseAtRuleCounterStyle(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    noteAtRuleFirstUse(args, u"atrulecounterstyleusedcount", findingtype::kWarning, msgcat::kCss3Plus, 2014102003,
                       u"The @counter-style rule is a new CSS3 rule with limited support. For example, this rule is "
                       u"supported by Firefox 33+ (except for image symbols) but has no support in Chrome, Edge, "
                       u"Internet Explorer, Opera, or Safari. ",
                       14);
    styles.cursor = uint32_t(resume - base);
    skipBlanksAndComments(styles);
    resume = base + styles.cursor;

    StyleTokenW name;
    const bool read = nextValueToken(name, styles, nullptr, 0xB);
    // A token that begins with '{' is the block, not a name. In "@counter-style { system: cyclic
    // }" the cursor goes back to the brace, where resume still stands, so that the block parse
    // finds it.
    const bool noName = read && name.view().starts_with(u'{');
    if (noName)
        styles.cursor = uint32_t(resume - base);
    else
        resume = base + styles.cursor;
    // A quoted string is no identifier, whatever it holds.
    const bool valid = !noName && read && !name.isQuoted() && StyleTokenW::isCustomIdentifier(name.view()) &&
                       !cc::equalsNoCase(name.view(), u"decimal") && !cc::equalsNoCase(name.view(), u"none");
    if (!valid) {
        // Only a token really read is quoted and pointed at, such as "decimal", which is refused
        // as a name. Otherwise the error sits at resume with length 0.
        const bool named = !noName && read && name.isNotEmpty();
        StrStoreW text(u"Expected a valid counter style name here for the @counter-style rule. ");
        if (named)
            text << u"The identifier \"" << name << u"\" is not a valid counter style name. ";
        text << u"A valid counter style name should immediately follow @counter-style and be specified before the left "
                u"curly brace ('{').";
        post(findingtype::kError, msgcat::kParsing, 2014102004, text,
             named ? locationOfToken(name) : locationAt(styles, resume, 0, 0));
    }

    parseAtRuleBlock(args, resume, stylectx::kCounterStyle);
}

// Unlike the other at-rules here, this one is counted without a first-use note.
void StyleCheckerW::parseAtRuleKeyframes(StyleParseArgs &args, const char16_t *&resume)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    host->incrementMsgCount(u"atrulekeyframesusedcount");
    styles.cursor = uint32_t(resume - base);
    skipBlanksAndComments(styles);
    resume = base + styles.cursor;
    StyleTokenW name;
    // The raw character is looked at before a token is read, because it decides the reading mode:
    // strings are let in only when a quote stands there.
    if (StyleTokenW::startsIdentifier(resume)) {
        // The animation name is read past, not judged.
        nextValueToken(name, styles, nullptr, lexmode::kValue);
    } else if (*resume == u'"' || *resume == u'\'') {
        // A quoted name is one too (<keyframes-name>, CSS Animations 1).
        nextValueToken(name, styles, nullptr, lexmode::kValue | lexmode::kStrings);
    } else {
        // The error is placed at the start of the at-rule, not at the gap. For "@keyframes {"
        // nothing is read afterwards, so the cursor stays on the brace.
        post(findingtype::kError, msgcat::kGeneral, 2013032201,
             StrStoreW(u"A valid animation name is missing in the @keyframes rule. An valid identifier that specifies "
                       u"the animation name must follow the keyword \"@keyframes\"."),
             locationAt(styles, args.atRuleStart, 0, 1));
        // What stands there instead is passed over to the block: the one error is enough.
        if (*resume != u'{')
            nextValueToken(name, styles, nullptr, lexmode::kAtRulePrelude);
    }
    // All three branches move only the cursor, so resume catches up here once for them all.
    resume = base + styles.cursor;
    parseAtRuleBlock(args, resume, stylectx::kKeyframes);
}

} // namespace vtl

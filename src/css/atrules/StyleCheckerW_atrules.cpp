// At-rules where a rule set or a declaration could start: the name after the '@' is read, a
// badly written name and the AMP restriction reported, and the rest handed to the handler of that
// name (the statement, conditional group and descriptor-block rules have files of their own). An
// unknown at-rule is reported and skipped whole.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/CssEscapes.h"

#include <algorithm>

namespace vtl {

namespace {

using csschar::isSpace;

// Picks the function that reads the rule in parseAtRule. kDirect has none of its own and goes
// straight to the block with the values of its table row, while kOfToday and kPageMargin serve
// several rules told apart by contextKind.
enum class AtHandler : uint8_t {
    kDirect,
    kPageMargin,
    kCharset,
    kImport,
    kNamespace,
    kPhoneticAlphabet,
    kMedia,
    kSupports,
    kDocument,
    kFontFace,
    kFontFeatureValues,
    kCounterStyle,
    kKeyframes,
    kOfToday,
};

struct AtRuleEntry {
    // Written without the '@'. The first letter must be lower case, since findAtRule compares it
    // with a lowered letter and would pass over a capital.
    std::u16string_view name;
    AtHandler handler;
    // Besides being handed to some handlers, this decides in parseAtRule and nestableAtRule
    // whether the rule may stand inside a style rule, so it matters even for handlers that name
    // their own context.
    uint8_t contextKind;
    // Read for kDirect rows alone; parseAtRulePageMargin sets the flag itself.
    bool expectBlock;
    // Raised before the block is read; null where the handler counts, or nothing does.
    const char16_t *counter;
};

using enum AtHandler;
// Names in lower case; looked up by their first letter, so a name costs a few comparisons.
constexpr AtRuleEntry kAtRules[] = {
    {u"annotation", kDirect, 8, true, nullptr},
    {u"bottom-center", kPageMargin, 33, true, nullptr},
    {u"bottom-left", kPageMargin, 34, true, nullptr},
    {u"bottom-left-corner", kPageMargin, 35, true, nullptr},
    {u"bottom-right", kPageMargin, 32, true, nullptr},
    {u"bottom-right-corner", kPageMargin, 31, true, nullptr},
    {u"charset", kCharset, 0, false, nullptr},
    {u"container", kOfToday, 43, false, nullptr},
    {u"character-variant", kDirect, 9, true, nullptr},
    {u"counter-style", kCounterStyle, 4, false, nullptr},
    {u"document", kDocument, 5, false, nullptr},
    {u"font-face", kFontFace, 15, false, nullptr},
    {u"font-feature-values", kFontFeatureValues, 6, false, nullptr},
    {u"font-palette-values", kOfToday, 48, false, nullptr},
    {u"footnote", kPageMargin, 39, true, nullptr},
    {u"import", kImport, 0, false, nullptr},
    {u"keyframes", kKeyframes, 17, false, nullptr},
    {u"layer", kOfToday, 44, false, nullptr},
    {u"left-bottom", kPageMargin, 36, true, nullptr},
    {u"left-middle", kPageMargin, 37, true, nullptr},
    {u"left-top", kPageMargin, 38, true, nullptr},
    {u"media", kMedia, 18, false, nullptr},
    {u"namespace", kNamespace, 0, false, nullptr},
    {u"ornaments", kDirect, 10, true, nullptr},
    {u"page", kDirect, 21, false, u"atrulepageusedcount"},
    {u"phonetic-alphabet", kPhoneticAlphabet, 0, false, nullptr},
    {u"position-try", kOfToday, 50, false, nullptr},
    {u"property", kOfToday, 47, false, nullptr},
    {u"right-bottom", kPageMargin, 30, true, nullptr},
    {u"right-middle", kPageMargin, 29, true, nullptr},
    {u"right-top", kPageMargin, 28, true, nullptr},
    {u"scope", kOfToday, 45, false, nullptr},
    {u"starting-style", kOfToday, 46, false, nullptr},
    {u"styleset", kDirect, 11, true, nullptr},
    {u"stylistic", kDirect, 12, true, nullptr},
    {u"supports", kSupports, 41, false, nullptr},
    {u"swash", kDirect, 13, true, nullptr},
    {u"top-center", kPageMargin, 25, true, nullptr},
    {u"top-left", kPageMargin, 24, true, nullptr},
    {u"top-left-corner", kPageMargin, 23, true, nullptr},
    {u"top-right", kPageMargin, 26, true, nullptr},
    {u"top-right-corner", kPageMargin, 27, true, nullptr},
    {u"view-transition", kOfToday, 49, false, nullptr},
    {u"viewport", kDirect, 42, true, u"atruleviewportusedcount"},
};

// The whole name must match, so bottom-left and bottom-left-corner cannot be confused and the
// order of the rows is free. An empty name is turned away first because its first letter is read
// next.
const AtRuleEntry *findAtRule(std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    const char16_t first = cc::asciiLower(name[0]);
    for (const AtRuleEntry &entry : kAtRules)
        if (entry.name[0] == first && cc::equalsNoCase(entry.name, name))
            return &entry;
    return nullptr;
}

const char16_t *skipSpaces(const char16_t *p)
{
    while (isSpace(*p))
        ++p;
    return p;
}

} // namespace

// Reads one at-rule at the cursor of outer.styles and leaves the cursor behind it. Handlers report
// how far they got through resume, which is turned back into the cursor at the end. If no '@' is
// found, only the leading spaces are passed.
void StyleCheckerW::parseAtRule(StyleParseArgs &outer)
{
    try {
        if (!outer.styles)
            throw Exception(u"StyleCheckerW::parseAtRule(): styles is nullptr");
        StrStoreEx &styles = *outer.styles;
        const char16_t *const base = styles.getString();
        const uint32_t length = uint32_t(styles.length());
        // A cursor beyond the text is pulled back to its end, where the null character is found
        // and the function returns.
        const char16_t *const at = skipSpaces(base + std::min(styles.cursor, length));
        styles.cursor = uint32_t(at - base);
        if (*at != u'@')
            return;

        // Each nested at-rule is one more level of recursion: past the bound the rule is passed
        // over by counting its braces.
        if (blockDepth_ >= kMaxAtRuleDepth) {
            // The message is limited to one, but the skipping is not: each rule past the bound is
            // passed over, from the '@' on which the cursor was just set.
            if (withinLimit(u"cssatrulenestedtoodeep_msgcount", 1))
                post(findingtype::kError, msgcat::kParsing, -1,
                     StrStoreW(u"At-rules are nested more than 256 levels deep here. This at-rule was skipped."),
                     locationAt(styles, at, 0, 1));
            skipAtRule(styles, nullptr, skipat::kCountBraces);
            return;
        }

        // Spaces after the '@' are an error but do not hide the rule. For "@  media" spaceCount is
        // 2, the rule is handled as @media, and the two characters are reported afterwards.
        const char16_t *const nameStart = skipSpaces(at + 1);
        const int32_t spaceCount = int32_t(nameStart - at - 1);
        const char16_t *nameEnd = nameStart;
        // A failed read must not leave nameEnd moved, or text that is no name would be copied as
        // one. With both ends equal the name stays empty, and no table row matches it.
        if (!consumeCssIdentifier(&nameEnd))
            nameEnd = nameStart;
        StyleTokenW name;
        // copyRange takes the last character, not the one behind it, hence the -1. For an empty
        // name that would lie before the start, so the copy is left out.
        if (nameEnd > nameStart)
            copyRange(styles, name, nameStart, nameEnd - 1);
        // Escapes go first, so that the prefix and the table are compared with the real letters:
        // "m\65 dia" becomes media. The spelling in the source remains available through asWritten
        // for the warning.
        name.resolveEscapes();
        name.computeVendorPrefix();

        if (name.asWritten && withinLimit(u"cssatrulenamecontainsescapedchar_msgcount", 3))
            printWarning(warnnum::kRuleNames, locationOfToken(name), name.getString(), name.asWritten->getString());

        // A fresh set of arguments keeps the flags and context of this rule out of the caller's.
        // It points to the local name, so it must not outlive this call.
        StyleParseArgs args;
        args.atRuleName = &name;
        args.styles = &styles;
        args.atRuleStart = at;
        const char16_t *resume = nameEnd;

        const std::u16string_view unprefixed = name.unprefixedView();
        // A vendor prefix is dropped for the lookup, so -webkit-keyframes is handled as keyframes.
        // If the unprefixed view is empty, the name is used whole.
        const std::u16string_view dispatchName = unprefixed.empty() ? name.view() : unprefixed;
        // Reporting the AMP restriction does not end the work; the rule is still looked up and its
        // contents checked.
        if (host->docTypeFlags() & doctype::kAmp)
            checkAtRuleAmp(dispatchName, name);

        const AtRuleEntry *entry = findAtRule(dispatchName);
        // A group rule in a style rule's block holds what that block holds; so does @scope's block
        // wherever it stands (its declarations are the scoping root's).
        if (entry && ((nestsStyleRules(outer) && stylectx::nestsInStyleRules(entry->contextKind)) ||
                      entry->contextKind == stylectx::kScope))
            args.flags |= parseflag::kNestedGroupBody;
        if (!entry) {
            reportUnknownAtRule(styles, at, nameEnd);
            // Back to the '@', so that skipAtRule passes the whole rule and a missing end is
            // reported at its beginning.
            styles.cursor = uint32_t(at - base);
            skipAtRule(styles, nullptr, skipat::kCountBraces | skipat::kReportMissingEnd);
            return;
        }
        switch (entry->handler) {
        case kDirect:
            if (entry->counter)
                host->incrementMsgCount(entry->counter);
            args.expectBlock = entry->expectBlock ? 1 : 0;
            parseAtRuleBlock(args, resume, entry->contextKind);
            break;
        case kPageMargin: parseAtRulePageMargin(args, resume, entry->contextKind); break;
        case kCharset: parseAtRuleCharset(args, resume); break;
        case kImport: parseAtRuleImport(args, resume); break;
        case kNamespace: parseAtRuleNamespace(args, resume); break;
        case kPhoneticAlphabet: parseAtRulePhoneticAlphabet(args, resume); break;
        case kMedia: parseAtRuleMedia(args, resume); break;
        case kSupports: parseAtRuleSupports(args, resume); break;
        case kDocument: parseAtRuleDocument(args, resume); break;
        case kFontFace: parseAtRuleFontFace(args, resume); break;
        case kFontFeatureValues: parseAtRuleFontFeatureValues(args, resume); break;
        case kCounterStyle: parseAtRuleCounterStyle(args, resume); break;
        case kKeyframes: parseAtRuleKeyframes(args, resume); break;
        case kOfToday: parseAtRuleOfToday(args, resume, entry->contextKind); break;
        }
        if (spaceCount > 0)
            post(findingtype::kError, msgcat::kParsing, 2013052901,
                 StrStoreW(u"These space characters must be removed."), locationAt(styles, at + 1, 0, spaceCount));
        // A position outside the text is not taken over, and the cursor then stays where the
        // handler left it. The end of the text itself is a valid position.
        if (resume >= base && resume <= base + length)
            styles.cursor = uint32_t(resume - base);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411109");
    }
}

// Looks ahead from the '@' to tell whether the rule may stand in a style rule's block. Unlike
// parseAtRule it keeps a vendor prefix on the name, so a prefixed name is not found and gives
// false.
bool StyleCheckerW::nestableAtRule(StrStoreEx &styles, const char16_t *at)
{
    const char16_t *const name = skipSpaces(at + 1);
    const char16_t *end = name;
    if (!consumeCssIdentifier(&end))
        return false;
    StyleTokenW token;
    copyRange(styles, token, name, end - 1);
    token.resolveEscapes();
    const AtRuleEntry *entry = findAtRule(token.view());
    if (!entry || !stylectx::nestsInStyleRules(entry->contextKind))
        return false;
    if (entry->contextKind != stylectx::kLayer)
        return true;
    // Only the block form of @layer: its statement form names layers for the whole sheet.
    for (const char16_t *p = end;;) {
        // The first deciding character settles the form: "@layer a {" reaches the '{' and gives
        // true, "@layer a, b;" reaches the ';' and gives false. A '}' or the end of the text also
        // means that no block follows.
        const char16_t c = *p;
        if (c == u'{')
            return true;
        if (c == 0 || c == u';' || c == u'}')
            return false;
        // Strings and comments are jumped over whole, since a brace or ';' inside them says
        // nothing about the form of the rule.
        if (csschar::isQuote(c))
            p = pastQuotedString(styles, p, 0x5);
        else if (c == u'/' && p[1] == u'*')
            p = pastComments(styles, p, 0x1E);
        else
            ++p;
    }
}

// The common last step of rules with a block. A handler sets its flags and expectBlock in args
// first; parseStyles then reads the contents under the given context and may come back to
// parseAtRule for nested rules.
void StyleCheckerW::parseAtRuleBlock(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind)
{
    StrStoreEx &styles = *args.styles;
    const char16_t *const base = styles.getString();
    // parseStyles starts at styles.cursor, which a prelude reader may have left elsewhere, so the
    // cursor is set from resume and resume is set from it afterwards.
    styles.cursor = uint32_t(skipSpaces(resume) - base);
    args.contextKind = contextKind;
    parseStyles(args);
    resume = base + styles.cursor;
}

// Raises the counter at each call, even when nothing is posted, so that it still tells how often
// the rule was used. The text should end in a space, as another sentence is added straight behind
// it.
void StyleCheckerW::noteAtRuleFirstUse(const StyleParseArgs &args, const char16_t *counter, uint32_t type,
                                       int32_t category, int32_t msgId, std::u16string_view text, int32_t length)
{
    if (host->incrementMsgCount(counter) != 1)
        return;
    StrStoreW message(text);
    message << u"This message is displayed only once.";
    post(type, category, msgId, message, locationAt(*args.styles, args.atRuleStart, 0, length));
}

// Walks through a comma-separated prelude. item tells whether a token counts as an item, and
// missing is called where one is due but absent, with the token found there or null at the end of
// the text. On return resume stands at the character that ended the list, ready for
// parseAtRuleBlock.
void StyleCheckerW::scanAtRuleItems(StrStoreEx &styles, const char16_t *&resume,
                                    const std::function<bool(StyleTokenW &)> &item,
                                    const std::function<void(const StyleTokenW *)> &missing)
{
    const char16_t *const base = styles.getString();
    resume = skipSpaces(resume);
    styles.cursor = uint32_t(resume - base);
    // Quoted tokens are excluded, so a string containing just "{" or "," does not end or divide
    // the list.
    auto isOne = [](const StyleTokenW &token, char16_t c) {
        return !token.isQuoted() && token.length() == 1 && token.getString()[0] == c;
    };
    // An item is due at the start as well as after a comma, so an empty prelude is reported too.
    bool expected = true;
    StyleTokenW token;
    for (;;) {
        const uint32_t before = styles.cursor;
        if (!nextValueToken(token, styles, nullptr, lexmode::kValue | lexmode::kKeepSpace | lexmode::kStrings)) {
            if (expected)
                missing(nullptr);
            break;
        }
        // The prelude ends at its block, and at the end of the enclosing block or a ';' that end
        // the rule without one.
        if (isOne(token, u'{') || isOne(token, u'}') || isOne(token, u';')) {
            if (expected)
                missing(&token);
            if (!isOne(token, u'{'))
                styles.cursor = before;
            break;
        }
        // Moved only after the test for an ending character, so the '{' is not passed and remains
        // for the block reader.
        resume = base + styles.cursor;
        // In "a,,b {" the first comma makes an item due, the second finds it still due and is
        // reported, and b settles it, so the '{' ends the list without another report.
        if (isOne(token, u',')) {
            if (expected)
                missing(&token);
            expected = true;
        } else if (item(token)) {
            expected = false;
        } else if (expected) {
            // A refused token is reported only while an item is due; behind an accepted item it is
            // passed over in silence.
            missing(&token);
        }
        // Every token read moves on; the check keeps a reader that would not from looping.
        if (styles.cursor <= before || limitReached())
            break;
    }
    resume = skipSpaces(resume);
    styles.cursor = uint32_t(resume - base);
}

// Quotes the name as it stands in the source, with '@', prefix and escapes, rather than the
// resolved one. The caller does the skipping.
void StyleCheckerW::reportUnknownAtRule(StrStoreEx &styles, const char16_t *at, const char16_t *nameEnd)
{
    StrStoreEx written;
    copyRange(styles, written, at, nameEnd - 1);
    const std::u16string_view text = written.view();
    const LocationRecord where = locationOfText(written);
    if (text == u"@") {
        post(findingtype::kError, msgcat::kGeneral, 2014010304,
             StrStoreW(u"The \"@\" rule is missing a name. This at-rule will be ignored."), where);
        return;
    }
    // The copy begins with the '@', so cutting off one character is within range and leaves the
    // prefix in front.
    const uint8_t vendor = splitVendorPrefix(text.substr(1));
    StrStoreW message(u"The \"");
    message << text;
    // Relies on the vendor values from kApple to kXv lying next to each other. A name with such a
    // prefix gets a warning, others an error that asks about the spelling.
    if (vendor >= vendorkind::kApple && vendor <= vendorkind::kXv) {
        message << u"\" proprietary rule is not a recognized at-rule. This at-rule will be ignored.";
        post(findingtype::kWarning, msgcat::kGeneral, 2014010303, message, where);
    } else {
        message << u"\" rule is not a recognized at-rule. Is it misspelled? This at-rule will be ignored.";
        post(findingtype::kError, msgcat::kGeneral, 2014010304, message, where);
    }
}

// The name comes without its vendor prefix, so -webkit-keyframes passes as keyframes. The message
// shows that shortened name, while its location covers the token as written.
void StyleCheckerW::checkAtRuleAmp(std::u16string_view name, const StyleTokenW &nameToken)
{
    for (std::u16string_view allowed : {u"font-face", u"keyframes", u"media", u"supports"})
        if (cc::equalsNoCase(name, allowed))
            return;
    StrStoreW text(u"The \"@");
    text << name
         << u"\" at-rule is not allowed in AMP documents. Currently allowed at-rules are: @font-face, @keyframes, "
            u"@media, and @supports.";
    post(findingtype::kError, msgcat::kAmpHtml, cc::equalsNoCase(name, u"import") ? 2016072808 : 2016072807, text,
         locationOfToken(nameToken));
}

void StyleCheckerW::parseAtRulePageMargin(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind)
{
    if (withinLimit(u"csspagemarginatrule_msgcount", 3)) {
        // The name token begins behind the '@', so the marked range is widened by one character to
        // the left.
        LocationRecord where = locationOfToken(*args.atRuleName);
        where.extendBack(1);
        post(findingtype::kMessage, msgcat::kCss3Plus, 2014100101,
             StrStoreW(u"At-rules for page margin boxes are official CSS3 but are currently not widely supported and "
                       u"the CSS specification defining them is not stable. This message is displayed up to 3 times."),
             where);
    }
    // Set here for the whole family, whatever the table row holds, and before the block is read.
    args.expectBlock = 1;
    parseAtRuleBlock(args, resume, contextKind);
}

// Moves the cursor past one at-rule without checking it. With kCountBraces it stops behind a ';'
// outside braces or behind the '}' that closes the block; without that flag only the end of the
// text stops it. atEnd may be null and is set to true only when the text ran out.
void StyleCheckerW::skipAtRule(StrStoreEx &styles, bool *atEnd, uint32_t flags)
{
    try {
        if (atEnd)
            *atEnd = false;
        const char16_t *const base = styles.getString();
        const char16_t *const start = base + std::min(styles.cursor, uint32_t(styles.length()));
        const char16_t *p = start;
        const bool braces = flags & skipat::kCountBraces;
        int32_t depth = 0;
        for (;;) {
            const char16_t c = *p;
            if (c == 0) {
                if (flags & skipat::kReportMissingEnd)
                    printError(errnum::kCantFindEndRuleRulesMust, locationAt(styles, start, 0, 1));
                if (atEnd)
                    *atEnd = true;
                break;
            }
            // Strings and comments are passed as a whole so that their braces and semicolons are
            // not counted. Both helpers have to return a later position, even for a lone '/',
            // because the loop does not step on by itself here.
            if (c == u'"' || c == u'\'') {
                p = pastQuotedString(styles, p, 0x5);
                continue;
            }
            if (c == u'/') {
                p = pastComments(styles, p, 0x16);
                continue;
            }
            // Only a ';' at depth 0 ends the rule. In "@x { b: c; }" the depth is 1 at the ';', so
            // the scan goes on to the '}'.
            if (c == u';' && braces && depth == 0) {
                ++p;
                break;
            }
            if (c == u'{' && braces)
                ++depth;
            if (c == u'}' && braces) {
                // In "@x { a { } }" the first '}' finds depth 2 and lowers it to 1; the second
                // finds 1 and ends the rule, with the cursor behind it.
                if (depth <= 1) {
                    ++p;
                    break;
                }
                --depth;
            }
            ++p;
        }
        styles.cursor = uint32_t(p - base);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411114");
    }
}

} // namespace vtl

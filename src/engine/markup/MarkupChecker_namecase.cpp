// Tag and attribute names whose case differs from the configuration's, where case matters: XML
// syntax, foreign content (SVG, MathML), or any document with the lowercase option on. The
// element lookup and the attribute matching ignore case, so this is the one place it is seen.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/MsgArgs.h"

namespace vtl {

namespace {

// The one number here whose message carries no configured spelling; post() tests for it and takes
// the shorter route.
constexpr int32_t kUppercaseName = 315;
constexpr int32_t kTagCase = 2012081400;
constexpr int32_t kForeignTagCase = 2013111800;
constexpr int32_t kAttributeCase = 2012082201;
constexpr int32_t kForeignAttributeCase = 2013111801;

} // namespace

// Works from what earlier matching left on the token: id lists, node flags and checkedCount. The
// tag name is judged first, then the attributes, and an early return for the name skips the
// attributes too.
void MarkupChecker::checkNameCase()
{
    HtmlTokenClass &tok = *token;
    AttNodeListClass &nodes = tok.attributes;
    AttNodeClass &tagName = *nodes.getAt(0);
    const std::u16string_view written = tagName.name.view();
    // Must precede the colon test, since a "jsp:" name holds a colon and would otherwise go to the
    // namespace prefix check.
    if (cc::startsWithNoCase(written, u"jsp:") ||
        (option(optflag::kColdFusion) && cc::startsWithNoCase(written, u"cf")))
        return;
    if (nodes.tagFlags & AttNodeListClass::kNameHasColon) {
        checkNamespacePrefix(tagName, false);
        return;
    }
    if (nodes.tagFlags & AttNodeListClass::kTelerikName)
        return;
    // Counts nodes including the tag name at 0, so 1 leaves no attributes to examine.
    const uint32_t n = tok.unknownElement || tok.stopTag ? 1 : nodes.checkedCount;
    if (n == 0 || !cfg)
        return;
    const bool xmlLike = inXmlSyntax();
    auto post = [&](int32_t number, AttNodeClass &node, const char16_t *configured) {
        LocationRecord where;
        attributeNameLocation(node, where);
        if (number == kUppercaseName) {
            printErrorSimple(number, &where, node.name.getString(), nullptr, 0, 0, nullptr);
            return;
        }
        MsgArgs args;
        args.number = number;
        args.location = &where;
        args.str1 = node.name.getString();
        args.str2 = configured;
        printMessage(args);
    };

    // Equal counts mean no definition matched only by ignoring case. Otherwise the first
    // definition supplies the spelling to compare and show.
    if (tok.tagIds.count() != tok.exactCaseTagIds.count()) {
        const SmallStrStoreW &configured = cfg->name(CfgStore::kTagNames, CfgStore::kById, tok.tagIds[0]);
        const bool differs = written != configured.view();
        // XML syntax is tested first, so SVG inside it gets the general number, not the foreign
        // one.
        if (xmlLike) {
            if (differs)
                post(kTagCase, tagName, configured.getString());
        } else if (isInsideMathOrSvg()) {
            if (differs)
                post(kForeignTagCase, tagName, configured.getString());
        } else if (option(optflag::kRequireLowercase)) {
            post(kUppercaseName, tagName, nullptr);
        }
    }

    if ((!option(optflag::kRequireLowercase) && !xmlLike) || n < 2)
        return;
    for (uint32_t i = 1; i < n; ++i) {
        AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
        // Of these three bits only kMatchedActive may be set: an exact-case or excluded name fails
        // the comparison.
        const uint32_t caseBits =
            AttNodeClass::kMatchedActive | AttNodeClass::kExactCaseName | AttNodeClass::kNameCaseExcluded;
        if ((node.nodeFlags & caseBits) != AttNodeClass::kMatchedActive ||
            (node.nodeFlags & AttNodeClass::kDuplicateName))
            continue;
        // Placeholder capitals don't count: with that placeholder enabled, "data-!ASP!" is tested
        // as "data-" and passed over.
        if (!xmlLike && !containsUppercaseIgnoringPlaceholders(node.name))
            continue;
        const bool defined = node.definitionIds.count() > 0;
        // A matched node may have no definition ids, so the count guards index 0; the empty string
        // is then never posted.
        const char16_t *configured =
            defined ? cfg->name(CfgStore::kAttributes, CfgStore::kById, node.definitionIds[0]).getString() : u"";
        if (xmlLike && defined)
            post(kAttributeCase, node, configured);
        else if (defined && isInsideMathOrSvg())
            post(kForeignAttributeCase, node, configured);
        else
            post(kUppercaseName, node, nullptr);
    }
}

} // namespace vtl

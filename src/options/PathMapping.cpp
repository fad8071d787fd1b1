/*
 * Finds the configured entry whose base begins a path, and rewrites the path onto that entry's
 * target. The rewriting runs the lookup first, then reads the matched base from the engine-wide
 * pathMapText to know how much of the path to cut off. Each successful lookup overwrites that
 * shared text, so it must be read before the next one.
 */
#include "options/PathMapping.h"

#include "core/CharClass.h"
#include "platform/settings/EngineContext.h"
#include "platform/files/PathProcessor.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

bool isElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name == name;
}

bool isSeparator(char16_t c) noexcept
{
    return c == u'/' || c == u'\\';
}

// The base begins the text as whole folder names: "c:\site" begins "c:\site\x", not "c:\sitemap".
bool beginsWithBase(std::u16string_view text, std::u16string_view base) noexcept
{
    if (!cc::startsWithNoCase(text, base))
        return false;
    // Once the prefix matched and the sizes differ, the text is longer than the base, so the index
    // is in range. For base "c:\site" and text "c:\sitemap", text[7] is "m" and the match fails.
    return base.empty() || text.size() == base.size() || isSeparator(base.back()) || isSeparator(text[base.size()]);
}

bool isWebTarget(const StrStoreW *target)
{
    return target && cc::startsWithNoCase(target->view(), u"http");
}

// An absolute path of this system: one "/" (not a network reference), not naming a folder.
bool isSystemFilePath(std::u16string_view path) noexcept
{
    if (path.size() < 2 || path[0] != u'/' || path[1] == u'/')
        return false;
    // Never empty, since the path starts with "/", so back() is valid. The query is cut off first:
    // "/a/b/?x=c" is tested as "/a/b/" and counts as a folder.
    const std::u16string_view beforeQuery = path.substr(0, path.find(u'?'));
    return beforeQuery.back() != u'/';
}

} // namespace

const StrStoreW *lookUpPathMap(const char16_t *text, PathMapChoice choice)
{
    EngineContext *state = engineContext();
    const QzNodeClassW *set = state ? state->getLinkCheckPathMaps() : nullptr;
    if (!set)
        return nullptr;
    // A null text is looked up as an empty one, which matches nothing because entries with an
    // empty base are skipped.
    const std::u16string_view t(text ? text : u"");
    const QzNodeClassW *first = nullptr;
    const QzNodeClassW *chosen = nullptr;
    for (int32_t i = 0; i < set->childCount() && !chosen; ++i) {
        const QzNodeClassW *entry = set->child(i);
        if (!isElementNamed(entry, u"pathmapcfg"))
            continue;
        const StrStoreW *base = entry->getAttributeValueEx(u"basebeginswith", 1);
        // A mapping without both sides is skipped: an empty base would take every path and
        // leave the mappings after it unused.
        const StrStoreW *target = entry->getAttributeValueEx(u"mapto", 1);
        if (!base || base->isEmpty() || !target || target->isEmpty() || !beginsWithBase(t, base->view()))
            continue;
        // Kept as the fallback for when no matching entry has the preferred kind of target.
        if (!first)
            first = entry;
        const bool web = isWebTarget(target);
        if ((choice == PathMapChoice::First) || (choice == PathMapChoice::WebTarget && web) ||
            (choice == PathMapChoice::LocalTarget && !web))
            chosen = entry;
    }
    if (!chosen)
        chosen = first;
    if (!chosen)
        return nullptr;
    const StrStoreW *base = chosen->getAttributeValueEx(u"basebeginswith", 1);
    // Set only on a match; after a failed lookup the base of an earlier one is still there.
    state->pathMapText = base ? *base : StrStoreW();
    return chosen->getAttributeValueEx(u"mapto", 1);
}

bool ApplyPathMapping(StrStoreW &out, const char16_t *path, StrStoreW &target, uint32_t *resultFlags, uint32_t mode)
{
    if (resultFlags)
        *resultFlags = 0;
    out.setString(path);
    target.clear();
    const bool systemPath = path && isSystemFilePath(path);
    if (!path || !*path || !(isLocalFilePath(path) || systemPath))
        return false;
    if (resultFlags)
        *resultFlags |= kPathLookedUp;

    const StrStoreW *found =
        lookUpPathMap(path, (mode & kPreferWebTarget) ? PathMapChoice::WebTarget : PathMapChoice::First);
    if (found)
        target = *found;
    if (target.isEmpty())
        return false;
    // The context exists here, since a target was found through it. This is a copy, so the
    // separator changes below leave the shared base as configured.
    StrStoreW base(engineContext()->pathMapText);

    // The colon is part of the test, so a target folder such as "httpdocs" is joined as a local
    // one.
    const bool web = cc::startsWithNoCase(target.view(), u"http:") || cc::startsWithNoCase(target.view(), u"https:");
    char16_t separator = u'\\';
    if (web) {
        if (resultFlags)
            *resultFlags |= kPathMappedToWeb;
        separator = u'/';
        out.replaceChar(u'\\', u'/');
        // Path and base get the same replacement; otherwise a base that matched in the lookup
        // could fail the prefix test below.
        base.replaceChar(u'\\', u'/');
    } else if (systemPath) {
        // This system's paths keep their own separators.
        separator = u'/';
    } else {
        out.replaceChar(u'/', u'\\');
        base.replaceChar(u'/', u'\\');
    }

    // Only the base at the start is the mapped part; the rest of the path follows the target
    // after exactly one separator.
    if (base.isEmpty() || !cc::startsWithNoCase(out.view(), base.view()))
        return true;
    std::u16string_view rest = out.view().substr(static_cast<size_t>(base.length()));
    StrStoreW mapped(target);
    // With base "c:\site", target "d:\www" and path "c:\site\a.htm", the rest "\a.htm" brings the
    // separator; with base "c:\site\" the rest is "a.htm" and one is added. Both give
    // "d:\www\a.htm". An empty rest leaves the target alone.
    if (!rest.empty()) {
        const bool targetEnds = isSeparator(target.view().back());
        const bool restBegins = isSeparator(rest.front());
        if (targetEnds && restBegins)
            rest.remove_prefix(1);
        else if (!targetEnds && !restBegins)
            mapped.appendChar(separator);
        mapped << rest;
    }
    out = mapped;
    return true;
}

} // namespace vtl

// Text documents read for their links: text lists of links and links in plain text.
#include "engine/documents/DocumentHost.h"

#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "platform/files/FileStoreW.h"
#include "platform/url/LinkSchemes.h"

namespace vtl {

namespace {

// Both markers are compared exactly, letter case included, and only with the first line of the
// document. The same text further down is handled like any other line.
constexpr char16_t kLinkListMarker[] = u"VTLJOBTYPELINKCHECKTEXTLIST";
constexpr char16_t kRandomLinksMarker[] = u"VTLJOBTYPELINKCHECKTEXTRANDOM";

// '#' and '%' are missing from the accepted set because findUrlInText tests for them first, each
// under a rule of its own.
bool isUrlChar(char16_t c) noexcept
{
    if (cc::isAlnum(c))
        return true;
    if (std::u16string_view(u"'()*+,-./!$&:;=?@_~").find(c) != std::u16string_view::npos)
        return true;
    // These ranges leave out the surrogates, D800 to DFFF, and the noncharacters FDD0 to FDEF.
    return (c >= 0x00A0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

// The earliest "http://" or "https://" at or after start (ignoring case), or -1; last gets the
// index of the address's last character.
int findUrlInText(std::u16string_view text, size_t start, size_t &last) noexcept
{
    size_t at = std::u16string_view::npos;
    // The bound leaves room for the shorter prefix, which has seven characters.
    for (size_t i = start; i + 7 <= text.size(); ++i)
        if (cc::startsWithNoCase(text.substr(i), u"http://") || cc::startsWithNoCase(text.substr(i), u"https://")) {
            at = i;
            break;
        }
    if (at == std::u16string_view::npos)
        return -1;
    // The address runs on from the seventh character after its start.
    size_t end = at + 7;
    bool fragment = false;
    while (end < text.size()) {
        const char16_t c = text[end];
        if (c == u'#') {
            if (fragment)
                break;
            fragment = true;
        } else if (c == u'%') {
            if (end + 2 >= text.size() || !cc::isHexDigit(text[end + 1]) || !cc::isHexDigit(text[end + 2]))
                break;
            end += 2;
        } else if (!isUrlChar(c)) {
            break;
        }
        ++end;
    }
    last = end - 1;
    if (std::u16string_view(u"),.:;").find(text[last]) != std::u16string_view::npos)
        --last;
    return static_cast<int>(at);
}

StrStoreW countText(int32_t count, const char16_t *word)
{
    StrStoreW text;
    text << static_cast<int>(count) << u" " << pluralize(word, count);
    return text;
}

} // namespace

// --- Text lists of links and links in text

void checkLinkList(DocumentHost &host)
{
    const FileStoreW *document = host.jobDocument();
    int32_t added = 0, notAdded = 0, madeMailto = 0;
    bool declared = false;
    // Each entry is placed on its line, so that what is said of it can name the line.
    AddLinkArgsClass args;
    args.linkType = u"LINK LIST";
    args.location = std::make_unique<LocationRecord>();
    args.locationForTableOnly = true;
    // Every link goes through here, so added and notAdded follow what addLink returns, with 0
    // counted as added. The link is held by address, so it has to stay alive until addLink
    // returns; the location must be set before the call.
    auto record = [&](const StrStoreW &link) {
        args.link = &link;
        const bool ok = host.addLink(args) == 0;
        (ok ? added : notAdded) += 1;
        return ok;
    };
    const int count = document ? document->getLineCount() : 0;
    for (int i = 0; i < count; ++i) {
        // A line without a store is skipped and enters neither count.
        const StrStoreW *line = document->getLineStore(i);
        if (!line)
            continue;
        const std::u16string_view text = line->view();
        *args.location = LocationRecord(-1, i + 1, 1);
        if (i == 0 && text == kLinkListMarker) {
            declared = true;
            continue;
        }
        // The order of these tests matters. A line with a known scheme is passed on as it stands,
        // so a URL that happens to contain '@' and '.' does not get "mailto:" put in front of it.
        if (startsWithLinkScheme(text)) {
            record(*line);
        } else if (text.find(u'@') != std::u16string_view::npos && text.find(u'.') != std::u16string_view::npos) {
            StrStoreW mailto(u"mailto:");
            mailto << *line;
            // Counted only when the link was accepted; a refused address shows up under notAdded
            // instead.
            if (record(mailto))
                ++madeMailto;
        } else if (declared) {
            record(*line);
        } else {
            // Without the marker on the first line, text that looks like neither a link nor a mail
            // address is counted but not tried.
            ++notAdded;
        }
    }
    StrStoreW text(u"This document appears to be a text list of links to check. ");
    text << countText(added, u"link") << u" added; " << countText(notAdded, u"line") << u" not added";
    if (madeMailto != 0)
        text << u"; " << countText(madeMailto, u"line") << u" prepended with \"mailto:\"";
    text << u".";
    host.findings().post(makeFinding(nullptr, postoption::kPost, 2008010700, findingtype::kComment, {}, text.view(),
                                     nullptr));
    host.runCompiledCheck(64);
}

void checkTextForLinks(DocumentHost &host)
{
    const FileStoreW *document = host.jobDocument();
    int32_t found = 0;
    AddLinkArgsClass args;
    args.linkType = u"link in text";
    args.location = std::make_unique<LocationRecord>();
    args.locationForTableOnly = true;
    const int count = document ? document->getLineCount() : 0;
    for (int i = 0; i < count; ++i) {
        const StrStoreW *line = document->getLineStore(i);
        if (!line || (i == 0 && line->view() == kRandomLinksMarker))
            continue;
        const std::u16string_view text = line->view();
        // A cheap test first: a line without "http" cannot hold either prefix, so the search by
        // position is spared.
        if (line->find(u"http", textsearch::kIgnoreCase) < 0)
            continue;
        size_t start = 0;
        size_t last = 0;
        // Each round resumes just past the address found before. As last lies at or beyond the end
        // of the prefix, start always grows and the loop ends, also when a round is cut short by
        // continue.
        for (int at; start < text.size() && (at = findUrlInText(text, start, last)) >= 0; start = last + 1) {
            const std::u16string_view address =
                text.substr(static_cast<size_t>(at), last - static_cast<size_t>(at) + 1);
            if (cc::equalsNoCase(address, u"http://") || cc::equalsNoCase(address, u"https://"))
                continue;
            const StrStoreW link(address);
            args.link = &link;
            *args.location = LocationRecord(-1, i + 1, at + 1);
            if (host.addLink(args) == 0)
                ++found;
        }
    }
    StrStoreW text(u"Checking detectable links in this document. ");
    text << countText(found, u"link") << u" detected.";
    host.findings().post(makeFinding(nullptr, postoption::kPost, 2013081201, findingtype::kComment, {}, text.view(),
                                     nullptr));
    host.runCompiledCheck(64);
}

} // namespace vtl

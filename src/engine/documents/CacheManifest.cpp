// Application cache manifests: the "CACHE MANIFEST" first line, then entries in the CACHE,
// FALLBACK, NETWORK and SETTINGS sections. Malformed, repeated and misplaced entries are posted
// on their lines; CACHE and fallback entries go to the links table.
#include "engine/documents/DocumentHost.h"

#include "core/Exception.h"
#include "core/TextArena.h"
#include "platform/files/FileStoreW.h"
#include "platform/url/UrlStoreW.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <string>

namespace vtl {

namespace {

constexpr std::u16string_view kFirstLine = u"CACHE MANIFEST";
constexpr size_t kLongSectionName = 80;

enum class Section { None = -1, Cache = 0, Fallback = 1, Network = 2, Settings = 3 };

constexpr bool isSpaceOrTab(char16_t c) noexcept
{
    return c == u' ' || c == u'\t';
}

std::u16string_view trimSpacesAndTabs(std::u16string_view text) noexcept
{
    while (!text.empty() && isSpaceOrTab(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpaceOrTab(text.back()))
        text.remove_suffix(1);
    return text;
}

// Entries already met in one list, compared case-sensitively. A manifest may hold tens of
// thousands of them, so the set is one open-addressed table of hashes and references: to a
// line of the document, found again by its number, or to a copy in large blocks. Neither
// adding nor dropping it costs an allocation per entry, and the table stays small.
class SeenSet {
public:
    // A set of document lines (trimmed as the checker trims them), or with null of texts it copies.
    explicit SeenSet(const FileStoreW *lines) noexcept : lines_(lines) {}

    // Adds the text unless it is there already; true when it was there. A set of lines is given
    // the line's number as well. `room` (the lines left) sizes the table at its first use: it
    // is cleared lazily, so room not used costs nothing.
    bool seenBefore(std::u16string_view whole, int32_t line, size_t room)
    {
        // Looked up as far as a 0 unit, as a terminated text would be compared; kept whole.
        const std::u16string_view key = whole.substr(0, whole.find(u'\0'));
        const uint32_t keyHash = hashOf(key);
        if (!slots_)
            resize(std::bit_ceil(std::max<size_t>(kFirstSlots, room + room / 3 + 1)));
        for (size_t i = keyHash & mask_; slots_[i].ref; i = (i + 1) & mask_)
            if (slots_[i].hash == keyHash && textOf(slots_[i].ref - 1) == key)
                return true;
        uint32_t ref = static_cast<uint32_t>(line);
        if (!lines_) {
            ref = static_cast<uint32_t>(copies_.size());
            copies_.push_back(texts_.keep(whole));
        }
        place({key.size() == whole.size() ? keyHash : hashOf(whole), ref + 1});
        if (++count_ * 4 > (mask_ + 1) * 3)
            resize((mask_ + 1) * 2);
        return false;
    }

private:
    static constexpr size_t kFirstSlots = 64;

    // A free slot has no reference; a reference is a line's number or a copy's, plus 1.
    struct Slot {
        uint32_t hash;
        uint32_t ref;
    };
    struct Free {
        void operator()(Slot *slots) const noexcept { std::free(slots); }
    };

    // FNV-1a over the units, then mixed so that the low bits that pick a slot depend on all.
    static uint32_t hashOf(std::u16string_view text) noexcept
    {
        uint64_t h = 0xcbf29ce484222325ULL;
        for (const char16_t c : text)
            h = (h ^ c) * 0x100000001b3ULL;
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ULL;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

    std::u16string_view textOf(uint32_t ref) const noexcept
    {
        return lines_ ? trimSpacesAndTabs(lines_->getLineView(static_cast<int>(ref))) : copies_[ref];
    }

    void place(const Slot &slot) noexcept
    {
        size_t i = slot.hash & mask_;
        while (slots_[i].ref)
            i = (i + 1) & mask_;
        slots_[i] = slot;
    }

    void resize(size_t size)
    {
        // calloc: a large table comes as untouched zero pages.
        std::unique_ptr<Slot[], Free> old(static_cast<Slot *>(std::calloc(size, sizeof(Slot))));
        if (!old)
            throw std::bad_alloc();
        old.swap(slots_);
        const size_t oldSize = old ? mask_ + 1 : 0;
        mask_ = size - 1;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].ref)
                place(old[i]);
    }

    const FileStoreW *lines_;
    std::unique_ptr<Slot[], Free> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    std::deque<std::u16string_view> copies_;
    TextArena texts_;
};

// A scheme of one letter is a drive letter, not a scheme.
const StrStoreW *schemeOf(const UrlStoreW &url) noexcept
{
    return url.scheme && url.scheme->length() > 1 ? url.scheme : nullptr;
}

} // namespace

void checkCacheManifest(DocumentHost &host)
{
    const FileStoreW *document = host.jobDocument();
    const std::u16string_view line = document ? document->getLineView(0) : std::u16string_view();
    const bool declared =
        line.starts_with(kFirstLine) && (line.size() == kFirstLine.size() || isSpaceOrTab(line[kFirstLine.size()]));
    if (!declared) {
        postLineFinding(host.findings(), document, 0, 2014071002,
                        StrStoreW(u"CACHE MANIFEST must be the first line of cache manifest files but it was not found "
                                  u"or the syntax is incorrect. Assuming this is NOT a cache manifest file and "
                                  u"aborting parsing it as such."),
                        0);
        host.printValidationSummary(9);
        return;
    }
    host.printProgramMessage(226, u"Cache manifest file detected.", 2014071004);
    if (trimSpacesAndTabs(line).size() > kFirstLine.size())
        postLineFinding(host.findings(), document, 0, 2014071100,
                        StrStoreW(u"The CACHE MANIFEST line contains extra text. While this is technically allowed "
                                  u"here, it is not recommended."),
                        1);
    if (document)
        readCacheManifest(*document, host.jobString(VTL_JS_FILE_NAME), host.findings(), host);
    host.printValidationSummary(9);
}

void readCacheManifest(const FileStoreW &lines, const char16_t *fileName, FindingSink &findings, DocumentHost &host)
{
    const FileStoreW *document = &lines;
    try {
        UrlStoreW manifestUrl;
        if (fileName && *fileName)
            manifestUrl.parse(fileName, nullptr);
        else
            manifestUrl.flags |= UrlStoreW::kParseFailed;
        const StrStoreW *manifestScheme = schemeOf(manifestUrl);
        const UrlStoreW *base = (manifestUrl.flags & UrlStoreW::kParseFailed) ? nullptr : &manifestUrl;
        // A manifest checked as a local file has no base: most entries then cannot parse, and
        // are not parsed only to fail.
        auto parses = [&](UrlStoreW &url, const StrStoreW &text) {
            return (base || UrlStoreW::mayParseWithoutBase(text.getString())) && url.parse(text.getString(), base);
        };

        SeenSet cacheUrls(nullptr), cacheUnparsed(document), fallbackNamespaces(nullptr), fallbackUnparsed(document),
            networkEntries(document);
        Section section = Section::Cache;

        // Records of one line, reused from line to line so that an entry costs no allocation
        // beyond its row in the links table.
        StrStoreW entry, normalized, fallbackUrl;
        UrlStoreW url, schemeUrl;
        auto linkArgs = [](const char16_t *type) {
            AddLinkArgsClass args;
            args.linkType = type;
            args.flags = 0x20;
            args.location = std::make_unique<LocationRecord>();
            return args;
        };
        AddLinkArgsClass cacheLink = linkArgs(u"APPCACHE CACHE");
        AddLinkArgsClass fallbackLink = linkArgs(u"APPCACHE FALLBACK");
        cacheLink.link = &entry;
        fallbackLink.link = &fallbackUrl;

        // The scheme test of CACHE and NETWORK entries.
        auto checkScheme = [&](int32_t lineIndex, int32_t msgId) {
            if (!manifestScheme || manifestScheme->view() == u"file" ||
                !UrlStoreW::mayParseWithoutBase(entry.getString()))
                return;
            schemeUrl.parse(entry.getString(), nullptr);
            const StrStoreW *scheme = schemeUrl.scheme;
            if (!scheme || scheme->isEmpty() || scheme->view() == manifestScheme->view())
                return;
            StrStoreW text(u"This URL's scheme (");
            text << *scheme << u") does not match the manifest's URL scheme (" << *manifestScheme
                 << u") when it must match (or it will be ignored).";
            postLineFinding(findings, document, lineIndex, msgId, text, 0);
        };
        auto fragmentError = [&](int32_t lineIndex, int32_t msgId, bool fallback) {
            postLineFinding(findings, document, lineIndex, msgId,
                            StrStoreW(fallback ? u"This line appears to contain a fragment identifier in at least one "
                                                 u"of the URLs but this isn't allowed in URLs in manifests (it "
                                                 u"contains the '#' number sign character)."
                                               : u"This URL appears to contain a fragment identifier but this isn't "
                                                 u"allowed in URLs in manifests (it contains the '#' number sign "
                                                 u"character)."),
                            0);
        };

        const int lineCount = document->getLineCount();
        for (int i = 1; i < lineCount; ++i) {
            const std::u16string_view line = trimSpacesAndTabs(document->getLineView(i));
            if (line.empty() || line.starts_with(u'#'))
                continue;
            entry = line;
            if (line.ends_with(u':')) {
                if (line == u"CACHE:") {
                    section = Section::Cache;
                } else if (line == u"FALLBACK:") {
                    section = Section::Fallback;
                } else if (line == u"NETWORK:") {
                    section = Section::Network;
                } else if (line == u"SETTINGS:") {
                    section = Section::Settings;
                } else {
                    const std::u16string_view name = line.substr(0, line.size() - 1);
                    StrStoreW text(u"This line ends in a colon but the section name ");
                    if (name.size() <= kLongSectionName)
                        text << u"\"" << name << u"\" ";
                    text << u"is not recognized.";
                    postLineFinding(findings, document, i, 2014071006, text, linefinding::kWarning);
                    section = Section::None;
                }
                continue;
            }
            const bool hasHash = line.find(u'#') != std::u16string_view::npos;
            const size_t room = static_cast<size_t>(lineCount - i);
            switch (section) {
            case Section::None:
                postLineFinding(
                    findings, document, i, 2014071003,
                    StrStoreW(u"This line does not appear to be in valid or recognized section. Ignoring this line."),
                    1);
                break;
            case Section::Cache: {
                if (hasHash)
                    fragmentError(i, 2014071007, false);
                bool repeated;
                if (parses(url, entry)) {
                    url.serialize(normalized, UrlStoreW::kNoFragment, nullptr);
                    repeated = cacheUrls.seenBefore(normalized.view(), 0, room);
                } else {
                    repeated = cacheUnparsed.seenBefore(line, i, room);
                }
                if (repeated)
                    postLineFinding(findings, document, i, 2014071102, StrStoreW(u"This URL was already specified."),
                                    linefinding::kWarning);
                checkScheme(i, 2014071106);
                *cacheLink.location = LocationRecord(-1, i + 1, 1);
                host.addLink(cacheLink);
                break;
            }
            case Section::Fallback: {
                if (hasHash)
                    fragmentError(i, 2014071008, true);
                const size_t separator = line.find_first_of(u" \t");
                if (separator == std::u16string_view::npos) {
                    postLineFinding(findings, document, i, 2014071005,
                                    StrStoreW(u"This FALLBACK line does not appear to be in a valid format. Each line "
                                              u"in a FALLBACK section must contain two URIs separated by one or more "
                                              u"space and/or tab characters."),
                                    0);
                    break;
                }
                const StrStoreW nameSpace(trimSpacesAndTabs(line.substr(0, separator)));
                bool repeated;
                if (parses(url, nameSpace)) {
                    url.serialize(normalized, UrlStoreW::kNoFragment, nullptr);
                    repeated = fallbackNamespaces.seenBefore(normalized.view(), 0, room);
                } else {
                    repeated = fallbackUnparsed.seenBefore(line, i, room);
                }
                if (repeated)
                    postLineFinding(findings, document, i, 2014071104,
                                    StrStoreW(u"This FALLBACK line contains a fallback namespace (the first URL) that "
                                              u"was already specified."),
                                    0);
                const std::u16string_view rest = trimSpacesAndTabs(line.substr(separator));
                fallbackUrl = rest;
                const size_t at = line.rfind(rest);
                *fallbackLink.location =
                    LocationRecord(-1, i + 1, at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at) + 1);
                host.addLink(fallbackLink);
                break;
            }
            case Section::Network:
                if (hasHash)
                    fragmentError(i, 2014071009, false);
                if (networkEntries.seenBefore(line, i, room))
                    postLineFinding(findings, document, i, 2014071103,
                                    StrStoreW(u"This NETWORK line was already specified."), linefinding::kWarning);
                checkScheme(i, 2014071108);
                break;
            case Section::Settings:
                if (line != u"prefer-online")
                    postLineFinding(
                        findings, document, i, 2014071101,
                        StrStoreW(
                            u"This setting line is not a recognized as a valid setting. Ensure that it is correct."),
                        1);
                break;
            }
        }
    } catch (const Exception &e) {
        StrStoreW text(u"2014071105: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl

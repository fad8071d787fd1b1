// Application cache manifests: the "CACHE MANIFEST" first line, then entries in the CACHE,
// FALLBACK, NETWORK and SETTINGS sections. Malformed, repeated and misplaced entries are posted
// on their lines; CACHE and fallback entries go to the links table.
#include "engine/ValEngineClass.h"

#include "core/Exception.h"
#include "platform/FileStoreW.h"
#include "platform/UrlStoreW.h"

#include <exception>
#include <string>
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

constexpr std::u16string_view kFirstLine = u"CACHE MANIFEST";
constexpr size_t kLongSectionName = 80;

enum class Section { None = -1, Cache = 0, Fallback = 1, Network = 2, Settings = 3 };

constexpr bool isSpaceOrTab(char16_t c) noexcept { return c == u' ' || c == u'\t'; }

// The result is a view into the caller's characters, so it stays usable just as long as they do.
// Blank text comes back empty, and blanks inside the text are kept.
std::u16string_view trimSpacesAndTabs(std::u16string_view text) noexcept
{
    while (!text.empty() && isSpaceOrTab(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpaceOrTab(text.back()))
        text.remove_suffix(1);
    return text;
}

// Entries already met in one list, compared case-sensitively; hashed, as a manifest may hold
// tens of thousands of them. The texts live in a few large blocks, so that neither adding nor
// dropping the set costs an allocation per entry.
class SeenSet {
public:
    // The expected count sizes the hash table ahead; with 0 the set simply grows as entries
    // arrive.
    explicit SeenSet(size_t expected) { views_.reserve(expected); }

    // Adds the text unless it is there already; true when it was there.
    bool seenBefore(const StrStoreW &text)
    {
        // Looked up as far as a 0 unit, as a terminated text would be compared.
        if (views_.find(std::u16string_view(text.getString())) != views_.end())
            return true;
        // The set must hold its own copy: callers pass strings local to one pass of the loop, and
        // a view of those would dangle by the next line.
        views_.insert(store(text.view()));
        return false;
    }

private:
    // Counted in UTF-16 units, not bytes: 65,536 units take 128 KB.
    static constexpr size_t kBlockUnits = 64 * 1024;

    std::u16string_view store(std::u16string_view text)
    {
        if (blocks_.empty() || kBlockUnits - used_ < text.size()) {
            blocks_.push_back(std::make_unique<char16_t[]>(std::max(kBlockUnits, text.size())));
            used_ = 0;
        }
        char16_t *at = blocks_.back().get() + used_;
        std::copy(text.begin(), text.end(), at);
        used_ += text.size();
        return {at, text.size()};
    }

    // These views point into blocks_. When the vector grows it moves the owning pointers but not
    // the character arrays, so earlier views stay valid.
    std::unordered_set<std::u16string_view> views_;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    // Units taken in the last block; earlier blocks are not filled any further.
    size_t used_ = 0;
};

// A scheme of one letter is a drive letter, not a scheme.
const StrStoreW *schemeOf(const UrlStoreW &url) noexcept
{
    // The pointer belongs to the URL object, which must outlive its use. A file name such as
    // C:\site\a.manifest counts as having no scheme, which switches off the scheme comparison.
    return url.scheme && url.scheme->length() > 1 ? url.scheme : nullptr;
}

} // namespace

// Decides whether the document is a manifest before any entry is read. A missing document is
// treated as an empty first line and so ends in the same message as a wrong one.
void ValEngineClass::checkCacheManifest()
{
    const FileStoreW *document = jobDocument();
    const std::u16string_view line = document ? document->getLineView(0) : std::u16string_view();
    // The text must stand at the very start, in capitals, and be followed by nothing or by a
    // blank. "CACHE MANIFEST # v1" passes, while "CACHE MANIFESTO" fails on the O at index 14. The
    // length is compared first, so index 14 is not read when the line ends there.
    const bool declared = line.starts_with(kFirstLine) &&
                          (line.size() == kFirstLine.size() || isSpaceOrTab(line[kFirstLine.size()]));
    if (!declared) {
        printLineMessage(0, 2014071002,
                         StrStoreW(u"CACHE MANIFEST must be the first line of cache manifest files but it was not found "
                                   u"or the syntax is incorrect. Assuming this is NOT a cache manifest file and "
                                   u"aborting parsing it as such."),
                         0);
        printValidationSummary(9);
        return;
    }
    printProgramMessage(226, u"Cache manifest file detected.", 2014071004);
    // Trailing blanks are trimmed first, so they do not count as extra text: "CACHE MANIFEST  "
    // trims to 14 units and stays silent, "CACHE MANIFEST # v1" gives 19 and is reported.
    if (trimSpacesAndTabs(line).size() > kFirstLine.size())
        printLineMessage(0, 2014071100,
                         StrStoreW(u"The CACHE MANIFEST line contains extra text. While this is technically allowed "
                                   u"here, it is not recommended."),
                         1);
    parseCacheManifest();
    printValidationSummary(9);
}

void ValEngineClass::parseCacheManifest()
{
    const FileStoreW *document = jobDocument();
    if (!document)
        return;
    try {
        UrlStoreW manifestUrl;
        if (const char16_t *fileName = jobString(VTL_JS_FILE_NAME); fileName && *fileName)
            manifestUrl.parse(fileName, nullptr);
        else
            manifestUrl.flags |= UrlStoreW::kParseFailed;
        // Points into manifestUrl, which therefore has to live as long as the loop and the lambdas
        // that use it.
        const StrStoreW *manifestScheme = schemeOf(manifestUrl);
        const UrlStoreW *base = (manifestUrl.flags & UrlStoreW::kParseFailed) ? nullptr : &manifestUrl;

        // Most entries of a large manifest stand in one section: room for all of them there.
        const size_t expected = static_cast<size_t>(document->getLineCount());
        // Entries that parse are compared in normalized form and the others as written, so the two
        // kinds are kept in separate sets.
        SeenSet cacheUrls(expected), cacheUnparsed(0), fallbackNamespaces(0), fallbackUnparsed(0),
            networkEntries(expected);
        // Entries that come before any header belong to CACHE.
        Section section = Section::Cache;

        // The scheme test of CACHE and NETWORK entries.
        auto checkScheme = [&](int32_t lineIndex, const StrStoreW &entry, int32_t msgId) {
            // For a manifest read from a file, absolute web URLs would all differ from its scheme,
            // so nothing is compared then.
            if (!manifestScheme || manifestScheme->view() == u"file")
                return;
            UrlStoreW url;
            // Parsed without the base, so that the scheme found is one the entry states itself. A
            // relative entry such as img/a.png states none and passes.
            url.parse(entry.getString(), nullptr);
            const StrStoreW *scheme = url.scheme;
            if (!scheme || scheme->isEmpty() || scheme->view() == manifestScheme->view())
                return;
            StrStoreW text(u"This URL's scheme (");
            text << *scheme << u") does not match the manifest's URL scheme (" << *manifestScheme
                 << u") when it must match (or it will be ignored).";
            printLineMessage(lineIndex, msgId, text, 0);
        };
        auto fragmentError = [&](int32_t lineIndex, int32_t msgId, bool fallback) {
            printLineMessage(lineIndex, msgId,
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
            // A comment has to fill its line, though it may be indented. In "a.html # note" the
            // sign is part of the entry and leads to the fragment message.
            if (line.empty() || line.starts_with(u'#'))
                continue;
            const StrStoreW entry(line);
            // Tested before the section is looked at, so a line ending in a colon is never taken
            // as an entry. Names are matched with their case: "cache:" is unrecognized.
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
                    // A name of more than 80 units is left out of the message, which then reads
                    // "the section name is not recognized."
                    if (name.size() <= kLongSectionName)
                        text << u"\"" << name << u"\" ";
                    text << u"is not recognized.";
                    printLineMessage(i, 2014071006, text, 1);
                    // Entries below are then reported one by one as outside a section, rather than
                    // being taken into the previous one, until a recognized header follows.
                    section = Section::None;
                }
                continue;
            }
            const bool hasHash = line.find(u'#') != std::u16string_view::npos;
            switch (section) {
            case Section::None:
                printLineMessage(
                    i, 2014071003,
                    StrStoreW(u"This line does not appear to be in valid or recognized section. Ignoring this line."), 1);
                break;
            case Section::Cache: {
                if (hasHash)
                    fragmentError(i, 2014071007, false);
                UrlStoreW url;
                bool repeated;
                if (url.parse(entry.getString(), base)) {
                    StrStoreW normalized;
                    // Without the fragment, a.html#top counts as a repeat of a.html. Resolving
                    // against the base likewise lets a relative entry match its absolute form.
                    url.serialize(normalized, UrlStoreW::kNoFragment, nullptr);
                    repeated = cacheUrls.seenBefore(normalized);
                } else {
                    repeated = cacheUnparsed.seenBefore(entry);
                }
                if (repeated)
                    printLineMessage(i, 2014071102, StrStoreW(u"This URL was already specified."), 1);
                checkScheme(i, entry, 2014071106);
                AddLinkArgsClass args;
                // The link is passed as written, not normalized, and a repeated entry is added as
                // well. The pointer refers to a local string that lives until the end of this
                // pass.
                args.link = &entry;
                args.linkType = u"APPCACHE CACHE";
                args.flags = 0x20;
                args.location = std::make_unique<LocationRecord>(-1, i + 1, 1);
                addLink(args);
                break;
            }
            case Section::Fallback: {
                if (hasHash)
                    fragmentError(i, 2014071008, true);
                const size_t separator = line.find_first_of(u" \t");
                // The line is already trimmed, so a blank found here has text on both sides and
                // the second part below cannot be empty. Without one, the line is reported and
                // adds no link.
                if (separator == std::u16string_view::npos) {
                    printLineMessage(i, 2014071005,
                                     StrStoreW(u"This FALLBACK line does not appear to be in a valid format. Each line "
                                               u"in a FALLBACK section must contain two URIs separated by one or more "
                                               u"space and/or tab characters."),
                                     0);
                    break;
                }
                const StrStoreW nameSpace(trimSpacesAndTabs(line.substr(0, separator)));
                UrlStoreW url;
                bool repeated;
                if (url.parse(nameSpace.getString(), base)) {
                    StrStoreW normalized;
                    url.serialize(normalized, UrlStoreW::kNoFragment, nullptr);
                    repeated = fallbackNamespaces.seenBefore(normalized);
                } else {
                    repeated = fallbackUnparsed.seenBefore(entry);
                }
                if (repeated)
                    printLineMessage(i, 2014071104,
                                     StrStoreW(u"This FALLBACK line contains a fallback namespace (the first URL) that "
                                               u"was already specified."),
                                     0);
                const std::u16string_view rest = trimSpacesAndTabs(line.substr(separator));
                const StrStoreW fallback(rest);
                // Searched from the end because the same text may also occur in the first URL. In
                // "/a /a" the second part is found at index 3, giving column 4; a search from the
                // front would give column 1.
                const size_t at = line.rfind(rest);
                AddLinkArgsClass args;
                args.link = &fallback;
                args.linkType = u"APPCACHE FALLBACK";
                args.flags = 0x20;
                args.location = std::make_unique<LocationRecord>(
                    -1, i + 1, at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at) + 1);
                addLink(args);
                break;
            }
            case Section::Network:
                if (hasHash)
                    fragmentError(i, 2014071009, false);
                // Compared as written, without resolving, so a relative entry and its absolute
                // form count as two. No link is added in this section.
                if (networkEntries.seenBefore(entry))
                    printLineMessage(i, 2014071103, StrStoreW(u"This NETWORK line was already specified."), 1);
                checkScheme(i, entry, 2014071108);
                break;
            case Section::Settings:
                // The whole line has to match, case included, so "prefer-online # note" is
                // reported too.
                if (line != u"prefer-online")
                    printLineMessage(
                        i, 2014071101,
                        StrStoreW(u"This setting line is not a recognized as a valid setting. Ensure that it is correct."),
                        1);
                break;
            }
        }
    } catch (const Exception &e) {
        // The number put in front marks this method in the text of the new exception, which
        // replaces the caught one. Exceptions not derived from Exception pass through unchanged.
        StrStoreW text(u"2014071105: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl

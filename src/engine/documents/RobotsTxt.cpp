// robots.txt documents: records of user-agent lines followed by group-member lines, separated by
// blank lines, plus the record-independent sitemap and host lines. Problems are posted on their
// lines; sitemap URLs go to the links table.
#include "engine/documents/DocumentHost.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/StringArrayStore.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "platform/files/FileStoreW.h"
#include "platform/url/UrlStoreW.h"

#include <string>
#include <unordered_set>

namespace vtl {

namespace {

constexpr const char16_t *kRecognizedFields[] = {u"allow",   u"crawl-delay", u"disallow", u"host",
                                                 u"sitemap", u"user-agent",  u""};
constexpr const char16_t *kGroupMemberFields[] = {u"allow", u"disallow", u"crawl-delay", u""};

// The loop stops at an entry whose first character is zero, so every table passed in needs such an
// entry at its end; without it the loop would read past the array.
bool isOneOfNoCase(std::u16string_view text, const char16_t *const *list) noexcept
{
    for (; **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

// The result is a view into the same characters, so it is valid only as long as the text passed
// in. A text of nothing but whitespace comes back empty.
std::u16string_view trimRight(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string_view trimmed(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isSpace(text.front()))
        text.remove_prefix(1);
    return trimRight(text);
}

// A scheme and its ":" begin the text: a letter, then letters, digits, "+", "-" or ".".
bool startsWithScheme(std::u16string_view text) noexcept
{
    if (text.empty() || !cc::isAsciiLetter(text.front()))
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u':')
            return true;
        if (!cc::isAlnum(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return false;
}

// The list of a table as an English list, "and " or "or " before the last entry.
StrStoreW listOf(const char16_t *const *table, uint32_t conjunction)
{
    StringArrayStore list;
    list.addList(table);
    StrStoreW out;
    list.joinAsList(out, conjunction);
    return out;
}

} // namespace

// Without a job document a default-constructed store is read instead, so the findings about the
// file as a whole, such as the missing "user-agent" field, are still posted. The summary comes
// last, after the findings it follows have been made.
void checkRobotsTxt(DocumentHost &host)
{
    host.printProgramMessage(226, u"Robots.txt file detected.", 2015031903);
    if (const FileStoreW *document = host.jobDocument())
        readRobotsTxt(*document, host.findings(), host);
    else
        readRobotsTxt(FileStoreW(), host.findings(), host);
    host.printValidationSummary(9);
}

void readRobotsTxt(const FileStoreW &lines, FindingSink &findings, DocumentHost &host)
{
    const FileStoreW *document = &lines;
    const int lineCount = document->getLineCount();
    // The record counters describe the group being read and go back to zero at a blank line. The
    // file counters and the two seen flags run through to the end, where they decide the closing
    // findings or catch repeats.
    int32_t recordAgents = 0, recordMembers = 0, fileAgents = 0, fileSitemaps = 0;
    bool allAgentsSeen = false, hostSeen = false;
    // User agents named so far, folded to ASCII lower case; hashed, as a file may name thousands.
    std::unordered_set<std::u16string> agents;

    for (int i = 0; i < lineCount; ++i) {
        const std::u16string_view asRead = document->getLineView(i);
        // asRead stays untouched because the column of a sitemap link is later looked up in it;
        // line is the trimmed view that the checks work on. A line of whitespace alone becomes
        // empty here and so counts as blank.
        std::u16string_view line = trimRight(asRead);
        if (!line.empty() && cc::isSpace(line.front())) {
            postLineFinding(findings, document, i, 2015031904,
                            StrStoreW(u"The unnecessary preceding whitespace character(s) at the beginning of this "
                                      u"line could be problematic. It is recommended that any preceding whitespace "
                                      u"be removed."),
                            3);
            line = trimmed(line);
        }
        // A comment line leaves the record counters alone, so a comment between "user-agent" and
        // "disallow" does not split the record. This must come before the test for a colon, which
        // a comment need not have.
        if (line.starts_with(u'#'))
            continue;
        if (line.empty()) {
            // The counters are cleared right after this, so of several blank lines in a row only
            // the first can report the record.
            if (recordAgents > 0 && recordMembers == 0)
                postLineFinding(findings, document, i, 2015032005,
                                StrStoreW(u"This blank line ends a record that has no member fields. Use blank lines "
                                          u"only to delimit multiple records."),
                                1);
            recordAgents = recordMembers = 0;
            continue;
        }
        // The first colon is the divider, so the colons inside a sitemap URL stay in the value.
        const size_t colon = line.find(u':');
        if (colon == std::u16string_view::npos) {
            postLineFinding(findings, document, i, 2015031905,
                            StrStoreW(u"Missing ':' character. Non-comment lines should begin with a field name "
                                      u"followed immediately by a colon."),
                            0);
            continue;
        }
        // Past this point the name has at least one character, which name.back() below relies on.
        // As the line starts with a character that is not whitespace, trimming the name cannot
        // empty it either.
        if (colon == 0) {
            postLineFinding(findings, document, i, 2015031906,
                            StrStoreW(u"Missing field name before the ':' character. Non-comment lines should begin "
                                      u"with a field name followed immediately by a colon."),
                            0);
            continue;
        }
        std::u16string_view name = line.substr(0, colon);
        if (cc::isSpace(name.back())) {
            postLineFinding(findings, document, i, 2015031916,
                            StrStoreW(u"The unnecessary whitespace character(s) following the field name and before "
                                      u"the colon character could be problematic. It is recommended that this "
                                      u"whitespace be removed."),
                            3);
            name = trimRight(name);
        }
        // Keeps the spelling used in the document, so that messages quote the field as its author
        // wrote it; the comparisons ignore case.
        const StrStoreW fieldName(name);

        // An unrecognized field is reported and then dropped: it changes no counter and its value
        // is not examined. A "useragent" line therefore does not open a record, and a "disallow"
        // after it is reported for having no "user-agent" field.
        if (!isOneOfNoCase(name, kRecognizedFields)) {
            StrStoreW text(u"Unrecognized field name \"");
            text << fieldName << u"\".";
            if (cc::equalsNoCase(name, u"useragent")) {
                text << u" Perhaps this should be \"user-agent\"?";
                postLineFinding(findings, document, i, 2015032007, text, 0);
            } else {
                text << u" Recognized field names for robots.txt files are: "
                     << listOf(kRecognizedFields, StringArrayStore::kListAnd)
                     << u". Note that field names are case-insensitive.";
                postLineFinding(findings, document, i, 2015031907, text, 0);
            }
            continue;
        }
        const bool userAgent = cc::equalsNoCase(name, u"user-agent");
        const bool sitemap = cc::equalsNoCase(name, u"sitemap");
        // A member field counts even when no "user-agent" came before it. Since recordAgents stays
        // zero, each further member of such a record is reported again.
        if (isOneOfNoCase(name, kGroupMemberFields)) {
            ++recordMembers;
            if (recordAgents == 0) {
                StrStoreW text(u"No \"user-agent\" fields have been specified for this record. Specify one or more "
                               u"\"user-agent\" fields before any of these fields: ");
                text << listOf(kGroupMemberFields, StringArrayStore::kListAnd)
                     << u". NOTE: Use \"user-agent: *\" to specify all user agents. Use blank lines only to delimit "
                        u"multiple records.";
                postLineFinding(findings, document, i, 2015031909, text, 0);
            }
        } else if (userAgent) {
            // A "user-agent" after member fields is reported, yet it is then taken as the start of
            // a new group. For "user-agent: a", "disallow: /", "user-agent: b", the third line is
            // posted, recordAgents becomes 2 and recordMembers 0, so member fields are expected
            // again before the record ends.
            if (recordMembers > 0) {
                StrStoreW text(u"Cannot use \"");
                text << fieldName << u"\" here. Consider grouping this line with a preceding \"" << fieldName
                     << u"\" line or add a blank line before this line to start a new record.";
                postLineFinding(findings, document, i, 2015032004, text, 0);
            }
            ++recordAgents;
            ++fileAgents;
            recordMembers = 0;
        } else if (sitemap) {
            // A sitemap line leaves the record counters as they are, so it may stand inside a
            // record without ending it. It is counted before its value is checked, so even a
            // faulty one holds back the closing tip.
            ++fileSitemaps;
        } else if (hostSeen) {
            postLineFinding(findings, document, i, 2015032003,
                            StrStoreW(u"The \"host\" field has already been used. This field must be used no more "
                                      u"than one time in a robots.txt file. If several \"host\" fields are specified "
                                      u"then only one of them will be used."),
                            0);
        }
        if (cc::equalsNoCase(name, u"host"))
            hostSeen = true;

        // The value ends at the first '#', which starts a trailing comment: "disallow: /a # b"
        // gives "/a". Without a '#', find returns npos and substr keeps everything.
        std::u16string_view rest = line.substr(colon + 1);
        rest = trimmed(rest.substr(0, rest.find(u'#')));
        const StrStoreW value(rest);

        if (userAgent) {
            // "*" is tracked by its own flag and never enters the set of names, so it gets its own
            // message when repeated.
            if (rest == u"*") {
                if (allAgentsSeen)
                    postLineFinding(findings, document, i, 2015032001,
                                    StrStoreW(u"\"User-agent: *\" has already been used. This field and value should "
                                              u"be used no more than one time. Some search engines may see the first "
                                              u"record with \"user-agent: *\" and ignore the following ones."),
                                    0);
                allAgentsSeen = true;
            } else if (agents.count(cc::asciiLowered(std::u16string_view(value.getString()))) > 0) {
                StrStoreW text(u"The user-agent \"");
                text << value
                     << u"\" has already been specified and should not be specified again. Only one group of "
                        u"group-member fields is valid for a particular user-agent.";
                postLineFinding(findings, document, i, 2015032006, text, 0);
            } else {
                agents.insert(cc::asciiLowered(value.view()));
            }
        } else if (cc::equalsNoCase(name, u"crawl-delay")) {
            if (!parseHtmlNonNegativeInteger(nullptr, value.getString(), nullptr, nullptr)) {
                StrStoreW text(u"The value for a \"");
                text << fieldName
                     << u"\" field should be a non-negative integer that specifies the time in seconds to wait "
                        u"between successive requests to the same server.";
                postLineFinding(findings, document, i, 2015032002, text, 0);
            }
        } else if (cc::equalsNoCase(name, u"allow") || cc::equalsNoCase(name, u"disallow")) {
            if (!rest.starts_with(u'/')) {
                StrStoreW text(u"The value for a \"");
                text << fieldName << u"\" field must start with \"/\".";
                postLineFinding(findings, document, i, 2015031913, text, 0);
            }
        }
        // An empty value is reported here, after the checks of the individual fields, and goes no
        // further, so the URL parser below never receives an empty sitemap.
        if (rest.empty()) {
            StrStoreW text(u"Missing value for \"");
            text << fieldName << u"\".";
            postLineFinding(findings, document, i, 2015031908, text, 0);
            continue;
        }
        if (!sitemap)
            continue;
        UrlStoreW url;
        const bool parsed = url.parse(value.getString(), nullptr);
        // Our parser refuses a relative reference without a base; it is a URL without scheme.
        const bool hasScheme = parsed ? url.scheme && url.scheme->isNotEmpty() : startsWithScheme(rest);
        if (!hasScheme) {
            StrStoreW text(u"The value for \"");
            text << fieldName << u"\" must be an absolute URL.";
            postLineFinding(findings, document, i, 2015031915, text, 0);
        } else if (!parsed) {
            StrStoreW text(u"Cannot properly parse the URL \"");
            text << value << u"\". The value for \"" << fieldName << u"\" must be a valid absolute URL.";
            postLineFinding(findings, document, i, 2015031914, text, 0);
        } else {
            const size_t found = asRead.find(rest);
            AddLinkArgsClass args;
            // The link is passed by address; value lives until the end of this loop round and so
            // outlasts the addLink call.
            args.link = &value;
            args.linkType = u"robots.txt sitemap";
            args.flags = 0x20;
            args.location = std::make_unique<LocationRecord>(
                -1, i + 1, found == std::u16string_view::npos ? 1 : static_cast<int32_t>(found) + 1);
            host.addLink(args);
        }
    }

    // The findings about the whole file are placed on its last line.
    const int last = lineCount - 1;
    if (fileAgents == 0)
        postLineFinding(findings, document, last, 2015031910,
                        StrStoreW(u"No \"user-agent\" field was found anyhere in this document. At least one record is "
                                  u"required, and records start with one or more \"user-agent\" fields."),
                        0);
    // This covers a last record that no blank line closed. If a blank line did follow, the
    // counters are already zero and the record was reported there. It cannot come together with
    // the finding above, since a file without agents has no agents in its last record.
    if (recordAgents > 0 && recordMembers == 0) {
        StrStoreW text(u"Missing one or more member fields after the last \"user-agent\" field. Expected one or more "
                       u"of these group-member fields: ");
        text << listOf(kGroupMemberFields, StringArrayStore::kListOr) << u".";
        postLineFinding(findings, document, last, 2015031911, text, 0);
    }
    // The tip concerns something absent, so it is posted as a comment without a line.
    if (fileSitemaps == 0)
        findings.post(makeFinding(nullptr, postoption::kPost, 2015031912, findingtype::kComment, {},
                                  u"Tip: No \"sitemap\" line was used. If you have a sitemap then it is recommended "
                                  u"that you specify its absolute URL in your robots.txt file like this: sitemap: "
                                  u"[absoluteURL]",
                                  nullptr));
}

} // namespace vtl

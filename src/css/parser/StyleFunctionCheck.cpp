// One function notation read to its matching ")", with the reports of a malformed one; for url()
// the examination of the URL (unquoting, advice, the links table, insecure content), for the
// colour functions the hand-over to their argument check.
#include "css/syntax/StyleFunctionCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/HandleValueIds.h"
#include "css/syntax/CssCharTables.h"
#include "css/parser/StyleParser.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/EngineFlags.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionSet.h"

#include <algorithm>

namespace vtl {

bool checkStyleColorFunction(StyleFunctionCheck &check);

namespace {

using namespace fnrequest;

bool isWhite(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}

// Needs text that ends in a null character: that is not white space, so the loop stops there at
// the latest.
const char16_t *skipWhite(const char16_t *p) noexcept
{
    while (isWhite(*p))
        ++p;
    return p;
}

// The parse errors built here: option word 3, category "Parsing", the id only with flag word
// 26000 bit 0x2000.
void postParseError(StyleCheckContext &checker, int32_t msgId, const StrStoreW &text, const LocationRecord &where)
{
    checker.post(findingtype::kError, msgcat::kParsing, checker.idIfEnabled(msgId), text, where);
}

// Reads one notation for one StyleFunctionCheck and writes its findings back into it. It keeps
// references to the check and its source, so both must outlive it, and source must not be null.
// The checker may be null; reading then still works, but without messages.
class FunctionReader {
public:
    explicit FunctionReader(StyleFunctionCheck &check)
        : check_(check), source_(*check.source), checker_(StyleParser::of(check.engine))
    {
    }

    // Reads the notation first, then hands out the flags and the argument, and only after a match
    // looks at the URL or colour. The order matters: the later steps use check_.argument.
    bool run()
    {
        bool answer = false;
        try {
            answer = readNotation();
        } catch (const std::exception &) {
            rethrowGuarded(u"2013041400");
        }
        if (answer || failedEarly_) {
            if (check_.resultFlagsOut)
                *check_.resultFlagsOut = result_;
            // Taken before examineUrl, which removes quotes and resolves escapes in a token of its
            // own, so the caller gets the argument as written.
            if (check_.argumentCopy) {
                *check_.argumentCopy = check_.argument;
                check_.argumentCopy->cursor = 0;
            }
        }
        if (!answer)
            return false;
        try {
            if ((check_.flags & kUrl) && check_.engine && checker_)
                examineUrl();
            if (check_.flags & kColour) {
                // The verdict on the colour arguments becomes the answer in silent mode only. When
                // messages are on, faulty arguments are left to that check to report, and the
                // notation still counts as matched.
                const bool colour = checkStyleColorFunction(check_);
                if (silent())
                    answer = colour;
            }
        } catch (const std::exception &) {
            rethrowGuarded(u"2013041403");
        }
        return answer;
    }

private:
    bool silent() const noexcept { return check_.flags & kSilent; }
    // The name is required as well because the messages guarded by this quote it.
    bool reporting() const noexcept { return !silent() && checker_ && !check_.name.empty(); }
    const char16_t *base() const noexcept { return source_.getString(); }

    // Steps up to the match: name, "(", a quoted argument, the matching ")".
    bool readNotation()
    {
        const char16_t *const base = this->base();
        bool fromCursor = false;
        // A start given by the caller wins over the cursor, and fromCursor then stays false.
        // Otherwise reading starts at the cursor or at the beginning of the source. The cursor is
        // clamped: 12 in a text of length 10 starts at 10, the terminator.
        if (!check_.textStart) {
            fromCursor = check_.flags & kAtCursor;
            check_.textStart = base + (fromCursor ? std::min(source_.cursor, uint32_t(source_.length())) : 0);
        }
        check_.nameStart = nullptr;
        check_.argument.clear();
        // Shared exit for failures after the name. Reading a quoted argument moves the source
        // cursor, so a caller who asked for cursor movement gets it back at the start.
        // failedEarly_ lets run hand out the flags although the answer is false.
        auto fail = [&] {
            if ((check_.flags & kMoveCursor) && fromCursor)
                source_.cursor = uint32_t(check_.textStart - base);
            failedEarly_ = true;
            return false;
        };

        const char16_t *p = skipWhite(check_.textStart);
        const std::u16string_view name = check_.name;
        // A different name is no error, just not this function: it leaves with a plain false, no
        // flag and nameStart still null. An empty name accepts whatever stands before the
        // parenthesis test.
        if (!name.empty()) {
            // Nothing asks the name to end here: "urlx(" reaches the '(' test at the x.
            if (!csschar::startsWith(p, name, true))
                return false;
            check_.nameStart = p;
            p += name.size();
        } else {
            check_.nameStart = p;
        }
        // With an empty name the white space is already behind p, so the space flag can arise only
        // after a real name.
        const char16_t *q = skipWhite(p);
        if (q != p)
            result_ |= fnresult::kSpaceBeforeParenthesis;
        p = q;
        // The end of the text also lands here, since the null character is not "(".
        if (*p != u'(') {
            result_ |= fnresult::kNoOpenParenthesis;
            if (!silent() && checker_) {
                LocationRecord where = StyleParser::locationAt(source_, check_.textStart, 0);
                if (where.isKnown())
                    where.charLength = name.empty() ? -1 : int32_t(name.size());
                catalogueError(errnum::kCannotFindStartParenthesisStartParenthesis, where, nullptr);
            }
            return fail();
        }
        // Reported but not fatal; reading goes on. The length covers the name, the space and the
        // parenthesis: for "url (" it is 4 - 0 + 1 = 5.
        if ((result_ & fnresult::kSpaceBeforeParenthesis) && !silent() && checker_)
            catalogueError(errnum::kOneMoreSpacesWereFoundBetween,
                           StyleParser::locationAt(source_, check_.nameStart, 0, int32_t(p - check_.nameStart + 1)),
                           nullptr);

        const char16_t *const open = p;
        // White space changes nothing in the scan: it starts right after "(", which is the place
        // the scans of enclosing functions remember.
        const char16_t *scan = open + 1;
        if (const char16_t *quote = skipWhite(scan);
            (check_.flags & kQuotedArgument) && (*quote == u'"' || *quote == u'\'')) {
            scan = quote;
            // Both ways of reading the string start at the source cursor, and on success leave it
            // behind the closing quote, which is where the text after the string is looked for.
            source_.cursor = uint32_t(quote - base);
            const uint32_t mode = 1 | (silent() ? 4 : 0);
            const bool closed = checker_ ? checker_->c_str(nullptr, source_, nullptr, mode) : skipQuoted();
            if (!closed) {
                // scan stays on the opening quote, so the search for the parenthesis runs through
                // the unclosed string itself.
                result_ |= fnresult::kUnclosedQuote | fnresult::kQuoted;
            } else {
                result_ |= fnresult::kQuoted;
                const char16_t *after = skipWhite(base + source_.cursor);
                // Only white space may stand between the string and ")". In url("a" b) the b sets
                // kTextAfterQuoted, but the search continues from it and still finds the end.
                if (*after != u')' && *after != 0) {
                    result_ |= fnresult::kTextAfterQuoted;
                    if (reporting())
                        reportTextAfterQuoted(after);
                }
                // Continuing behind the string keeps its contents out of the search: in url("a)b")
                // the first ")" is not taken for the end.
                scan = after;
            }
        }

        const char16_t *close = findClose(scan);
        if (!close) {
            result_ |= fnresult::kNoCloseParenthesis;
            // After an unclosed quote the missing parenthesis is recorded in the flags but gets no
            // message here.
            if (!(result_ & fnresult::kUnclosedQuote) && reporting()) {
                LocationRecord where;
                if (source_.hasLocationData())
                    source_.getStartLocation(where);
                StrStoreW text(u"Cannot find the right parenthesis for ");
                text << name << u"(). Check for mismatched and missing parentheses and other syntax errors.";
                postParseError(*checker_, 2019070606, text, where);
            }
            // The caller accepts a missing ")" as a match. The argument is still empty from the
            // clear above, and the null closeParenOut tells this case from a complete one.
            if (check_.flags & kMissingCloseMatches) {
                if (check_.closeParenOut)
                    *check_.closeParenOut = nullptr;
                return true;
            }
            return fail();
        }
        // copyRange takes the last character, not the one after it, hence close - 1: in "url(ab)"
        // the parentheses are at 3 and 6 and characters 4 to 5 are copied. For "()" the copy is
        // skipped and the argument stays empty.
        if (open + 1 < close)
            StyleParser::copyRange(source_, check_.argument, open + 1, close - 1);
        check_.argument.cursor = 0;
        if (check_.closeParenOut)
            *check_.closeParenOut = close;
        // Leaves the cursor just behind the ")", ready for whatever follows the function.
        if (check_.flags & kMoveCursor)
            source_.cursor = uint32_t(close + 1 - base);
        return true;
    }

    // The quoted string at the cursor without a checker to read it: true when it is closed.
    bool skipQuoted()
    {
        // The cursor must be on the opening quote. If the text ends before the matching quote, the
        // cursor is not moved.
        const char16_t *const base = this->base();
        const char16_t *p = base + source_.cursor;
        const char16_t quote = *p;
        for (++p; *p; ++p) {
            if (*p == u'\\') {
                StyleTokenW::skipEscape(p);
                // skipEscape already leaves p behind the escape; the step back cancels the loop's
                // own ++p, which would otherwise jump over a character, perhaps the closing quote.
                --p;
                continue;
            }
            if (*p == quote) {
                source_.cursor = uint32_t(p + 1 - base);
                return true;
            }
        }
        return false;
    }

    // The ')' that closes depth 1 from scan; every misplaced quote on the way reported.
    const char16_t *findClose(const char16_t *scan)
    {
        const char16_t *close = nullptr;
        if (checker_) {
            close = checker_->matchingParenthesis(source_, scan);
        } else {
            // Starts at 1 because the function's own "(" lies before scan. In "a(b)c)" the depth
            // goes to 2, back to 1 and reaches 0 at the last character. An escaped parenthesis is
            // skipped and not counted.
            int depth = 1;
            for (const char16_t *p = scan; *p && !close;) {
                if (*p == u'\\') {
                    StyleTokenW::skipEscape(p);
                    continue;
                }
                if (*p == u'(')
                    ++depth;
                else if (*p == u')' && --depth == 0)
                    close = p;
                ++p;
            }
        }
        // A second pass, made once the end is known, so that quotes behind the function are not
        // blamed on it. Without a closing parenthesis it runs to the end of the source.
        if (reporting()) {
            const char16_t *const end = close ? close : base() + source_.length();
            for (const char16_t *p = scan; p < end && *p;) {
                if (*p == u'\\') {
                    StyleTokenW::skipEscape(p);
                    continue;
                }
                if (*p == u'"' || *p == u'\'')
                    reportMisplacedQuote(p);
                ++p;
            }
        }
        return close;
    }

    void reportMisplacedQuote(const char16_t *at)
    {
        try {
            StrStoreW text(u"The value for \"");
            text << check_.name
                 << u"\" contains a misplaced quotation character. If this character is actually part of a valid "
                    u"value, then the entire value should be enclosed in double or single quotes.";
            postParseError(*checker_, 2019070605, text, StyleParser::locationAt(source_, at, 0, 1));
        } catch (const std::exception &) {
            rethrowGuarded(u"2013041401");
        }
    }

    // The caller makes sure that after points at neither ")" nor the end, so the range holds at
    // least one character and end - 1 is valid. It stops at the first ")", even one that closes an
    // inner parenthesis.
    void reportTextAfterQuoted(const char16_t *after)
    {
        try {
            const char16_t *end = after;
            while (*end && *end != u')')
                ++end;
            const char16_t *last = end - 1;
            // White space before the ")" is not part of the text shown.
            while (last > after && isWhite(*last))
                --last;
            StrStoreEx extra;
            StyleParser::copyRange(source_, extra, after, last);
            LocationRecord where = StyleParser::locationOfText(extra);
            const StrStoreW text(extra.view());
            catalogueError(errnum::kQuotedValueContainsExtraTextBetween, where, text.getString());
        } catch (const std::exception &) {
            rethrowGuarded(u"2013041405");
        }
    }

    // Uses checker_ without a test, so callers must have made sure there is one. The location is
    // copied into the engine's own record, and that record is what the call receives. A null extra
    // is passed as an empty text.
    void catalogueError(int32_t number, const LocationRecord &where, const char16_t *extra)
    {
        if (checker_->limitReached())
            return;
        const StrStoreW name(check_.name);
        StyleCheckHost &engine = *checker_->host;
        engine.messageLocationRecord() = where;
        engine.printErrorSimple(number, &engine.messageLocationRecord(), name.getString(), extra ? extra : u"", 0, 0,
                                nullptr);
    }

    // Unquoted, advised on, recorded as a link, checked for insecure content.
    void examineUrl()
    {
        StyleParser &checker = *checker_;
        StyleTokenW &argument = check_.argument;
        const uint32_t options = (check_.flags & kPlainMessages) ? 1 : 3;
        StyleTokenW url;
        const char16_t *first = argument.getString();
        // For an empty argument last is first - 1, so neither loop runs, nothing is copied and url
        // stays empty.
        const char16_t *last = first + argument.length() - 1;
        while (first <= last && isWhite(*first))
            ++first;
        while (last >= first && isWhite(*last))
            --last;
        if (first <= last)
            StyleParser::copyRange(argument, url, first, last);
        const bool quoted = unquote(url);
        // Has to run before resolveEscapes: it looks for characters that lack a backslash, and
        // once "\)" has become ")" a correct escape could not be told from a missing one.
        if (!quoted && !silent())
            checker.adviseLegacyUrlSyntax(url, argument, options);
        url.resolveEscapes();
        if (!silent()) {
            // These two see the resolved text, so a "data:" written with escapes is recognised
            // too.
            if (!quoted)
                checker.adviseQuotedUrl(url, options);
            if (cc::startsWithNoCase(url.view(), u"data:"))
                checker.checkDataUriFormat(url, options);
        }

        StyleCheckHost &engine = *check_.engine;
        AddLinkArgsClass link;
        // Silent mode stops the advice above, but not this: the link is still recorded and the
        // content check below still runs. The record points at the local url, which lives only
        // until this method returns.
        link.link = &url;
        const bool plainCss = !(check_.flags & (kImportLink | kNamespaceLink));
        // If both link flags are set, @import wins.
        link.linkType = (check_.flags & kImportLink)      ? u"@import url()"
                        : (check_.flags & kNamespaceLink) ? u"@namespace url()"
                                                          : u"CSS url()";
        link.flags = (check_.flags & kImageLink) ? 0x200 : 0;
        if (plainCss)
            link.fragmentFlags = AddLinkArgsClass::kKeepFragment;
        // Plain CSS links get a location record in any case, the two at-rule kinds only when the
        // job asks for it. It is filled from the argument, and left as created when that has no
        // location data.
        if (plainCss || engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_LINK_LOCATIONS)) {
            link.location = std::make_unique<LocationRecord>();
            if (argument.hasLocationData())
                argument.getLocation(*link.location, 0, 1);
        }
        engine.addLink(link);
        // A namespace URL is a name that identifies a vocabulary and is not fetched, so it cannot
        // load insecure content.
        if (!(check_.flags & kNamespaceLink))
            checker.checkInsecureContentUrl(engine.programErrorStore(), url, argument);
    }

    // One pair of matching surrounding quotes removed, the locations kept.
    static bool unquote(StyleTokenW &url)
    {
        // Fewer than two characters cannot be a pair, so a lone quote is left as it is, and so are
        // ends that differ. In a text of four such as "ab" with its quotes, characters 1 to 2 are
        // kept.
        const std::u16string_view text = url.view();
        if (text.size() < 2 || (text.front() != u'"' && text.front() != u'\'') || text.back() != text.front())
            return false;
        StyleTokenW inner;
        if (text.size() > 2)
            StyleParser::copyRange(url, inner, url.getString() + 1, url.getString() + text.size() - 2);
        // text is a view of url and must not be used after this assignment. An empty pair of
        // quotes gives an empty url and still returns true, so it counts as quoted.
        url = inner;
        return true;
    }

    StyleFunctionCheck &check_;
    StrStoreEx &source_;
    StyleParser *checker_;
    // Collects fnresult bits during the reading; the caller sees them when run copies them out.
    uint32_t result_ = 0;
    // A failure of the name, "(" or ")" steps: the result flags are still handed back.
    bool failedEarly_ = false;
};

} // namespace

// Clears the flags and the argument copy before the first exit, so they hold no old values even
// when the call is refused. closeParenOut is not cleared: it is written only when the notation is
// read. A null declaration needs kNoDeclaration.
bool checkStyleFunctionArgs(StyleFunctionCheck &check)
{
    try {
        if (check.resultFlagsOut)
            *check.resultFlagsOut = 0;
        if (check.argumentCopy) {
            check.argumentCopy->clear(true);
            check.argumentCopy->cursor = 0;
        }
        if ((!check.declaration && !(check.flags & kNoDeclaration)) || !check.source)
            return false;
        FunctionReader reader(check);
        // The declaration is marked as handled only after a match, and only on request.
        const bool answer = reader.run();
        if (answer && check.declaration && (check.flags & kMarkHandled))
            check.declaration->flags |= declflag::kValueHandled;
        return answer;
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411106");
    }
}

bool checkStyleFunctionText(StyleCheckHost *engine, StyleObject *declaration, StrStoreEx *source,
                            std::u16string_view name, const char16_t *textStart, StrStoreEx *argumentCopy,
                            const char16_t **closeParenOut, uint32_t *resultFlagsOut, uint32_t flags)
{
    StyleFunctionCheck check;
    check.declaration = declaration;
    check.source = source;
    check.name = name;
    check.textStart = textStart;
    check.argumentCopy = argumentCopy;
    check.closeParenOut = closeParenOut;
    check.resultFlagsOut = resultFlagsOut;
    // Without an engine the declaration's host is used. With neither, the notation can still be
    // read, but the URL is not examined.
    check.engine = engine ? engine : declaration ? declaration->host : nullptr;
    check.flags = flags;
    // A quiet declaration adds kSilent to the caller's flags, so callers need not test for it
    // themselves.
    if (declaration && (declaration->options & declopt::kQuiet))
        check.flags |= kSilent;
    return checkStyleFunctionArgs(check);
}

// --- The url() advice

void StyleParser::adviseLegacyUrlSyntax(StyleTokenW &url, StyleTokenW &argument, uint32_t options)
{
    const char16_t *const text = url.getString();
    for (const char16_t *p = text; *p;) {
        if (*p == u'\\') {
            StyleTokenW::skipEscape(p);
            continue;
        }
        if (*p != u' ' && *p != u'"' && *p != u'\'' && *p != u'(' && *p != u')') {
            ++p;
            continue;
        }
        // The exact character is used when the url has locations, otherwise the start of the
        // argument. With neither, the message goes out with an unset location.
        LocationRecord where;
        if (url.hasLocationData())
            where = locationAt(url, p, 0, 1);
        else if (argument.hasLocationData())
            argument.getStartLocation(where);
        const StrStoreW message(
            u"Using the legacy (no quotation marks) <url> syntax means that parenthesis, whitespace characters, "
            u"single quotes, and double quotes in a URL must be escaped with a backslash. This message is displayed "
            u"for the first character in an unquoted URL that must be escaped but isn't.");
        postWithFlags(options, findingtype::kError, msgcat::kGeneral, 2015052701, message, where);
        // Stops at the first offending character, as the message says, so one URL gives at most
        // one of these errors.
        return;
    }
}

void StyleParser::adviseQuotedUrl(StyleTokenW &url, uint32_t options)
{
    constexpr std::u16string_view kExtended = u"Unquoted URLs are technically allowed, but only for legacy reasons. ";
    StrStoreW message;
    int32_t msgId = 0;
    uint32_t type = 0;
    if (cc::startsWithNoCase(url.view(), u"data:")) {
        // Data URIs and other URLs have separate counters, so three notes of one kind do not
        // silence the other.
        if (!withinLimit(u"cssurldataURInotinquoteswarning_msgcount", 3))
            return;
        message = u"It is recommended that URLs be enclosed in single or double quotes (especially data URIs). ";
        msgId = 2014010801;
        type = findingtype::kWarning;
    } else {
        // The "#" test stands first, so a URL that is just a fragment gets no advice and does not
        // use up one of the three messages.
        if (url.view().starts_with(u'#') || !withinLimit(u"cssurlhasnoquotes_msgcount", 3))
            return;
        message = u"It is recommended that URLs be enclosed in single or double quotes. ";
        msgId = 2016053100;
        type = findingtype::kMessage;
    }
    if (extendedMessages())
        message << kExtended;
    message << u"This message is displayed up to 3 times.";
    postWithFlags(options, type, msgcat::kLegacy, msgId, message, locationOfToken(url));
}

void StyleParser::checkDataUriFormat(StyleTokenW &url, uint32_t options)
{
    // The format check runs in the interpreter; without one the URL is left unchecked.
    InterpreterW *interpreter = host->interpreterObject();
    if (!interpreter)
        return;
    // The Encoding Standard reads "utf8" and the other labels of UTF-8 as UTF-8: browsers decode
    // such a URL's data as they do with "utf-8".
    StrStoreW text(url.view());
    static constexpr std::u16string_view kCharset = u";charset=";
    const std::u16string_view whole = url.view();
    const size_t comma = whole.find(u',');
    // Only the part before the first comma is searched, so a ";charset=" inside the data has no
    // effect. Without a comma, substr takes the whole text.
    const std::u16string_view head = whole.substr(0, comma);
    for (size_t at = 0; at + kCharset.size() <= head.size(); ++at) {
        if (!cc::equalsNoCase(head.substr(at, kCharset.size()), kCharset))
            continue;
        const size_t start = at + kCharset.size();
        // Without a further ";" find gives npos, and min brings it back to the end of the head.
        const size_t end = std::min(head.find(u';', start), head.size());
        const std::u16string_view label = head.substr(start, end - start);
        for (const std::u16string_view utf8 :
             {u"utf8", u"unicode-1-1-utf-8", u"unicode11utf8", u"unicode20utf8", u"x-unicode20utf8"})
            if (cc::equalsNoCase(label, utf8)) {
                // Only the copy to be checked changes; url keeps its spelling. For
                // "data:text/css;charset=utf8,a{}" start is 22 and end 26, so the copy reads
                // "data:text/css;charset=utf-8,a{}".
                StrStoreW normal(whole.substr(0, start));
                normal << u"utf-8" << whole.substr(end);
                text = normal;
            }
        // Only the first charset parameter is looked at, whether or not its label was replaced.
        break;
    }
    // A true answer means the format was accepted and nothing is posted.
    if (checkStringExRP(*interpreter, host->programErrorStore(),
                        checkstringex::kDataUriBrief | checkstringex::kDataUriCheckMediaType, 75, &text, nullptr))
        return;
    StrStoreW message(u"This data URI does not appear to be in the proper format "
                      u"(data:[<mediatype>][;charset=<charset>][;base64],<data>).");
    // Optional: the variable's name carries the same 75 as the call above. Empty or absent details
    // leave the general message as it is, and a full stop is added only if the details lack one.
    const StrStoreW *details = host->variableText(u"checkstringex75details");
    if (details && details->isNotEmpty()) {
        message << u" Details: " << details->view();
        if (!details->view().ends_with(u'.'))
            message << u".";
    }
    postWithFlags(options, findingtype::kError, msgcat::kGeneral, 2017011200, message, locationOfToken(url));
}

} // namespace vtl

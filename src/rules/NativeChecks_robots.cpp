// Checks 22, 94 and 95: a robots directive list that a program put into "contentvalue", for all
// crawlers, for Google's crawler, or led by a crawler name and a colon (the HTTP header form).
// Nothing is posted: the findings, joined, become "runprogram" + N + "result" for the program.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "engine/ValueStrings.h"
#include "language/InterpreterW.h"
#include "validators/RobotsScriptTests.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

// Used only to decide whether a word is recognized. "index", "follow" and "archive" are here but
// not in the crawler list, so the same word can pass in check 22 and be reported in check 94.
constexpr std::u16string_view kGeneralDirectives[] = {
    u"all",     u"archive", u"follow",      u"index",   u"noarchive", u"nofollow", u"noimageclick", u"noimageindex",
    u"noindex", u"none",    u"noodp",       u"notranslate", u"noserve", u"nosnippet", u"noydir",     u"serve"};
// The directives Google's crawler knows.
constexpr std::u16string_view kCrawlerDirectives[] = {
    u"all", u"noindex", u"nofollow", u"nosnippet", u"noodp", u"notranslate", u"noarchive", u"noimageindex", u"none"};
constexpr std::u16string_view kUnavailableAfter = u"unavailable_after:";

template <size_t N>
bool isListed(std::u16string_view directive, const std::u16string_view (&list)[N]) noexcept
{
    for (std::u16string_view word : list)
        if (cc::equalsNoCase(directive, word))
            return true;
    return false;
}


// Folds ASCII letters only. The conflict tests look up lower-case literals in the set, so every
// key has to pass through here first.
std::u16string foldedKey(std::u16string_view text)
{
    std::u16string key(text);
    for (char16_t &c : key)
        c = cc::asciiLower(c);
    return key;
}

// The findings about one list, in order; the sets hash folded keys so that a long list of
// directives is checked in linear time.
class DirectiveFindings {
public:
    explicit DirectiveFindings(bool forGooglebot) : crawler(forGooglebot) {}

    // Meant for one list per object, as the findings and sets are not cleared. Each piece is
    // checked before the loop asks for another comma, so a list without commas is one directive
    // and "noindex," yields "noindex" and an empty piece. The conflicts come last because they
    // need the complete set.
    void check(std::u16string_view list)
    {
        size_t start = 0;
        for (;;) {
            const size_t comma = list.find(u',', start);
            const size_t end = comma == std::u16string_view::npos ? list.size() : comma;
            checkOne(cc::trimmed(list.substr(start, end - start)));
            if (comma == std::u16string_view::npos)
                break;
            start = comma + 1;
        }
        addConflicts();
    }

    // Joined by ", ".
    void join(StrStoreW &out) const
    {
        out.clear();
        for (size_t i = 0; i < findings.size(); ++i) {
            if (i)
                out << u", ";
            out << std::u16string_view(findings[i]);
        }
    }

private:
    // An empty piece is reported as not recognized, but its key is not stored. It therefore cannot
    // count as a duplicate or as a companion of "all" or "none".
    void checkOne(std::u16string_view written)
    {
        std::u16string directive(written);
        const bool known = crawler ? isListed(written, kCrawlerDirectives) : isListed(written, kGeneralDirectives);
        if (!known) {
            // The date is replaced by a fixed mark and is not examined. Two of these directives
            // with different dates thus get the same key, and the second is reported as a repeat.
            if (cc::startsWithNoCase(written, kUnavailableAfter))
                directive = std::u16string(written.substr(0, kUnavailableAfter.size())) + u"[date]";
            else
                findings.push_back(u"\"" + directive + u"\" is not a recognized directive" +
                                   (crawler ? u" for googlebot" : u""));
        }
        std::u16string key = foldedKey(directive);
        // The first occurrence goes into seen, the second into reported, and the insert there
        // succeeds only once. So "noindex, NOINDEX, noindex" gives a single finding, in the
        // spelling of the second.
        if (!seen.count(key)) {
            if (!key.empty())
                seen.insert(std::move(key));
        } else if (reported.insert(std::move(key)).second) {
            findings.push_back(u"\"" + directive + u"\" directive specified more than once");
        }
    }

    // Reads the set of distinct keys, unrecognized words included: "all, foo" has size 2 and is a
    // conflict, while "all, all" has size 1 and draws only the repeat finding.
    void addConflicts()
    {
        auto both = [this](const char16_t *a, const char16_t *b) { return seen.count(a) && seen.count(b); };
        if (both(u"follow", u"nofollow"))
            findings.push_back(u"\"follow\" and \"nofollow\" were both specified (these are conflicting directives)");
        if (both(u"index", u"noindex"))
            findings.push_back(u"\"index\" and \"noindex\" were both specified (these are conflicting directives)");
        if (both(u"archive", u"noarchive"))
            findings.push_back(u"\"archive\" and \"noarchive\" were both specified (these are conflicting directives)");
        if (seen.count(u"all") && seen.size() > 1)
            findings.push_back(u"\"all\" was used but it cannot be combined with any other directive");
        if (seen.count(u"none") && seen.size() > 1)
            findings.push_back(u"\"none\" was used but it cannot be combined with any other directive");
        if (seen.count(u"noserve"))
            findings.push_back(
                u"use \"noarchive\" instead of \"noserve\" (\"noserve\" is a synonym for \"noarchive\")");
    }

    const bool crawler;
    std::vector<std::u16string> findings;
    std::unordered_set<std::u16string> seen;
    // Keys that already have their "more than once" finding; each of them is in seen too.
    std::unordered_set<std::u16string> reported;
};

// The result variable is written on every run, also when "contentvalue" is missing or empty. The
// program then reads an empty text and not the result of an earlier run.
void checkRobotsDirectives(InterpreterW &in, int32_t number)
{
    // Check 94 uses the crawler list from the start and check 22 the general one. Check 95 begins
    // with the general list and may switch once it has read a name.
    bool crawler = number == 94;
    const StrStoreW *content = valuestrings::variableText(in, u"contentvalue");
    std::u16string_view list = content ? content->view() : std::u16string_view();
    StrStoreW joined;
    if (!list.empty()) {
        if (number == 95) {
            const size_t colon = list.find(u':');
            // For "googlebot: noindex" the name is the part before the colon and the list becomes
            // " noindex", whose space is trimmed later. In "noindex, unavailable_after: x" the
            // comma before the colon shows that no name leads, so the list stays whole.
            if (colon != std::u16string_view::npos && colon > 0) {
                const std::u16string_view name = list.substr(0, colon);
                // A space or comma before the colon: no crawler name leads the list.
                if (name.find_first_of(u" ,") == std::u16string_view::npos) {
                    // Any other crawler name is cut off as well, but its directives are judged by
                    // the general list.
                    crawler = isGoogleCrawlerName(name);
                    list = list.substr(colon + 1);
                }
            }
        }
        DirectiveFindings findings(crawler);
        findings.check(list);
        findings.join(joined);
    }
    // The number is part of the name, so the three checks do not overwrite each other: check 95
    // writes "runprogram95result".
    StrStoreW name(u"runprogram");
    name << number << u"result";
    in.symbols.findOrAdd(name)->value.setString(&joined);
}

} // namespace

// The error object is not used and the result is 0 whatever is found; the program has to read the
// variable.
int32_t process_runProgramAux22(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 22);
    return 0;
}

int32_t process_runProgramAux94(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 94);
    return 0;
}

int32_t process_runProgramAux95(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 95);
    return 0;
}

} // namespace vtl

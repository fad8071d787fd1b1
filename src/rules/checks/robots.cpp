// Checks 22, 94 and 95: a robots directive list that a program put into "contentvalue", for all
// crawlers, for Google's crawler, or led by a crawler name and a colon (the HTTP header form).
// Nothing is posted: the findings, joined, become "runprogram" + N + "result" for the program.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "validators/RobotsScriptTests.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

// What follows the colon of a directive that takes a value.
enum class DirectiveValue : uint8_t { None, Count, ImagePreview, Date };

struct RobotsDirective {
    std::u16string_view name;
    DirectiveValue value;
    bool google; // Google's crawler knows it
};

// The robots directives: Google Search Central, "Robots meta tag, data-nosnippet and X-Robots-Tag
// specifications" (2025), Bing's robots meta tags (nocache) and the older ones of other crawlers.
constexpr RobotsDirective kDirectives[] = {
    {u"all", DirectiveValue::None, true},
    {u"archive", DirectiveValue::None, false},
    {u"follow", DirectiveValue::None, false},
    {u"index", DirectiveValue::None, false},
    {u"indexifembedded", DirectiveValue::None, true},
    {u"max-image-preview", DirectiveValue::ImagePreview, true},
    {u"max-snippet", DirectiveValue::Count, true},
    {u"max-video-preview", DirectiveValue::Count, true},
    {u"noarchive", DirectiveValue::None, false},
    {u"nocache", DirectiveValue::None, false},
    {u"nofollow", DirectiveValue::None, true},
    {u"noimageclick", DirectiveValue::None, false},
    {u"noimageindex", DirectiveValue::None, true},
    {u"noindex", DirectiveValue::None, true},
    {u"none", DirectiveValue::None, true},
    {u"noodp", DirectiveValue::None, false},
    {u"noserve", DirectiveValue::None, false},
    {u"nosnippet", DirectiveValue::None, true},
    {u"notranslate", DirectiveValue::None, true},
    {u"noydir", DirectiveValue::None, false},
    {u"serve", DirectiveValue::None, false},
    {u"unavailable_after", DirectiveValue::Date, true},
};

const RobotsDirective *findDirective(std::u16string_view name) noexcept
{
    for (const RobotsDirective &directive : kDirectives)
        if (cc::equalsNoCase(name, directive.name))
            return &directive;
    return nullptr;
}

// A count is a whole number, or -1 for no limit.
bool isCount(std::u16string_view text) noexcept
{
    if (text.starts_with(u'-'))
        return text == u"-1";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool valueFits(DirectiveValue kind, std::u16string_view value) noexcept
{
    switch (kind) {
    case DirectiveValue::Count: return isCount(value);
    case DirectiveValue::ImagePreview:
        return cc::equalsNoCase(value, u"none") || cc::equalsNoCase(value, u"standard") ||
               cc::equalsNoCase(value, u"large");
    case DirectiveValue::Date: return true; // dates come in many forms; crawlers read them as they can
    default: return false;
    }
}

// The placeholder that stands for a directive's value in the findings about it.
std::u16string_view valuePlaceholder(DirectiveValue kind) noexcept
{
    switch (kind) {
    case DirectiveValue::Count: return u"[number]";
    case DirectiveValue::ImagePreview: return u"[setting]";
    default: return u"[date]";
    }
}

// A name before the colon of an X-Robots-Tag list is a crawler's unless it is a directive that
// takes a value there.
bool isValuedDirective(std::u16string_view name) noexcept
{
    const RobotsDirective *directive = findDirective(name);
    return directive && directive->value != DirectiveValue::None;
}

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
    void checkOne(std::u16string_view written)
    {
        std::u16string directive(written);
        const size_t colon = written.find(u':');
        const bool valued = colon != std::u16string_view::npos;
        const std::u16string_view name = valued ? cc::trimmed(written.substr(0, colon)) : written;
        const RobotsDirective *known = findDirective(name);
        if (known && (known->value != DirectiveValue::None) != valued)
            known = nullptr;
        if (known && valued) {
            directive = std::u16string(name) + u":" + std::u16string(valuePlaceholder(known->value));
            if (!valueFits(known->value, cc::trimmed(written.substr(colon + 1))))
                findings.push_back(u"\"" + std::u16string(written) + u"\" has an invalid value");
        }
        if (!known || (crawler && !known->google))
            findings.push_back(u"\"" + directive + u"\" is not a recognized directive" +
                               (crawler ? u" for googlebot" : u""));
        std::u16string key = foldedKey(directive);
        if (!seen.count(key)) {
            if (!key.empty())
                seen.insert(std::move(key));
        } else if (reported.insert(std::move(key)).second) {
            findings.push_back(u"\"" + directive + u"\" directive specified more than once");
        }
    }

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
    std::unordered_set<std::u16string> reported;
};

void checkRobotsDirectives(InterpreterW &in, int32_t number)
{
    bool crawler = number == 94;
    const StrStoreW *content = valuestrings::variableText(in, u"contentvalue");
    std::u16string_view list = content ? content->view() : std::u16string_view();
    StrStoreW joined;
    if (!list.empty()) {
        if (number == 95) {
            const size_t colon = list.find(u':');
            if (colon != std::u16string_view::npos && colon > 0) {
                const std::u16string_view name = list.substr(0, colon);
                // A space or comma before the colon, or a directive with its value: no crawler
                // name leads the list.
                if (name.find_first_of(u" ,") == std::u16string_view::npos && !isValuedDirective(name)) {
                    crawler = isGoogleCrawlerName(name);
                    list = list.substr(colon + 1);
                }
            }
        }
        DirectiveFindings findings(crawler);
        findings.check(list);
        findings.join(joined);
    }
    StrStoreW name(u"runprogram");
    name << number << u"result";
    in.symbols.findOrAdd(name)->value.setString(&joined);
}

} // namespace

int32_t checkRobotsList(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 22);
    return 0;
}

int32_t checkGoogleRobotsList(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 94);
    return 0;
}

int32_t checkRobotsHeader(InterpreterW &in, ErrorStoreW *, int32_t)
{
    checkRobotsDirectives(in, 95);
    return 0;
}

} // namespace vtl

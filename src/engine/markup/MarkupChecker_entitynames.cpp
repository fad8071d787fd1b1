// Named entity lookups: the HTML 4.01 sets, the polyglot names, the names new in HTML5 and the
// configuration's entities; and the advice that goes with an invalid reference.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "engine/base/MsgPost.h"
#include "messages/CatalogueEngine.h"
#include "platform/text/CharTables.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vtl {

namespace {

#include "platform/text/generated/HtmlEntitySets.inc"

// Compares unit by unit, so texts of different length are never equal. A substr() cut short at the
// end of a text therefore fails without a check by the caller.
bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cc::toLower(a[i]) != cc::toLower(b[i]))
            return false;
    return true;
}

// The two overloads let a single comparison in equal_range() take a table row or a plain character
// on either side.
char16_t leadOf(char16_t c) noexcept
{
    return c;
}
char16_t leadOf(const CharacterReferenceAdvice &row) noexcept
{
    return row.name()[0];
}

// 1 when the entry is the name, 2 when it is only ignoring case, 0 otherwise. The entry is read
// no further than the name reaches: every reference that is no entity asks the whole list.
int matchEntry(const char16_t *entry, std::u16string_view name) noexcept
{
    // Entry "AMP" and name "amp" agree after folding, so the result is 2. Name "am" against entry
    // "amp" gives 0, because the entry goes on at index 2.
    bool exact = true;
    for (size_t i = 0; i < name.size(); ++i) {
        if (entry[i] == name[i])
            continue;
        // The entry ended before the name did. Going on would read behind its terminator.
        if (entry[i] == 0)
            return 0;
        // ASCII folds alone; only other letters need the full case mapping.
        const bool ascii = (entry[i] | name[i]) < 0x80;
        if (ascii ? cc::asciiLower(entry[i]) != cc::asciiLower(name[i]) : cc::toLower(entry[i]) != cc::toLower(name[i]))
            return 0;
        exact = false;
    }
    return entry[name.size()] != 0 ? 0 : exact ? 1 : 2;
}

// One family of entity lists (their names are ASCII), ordered by the spelling with ASCII case
// folded and then by where the lists hold it: the spellings of a name are one run, found by
// search instead of a walk through every list for each reference.
class EntityNameIndex {
public:
    // Each list is an array of string pointers that ends with a null pointer. Entry keeps that
    // pointer besides the folded copy, so the lists must live as long as the index, as static
    // tables do.
    explicit EntityNameIndex(std::initializer_list<const char16_t *const *> lists)
    {
        for (const char16_t *const *list : lists)
            for (; **list; ++list) {
                Entry entry{std::u16string(*list), *list};
                for (char16_t &c : entry.folded)
                    c = cc::asciiLower(c);
                longest_ = std::max(longest_, entry.folded.size());
                entries_.push_back(std::move(entry));
            }
        // The sort has to be stable: spellings with the same folded form keep the order of the
        // lists, and find() suggests the last of them.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry &a, const Entry &b) { return a.folded < b.folded; });
        // Each run's start by a hash of its folded spelling, so a look-up compares about once.
        size_t slots = 16;
        // The size is a power of two, so that a mask can replace the division, and at least four
        // times the number of entries. With 250 entries it grows from 16 to 1024. Empty slots
        // always remain, which is what ends the probing here and in find().
        while (slots < entries_.size() * 4)
            slots *= 2;
        runStarts_.assign(slots, 0);
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            // Only the first entry of a run gets a slot. The others are reached by walking on from
            // it.
            if (i > 0 && entries_[i].folded == entries_[i - 1].folded)
                continue;
            size_t slot = referenceNameHash(entries_[i].folded) & (slots - 1);
            // A taken slot sends the run on to the next free one, wrapping at the end. find() has
            // to probe in the same order.
            while (runStarts_[slot] != 0)
                slot = (slot + 1) & (slots - 1);
            runStarts_[slot] = i + 1;
        }
    }

    // 1 exact, 2 only ignoring case (the spelling the lists hold last suggested), 0 absent.
    int find(std::u16string_view name, StrStoreW *suggestion) const
    {
        // The length tests come before the copy because the buffer holds kFoldedMax units. A
        // longer name counts as absent, as does one longer than the longest entry.
        if (name.empty() || name.size() > longest_ || name.size() > kFoldedMax)
            return 0;
        // Folded as the entry compare folds: ASCII alone, any other unit by the full mapping
        // (a few, such as the Kelvin sign, fold to ASCII letters).
        char16_t folded[kFoldedMax];
        for (size_t i = 0; i < name.size(); ++i)
            folded[i] = name[i] < 0x80 ? cc::asciiLower(name[i]) : cc::toLower(name[i]);
        const std::u16string_view key(folded, name.size());
        // The run is a spelling or two: walked from its start rather than searched for its end.
        auto entry = entries_.end();
        const size_t mask = runStarts_.size() - 1;
        for (size_t slot = referenceNameHash(key) & mask; runStarts_[slot] != 0; slot = (slot + 1) & mask)
            if (entries_[runStarts_[slot] - 1].folded == key) {
                entry = entries_.begin() + (runStarts_[slot] - 1);
                break;
            }
        const Entry *last = nullptr;
        for (; entry != entries_.end() && entry->folded == key; ++entry) {
            // An exact spelling returns at once and leaves the suggestion untouched. If the run
            // holds "prime" and "Prime", the name "PRIME" passes both, and the later one in the
            // lists is suggested.
            if (name == entry->name)
                return 1;
            last = &*entry;
        }
        if (!last)
            return 0;
        if (suggestion)
            suggestion->setString(last->name);
        return 2;
    }

private:
    // Size of the buffer on the stack in find(). Raising it accepts longer names at the cost of
    // stack space.
    static constexpr size_t kFoldedMax = 64;

    struct Entry {
        std::u16string folded;
        const char16_t *name;
    };
    std::vector<Entry> entries_;
    // Where each run of one folded spelling starts, plus 1; 0 marks an empty slot.
    std::vector<uint32_t> runStarts_;
    // Length of the longest folded name, which lets find() refuse overlong text before it folds or
    // hashes anything.
    size_t longest_ = 0;
};

const EntityNameIndex &html4EntityNames()
{
    // Built at the first call and kept until the program ends. The language makes this first
    // construction happen once, even with several threads.
    static const EntityNameIndex index{kLatin1EntityNames, kSymbolEntityNames, kSpecialEntityNames};
    return index;
}

const EntityNameIndex &polyglotEntityNames()
{
    static const EntityNameIndex index{kPolyglotEntityNames};
    return index;
}

// The HTML5-only table is sorted by code units, and its names are ASCII: names that differ only
// in case begin with the folded first letter or its capital, two runs of the table found by
// search. The capitals sort first, so the first spelling of the table is still the one suggested.
bool isKnownCharacterReferenceName(std::u16string_view name, StrStoreW *suggestion)
{
    // Only an exact name returns true. A spelling that differs in case returns false and is passed
    // back through the suggestion, which the caller must look at.
    if (findCharacterReferenceAdvice(name))
        return true;
    // Without a place for a suggestion the search for other spellings could change nothing, so it
    // is skipped.
    if (!suggestion || name.empty())
        return false;
    // Full folding comes first, so that a unit such as the Kelvin sign ends up at an ASCII letter.
    // Whatever is still outside ASCII cannot begin a name in this table.
    const char16_t first = cc::toLower(name.front());
    if (first > 0x7F)
        return false;
    for (const char16_t lead : {cc::asciiUpper(first), first}) {
        const auto run =
            std::equal_range(std::begin(characterReferenceAdviceTable), std::end(characterReferenceAdviceTable), lead,
                             [](const auto &a, const auto &b) { return leadOf(a) < leadOf(b); });
        for (auto row = run.first; row != run.second; ++row)
            if (matchEntry(row->name(), name) != 0) {
                suggestion->setString(row->name());
                return false;
            }
        // For a first character without case, both leads are the same and the second round would
        // search the same run again.
        if (lead == first)
            break;
    }
    return false;
}

// Reads digits up to the first unit that is none and gives 0 if there are none at all. "1F4g" in
// base 16 goes 1, 31, 500 and stops at the "g".
int32_t readLeadingNumber(std::u16string_view text, int base)
{
    int64_t value = 0;
    for (char16_t c : text) {
        const int d =
            cc::isAsciiDigit(c) ? c - u'0' : (base == 16 && cc::isHexDigit(c) ? cc::toLower(c) - u'a' + 10 : -1);
        if (d < 0)
            break;
        value = value * base + d;
        // Tested after each digit: the value stays within 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is. Too large a number gives
        // INT32_MAX.
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// Goes through the text once and does not look again at what it has inserted. "find" must not be
// empty, because the index advances by its length after a match.
void replaceIgnoringCase(StrStoreW &text, std::u16string_view find, std::u16string_view by)
{
    std::u16string out;
    const std::u16string_view in = text.view();
    for (size_t i = 0; i < in.size();) {
        if (equalIgnoringCase(in.substr(i, find.size()), find)) {
            out += by;
            i += find.size();
        } else {
            out += in[i++];
        }
    }
    // The view "in" points into the same text, so the result is collected separately and stored
    // only when the loop is done.
    text.setString(out.c_str());
}

// The advice for a known name whose semicolon is missing, after the quoted reference; every such
// reference posts it, so it is sized once before it is written.
constexpr std::u16string_view kMissingSemicolon =
    u";\" is a recognized entity but the terminating semicolon appears to be missing. If this is not an entity "
    u"reference then encode the ampersand as \"&amp;\".";

} // namespace

// Index 0 of the table stands for 128. Value 150 reads entry 22 and gives 8211. The result 0 means
// that there is nothing to suggest, both for holes in the table and for values outside 128 to 159.
int32_t MarkupChecker::windows1252Replacement(int32_t value) noexcept
{
    static constexpr int32_t kTable[32] = {0,    0,    8218, 402,  8222, 8230, 8224, 8225, 710,  8240, 352,
                                           8249, 338,  0,    381,  0,    0,    8216, 8217, 8220, 8221, 8226,
                                           8211, 8212, 732,  8482, 353,  8250, 339,  0,    382,  376};
    return value >= 128 && value <= 159 ? kTable[value - 128] : 0;
}

// Returns 1 for an exact name, 2 for one that differs only in case and 0 for an unknown one. The
// suggestion is meaningful only with 2, as a 1 from the HTML5 table can leave an earlier
// suggestion in place.
int MarkupChecker::findBuiltInEntityName(std::u16string_view name, StrStoreW *suggestion, uint32_t *flags)
{
    if (suggestion)
        suggestion->clear();
    if (flags)
        *flags = 0;
    const int result = (isPolyglotDocument() ? polyglotEntityNames() : html4EntityNames()).find(name, suggestion);
    if (result == 1)
        return 1;
    // Asked even when the first list has a match ignoring case, because an exact HTML5 name counts
    // more than a similar older one.
    if (isKnownCharacterReferenceName(name, suggestion)) {
        if (flags)
            *flags |= kNameNewInHtml5;
        return 1;
    }
    // The first list or the HTML5 table left a spelling here, and the table's replaces the list's.
    // Without a suggestion parameter, a name that differs only in case from an HTML5 name comes
    // back as 0.
    if (suggestion && suggestion->isNotEmpty())
        return 2;
    return result;
}

// Takes the text between "&" and ";". Numeric references count as known if they parse.
bool MarkupChecker::isKnownEntityName(std::u16string_view name)
{
    if (parseNumericCharReference(name, nullptr, nullptr))
        return true;
    // In a polyglot document its own short list decides alone, so neither the HTML5 names nor the
    // configuration's entities are accepted here.
    if (isPolyglotDocument())
        return polyglotEntityNames().find(name, nullptr) == 1;
    if (findBuiltInEntityName(name, nullptr, nullptr) == 1)
        return true;
    return activeConfigEntity(name, true) != nullptr;
}

// The returned pointer belongs to the configuration store. Null means no configuration, no such
// name, or no entry whose category is switched on.
const char16_t *MarkupChecker::activeConfigEntity(std::u16string_view name, bool exactCase) const
{
    CfgStore *const cfg = configurationStore();
    if (!cfg)
        return nullptr;
    const int32_t first = cfg->findFirstByName(CfgStore::kEntities, name);
    if (first < 0)
        return nullptr;
    // Entries whose names differ only in case must stand next to each other in the store, since
    // the first different name ends the search. The loop is needed because an earlier spelling can
    // be switched off or fail the exact comparison.
    for (int32_t i = first; i < cfg->itemCount[CfgStore::kEntities]; ++i) {
        const TagStoreW *item = cfg->itemAtPosition(CfgStore::kEntities, i);
        if (!item || !equalIgnoringCase(item->name.view(), name))
            return nullptr;
        if (cfg->isFlagSet(item->category) && (!exactCase || item->name.view() == name))
            return item->name.getString();
    }
    return nullptr;
}

// Returns 1 if the name is usable as written, 2 if only another spelling is, and 0 if there is
// none. "out" may be null. It is emptied first, then receives the name or the suggested spelling.
int MarkupChecker::checkEntityNameCase(std::u16string_view name, StrStoreW *out)
{
    if (out)
        out->clear();
    if (isKnownEntityName(name)) {
        // The name up to a 0 unit, as its text read as a C string was.
        if (out)
            *out = name.substr(0, name.find(u'\0'));
        return 1;
    }
    StrStoreW suggestion;
    // The built-in spelling is preferred. The configuration is asked only if the built-in names
    // offer none.
    if (findBuiltInEntityName(name, &suggestion, nullptr) == 2) {
        if (out)
            *out = suggestion;
        return 2;
    }
    if (const char16_t *active = activeConfigEntity(name, false)) {
        if (out)
            out->setString(active);
        return 2;
    }
    return 0;
}

// Recognizes names such as "ldquot", which becomes "ldquo", and accepts the guess only if the
// changed name is known in this document.
bool MarkupChecker::isQuotTypo(std::u16string_view name)
{
    if (name.find(u"quot") == std::u16string_view::npos)
        return false;
    StrStoreW copy(name);
    copy.replaceAll(u"quot", u"quo");
    return checkEntityNameCase(copy.view(), nullptr) == 1;
}

bool MarkupChecker::isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const
{
    // An ampersand may stand for itself only in documents of the HTML5 family outside XML mode,
    // and not when the strict option is set. In other cases the answer is false without a look at
    // the text.
    if (!(docTypeFlagsWord & kHtml5FamilyFlags) || xmlMode || documentCounter(5) >= 1 ||
        option(optflag::kStrictAmpersands))
        return false;
    return isUnescapedAmpersand(ampersand, end);
}

// Replaces the advice rather than adding to it, and leaves it untouched when the name does not
// begin with a letter. Callers therefore test whether the advice is empty.
void MarkupChecker::appendPolyglotReferenceAdvice(StrStoreW &advice, std::u16string_view name)
{
    // One caller passes the reference with its "&", the other the bare name.
    if (!name.empty() && name[0] == u'&')
        name.remove_prefix(1);
    if (name.empty() || !cc::isLetter(name[0]))
        return;
    advice.setString(u"Polyglot documents only allow the following named entity references: \"&amp;\", \"&lt;\", "
                     u"\"&gt;\", \"&apos;\", and \"&quot;\".");
    const char16_t *replacement = findNamedCharacterReference(name);
    // Only a replacement of exactly one unit can be written as one numeric reference. For "eacute"
    // that is 0xE9, which gives "&#xE9;" and "&#233;".
    if (replacement && replacement[0] && !replacement[1]) {
        // One UTF-16 unit has at most four hexadecimal digits, so they fit together with the
        // terminator.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(replacement[0]));
        advice << u" Use \"&#x" << StrStoreW(hex) << u";\" (recommended) or \"&#" << static_cast<int>(replacement[0])
               << u";\" instead.";
    }
}

// Tries the numbered rules in order, and the first that decides writes the advice and returns.
// msgId, attributeName and type may each be null. An id or type that an undecided rule has set
// stays until a later one replaces it.
void MarkupChecker::checkCharReference(StrStoreW &advice, const StrStoreW &reference, int32_t *msgId,
                                       const char16_t *attributeName, uint32_t *type)
{
    advice.clear();
    auto setId = [&](int32_t id) {
        if (msgId)
            *msgId = id;
    };
    auto setType = [&](uint32_t t) {
        if (type)
            *type = t;
    };
    // The view shares the storage of "reference". For "&#x41;" it is cut to "&#x41", the digits
    // "41" are read in base 16, and the value is 65.
    std::u16string_view s = reference.view();
    const bool withSemicolon = !s.empty() && s.back() == u';';
    if (withSemicolon)
        s.remove_suffix(1);
    const bool numeric = s.size() >= 2 && s[0] == u'&' && s[1] == u'#';
    // Stays -1 for a named reference, which keeps numericAdvice() from being called.
    int32_t value = -1;
    if (numeric)
        value = s.size() >= 3 && (s[2] == u'x' || s[2] == u'X') ? readLeadingNumber(s.substr(3), 16)
                                                                : readLeadingNumber(s.substr(2), 10);
    const std::u16string_view n = s.empty() ? s : s.substr(1);
    StrStoreW correctName;
    const int nameCheck = checkEntityNameCase(n, &correctName);
    const bool extended = option(optflag::kExtendedMessages);
    const bool xmlSyntax = hasXmlSyntax();
    // Only a default: the rules below set their own type where they need another one.
    if (engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck)
        setType(findingtype::kError);
    // 3. Uppercase X in XML syntax.
    if (numeric && xmlSyntax && s.substr(0, 3) == u"&#X" && docKind == dockind::kHtml) {
        setType(findingtype::kError);
        advice.setString(u"The \"x\" used to indicate a hexadecimal character reference must be in lowercase for XHTML "
                         u"documents. This is in contrast to HTML, where the \"x\" may be lowercase or uppercase.");
        StrStoreW corrected(n);
        // The corrected form is offered only if it parses. "&#X41;" leads to "&#x41;" and "&#65;",
        // while a broken number gets the explanation alone.
        corrected.replaceAll(u"#X", u"#x");
        if (parseNumericCharReference(corrected.view(), nullptr, nullptr))
            advice << u" Use \"&" << corrected << u";\" instead of \"&" << StrStoreW(n)
                   << u";\". Or use the more widely " << u"supported decimal reference \"&#"
                   << static_cast<int>(static_cast<uint32_t>(value)) << u";\" instead (recommended).";
        return;
    }
    // 4. Case.
    if (nameCheck == 2) {
        setId(2007120702);
        setType(findingtype::kError);
        advice << u"Entity references are case-sensitive. Should this be \"&" << correctName << u";\"?";
        return;
    }
    // 5. "0x" after "&#".
    if (s.size() >= 4 && equalIgnoringCase(s.substr(0, 4), u"&#0x")) {
        // The four units "&#0x" are replaced by "#x", so "&#0x41" becomes "#x41". The question is
        // asked only if that is a valid reference.
        StrStoreW c(u"#x");
        c << StrStoreW(s.substr(4));
        if (parseNumericCharReference(c.view(), nullptr, nullptr))
            advice << u"Should this be \"&" << c << u";\"?";
        if (extended)
            advice.appendWithSpace(u"The correct format for a hexadecimal character reference is \"&#x\" followed by "
                                   u"a hexadecimal number representing a Unicode code point value followed by a "
                                   u"semicolon (';').");
        setType(findingtype::kError);
        setId(2019062600);
        return;
    }
    // 6. Missing semicolon.
    if (!withSemicolon) {
        if (numeric) {
            setId(2007120701);
            setType(findingtype::kError);
            const std::u16string_view digits = s.substr(2);
            // A number of zeros only, or no digits at all, is not worth completing. It falls
            // through to the later rules, which can tell more about it.
            if (digits.find_first_not_of(u'0') != std::u16string_view::npos) {
                advice << u"This looks like a numeric reference that is missing a terminating semicolon. Should this "
                          u"be \""
                       << reference << u";\"?";
                return;
            }
        }
        if (nameCheck == 1) {
            setId(2007120700);
            setType(findingtype::kError);
            // Sized for the whole sentence, so that the appends below need not grow the string.
            advice.reserve(uint32_t(advice.length() + reference.length() + kMissingSemicolon.size()) + 2);
            advice << u"\"" << reference << kMissingSemicolon;
            return;
        }
    }
    // 7. Polyglot.
    if (isPolyglotDocument()) {
        setId(2012070502);
        setType(findingtype::kError);
        appendPolyglotReferenceAdvice(advice, s);
        // A reference that does not begin with a letter gets no polyglot advice and goes on to the
        // numeric rules.
        if (advice.isNotEmpty())
            return;
    }
    if (value >= 0 && numericAdvice(advice, value, attributeName, msgId, type))
        return;
    if (nameAdvice(advice, n, withSemicolon, msgId))
        return;
    // The last resort: nothing was recognized, so the ampersand itself is taken to be the problem.
    ampersandAdvice(advice, attributeName, msgId);
}

// Rules 9 to 12; true when one decided.
bool MarkupChecker::numericAdvice(StrStoreW &advice, int32_t value, const char16_t *attributeName, int32_t *msgId,
                                  uint32_t *type)
{
    auto setId = [&](int32_t id) {
        if (msgId)
            *msgId = id;
    };
    auto setType = [&](uint32_t t) {
        if (type)
            *type = t;
    };
    // Has to come before the test for control codes, which would otherwise take 13 as well.
    if (value == 13) {
        // The id depends on the attribute, with separate ones for title. In text outside
        // attributes the caller's id stays as it is.
        if (attributeName) {
            const bool title = equalIgnoringCase(attributeName, u"title");
            if (engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck) {
                setType(findingtype::kError);
                setId(title ? 2013120401 : 2013120400);
            } else {
                setId(title ? 2013120403 : 2013120402);
            }
        }
        advice.setString(u"This character is a carriage return, and carriage returns are not technically allowed here "
                         u"even though in some cases they may work in some browsers. Consider using line feed "
                         u"characters (\"&#xa;\") instead.");
        return true;
    }
    // The caller passes no negative value, so this covers 0 to 31. The codes 9, 10 and 12 are
    // allowed, and 13 has already been answered.
    if (value <= 31 && value != 9 && value != 10 && value != 12) {
        advice.setString(u"The Unicode C0 control code points (characters) 0 to 31 (U+0000 to U+001F) are not allowed "
                         u"except for the ASCII whitespace code points U+0009 TAB, U+000A LF, and U+000C FF.");
        setId(2018031301);
        return true;
    }
    if (isUnicodeNoncharacter(static_cast<uint32_t>(value))) {
        advice.setString(u"The noncharacter code points are not allowed.");
        setId(2018031300);
        return true;
    }
    // Three kinds of document are told apart here. In XML mode without polyglot rules, 127 to 159
    // are all answered in this branch, so the general C1 rule below does not apply to it.
    if (xmlMode && !isPolyglotDocument()) {
        if ((value >= 128 && value <= 132) || (value >= 134 && value <= 159)) {
            advice << u"The Unicode control character " << value
                   << u" is discouraged in XHTML (and not allowed in HTML).";
            setId(2014052701);
            setType(findingtype::kWarning);
            return true;
        }
        if (value == 133) {
            // True with an empty advice and the type kNoMessage: the case is decided, and no
            // message is to follow.
            setType(kNoMessage);
            return true;
        }
        if (value == 127) {
            advice.setString(u"The Unicode control character 127 (DEL; U+007F) is discouraged in XHTML (and not "
                             u"allowed in HTML).");
            setId(2014052700);
            setType(findingtype::kWarning);
            return true;
        }
    } else if (!xmlMode && documentCounter(5) >= 1 && !isPolyglotDocument()) {
        // Nothing is said about any remaining value in such a document, and returning true also
        // keeps the later rules from commenting on it.
        setType(kNoMessage);
        return true;
    } else {
        // Answered before the table of replacements is used, because that table has 0 for this
        // value.
        if (value == 128) {
            advice.setString(u"If this should be the euro sign, then we recommend using \"&#8364;\" instead. Another "
                             u"option would be to use the entity reference \"&euro;\". \"&#128;\" should NEVER be used "
                             u"for the euro sign (or for anything else in an HTML document).");
            return true;
        }
        if (value == 127) {
            advice.setString(u"The Unicode control character 127 (DEL; U+007F) is not allowed in HTML (and is "
                             u"discouraged in XHTML).");
            return true;
        }
    }
    // The option permits these references, so they pass on to the later rules. Otherwise 153, for
    // example, reads entry 25 of the table and suggests "&#8482;".
    if (value >= 128 && value <= 159 && !option(optflag::kControlReferences)) {
        advice.setString(u"The Unicode C1 control characters 128 to 159 are not allowed in HTML. Characters 128 to 159 "
                         u"(inclusive) are typically Microsoft specific and are reserved for control characters in the "
                         u"standard Internet character sets. They are undefined in HTML and discouraged in XHTML and "
                         u"may not display as expected, especially on non-Microsoft platforms. Therefore they should "
                         u"not be used in HTML/XHTML documents.");
        if (const int32_t replacement = windows1252Replacement(value))
            advice << u" Consider using \"&#" << replacement << u";\" instead.";
        advice << u" If, for some reason, you still want to use character references 128-159, then you can set an "
                  u"option to allow them in the Validator Engine Options.";
        return true;
    }
    return false;
}

// Rule 13; true when one decided.
bool MarkupChecker::nameAdvice(StrStoreW &advice, std::u16string_view n, bool withSemicolon, int32_t *msgId)
{
    // Guessing at a forgotten "#" makes sense only when the semicolon shows that a reference was
    // meant.
    if (withSemicolon) {
        auto allOf = [&](bool (*test)(char16_t)) {
            // The test for an empty name is needed because all_of() is true for an empty range.
            return !n.empty() && std::all_of(n.begin(), n.end(), [&](char16_t c) { return test(c); });
        };
        // Decimal is tried before hexadecimal, so "&233;" leads to "&#233;". The length limit
        // keeps the number small, and the code point must be assigned for the hint to make sense.
        if (n.size() <= 5 && allOf([](char16_t c) { return cc::isAsciiDigit(c); }) &&
            isAssignedCodePoint(static_cast<uint32_t>(readLeadingNumber(n, 10)))) {
            advice << u"Should there be a number sign ('#') in front of the number? Try \"&#" << StrStoreW(n)
                   << u";\".";
            return true;
        }
        // Reached by names with a hexadecimal letter, or by digits that are no assigned decimal
        // code point. "&E9;" leads to "&#xE9;".
        if (n.size() <= 4 && allOf([](char16_t c) { return cc::isHexDigit(c); }) &&
            isAssignedCodePoint(static_cast<uint32_t>(readLeadingNumber(n, 16)))) {
            advice << u"Should \"#x\" be in front of the hexadecimal number? Try \"&#x" << StrStoreW(n) << u";\".";
            return true;
        }
        if (n.size() >= 2 && equalIgnoringCase(n.substr(0, 2), u"#x") && !option(optflag::kHexadecimalReferences)) {
            advice.setString(u"To allow hexadecimal character references, enable them in the Validator Engine "
                             u"Options.");
            return true;
        }
    }
    if (isPolyglotDocument()) {
        appendPolyglotReferenceAdvice(advice, n);
        if (advice.isNotEmpty())
            return true;
    }
    // Placed before the legacy names, so that a name such as "ldquot" gets the more exact hint.
    if (isQuotTypo(n)) {
        StrStoreW m(n);
        replaceIgnoringCase(m, u"quot", u"quo");
        advice << u"Should this be \"&" << m << u";\"?";
        return true;
    }
    // A negative index means that no legacy name was found. The advice quotes the name from the
    // table and not the text as written.
    if (const int legacy = legacyReferenceNameAt(n); legacy >= 0) {
        if (msgId)
            *msgId = 2019030100;
        const std::u16string_view name = legacyCharacterReferenceNames[legacy];
        advice.reserve(uint32_t(advice.length() + name.size() + kMissingSemicolon.size()) + 3);
        advice << u"\"&" << name << kMissingSemicolon;
        return true;
    }
    return false;
}

// Rule 14.
void MarkupChecker::ampersandAdvice(StrStoreW &advice, const char16_t *attributeName, int32_t *msgId)
{
    const bool extended = option(optflag::kExtendedMessages);
    // The advice is constant texts: joined once into advice, not copied into a string first.
    std::u16string_view tail, example;
    // The attribute chooses the id and the wording. Ids are set even without extended messages,
    // whereas the texts are not.
    if (attributeName) {
        const std::u16string_view name(attributeName);
        if (equalIgnoringCase(name, u"alt")) {
            if (hasXmlSyntax() && extended)
                tail = u" Example: alt=\"For him & her\" should be alt=\"For him &amp; her\". Note that the "
                       u"ampersand was escaped with \"&amp;\".";
        } else if (equalIgnoringCase(name, u"href")) {
            if (msgId)
                *msgId = isPolyglotDocument() ? 2012070503 : 2016102700;
            if (extended)
                tail = u" This is a common error that should be fixed (even though it still works most of the "
                       u"time). Ampersands should be escaped with \"&amp;\" even when specifying script "
                       u"variables. Web browsers will convert \"&amp;\" back to '&'. Example: "
                       u"href=\"script.php?var1=value1&var2=value2\" should be "
                       u"href=\"script.php?var1=value1&amp;var2=value2\" (note that '&' in this example was "
                       u"escaped with \"&amp;\").";
        } else if (name.size() >= 2 && equalIgnoringCase(name.substr(0, 2), u"on")) {
            if (msgId)
                *msgId = 2016100602;
            if (extended)
                tail = u" Use \"&amp;\" for literal ampersands in attribute values (even for JavaScript code) "
                       u"because '&' is an escape character in HTML/XHTML.";
        }
    }
    // Without extended messages the advice stays as it came in, and only the id may have changed.
    if (!extended)
        return;
    // An attribute with its own text keeps it. All others, including alt outside XML syntax, get
    // the general sentence, and only that one can be followed by the example.
    if (tail.empty()) {
        tail = u" To use a literal ampersand it must be encoded as \"&amp;\" (even in URLs) because '&' is an "
               u"escape character in HTML/XHTML.";
        if (hasXmlSyntax())
            example = u" For example, \"Recreation &amp; Sports\" should be used to display \"Recreation & Sports\".";
    }
    static constexpr std::u16string_view kLead = u"This may be because the '&' character was not escaped as \"&amp;\".";
    // All three parts are constant texts, so their total length is known and one allocation is
    // enough.
    advice.reserve(uint32_t(advice.length() + kLead.size() + tail.size() + example.size()) + 1);
    advice << kLead << tail << example;
}

} // namespace vtl

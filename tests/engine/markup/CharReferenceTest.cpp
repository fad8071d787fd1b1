// Character references: the built-in name lookups, the numeric parser, the advice on an invalid
// reference and the notes on valid but risky ones.
#include "engine/EngineTestUtil.h"

#include "messages/MsgClass.h"
#include "platform/text/CharTables.h"

#include <ctime>
#include <unordered_map>
#include <vector>

namespace vtl::test {
namespace {

// Puts character references to the engine at three levels: direct calls of the name lookup, the
// numeric parser and the advice; whole lines read through the tokenizer; and the warning built for
// an attribute value. The direct calls hand back their results through output arguments, while the
// other tests read the message store afterwards. Document type, polyglot mode, XML mode and the
// engine options decide which rule applies, so a test sets them before it asks and some switch
// them midway. Later checks in such a test depend on the state the earlier ones left.
constexpr uint32_t kCharRefHtml401 = 0x18112;

class CharReferenceTest : public EngineTest {
protected:
    // The document is a single "x" because the tests using this helper pass their references in
    // directly; what matters is the document type.
    ValEngineClass &engine(uint32_t docType = 0x400) { return prepareHtml({.lines = {u"x"}}, docType); }

    // Gathers the three outputs of checkCharReference, so that a table row can be checked from one
    // value.
    struct Advice {
        std::string text;
        int32_t id;
        uint32_t type;
    };
    static Advice advise(ValEngineClass &e, const char16_t *reference, const char16_t *attribute = nullptr)
    {
        StrStoreW advice;
        // Id and type go in with starting values that the call may replace. An id of 1 in the
        // tables below therefore means that the advice brought no id of its own.
        int32_t id = 1;
        uint32_t type = 16;
        e.checkCharReference(advice, StrStoreW(reference), &id, attribute, &type);
        return {u8(advice), id, type};
    }
};

TEST_F(CharReferenceTest, BuiltInNames)
{
    ValEngineClass &e = engine();
    // The result is 1 for an exact name, 2 for a name that differs in case alone and 0 for an
    // unknown one. AELIG is not in the table as written, so it gives 2 and suggests "aelig",
    // whereas AMP is a spelling of its own and gives 1.
    const struct {
        const char16_t *name;
        int result;
        const char *suggestion;
        uint32_t flags;
    } cases[] = {
        {u"AElig", 1, "", 0},
        {u"aelig", 1, "", 0},
        {u"AELIG", 2, "aelig", 0},
        {u"Aelig", 2, "aelig", 0},
        {u"apos", 1, "", 1},
        {u"AMP", 1, "", 1},
        {u"ABREVE", 2, "Abreve", 0},
        {u"euro", 1, "", 0},
        {u"alpha", 1, "", 0},
        {u"nosuch", 0, "", 0},
        {u"bACKSLASH", 2, "Backslash", 0},
        // Two HTML 4.01 spellings equal ignoring case: the later one is suggested.
        {u"KAPPA", 2, "kappa", 0},
        {u"kAPPA", 2, "kappa", 0},
        {u"Kappa", 1, "", 0},
        // Units beyond ASCII that fold to ASCII letters: the Kelvin sign and a dotted capital I.
        {u"\u212Aappa", 2, "kappa", 0},
        {u"\u0130ota", 2, "iota", 0},
        {u"thetasym", 1, "", 0},
        {u"THETASYMX", 0, "", 0},
        {u"the", 0, "", 0},
        {u"", 0, "", 0},
    };
    for (const auto &c : cases) {
        StrStoreW suggestion;
        // Starts at a value that no row expects, which proves that the lookup writes the flags
        // even when it finds nothing.
        uint32_t flags = 7;
        EXPECT_EQ(e.findBuiltInEntityName(c.name, &suggestion, &flags), c.result) << u8(c.name);
        if (c.result != 1) { // an exact match may leave a spelling met before it
            EXPECT_EQ(u8(suggestion), c.suggestion) << u8(c.name);
        }
        EXPECT_EQ(flags, c.flags) << u8(c.name);
    }
}

// Every name new in HTML5 written in other capitals is answered with the first spelling of the
// table equal to it ignoring case, as a walk of the whole table finds it (a name new in HTML5
// comes before one of HTML 4.01).
TEST_F(CharReferenceTest, CaseMismatchSuggestsTheFirstSpellingOfTheTable)
{
    ValEngineClass &e = engine();
    auto folded = [](std::u16string_view name) {
        std::u16string out(name);
        for (char16_t &c : out)
            c = cc::toLower(c);
        return out;
    };
    std::unordered_map<std::u16string, std::string> firstSpellings;
    // try_emplace leaves an existing entry alone, so when several spellings fold to the same key
    // the one that comes first in the table stays. Plain assignment would keep the last one and
    // turn the expectation round.
    for (const CharacterReferenceAdvice &row : characterReferenceAdviceTable)
        firstSpellings.try_emplace(folded(row.name()), u8(StrStoreW(row.name())));
    auto firstSpelling = [&](std::u16string_view name) -> std::string {
        const auto at = firstSpellings.find(folded(name));
        return at == firstSpellings.end() ? "" : at->second;
    };
    int asked = 0;
    for (const CharacterReferenceAdvice &row : characterReferenceAdviceTable) {
        std::u16string upper(row.name()), lower(row.name()), flipped(row.name());
        for (char16_t &c : upper)
            c = cc::asciiUpper(c);
        for (char16_t &c : lower)
            c = cc::asciiLower(c);
        // Changes the case of the first letter alone: "Abreve" becomes "abreve", and a name
        // starting with a small letter gets a capital.
        flipped[0] = cc::asciiLower(flipped[0]) == flipped[0] ? cc::asciiUpper(flipped[0]) : cc::asciiLower(flipped[0]);
        // The last two variants add a letter or drop one. They usually name nothing, but may
        // happen to fold to another entry, in which case the suggestion must be that entry's first
        // spelling.
        for (const std::u16string &name : {upper, lower, flipped, upper + u"x", upper.substr(0, upper.size() - 1)}) {
            const std::string expected = firstSpelling(name);
            StrStoreW suggestion;
            const int found = e.findBuiltInEntityName(name, &suggestion, nullptr);
            if (expected.empty() || found == 1)
                continue; // no such spelling, or a name of its own
            ++asked;
            EXPECT_EQ(found, 2) << u8(StrStoreW(name.c_str()));
            // Stops at the first wrong suggestion, since one fault in the lookup could otherwise
            // fail for a great many names.
            ASSERT_EQ(u8(suggestion), expected) << u8(StrStoreW(name.c_str()));
        }
        // The variants above are made with ASCII case changes, which reach every letter of a name
        // only if the names are pure ASCII.
        EXPECT_TRUE(std::all_of(upper.begin(), upper.end(), [](char16_t c) { return c < 0x80; }))
            << u8(StrStoreW(row.name()));
    }
    // Guards against an empty pass: the loop skips exact names and unknown ones, so without this
    // count it could succeed having compared nothing.
    EXPECT_GT(asked, 1000);
    StrStoreW none;
    // One letter less or more than ABREVE is not a case mismatch, and both calls leave the
    // suggestion empty.
    EXPECT_EQ(e.findBuiltInEntityName(u"ABREV", &none, nullptr), 0);
    EXPECT_EQ(e.findBuiltInEntityName(u"ABREVEX", &none, nullptr), 0);
    EXPECT_EQ(u8(none), "");
}

TEST_F(CharReferenceTest, PolyglotNames)
{
    ValEngineClass &e = engine();
    // Polyglot mode narrows isKnownEntityName but not the table lookup: Abreve is still found with
    // result 1, yet it is not accepted as a known name. The flag that apos carries in the default
    // mode is gone here.
    e.polyglot = true;
    uint32_t flags = 0;
    EXPECT_EQ(e.findBuiltInEntityName(u"apos", nullptr, &flags), 1);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(e.findBuiltInEntityName(u"Abreve", nullptr, nullptr), 1);
    EXPECT_TRUE(e.isKnownEntityName(u"amp"));
    EXPECT_FALSE(e.isKnownEntityName(u"nbsp"));
    EXPECT_FALSE(e.isKnownEntityName(u"Abreve"));
    EXPECT_FALSE(e.isKnownEntityName(u"AMP")); // only the exact spelling of the list
    StrStoreW suggestion;
    EXPECT_EQ(e.findBuiltInEntityName(u"Apos", &suggestion, nullptr), 2);
    EXPECT_EQ(u8(suggestion), "apos");
    // With this mask on, a numeric reference passes as a known name too, although no list of names
    // holds it.
    setEngineOption(e, 1002, 0x4, true);
    EXPECT_TRUE(e.isKnownEntityName(u"#160"));
}

TEST_F(CharReferenceTest, NumericReferences)
{
    ValEngineClass &e = engine(kCharRefHtml401);
    // Mask 0x4 admits numeric references and 0x8 the hexadecimal form; both must be on for the
    // valid hexadecimal rows below.
    setEngineOption(e, 1002, 0x4 | 0x8, true);
    setEngineOption(e, 1002, 0x10 | 0x20, false);
    // The flags add up. "#65" gives 0x8, the hexadecimal form adds 0x4 to make 0xC, and a capital
    // X adds 0x2 to make 0xE. "#xFFFE" is refused with 0x14, which is 0x10 together with the
    // hexadecimal 0x4.
    const struct {
        const char16_t *text;
        bool valid;
        uint32_t flags;
        int32_t value;
    } cases[] = {
        {u"#65", true, 0x8, 65},
        {u"#x41", true, 0xC, 65},
        {u"#X41", true, 0xE, 65},
        {u"#9", true, 0, 9},
        {u"#150", false, 0x1, 150},
        {u"#13", false, 0x10, 13},
        {u"#4294967361", false, 0, INT32_MAX},
        {u"#65a", false, 0, -1},
        {u"#", false, 0x10, 0},
        {u"65", false, 0, -1},
        {u"#xFFFE", false, 0x14, 0xFFFE},
        {u"#000065", true, 0x8, 65},
        {u"#2147483648", false, 0, INT32_MAX},
    };
    for (const auto &c : cases) {
        uint32_t flags = 0;
        int32_t value = 0;
        EXPECT_EQ(e.parseNumericCharReference(c.text, &flags, &value), c.valid) << u8(c.text);
        EXPECT_EQ(flags, c.flags) << u8(c.text);
        // Numbers too large for the result are held at INT32_MAX instead of wrapping. 4294967361
        // is 2^32 + 65, so 32-bit arithmetic that wrapped would take it for a valid 65. Text that
        // is no number, such as "#65a" or "65" without its sign, gives -1.
        EXPECT_EQ(value, c.value) << u8(c.text);
    }
    // XML knows only the small x in a hexadecimal reference, so the capital form is refused
    // although both option masks are still on. Null output arguments are accepted.
    e.xmlMode = true;
    EXPECT_FALSE(e.parseNumericCharReference(u"#X41", nullptr, nullptr));
    setEngineOption(e, 1002, 0x4, false);
    EXPECT_FALSE(e.parseNumericCharReference(u"#65", nullptr, nullptr));
}

TEST_F(CharReferenceTest, AdviceRulesInOrder)
{
    ValEngineClass &e = engine(kCharRefHtml401);
    setEngineOption(e, 1001, 0x200, true);
    setEngineOption(e, 1002, 0x8, true);
    // More than one rule could fit some references, and the id shows which one answered. "&copy"
    // is a known name lacking its semicolon (2007120700), while "&copyx;" merely begins with one
    // (2019030100). "&#150;" is answered with the character that Windows-1252 has at that place,
    // the en dash 8211.
    const struct {
        const char16_t *reference;
        const char16_t *attribute;
        const char *advicePart;
        int32_t id;
    } cases[] = {
        {u"&ALPHA;", nullptr, "Entity references are case-sensitive. Should this be \"&alpha;\"?", 2007120702},
        {u"&#0x41;", nullptr, "Should this be \"&#x41;\"? The correct format", 2019062600},
        {u"&#65", nullptr, "missing a terminating semicolon. Should this be \"&#65;\"?", 2007120701},
        {u"&copy", nullptr, "\"&copy;\" is a recognized entity but the terminating semicolon", 2007120700},
        {u"&#13;", u"title", "This character is a carriage return", 2013120403},
        {u"&#1;", nullptr, "The Unicode C0 control code points", 2018031301},
        {u"&#150;", nullptr, "Consider using \"&#8211;\" instead.", 1},
        {u"&#128;", nullptr, "If this should be the euro sign", 1},
        {u"&65;", nullptr, "Should there be a number sign ('#') in front of the number? Try \"&#65;\".", 1},
        {u"&41;", nullptr, "Try \"&#41;\".", 1},
        {u"&rsquot;", nullptr, "Should this be \"&rsquo;\"?", 1},
        {u"&copyx;", nullptr, "\"&copy;\" is a recognized entity", 2019030100},
        {u"&T;", u"href", "Ampersands should be escaped", 2016102700},
    };
    for (const auto &c : cases) {
        const Advice a = advise(e, c.reference, c.attribute);
        EXPECT_NE(a.text.find(c.advicePart), std::string::npos) << u8(c.reference) << ": " << a.text;
        EXPECT_EQ(a.id, c.id) << u8(c.reference);
    }
    // Windows-1252 assigns no character to 129, so unlike "&#150;" there is no replacement to
    // offer.
    const Advice c1 = advise(e, u"&#129;");
    EXPECT_EQ(c1.text.find("Consider using \"&#"), std::string::npos);
    // With hexadecimal references switched off, the correctly written "&#x41;" gets advice as
    // well, and it consists of the hint on the option alone.
    setEngineOption(e, 1002, 0x8, false);
    EXPECT_EQ(advise(e, u"&#x41;").text, "To allow hexadecimal character references, enable them in the Validator "
                                         "Engine Options.");
    // Switching the option off removes the text on escaping ampersands but not the id, so the
    // finding can still be told apart.
    setEngineOption(e, 1001, 0x200, false);
    const Advice href = advise(e, u"&T;", u"href");
    EXPECT_EQ(href.text, "");
    EXPECT_EQ(href.id, 2016102700);
}

TEST_F(CharReferenceTest, XhtmlAdvice)
{
    ValEngineClass &e = engine();
    e.xmlMode = true;
    // The advice offers two ways out, the small x and the decimal form; both name the same
    // character, since 0x41 is 65.
    const Advice upper = advise(e, u"&#X41;");
    EXPECT_NE(upper.text.find("Use \"&#x41;\" instead of \"&#X41;\". Or use the more widely supported decimal "
                              "reference \"&#65;\" instead (recommended)."),
              std::string::npos)
        << upper.text;
    // In XML mode the type changes along with the id. The starting 16 becomes 8 for "&#150;", and
    // "&#133;" gets the type that suppresses the message altogether.
    const Advice c1 = advise(e, u"&#150;");
    EXPECT_EQ(c1.id, 2014052701);
    EXPECT_EQ(c1.type, 8u);
    EXPECT_EQ(advise(e, u"&#133;").type, ValEngineClass::kNoMessage);
}

TEST_F(CharReferenceTest, PolyglotAdvice)
{
    ValEngineClass &e = engine();
    e.polyglot = true;
    // The name is valid HTML but not one of the five that polyglot documents allow, so the advice
    // gives its number in both notations: 0xA0 is 160.
    const Advice a = advise(e, u"&nbsp;");
    EXPECT_EQ(a.text, "Polyglot documents only allow the following named entity references: \"&amp;\", \"&lt;\", "
                      "\"&gt;\", \"&apos;\", and \"&quot;\". Use \"&#xA0;\" (recommended) or \"&#160;\" instead.");
    EXPECT_EQ(a.id, 2012070502);
}

TEST_F(CharReferenceTest, NotesOnValidReferencesInText)
{
    ValEngineClass &e = prepareHtml({.lines = {u"&apos; &apos; &#x41; &#x42; &amp;"}}, kCharRefHtml401);
    setEngineOption(e, 1002, 0x2 | 0x4 | 0x8, true);
    // The notes are written while the tokens are read, so the document has to be read to its end
    // before the store is examined.
    while (e.nextHtmlToken()) {
    }
    // No note on hexadecimal references: only Netscape 4.6 lacked them.
    int apos = 0, hex = 0;
    for (int32_t i = 0; i < e.store()->count(); ++i) {
        const MsgClass &m = *e.store()->at(i);
        apos += m.msgId == 2009040700;
        hex += m.msgId == 2003031000;
    }
    // The reference stands in the line twice but is noted once, and the total below shows that
    // nothing else was reported.
    EXPECT_EQ(apos, 1);
    EXPECT_EQ(hex, 0);
    EXPECT_EQ(e.store()->count(), 1);
}

// Unknown references in text, a short name and one longer than most: each is reported where it
// stands, the long name shown cut short.
TEST_F(CharReferenceTest, UnknownReferencesInText)
{
    // Forty letters, which makes 42 characters with the ampersand and the semicolon.
    const std::u16string longName = u"abcdefghijabcdefghijabcdefghijabcdefghij";
    ValEngineClass &e = prepareHtml({.lines = {u"a &bogus; b &" + longName + u"; c"}});
    while (e.nextHtmlToken()) {
    }
    std::vector<std::string> found;
    for (int32_t i = 0; i < e.store()->count(); ++i) {
        const MsgClass &m = *e.store()->at(i);
        const std::string text = u8(m.text);
        if (text.find("is an invalid character reference") == std::string::npos)
            continue;
        // Packs name and place into one string, as name@line:character/length, so that a single
        // comparison covers order, position and length.
        found.push_back(text.substr(0, text.find(" is")) + "@" + std::to_string(m.location.lineNum) + ":" +
                        std::to_string(m.location.charNum) + "/" + std::to_string(m.location.charLength));
    }
    // The ampersands stand at characters 3 and 13. The long name is shown with 19 of its 40
    // letters, yet its length is still reported as the full 42, so cutting the text does not
    // shorten the marked place.
    EXPECT_EQ(found, (std::vector<std::string>{"\"&bogus;\"@1:3/7", "\"&abcdefghijabcdefghi;\"@1:13/42"}));
}

// Configured entities count only in an active category: its flag set, or a category that is
// always on; an undefined category warns once for the name and keeps the entity off.
TEST_F(CharReferenceTest, ConfiguredEntitiesByCategory)
{
    ValEngineClass &e = engine(kCharRefHtml401);
    CfgStore &cfg = store();
    NewItemRecord record;
    // One record serves all the additions, so every field is set anew, requestedId included. The
    // returned number of a category is what the entities below are tied to.
    const auto add = [&](int table, std::u16string_view name, int32_t category, int32_t type) {
        record.setName(name);
        record.set(category, type, -1, -1, -1, -1);
        record.requestedId = -1;
        return cfg.addItem(table, record);
    };
    const int32_t flagged = add(CfgStore::kCategories, u"flagged", 0, 0);
    const int32_t alwaysOn = add(CfgStore::kCategories, u"always", 0, CfgStore::kAlwaysActiveCategoryType);
    const int32_t undefinedCat = add(CfgStore::kCategories, u"undefined", 0, CfgStore::kUndefinedCategoryType);
    const int32_t off = add(CfgStore::kCategories, u"off", 0, 0);
    // The unary plus turns the lambda into a plain function pointer. Of the two ordinary
    // categories only this one gets its flag, which leaves "off" as the inactive counterpart.
    ASSERT_TRUE(cfg.setFlag(
        flagged, +[](int32_t a, int32_t b) { return a < b ? -1 : a > b; }));
    add(CfgStore::kEntities, u"wibble", flagged, 0);
    add(CfgStore::kEntities, u"Wobble", alwaysOn, 0);
    add(CfgStore::kEntities, u"zork", undefinedCat, 0);
    add(CfgStore::kEntities, u"quux", off, 0);
    // Differs from the entity before it in case and category alone, so the rows for quux and Quux
    // show that the exact spelling decides which category counts.
    add(CfgStore::kEntities, u"Quux", alwaysOn, 0);

    const struct {
        const char16_t *name;
        bool valid;
        int32_t error;
        int warnings106;
    } cases[] = {
        {u"wibble", true, 0, 0}, {u"Wobble", true, 0, 0},  {u"wobble", false, 303, 0},
        {u"zork", false, 97, 1}, {u"quux", false, 303, 0}, {u"Quux", true, 0, 0},
    };
    for (const auto &c : cases) {
        // The messages are counted per name, so those of the previous row have to go first.
        e.store()->clear();
        LocationRecord location;
        EXPECT_EQ(e.validateCharReferenceName(StrStoreW(c.name), location, nullptr, false, nullptr), c.valid)
            << u8(c.name);
        int errors = 0, warnings = 0;
        for (int32_t i = 0; i < e.store()->count(); ++i) {
            const MsgClass &m = *e.store()->at(i);
            warnings += m.msgNumber == 106;
            errors += c.error != 0 && m.msgNumber == c.error;
            if (m.msgNumber == 106) {
                EXPECT_EQ(u8(m.text), "The character reference \"&zork;\" is assigned to an undefined category in "
                                      "the configuration and is being treated as inactive.");
            }
        }
        EXPECT_EQ(warnings, c.warnings106) << u8(c.name);
        EXPECT_EQ(errors, c.error ? 1 : 0) << u8(c.name);
        // Catches any message beyond the expected warning and error; for a valid name the store
        // must stay empty.
        EXPECT_EQ(e.store()->count(), warnings + errors) << u8(c.name);
    }
}

// Warning 112 takes its text, type and id from the advice on the reference; the prefix variable
// leads the text except in polyglot documents.
TEST_F(CharReferenceTest, AttributeValueReferenceMessage)
{
    ValEngineClass &e = engine(kCharRefHtml401);
    // The variable has to be in place before the message is filled, as its text goes in front of
    // the main sentence.
    e.findOrAddVariable(u"checkentinattvalprepend")->setString(u"In a value: ");
    const char *main = "\"&ALPHA;\" is an invalid character reference in the value for the \"title\" attribute.";
    LocationRecord where(7, 4, 3);

    MsgClass record;
    // The id is both input and output: it selects warning 112 and comes back as the id of the
    // advice. That is why it is set to 112 again before each further call.
    int32_t id = 112;
    StrStoreW text;
    ASSERT_TRUE(e.fillAttValueCharRefMessage(record, id, &where, u"title", u"&ALPHA;", text));
    EXPECT_EQ(u8(record.text), std::string("In a value: ") + main +
                                   " Entity references are case-sensitive. "
                                   "Should this be \"&alpha;\"?");
    EXPECT_EQ(id, 2007120702);
    EXPECT_EQ(record.msgId, 2007120702);
    EXPECT_EQ(record.type, 1);
    EXPECT_EQ(record.location.lineNum, 4);

    e.polyglot = true;
    MsgClass polyglot;
    id = 112;
    ASSERT_TRUE(e.fillAttValueCharRefMessage(polyglot, id, &where, u"title", u"&ALPHA;", text));
    // Searching backwards from position 0 can match only at the start, so this tests that no
    // prefix precedes the sentence.
    EXPECT_EQ(u8(polyglot.text).rfind("\"&ALPHA;\" is an invalid", 0), 0u) << u8(polyglot.text);
    e.polyglot = false;

    // In XHTML a C1 reference is a warning with its own id; "&#133;" is not reported at all.
    e.xmlMode = true;
    MsgClass warning;
    id = 112;
    ASSERT_TRUE(e.fillAttValueCharRefMessage(warning, id, nullptr, u"alt", u"&#150;", text));
    EXPECT_EQ(warning.type, 2);
    EXPECT_EQ(id, 2014052701);
    MsgClass silent;
    id = 112;
    // A false result means there is nothing to report, and the id is left as it was passed in.
    EXPECT_FALSE(e.fillAttValueCharRefMessage(silent, id, nullptr, u"alt", u"&#133;", text));
    EXPECT_EQ(id, 112);

    // Through the warning catalogue the record lands in the store.
    e.store()->clear();
    // Both calls go the same way, but the second reference is one that XHTML does not report, so
    // one record arrives from two calls.
    e.printWarning(0, 112, &where, u"alt", u"&#150;", 0, 0);
    e.printWarning(0, 112, &where, u"alt", u"&#133;", 0, 0);
    ASSERT_EQ(e.store()->count(), 1);
    EXPECT_EQ(e.store()->at(0)->msgId, 2014052701);
    EXPECT_NE(u8(e.store()->at(0)->text)
                  .find("In a value: \"&#150;\" is an invalid character reference in the "
                        "value for the \"alt\" attribute."),
              std::string::npos);
}

// A value of many references that no ";" ends: each is weighed in passing, not by a search to
// the end of the value.
TEST_F(CharReferenceTest, ValueOfManyUnendedReferencesIsDecodedInOnePass)
{
    ValEngineClass &e = engine(kCharRefHtml401);
    std::u16string value;
    // Gives 100,000 characters without a semicolon. A search to the end from each of the 20,000
    // ampersands would look at about a thousand million characters, which the time limit below
    // would show.
    for (int i = 0; i < 20000; ++i)
        value += u"&zz x";
    value += u"&amp; &zz;";
    StrStoreW decoded;
    const std::clock_t start = std::clock();
    // The value holds 20,002 ampersands, and the result is one less; "&amp;" is the one reference
    // that the decoded text shows replaced.
    EXPECT_EQ(e.decodeCharRefsPlain(StrStoreW(value), decoded, nullptr, nullptr, 0x02), 20001);
    const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
    EXPECT_TRUE(u8(decoded).ends_with("&zz x& &zz;")) << u8(decoded).substr(u8(decoded).size() - 20);
    EXPECT_LT(ms, kShapedRunMs);
}

} // namespace
} // namespace vtl::test

// spellCheckOp: the job's dictionary list as start-tag programs switch it, the sets saved for
// the first change and per element, and the spelling of a document whose elements switch it.
#include "TagProgramJobTestUtil.h"

#include "builtins/ValidatorBuiltins.h"

#include "engine/BuiltinCoreTestUtil.h"
#include "language/BuiltinTable.h"
#include "language/Vocabulary.h"
#include "platform/spelling/SpellingService.h"

namespace vtl::test {
namespace {

constexpr int32_t kMisspelled = 2004012800;

class SpellCheckOpTest : public BuiltinCoreTest {
protected:
    static int32_t execute(ValEngineClass &e, std::u16string_view source, int32_t type = progtype::kStartTag)
    {
        return executeIn(e, source, type);
    }

    // The dictionary list as "a,b"; "none" while there is none.
    static std::string list(const StringArrayStore *names)
    {
        if (!names)
            return "none";
        std::string out;
        for (int32_t i = 0; i < names->inarray; ++i)
            out += (i ? "," : "") + u8(names->at(static_cast<uint32_t>(i))->text);
        return out;
    }

    static std::string current(ValEngineClass &e) { return list(e.reports.words.ignoredWords.get()); }
    static bool suspended(ValEngineClass &e) { return e.stateWord & enginestate::kSpellIgnoreListActive; }

    // At the span's start tag, with the set in force before the first change given.
    ValEngineClass &atSpan(std::initializer_list<const char16_t *> firstSet)
    {
        ValEngineClass &e = atStartTag({u"<p>one <span lang=fr>deux</span> three</p>"}, u"span");
        e.reports.words.ignoredWords = std::make_unique<StringArrayStore>();
        for (const char16_t *name : firstSet)
            e.reports.words.ignoredWords->add(name, StringArrayStore::kAppend);
        return e;
    }
};

TEST_F(SpellCheckOpTest, Operations)
{
    const struct {
        const char16_t *source;
        const char *list;
        bool suspended;
    } cases[] = {
        {u"spellCheckOp(1);", "", true},
        {u"spellCheckOp(3, \"french.adm\");", "french.adm,vantrelhtml.adm,TSORAdd.adm", false},
        {u"spellCheckOp(3, \"french.adm\", \"FRENCH.adm\", \"\");", "french.adm,vantrelhtml.adm,TSORAdd.adm", false},
        // Names that could lead out of the dictionary folders add nothing.
        {u"spellCheckOp(3, \"../x.adm\", \"a/b.adm\", \"c\\\\d.adm\", \"x..adm\");", "", true},
        {u"spellCheckOp(2);", "british.adm,TSOREnglish.adm", false},
        {u"spellCheckOp(2, \"x.adm\");", "british.adm,TSOREnglish.adm,x.adm,vantrelhtml.adm,TSORAdd.adm", false},
        {u"spellCheckOp(7);", "british.adm,TSOREnglish.adm", false},
        {u"spellCheckOp(4);", "british.adm,TSOREnglish.adm", false},
        {u"spellCheckOp(1); spellCheckOp(4);", "british.adm,TSOREnglish.adm", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.source)));
        ValEngineClass &e = atSpan({u"british.adm", u"TSOREnglish.adm"});
        EXPECT_EQ(execute(e, c.source), 0);
        EXPECT_EQ(current(e), c.list);
        EXPECT_EQ(suspended(e), c.suspended);
    }
}

TEST_F(SpellCheckOpTest, EnglishFromTheFirstSet)
{
    const struct {
        std::initializer_list<const char16_t *> first;
        const char *list;
    } cases[] = {
        {{u"british.adm", u"TSOREnglish.adm"}, "british.adm,TSOREnglish.adm"},
        {{u"fr.adm", u"TSORAdd.adm"}, "TSORAdd.adm,american.adm,TSOREnglish.adm"},
        {{u"aussie.adm", u"american.adm", u"vantrelhtml.adm"}, "american.adm,aussie.adm,vantrelhtml.adm"},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = atSpan(c.first);
        EXPECT_EQ(execute(e, u"spellCheckOp(3, \"fr.adm\"); spellCheckOp(4);"), 0);
        EXPECT_EQ(current(e), c.list);
    }
}

TEST_F(SpellCheckOpTest, TheFirstSetComesFromTheEngineWideList)
{
    ASSERT_GE(state().initSpellChecker(1), 0);
    ValEngineClass &e = atStartTag({u"<p><span>x</span></p>"}, u"span");
    EXPECT_EQ(execute(e, u"spellCheckOp(4);"), 0);
    ASSERT_TRUE(e.spellIgnoreLists);
    EXPECT_EQ(list(e.spellIgnoreLists->at(0)),
              "american.adm,vantrelhtml.adm,TSORAdd.adm,TSOREnglish.adm,autocorrect.adu");
    EXPECT_EQ(current(e), "american.adm,vantrelhtml.adm,TSORAdd.adm,TSOREnglish.adm");
    // The engine-wide list is left as it was.
    EXPECT_EQ(state().spellChecker()->mainDictionaryCount(), 5);
}

// A host that checks spelling itself names the dictionaries the first set holds.
intptr_t hostSpelling(const char16_t *, int32_t command)
{
    return command == 0x400 ? 2 : 1;
}

const char16_t *hostDictionary(int32_t, int32_t index)
{
    static const char16_t *const kNames[] = {u"british.adm", u"TSOREnglish.adm"};
    return index >= 0 && index < 2 ? kNames[index] : nullptr;
}

TEST_F(SpellCheckOpTest, TheFirstSetComesFromTheHost)
{
    VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, reinterpret_cast<void *>(&hostSpelling));
    VTLSetPointer(VTL_PTR_DICTIONARY_CALLBACK, reinterpret_cast<void *>(&hostDictionary));
    ValEngineClass &e = atStartTag({u"<p><span>x</span></p>"}, u"span");
    EXPECT_EQ(execute(e, u"spellCheckOp(4);"), 0);
    EXPECT_EQ(current(e), "british.adm,TSOREnglish.adm");
    VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, nullptr);
    VTLSetPointer(VTL_PTR_DICTIONARY_CALLBACK, nullptr);
}

TEST_F(SpellCheckOpTest, SavedOncePerElement)
{
    ValEngineClass &e = atSpan({u"british.adm"});
    EXPECT_EQ(execute(e, u"spellCheckOp(3, \"a.adm\"); spellCheckOp(3, \"b.adm\");"), 0);
    ASSERT_TRUE(e.spellIgnoreLists);
    EXPECT_EQ(e.spellIgnoreLists->inarray, 2);
    EXPECT_EQ(list(e.spellIgnoreLists->at(0)), "british.adm");
    // The element's entry is the set before the first reset.
    EXPECT_EQ(list(e.spellIgnoreLists->at(1)), "british.adm");
    const ElementDataW *span = e.lastAddedElementNode()->element();
    EXPECT_EQ(span->savedWordList(), 1);
    EXPECT_EQ(current(e), "b.adm,vantrelhtml.adm,TSORAdd.adm");
}

TEST_F(SpellCheckOpTest, RefusalsAndSyntax)
{
    ValEngineClass &e = atSpan({u"british.adm"});
    EXPECT_EQ(execute(e, u"spellCheckOp(1);", progtype::kText), 2013070200);
    EXPECT_EQ(current(e), "british.adm");
    // Names after op 1 are not read: the operation is done, then ")" is missing.
    EXPECT_EQ(execute(e, u"spellCheckOp(1, \"x.adm\");"), 98012903);
    EXPECT_EQ(current(e), "");
    // A failing name ends the call; the names before it stay.
    EXPECT_EQ(execute(e, u"spellCheckOp(2, \"y.adm\", noSuchFunction());") != 0, true);
    EXPECT_EQ(current(e), "y.adm");
}

TEST_F(SpellCheckOpTest, EveryBuiltinOfTheFamilyIsRegistered)
{
    const BuiltinTable &table = validatorBuiltinTable();
    for (const int32_t kind :
         {tk::kw_spellCheckOp, tk::kw_addLink, tk::kw_requireAllAttributes, tk::kw_requireMutuallyExclusiveAttributes,
          tk::kw_requireOneAttribute, tk::kw_runLinkCheckProgramForTags})
        EXPECT_NE(table.find(kind), nullptr) << kind;
}

// Documents whose span switches the dictionaries: text before and after it is spelled with the
// first set (American English), the span's content with its own.
class SpellCheckOpJobTest : public TagProgramJobTest {
protected:
    std::string misspelled(std::u16string_view spanProgram)
    {
        VTLSetFlag(validator, 1000, 0x10000000, 0);
        VTLSetFlag(validator, 1000, 0x20000000, 0);
        VTLSetFlag(validator, 1001, 0x200, 0);
        VTLSetFlag(validator, 1000, 0x2000000, 1);
        tag(u"span", spanProgram);
        const int32_t result =
            run({.lines = {u"<!DOCTYPE html><html><body><p>colour <span lang=en-GB>colour blorf</span>"
                           u" colour</p></body></html>"}});
        const std::string text = findingWithId(result, kMisspelled).text;
        return text.substr(0, text.find(" Complete list."));
    }
};

TEST_F(SpellCheckOpJobTest, TheElementsTextIsSpelledWithItsOwnSet)
{
    const struct {
        const char16_t *program;
        const char *misspelled;
    } cases[] = {
        {u"", "Possibly misspelled words (4, 2 unique): blorf, colour."},
        {u"spellCheckOp(3, \"british.adm\");", "Possibly misspelled words (3, 2 unique): blorf, colour."},
        {u"spellCheckOp(3, \"aussie.adm\");", "Possibly misspelled words (3, 2 unique): blorf, colour."},
        // Nothing added: the span's text is not spelled at all.
        {u"spellCheckOp(3, \"../british.adm\");", "Possibly misspelled word (2, 1 unique): colour."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(misspelled(c.program), c.misspelled) << u8(std::u16string(c.program));
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace vtl::test

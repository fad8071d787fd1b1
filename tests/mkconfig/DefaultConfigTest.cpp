// The default configuration as the build ships it (share/vantrel/qorvelV200.cfg).
#include "MkconfigTestUtil.h"
#include "TestPaths.h"

#include "api/ConfigLoadEngine.h"
#include "config/ConfigTestUtil.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "language/QzProgramStore.h"
#include "platform/text/CharTables.h"
#include "platform/forms/Notifier.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>
#include <sstream>

namespace vtl::mkconfig::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

// The first path lies in the build tree, so the configuration must have been built before these
// tests run; the second lies in the source tree. The macros are string literals and join with the
// text after them.
const std::string kShippedFile = VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg";
const std::string kSourceFolder = VANTREL_SOURCE_DIR "/data/config";

std::string lower(std::string text)
{
    // tolower takes an int that must fit an unsigned char; a plain negative char, as in UTF-8
    // text, would be undefined behaviour without the cast.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Loads the shipped file and reads its source once for the whole suite, since the tests mostly
// read them. A test that changes or builds a store makes one of its own and leaves shipped_ as it
// was loaded.
class DefaultConfig : public testing::Test {
protected:
    // Nothing is asserted here. The results are kept in loadResult_ and sourceRead_, and SetUp
    // checks them, so that a failed load fails each test by name.
    static void SetUpTestSuite()
    {
        shipped_ = new CfgStore(&compareAttributeIds, nullptr);
        int32_t output = -1;
        StrStoreW none;
        loadResult_ = shipped_->loadFile(fromUtf8(kShippedFile), none, none, 0, output);
        source_ = new ConfigSource;
        Errors errors;
        sourceRead_ = readConfigSource(kSourceFolder, *source_, errors);
    }
    static void TearDownTestSuite()
    {
        delete shipped_;
        delete source_;
    }
    // Runs before each test, and a fatal failure here skips the test body. The ordering store has
    // to be set again each time, because IsWhatTheSourceBuildsItemForItem points it at a local
    // store that is gone when that test ends.
    void SetUp() override
    {
        ASSERT_EQ(loadResult_, 0) << kShippedFile;
        ASSERT_TRUE(sourceRead_);
        // The shipped store orders its own attribute IDs.
        vtl::test::orderingStore() = shipped_;
    }

    const CfgStore &store() const { return *shipped_; }

    // The tag-name items of a name, ignoring case.
    std::vector<TagStoreW *> tags(const std::string &name) const
    {
        // A name can have several items, one per category, such as "script" in HTML5 and in SVG,
        // so this collects them all in table order.
        std::vector<TagStoreW *> found;
        for (int32_t p = 0; p < store().itemCount[0]; ++p) {
            if (lower(u8(store().items[0][p]->name.view())) == lower(name))
                found.push_back(store().items[0][p]);
        }
        return found;
    }

    static CfgStore *shipped_;
    static ConfigSource *source_;
    static int32_t loadResult_;
    static bool sourceRead_;
};

// The starting values of the two results stand for failure, so SetUp stops the tests unless
// SetUpTestSuite has run and succeeded.
CfgStore *DefaultConfig::shipped_ = nullptr;
ConfigSource *DefaultConfig::source_ = nullptr;
int32_t DefaultConfig::loadResult_ = -1;
bool DefaultConfig::sourceRead_ = false;

// The element names of a generated list, read straight from the file.
std::vector<std::string> generatedNames(const std::string &file)
{
    // A file that can't be opened gives an empty list, not an error; the caller has to check that
    // the names it expects are there.
    std::ifstream in(kSourceFolder + "/generated/" + file);
    std::vector<std::string> result;
    std::string line;
    while (std::getline(in, line)) {
        // Records start with a letter in the first column; blank lines, comments, section lines
        // and indented continuations do not. The name ends at the first space, so "br end=none"
        // gives "br", and a line without a space is taken whole.
        if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])))
            result.push_back(line.substr(0, line.find(' ')));
    }
    return result;
}

TEST_F(DefaultConfig, FindsEveryHtmlElementAndTheMarkers)
{
    CfgStore &loaded = *shipped_;
    const std::vector<std::string> html = generatedNames("html-elements.txt");
    // Guards the loop below, which would pass without checking anything if the list were empty.
    EXPECT_THAT(html, IsSupersetOf({"a", "body", "br", "dialog", "search", "slot", "template", "wbr"}));
    for (const std::string &name : html) {
        const int32_t position = loaded.findTagIndex(fromUtf8(name));
        ASSERT_GE(position, 0) << name;
        // The stored spelling may differ in case from the generated one, so it is lowered before
        // the comparison.
        EXPECT_EQ(lower(u8(loaded.items[0][position]->name.view())), name);
    }
    // Lookup ignores case, and elements from outside the HTML list are found too.
    for (const char *name : {"HTML", "Br", "VTLIGNORE", "clippath", "mfrac"})
        EXPECT_GE(loaded.findTagIndex(fromUtf8(name)), 0) << name;
    // The two markers hold fixed positions at the head of the table, while an unknown name gives
    // -1.
    EXPECT_EQ(loaded.findTagIndex(u"(everywhere)"), 0);
    EXPECT_EQ(loaded.findTagIndex(u"(first tag)"), 1);
    EXPECT_EQ(loaded.findTagIndex(u"piecewice"), -1);
    EXPECT_EQ(loaded.findTagIndex(u"nosuchelement"), -1);
    EXPECT_TRUE(loaded.hasUserTagNames());
}

TEST_F(DefaultConfig, IsWhatTheSourceBuildsItemForItem)
{
    CfgStore built(&compareAttributeIds, nullptr);
    // compareAttributeIds orders IDs through the ordering store, so that must be the store being
    // built before buildConfigStore runs. SetUp points it back for the next test.
    vtl::test::orderingStore() = &built;
    Errors errors;
    // The message looks at the first error only if there is one, as front() on an empty list is
    // undefined.
    ASSERT_TRUE(buildConfigStore(*source_, built, errors)) << (errors.empty() ? "" : errors.front().text());
    vtl::test::expectSameStores(store(), built);
}

// One expected element. "end" is compared with integer property 0: 0 for an end tag that is
// required (div), 1 for one that may be left out (p), 2 for none at all (br). "raw" is compared
// with property 1 and is 1 where the content is not parsed as markup (script).
struct ElementCase {
    const char *name;
    const char *category;
    int end;
    int raw;
};

TEST_F(DefaultConfig, ElementsEndAsTheStandardsSay)
{
    // Elements that share a name carry the same numbers in each category, as with script (0, 1)
    // and image (1, 0); the next test demands this of the whole table.
    const ElementCase cases[] = {
        {"br", "HTML5", 2, 0},
        {"img", "HTML5", 2, 0},
        {"div", "HTML5", 0, 0},
        {"p", "HTML5", 1, 0},
        {"li", "HTML5", 1, 0},
        {"tbody", "HTML5", 1, 0},
        {"script", "HTML5", 0, 1},
        {"textarea", "HTML5", 0, 1},
        {"script", "SVG", 0, 1},
        {"center", "HTML obsolete and non-conforming", 0, 0},
        {"keygen", "HTML obsolete and non-conforming", 2, 0},
        {"xmp", "HTML obsolete and non-conforming", 0, 1},
        {"image", "HTML obsolete and non-conforming", 1, 0},
        {"image", "SVG", 1, 0},
        {"circle", "SVG", 0, 0},
        {"altGlyph", "SVG obsolete", 0, 0},
        {"mfrac", "MathML", 0, 0},
        {"vtlignore", "(all)", 0, 1},
    };
    for (const ElementCase &c : cases) {
        TagStoreW *tag = itemIn(store(), 0, c.name, c.category);
        // itemIn reports a missing item without stopping the test, so the null has to be caught
        // here.
        ASSERT_NE(tag, nullptr) << c.name;
        EXPECT_EQ(tag->getInt(0), c.end) << c.name;
        EXPECT_EQ(tag->getInt(1), c.raw) << c.name;
        EXPECT_EQ(tag->itemType, 0);
    }
}

TEST_F(DefaultConfig, ElementsOfOneNameNeverDisagreeOnHowTheyEnd)
{
    // The checker applies every item of a name at once and warns when their end tags or raw
    // content differ; an unset "raw" would count as raw.
    std::map<std::string, std::pair<int32_t, int32_t>> seen;
    for (int32_t p = 0; p < store().itemCount[0]; ++p) {
        TagStoreW *tag = store().items[0][p];
        if (tag->itemType != 0)
            continue;
        // The key is lowered because names are looked up without regard to case; two spellings of
        // one name must agree as well.
        const std::string name = lower(u8(tag->name.view()));
        const std::pair<int32_t, int32_t> ends{tag->getInt(0), tag->getInt(1)};
        EXPECT_THAT((std::vector<int32_t>{0, 1, 2}), Contains(ends.first)) << name;
        EXPECT_THAT((std::vector<int32_t>{0, 1}), Contains(ends.second)) << name;
        // emplace keeps the pair already stored. The first item of a name is therefore compared
        // with itself and later ones with the first: after HTML5 script stores (0, 1), an SVG
        // script with (1, 1) would fail.
        auto [it, added] = seen.emplace(name, ends);
        EXPECT_EQ(it->second, ends) << name;
        // An element without a valid range would be rejected wherever it stands.
        EXPECT_GT(tag->intList[0].count(), 0u) << name;
    }
    // Shows that shared names do occur, so the comparison above had something to compare.
    EXPECT_GT(tags("a").size(), 1u);
    EXPECT_GT(tags("textarea").size(), 1u);
}

TEST_F(DefaultConfig, ElementsHaveTheirOwnAndTheGlobalAttributes)
{
    TagStoreW *input = itemIn(store(), 0, "input", "HTML5");
    ASSERT_NE(input, nullptr);
    // The category is part of the expected text: "align" has to come from the obsolete category,
    // not from HTML5. The superset match leaves room for further attributes.
    EXPECT_THAT(attributesOf(store(), *input),
                IsSupersetOf({"class (HTML5)", "onclick (HTML5)", "aria-label (WAI-ARIA)", "role (WAI-ARIA)",
                              "type (HTML5)", "align (HTML obsolete and non-conforming)"}));
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *input, "type")),
                IsSupersetOf({"checkbox", "datetime-local", "hidden"}));
    // ElementsAre fixes both the full set and its order, unlike the superset checks. A missing
    // attribute makes attributeOf fail and valuesOf return an empty list, so nothing null is read.
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *input, "disabled")), ElementsAre("(boolean-html5)"));
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *input, "hidden")),
                ElementsAre("(boolean-html5)", "until-found"));
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *input, "onclick")),
                ElementsAre("(JavaScript code)", "(no value)"));

    TagStoreW *circle = itemIn(store(), 0, "circle", "SVG");
    ASSERT_NE(circle, nullptr);
    EXPECT_THAT(attributesOf(store(), *circle),
                IsSupersetOf({"cx (SVG)", "fill (SVG)", "transform (SVG)", "onclick (HTML5)", "xml:lang (SVG)"}));
    TagStoreW *math = itemIn(store(), 0, "math", "MathML");
    ASSERT_NE(math, nullptr);
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *math, "display")), ElementsAre("block", "inline"));

    // Every attribute allows some value; one without any would reject all of them.
    for (int32_t p = 0; p < store().itemCount[1]; ++p) {
        const TagStoreW *attribute = store().items[1][p];
        // Items of another type are passed over; the rule holds for plain attributes.
        if (attribute->itemType == 0) {
            EXPECT_GT(attribute->intList[0].count(), 0u) << u8(attribute->name.view());
        }
    }
    // Body's window events are its own.
    TagStoreW *body = itemIn(store(), 0, "body", "HTML5");
    ASSERT_NE(body, nullptr);
    EXPECT_THAT(attributesOf(store(), *body), Contains("onbeforeunload (HTML5)"));
    EXPECT_THAT(attributesOf(store(), *itemIn(store(), 0, "div", "HTML5")),
                testing::Not(Contains("onbeforeunload (HTML5)")));
}

TEST_F(DefaultConfig, HoldsEveryValueTypeAndTheValuesTheDefaultProgramsAddress)
{
    // Each of the 62 value types, 0 to 61, must be used by at least one item, so dropping the last
    // value of a type from the source fails here.
    const int32_t table = CfgStore::kAttributeValues;
    std::set<int32_t> types;
    for (int32_t p = 0; p < store().itemCount[table]; ++p)
        types.insert(store().items[table][p]->itemType);
    for (int32_t type = 0; type <= 61; ++type)
        EXPECT_TRUE(types.count(type)) << "value type " << type;

    // The default programs give these five IDs their note; the ID map must reach them.
    const std::vector<std::pair<int32_t, std::string>> pinned = {
        {40, "absbottom"}, {42, "absmiddle"}, {44, "textbottom"}, {127, "textmiddle"}, {128, "texttop"}};
    // The highest pinned ID is 128, so the map needs at least 129 entries before the lookups
    // below.
    ASSERT_GT(store().idMap[table].count(), 128u);
    for (const auto &[id, name] : pinned) {
        // These IDs are fixed: a change to the source that renumbers the values would make the
        // default programs address other ones.
        EXPECT_EQ(u8(store().name(table, CfgStore::kById, id).view()), name);
        EXPECT_EQ(store().getItemType(table, CfgStore::kById, id), 0);
    }
    TagStoreW *img = itemIn(store(), 0, "img", "HTML5");
    ASSERT_NE(img, nullptr);
    EXPECT_THAT(valuesOf(store(), attributeOf(store(), *img, "align")), IsSupersetOf({"absmiddle", "texttop"}));

    // List numbering tells "a" from "A".
    TagStoreW *ol = itemIn(store(), 0, "ol", "HTML5");
    ASSERT_NE(ol, nullptr);
    const TagStoreW *type = attributeOf(store(), *ol, "type");
    ASSERT_NE(type, nullptr);
    // The order matters to the next check, which takes the second ID of this list and so looks at
    // the item for "a".
    EXPECT_THAT(valuesOf(store(), type), ElementsAre("1", "a", "A", "i", "I"));
    EXPECT_EQ(store().itemAt(table, CfgStore::kById, type->intList[0].items()[1])->getInt(1), 5);
}

TEST_F(DefaultConfig, CategoriesAreActiveAndEntitiesMatchTheCharacterTables)
{
    // Checks the switch both ways: a category marked inactive in the source must also be off in
    // the store.
    for (const CategorySource &category : source_->categories) {
        EXPECT_EQ(categoryName(store(), category.id), category.name);
        EXPECT_EQ(store().isFlagSet(category.id), category.active) << category.key;
    }
    // Keyed by the exact name, since entity names that differ just in case are different
    // characters. A name present twice counts once and keeps the category of its last item.
    std::map<std::string, std::string> entityCategories;
    for (int32_t p = 0; p < store().itemCount[CfgStore::kEntities]; ++p) {
        const TagStoreW *entity = store().items[CfgStore::kEntities][p];
        if (entity->itemType == 0) {
            // Each plain entity must resolve in the character tables, so a misspelt name in the
            // source is caught here.
            EXPECT_NE(findNamedCharacterReference(entity->name.view()), nullptr) << u8(entity->name.view());
            entityCategories[u8(entity->name.view())] = categoryName(store(), entity->category);
        }
    }
    // An exact count, so adding or removing an entity in the source means changing this number
    // too.
    EXPECT_EQ(entityCategories.size(), 2125u);
    EXPECT_EQ(entityCategories["eacute"], "HTML 4.01 character entities");
    EXPECT_EQ(entityCategories["apos"], "HTML5 character entities");
    EXPECT_EQ(entityCategories["NotEqualTilde"], "HTML5 character entities");
}

TEST_F(DefaultConfig, TheFunctionsProgramDefinesTheLoadHook)
{
    EXPECT_FALSE(store().configString[0].isEmpty());
    EXPECT_EQ(u8(store().configString[1]), "1");
    StrStoreEx text{store().configString[5]};
    QzProgramStore program;
    // The flag builds the table that findFunction searches. Tokenizing comes first, and an error
    // ends the test before the lookups.
    program.tokenize(text, QzProgramStore::kBuildFunctionTable);
    ASSERT_FALSE(program.hasError()) << u8(*program.error->text());
    EXPECT_GE(program.findFunction(u"onConfigLoad", 0), 0);
    // The DOCTYPE program calls it for HTML5 documents.
    EXPECT_GE(program.findFunction(u"updateActiveCats", 0), 0);
}

TEST_F(DefaultConfig, ItsLinkCheckProgramRecordsTheLinkAttributes)
{
    // Configuration string 6 is the link-check program.
    StrStoreEx text{store().configString[6]};
    QzProgramStore program;
    // No function table is asked for, since the calls below are looked for in the program's text
    // and not among its functions.
    program.tokenize(text, 0);
    ASSERT_FALSE(program.hasError()) << u8(*program.error->text());
    EXPECT_GT(program.count, 0);
    // A plain text search, so the spacing and quotes must match exactly; reformatting these calls
    // in the program fails the test.
    for (const char *call : {"addLink(65, \"href\")", "addLink(65, \"src\")", "addLink(65, \"action\")"})
        EXPECT_NE(u8(store().configString[6]).find(call), std::string::npos) << call;
}

TEST_F(DefaultConfig, ItsLoadEventInstallsTheBuiltInProgramsAndDoctypes)
{
    // Loaded as a validator handle loads it: the load events reach the validator built-ins.
    // Nothing else in these tests installs a maker; the next tests load without one again.
    struct MakerInstalled {
        // The destructor takes the maker away again even when a failed ASSERT returns early, so it
        // can't leak into later tests.
        MakerInstalled() { CfgStore::setLoadEngineMaker(&makeConfigLoadEngine); }
        ~MakerInstalled() { CfgStore::setLoadEngineMaker(nullptr); }
    } installed;
    // Stands ready before the load, so that notices raised by the load events are caught.
    NoticeCapture notices;
    CfgStore loaded(&compareAttributeIds, nullptr);
    int32_t output = -1;
    StrStoreW none;
    ASSERT_EQ(loaded.loadFile(fromUtf8(kShippedFile), none, none, -1, output), 0);
    // The message is evaluated only on failure, that is when there is a notice, so index 0 exists.
    EXPECT_TRUE(notices.notices().empty()) << u8(notices.notices()[0].text);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_TRUE(loaded.defaultProgramText[kind].isNotEmpty()) << kind;
    EXPECT_EQ(loaded.doctypeList.contains(u"!DOCTYPE HTML SYSTEM \"about:legacy-compat\"", 0), 1);
    ASSERT_NE(loaded.getNumberedText(1), nullptr);
    EXPECT_TRUE(loaded.getNumberedText(1)->isNotEmpty());
    // The load event has filled in programs and doctypes by now, yet the store must still count as
    // unchanged after loading.
    EXPECT_EQ(loaded.unchanged, 1);
}

// Exports the programs, blanks them in a second store, reads the export back and compares the
// whole stores. A program that the export loses, or an import that alters something else, shows up
// as a difference.
TEST_F(DefaultConfig, ItsProgramsComeBackThroughTheProgramsExport)
{
    vtl::test::TempDir dir;
    const StrStoreW path(fromUtf8(dir.file("programs.xml")));
    ErrorStoreW error;
    ASSERT_EQ(shipped_->writeProgramsFile(path, error), 0);

    // The same file with every program that the export carries taken away.
    auto copy = vtl::test::newStore();
    ASSERT_EQ(vtl::test::loadPath(*copy, kShippedFile), 0);
    // Each row names a table, the string slot that holds a program and the integer property that
    // must be 1 for it to be blanked. With {kTagNames, 1, 4}, a tag loses string 1 if its property
    // 4 is 1; other items keep their text.
    const struct {
        int table, slot, property;
    } itemPrograms[] = {{CfgStore::kTagNames, 1, 4}, {CfgStore::kAttributes, 2, 4}, {CfgStore::kTagNames, 2, 6}};
    for (const auto &kind : itemPrograms) {
        for (int32_t p = 0; p < copy->itemCount[kind.table]; ++p) {
            if (copy->items[kind.table][p]->getInt(kind.property) == 1)
                copy->SetTagStringStore(kind.table, CfgStore::kByPosition, p, kind.slot, u"");
        }
    }
    for (int s : {2, 3, 5, 6})
        copy->setConfigString(s, u"");
    // Makes sure the blanking worked; otherwise the stores would match even if reading the file
    // did nothing.
    ASSERT_TRUE(copy->configString[5].isEmpty());

    ASSERT_EQ(copy->readProgramsFile(path, &error), 0);
    vtl::test::expectSameStores(*shipped_, *copy);
}

} // namespace
} // namespace vtl::mkconfig::test

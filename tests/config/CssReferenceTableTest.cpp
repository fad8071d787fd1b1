// The CSS reference table of a configuration store: its built-in entries, the function entries
// added on first use, the lookup with its kinds and cache, and the shared module names.
#include "config/CfgStore.h"
#include "config/CssReferenceRows.h"
#include "config/CssReferenceTable.h"
#include "language/VariableArray.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vtl {
namespace {

using namespace cssref;

// No comparator or context is passed, as these tests use the store just for its CSS reference
// table. The table belongs to the store, so the returned pointer has to stay alive as long as a
// table reference or an entry pointer is in use.
std::unique_ptr<CfgStore> makeStore()
{
    return std::make_unique<CfgStore>(nullptr, nullptr);
}

// Copies the text into an ordinary string, which the tests can search, cut and concatenate.
std::u16string text(const CssRefText &t)
{
    return std::u16string(t.view());
}

// Gives "(none)" both when the record does not exist and when it exists without a module. A test
// that must tell these apart has to check syntaxAt or firstSyntax as well.
std::u16string module(const CssReferenceEntry &e, uint32_t record)
{
    const CssSyntaxRecord *r = e.syntaxAt(record);
    return r && r->module ? std::u16string(r->module->view()) : u"(none)";
}

TEST(CssReferenceTableTest, StoreHoldsTheBuiltInEntriesAndAddsTheFunctionsOnce)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();
    EXPECT_EQ(table.count(), 656u);
    EXPECT_EQ(table.state, 0u);
    for (uint32_t i = 0; i < table.count(); ++i)
        EXPECT_FALSE(table.at(i)->hasFlag(kFunction)) << i;

    StrStoreW out;
    // Asking for a first syntax text brings in the function entries: 656 built-in entries plus 62
    // functions make 718.
    EXPECT_TRUE(table.getFirstSyntaxText(u"calc", out));
    EXPECT_EQ(table.count(), 718u);
    // A second request to add them must have no effect, or each function would be listed twice.
    table.addFunctionEntries();
    EXPECT_EQ(table.count(), 718u);
    // Functions are appended behind the built-in entries, which therefore keep their indexes. The
    // functions occupy 656 to 717.
    EXPECT_EQ(std::u16string(table.at(656)->name.view()), u"attr");
    EXPECT_EQ(std::u16string(table.at(717)->name.view()), u"var");
    for (uint32_t i = 656; i < 718; ++i)
        EXPECT_TRUE(table.at(i)->hasFlag(kFunction)) << i;
}

TEST(CssReferenceTableTest, FlagCountsAndTheProprietaryInvariantHold)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();
    // The totals below cover all 718 entries, so the functions have to be added before counting.
    table.addFunctionEntries();
    int shorthand = 0, experimental = 0, obsolete = 0, proprietary = 0, noteInHelp = 0, notes = 0, descriptors = 0;
    std::set<std::u16string> names;
    for (uint32_t i = 0; i < table.count(); ++i) {
        const CssReferenceEntry &e = *table.at(i);
        shorthand += e.hasFlag(kShorthand);
        experimental += e.hasFlag(kExperimental);
        obsolete += e.hasFlag(kObsolete);
        noteInHelp += e.hasFlag(kNoteInFunctionHelp);
        notes += !e.note.empty();
        descriptors += e.kind != kStyleRule;
        // The rule runs in one direction: a flagged entry must have proprietary values, but an
        // entry may have such values without the flag, as accelerator does.
        if (e.hasFlag(kProprietary)) {
            ++proprietary;
            EXPECT_FALSE(e.proprietaryValues.empty()) << test::u8(text(e.name));
        }
        // The key joins name, last digit of the kind and a "()" mark for functions. The property
        // and the function opacity thus get different keys, while a true duplicate collapses in
        // the set and makes its size fall below 718. Kinds that differ by a multiple of ten would
        // share a digit.
        names.insert(text(e.name) + u"/" + std::u16string(1, char16_t(u'0' + e.kind % 10)) +
                     (e.hasFlag(kFunction) ? u"()" : u""));
    }
    EXPECT_EQ(shorthand, 81);
    EXPECT_EQ(experimental, 44);
    EXPECT_EQ(obsolete, 27);
    EXPECT_EQ(proprietary, 72);
    EXPECT_EQ(noteInHelp, 126);
    EXPECT_EQ(notes, 44);
    EXPECT_EQ(descriptors, 19);
    EXPECT_EQ(names.size(), 718u) << "a name and kind is listed twice";
}

TEST(CssReferenceTableTest, TheFullEntriesCarryTheirTexts)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();

    CssReferenceEntry *all = table.find(u"all", kStyleRule, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->flags, kShorthand);
    EXPECT_TRUE(all->hasCss3Value());
    EXPECT_EQ(all->getCss3ValueText().view(), u"\"initial\", \"inherit\", or \"unset\"");
    EXPECT_TRUE(all->css21Value.empty());
    EXPECT_EQ(text(all->description), u"This shorthand property resets all CSS properties except 'direction' and "
                                      u"'unicode-bidi'.");

    // The CSS3 value of this entry is the marker "(invalid)". The raw slot still holds it, but
    // hasCss3Value and getCss3ValueText treat it as no value at all.
    CssReferenceEntry *azimuth = table.find(u"azimuth", kStyleRule, 0);
    ASSERT_NE(azimuth, nullptr);
    EXPECT_EQ(text(azimuth->css21Value), u"<angle> | [[ left-side | far-left | left | center-left | center | "
                                         u"center-right | right | far-right | right-side ] || behind ] | leftwards "
                                         u"| rightwards");
    EXPECT_FALSE(azimuth->hasCss3Value());
    EXPECT_TRUE(azimuth->getCss3ValueText().isEmpty());
    ASSERT_NE(azimuth->css3Value.stringSlot(), nullptr);
    EXPECT_EQ(azimuth->css3Value.stringSlot()->view(), u"(invalid)");
    EXPECT_EQ(text(azimuth->description),
              u"This property sets where the sound should come from. The initial value is \"center\".");

    CssReferenceEntry *orientation = table.find(u"image-orientation", kStyleRule, 0);
    ASSERT_NE(orientation, nullptr);
    // Standard in mdn-data: no longer flagged experimental.
    EXPECT_EQ(orientation->flags, 0u);
    // CSS3 and CSS4 values are stored side by side, and reading one does not hide the other.
    EXPECT_EQ(orientation->getCss3ValueText().view(), u"an angle");
    EXPECT_EQ(text(orientation->css4Value), u"from-image | <angle> | [ <angle>? flip ]");
    EXPECT_EQ(text(orientation->description), u"This property sets an orthogonal rotation to be applied to an image "
                                              u"before it is laid out. Note that it applies only to content images.");

    CssReferenceEntry *ime = table.find(u"-ms-ime-mode", kStyleRule, 0);
    ASSERT_NE(ime, nullptr);
    EXPECT_EQ(ime->flags, kProprietary);
    EXPECT_EQ(text(ime->proprietaryValues), u"\"auto\", \"active\", \"inactive\", or \"disabled\"");
    EXPECT_EQ(text(ime->description), u"This property sets the state of an Input Method Editor (IME).");

    // A property of the same name exists too; the kind argument selects the @viewport descriptor
    // here.
    CssReferenceEntry *height = table.find(u"height", kViewport, 0);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->kind, kViewport);
    EXPECT_EQ(height->flags, kShorthand | kNoteInFunctionHelp);
    EXPECT_EQ(height->firstSyntax(), u"\"<viewport-length>{1,2}\", where <viewport-length> is \"auto\", "
                                     u"\"device-width\", \"device-height\", a positive length, or a positive "
                                     u"percentage");
    // The record itself exists, as its syntax was just compared, so "(none)" here means that it
    // names no module.
    EXPECT_EQ(module(*height, 0), u"(none)");
    EXPECT_EQ(text(height->description),
              u"This @viewport shorthand descriptor sets both min-height and max-height. One <viewport-length> value "
              u"sets both min-height and max-height to that value, while two values sets min-height to the first and "
              u"max-height to the second.");

    CssReferenceEntry *align = table.find(u"align-content", kStyleRule, 0);
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->firstSyntax(),
              u"normal | <baseline-position> | <content-distribution> | <overflow-position>? <content-position>");
    EXPECT_EQ(module(*align, 0), u"CSS Box Alignment Module Level 3");
    // An entry can carry several syntax records, each with its own module. Here index 0 is the Box
    // Alignment syntax, index 1 the Flexible Box one, and an index past the last gives null.
    ASSERT_NE(align->syntaxAt(1), nullptr);
    EXPECT_EQ(align->syntaxAt(1)->syntax.view(),
              u"\"flex-start\", \"flex-end\", \"center\", \"space-between\", \"space-around\", or \"stretch\"");
    EXPECT_EQ(module(*align, 1), u"CSS Flexible Box Layout Level 1");
    EXPECT_EQ(align->syntaxAt(2), nullptr);
    const std::u16string description = text(align->description);
    // Searching from both ends must reach the same position, so the text has exactly one tab.
    // Without this assertion a text with no tab would pass as well, since both searches would
    // return npos.
    ASSERT_NE(description.find(u'\t'), std::u16string::npos);
    EXPECT_EQ(description.find(u'\t'), description.rfind(u'\t'));

    // A lookup with find does not add the functions by itself, so this must come before asking for
    // calc.
    table.addFunctionEntries();
    CssReferenceEntry *calc = table.find(u"calc", kStyleRule, kFunctionsOnly);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->flags, kFunction | kNoteInFunctionHelp);
    EXPECT_EQ(calc->firstSyntax(),
              u"calc( <calc-sum> ), where <calc-sum> = \"<calc-product> [ [ '+' | '-' ] <calc-product> ]*\", "
              u"<calc-product> = \"<calc-value> [ '*' <calc-value> | '/' <number> ]*\", and <calc-value> = "
              u"\"<number> | <dimension> | <percentage> | ( <calc-sum> )\"");
    EXPECT_EQ(text(calc->description),
              u"Use an expression anywhere a <length>, <frequency>, <angle>, <time>, <number>, or <integer> is "
              u"required. This allows calculations to be performed to determine CSS property values.");
    EXPECT_EQ(text(calc->note), u"Note that the '+' and '-' operators must always be surrounded by whitespace, while "
                                u"the '*' and '/' operators do not require whitespace (but it is recommended for "
                                u"consistency).");

    // The entries that differ from their group.
    CssReferenceEntry *border = table.find(u"border", kStyleRule, 0);
    ASSERT_NE(border, nullptr);
    const std::u16string borderText = text(border->description);
    const std::u16string tail = u" NOTE: In CSS3, <color> includes \"transparent\".";
    // Guards the unsigned subtractions below, which would wrap around if the description were
    // shorter than the tail.
    ASSERT_GT(borderText.size(), tail.size());
    EXPECT_EQ(borderText.substr(borderText.size() - tail.size()), tail);
    // The tail starts with a space of its own; another one before it would mean two spaces ahead
    // of the note.
    EXPECT_NE(borderText[borderText.size() - tail.size() - 1], u' ');
    CssReferenceEntry *clip = table.find(u"clip", kStyleRule, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(module(*clip, 0), u"CSS Masking Module Level 1");
    EXPECT_FALSE(clip->css21Value.empty());
    CssReferenceEntry *accelerator = table.find(u"accelerator", kStyleRule, 0);
    ASSERT_NE(accelerator, nullptr);
    // Proprietary values without the proprietary flag: the flag cannot be derived from the values.
    EXPECT_EQ(accelerator->flags, 0u);
    EXPECT_EQ(text(accelerator->proprietaryValues), u"\"true\" or \"false\"");
    CssReferenceEntry *ordinal = table.find(u"box-ordinal-group", kStyleRule, 0);
    ASSERT_NE(ordinal, nullptr);
    EXPECT_EQ(ordinal->flags, kObsolete);
    EXPECT_EQ(ordinal->firstSyntax(), u"an integer");
    EXPECT_TRUE(ordinal->description.empty());
}

TEST(CssReferenceTableTest, FindFollowsKindsOptionsAndOrder)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();
    // When found is null, no entry is expected and foundKind is not looked at.
    struct Case {
        const char16_t *name;
        uint8_t kind;
        uint32_t options;
        const char16_t *found; // null: none
        uint8_t foundKind;
    };
    // Names match whole and without case, so "heigh" and "heightt" fail and a vendor prefix is not
    // skipped. kAnyKind takes the first entry in table order, which is the descriptor for height
    // but the property for font-family. kAnyDescriptor passes over style rules, so color yields
    // nothing. kMedia and kSupports are answered by the style rule entry, whereas kFontFace
    // accepts no property.
    const Case cases[] = {
        {u"ALIGN-CONTENT", kStyleRule, 0, u"align-content", kStyleRule},
        {u"height", kViewport, 0, u"height", kViewport},
        {u"height", kAnyKind, 0, u"height", kViewport},
        {u"height", kStyleRule, 0, u"height", kStyleRule},
        {u"height", kMedia, 0, u"height", kStyleRule},
        {u"height", kSupports, 0, u"height", kStyleRule},
        {u"font-family", kAnyDescriptor, kSkipFunctions, u"font-family", kFontFace},
        {u"font-family", kAnyKind, 0, u"font-family", kStyleRule},
        {u"size", kAnyDescriptor, 0, u"size", kPage},
        {u"size", kStyleRule, 0, nullptr, 0},
        {u"color", kAnyDescriptor, 0, nullptr, 0},
        {u"color", kFontFace, 0, nullptr, 0},
        {u"grid-columns", kStyleRule, 0, nullptr, 0},
        {u"-ms-grid-columns", kStyleRule, 0, u"-ms-grid-columns", kStyleRule},
        {u"-MS-GRID-COLUMNS", kAnyKind, 0, u"-ms-grid-columns", kStyleRule},
        {u"heigh", kStyleRule, 0, nullptr, 0},
        {u"heightt", kStyleRule, 0, nullptr, 0},
        {u"", kAnyKind, 0, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(test::u8(c.name));
        // All cases run on one table, so a hit may still be cached when the next case asks for the
        // same name with another kind. The height rows depend on that cache not answering for the
        // wrong kind.
        CssReferenceEntry *e = table.find(c.name, c.kind, c.options);
        if (!c.found) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name.view(), c.found);
        EXPECT_EQ(e->kind, c.foundKind);
    }
    // Two separate entries share this name; only the descriptor is a shorthand.
    EXPECT_TRUE(table.find(u"height", kViewport, 0)->hasFlag(kShorthand));
    EXPECT_FALSE(table.find(u"height", kStyleRule, 0)->hasFlag(kShorthand));

    // Kind 20 finds nothing of the built-in data.
    table.addFunctionEntries();
    for (uint32_t i = 0; i < table.count(); ++i)
        EXPECT_EQ(table.find(table.at(i)->name.view(), kKindTwenty, kSkipFunctions), nullptr);
}

TEST(CssReferenceTableTest, FunctionLookupsAndTheCacheNeverChangeAResult)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();
    EXPECT_EQ(table.lastHit, nullptr);
    // The functions have not been added yet, and find reports null instead of adding them.
    EXPECT_EQ(table.find(u"opacity", kStyleRule, kFunctionsOnly), nullptr);
    CssReferenceEntry *property = table.find(u"opacity", kStyleRule, 0);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(table.lastHit, property);
    // The cached property has the right name and kind but is no function, so the cache must check
    // the options too before it answers.
    EXPECT_EQ(table.find(u"opacity", kStyleRule, kFunctionsOnly), nullptr);
    EXPECT_EQ(table.lastHit, property) << "a failed lookup keeps the cache";

    // The pointer to the property is compared again below, after 62 more entries have been added.
    // Existing entries must therefore keep their address when the table grows.
    table.addFunctionEntries();
    CssReferenceEntry *function = table.find(u"opacity", kStyleRule, kFunctionsOnly);
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->hasFlag(kFunction));
    // The last hit is now the function. Without options the first entry in table order still has
    // to win, so the cached function may not be returned here.
    EXPECT_EQ(table.find(u"opacity", kStyleRule, 0), property) << "the property comes first";
    EXPECT_EQ(table.find(u"opacity", kStyleRule, kFunctionsOnly), function);
    EXPECT_EQ(table.find(u"opacity", kStyleRule, kSkipFunctions), property);
    // The lookup ignores case, but the entry keeps its own spelling.
    EXPECT_EQ(table.find(u"rotatex", kStyleRule, kFunctionsOnly)->name.view(), u"rotateX");
    // A descriptor found with kind 2 does not answer kind 0, whose first entry is the property.
    EXPECT_EQ(table.find(u"font-family", kAnyDescriptor, kSkipFunctions)->kind, kFontFace);
    EXPECT_EQ(table.find(u"font-family", kAnyKind, 0)->kind, kStyleRule);
    // Function entries carry the style rule kind, so it is the function flag that separates them
    // from properties, not the kind.
    EXPECT_EQ(table.find(u"perspective", kAnyKind, kFunctionsOnly)->kind, kStyleRule);
}

TEST(CssReferenceTableTest, TextsForTheExports)
{
    auto store = makeStore();
    CssReferenceTable &table = store->cssReference();
    // Starts with some content, so that a failed lookup can be seen to empty the output and not
    // leave the old text standing.
    StrStoreW out(u"left over");
    // Kind 20 finds no entry of the built-in data.
    EXPECT_FALSE(table.getLevelValueText(u"all", kKindTwenty, out));
    EXPECT_TRUE(out.isEmpty());
    struct Case {
        const char16_t *name;
        bool found;
        std::u16string_view start; // the text begins with it
    };
    // The result says whether an entry was found, not whether it has a text: align-content gives
    // true with an empty output. For calc the answer is false because this call does not add the
    // functions.
    const Case levels[] = {
        {u"all", true, u"\"initial\", \"inherit\", or \"unset\""}, // the CSS3 text
        {u"image-orientation", true, u"an angle"},                 // CSS3 before CSS4
        {u"azimuth", true, u"<angle> | [[ left-side"},             // "(invalid)" is skipped for CSS 2.1
        {u"align-content", true, u""},                             // syntax records only
        {u"calc", false, u""},
    };
    for (const Case &c : levels) {
        EXPECT_EQ(table.getLevelValueText(c.name, kStyleRule, out), c.found) << test::u8(c.name);
        // Compares as many characters as the expected beginning has. An empty beginning would
        // match any text, so the next check demands an empty output in that case.
        EXPECT_EQ(out.view().substr(0, c.start.size()), c.start) << test::u8(c.name);
        EXPECT_EQ(out.isEmpty(), c.start.empty()) << test::u8(c.name);
    }
    // With no usable CSS3 text for this property, the CSS4 value is the one handed out.
    ASSERT_TRUE(table.getLevelValueText(u"color-adjust", kStyleRule, out));
    EXPECT_EQ(out.view(), table.find(u"color-adjust", kStyleRule, 0)->css4Value.view());

    // The failed lookup of calc above left the table at its built-in size; the next call is the
    // one that enlarges it.
    EXPECT_EQ(table.count(), 656u);
    ASSERT_TRUE(table.getFirstSyntaxText(u"CALC", out));
    EXPECT_EQ(out.view().substr(0, 17), u"calc( <calc-sum> ");
    EXPECT_EQ(table.count(), 718u);
    ASSERT_TRUE(table.getFirstSyntaxText(u"align-content", out));
    EXPECT_EQ(out.view().substr(0, 7), u"normal ");
    // The function opacity has been added by now, but the property precedes it and has no syntax
    // record. The lookup succeeds with an empty text and does not go on to the function.
    EXPECT_TRUE(table.getFirstSyntaxText(u"opacity", out)) << "kind 0 finds the property first";
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(table.getFirstSyntaxText(u"no-such-function", out));
}

TEST(CssReferenceTableTest, Css3ValueOfEveryType)
{
    // An entry made without a table, to run its CSS3 value through the possible types. A fresh one
    // has no value.
    CssReferenceEntry e;
    EXPECT_FALSE(e.hasCss3Value());
    EXPECT_TRUE(e.getCss3ValueText().isEmpty());
    e.css3Value.setString(u"");
    EXPECT_FALSE(e.hasCss3Value());
    e.css3Value.setString(u"(INVALID)");
    EXPECT_TRUE(e.hasCss3Value()) << "the marker is compared exactly";
    // The number zero counts as no value, just like an empty string, while other integers are
    // turned into their decimal text.
    e.css3Value.setInt(0);
    EXPECT_FALSE(e.hasCss3Value());
    EXPECT_TRUE(e.getCss3ValueText().isEmpty());
    e.css3Value.setInt(12);
    EXPECT_TRUE(e.hasCss3Value());
    EXPECT_EQ(e.getCss3ValueText().view(), u"12");
    e.css3Value.setDouble(0.0);
    EXPECT_FALSE(e.hasCss3Value());
    // NaN compares unequal to zero, so it counts as a value although 0.0 does not.
    e.css3Value.setDouble(std::nan(""));
    EXPECT_TRUE(e.hasCss3Value());
    // An array is neither a text nor a number here and is treated as absent.
    e.css3Value.setType(VariableStore::kArray);
    EXPECT_FALSE(e.hasCss3Value());
    EXPECT_TRUE(e.getCss3ValueText().isEmpty());
}

TEST(CssReferenceTableTest, MakersCopyTheirTextsAndStoresShareModuleNames)
{
    // A table created on its own starts without the built-in entries, which is why the count after
    // the four makers is 4.
    CssReferenceTable table;
    std::u16string name = u"x-level";
    CssReferenceEntry &level = table.addLevelEntry(name, u"", u"a | b", u"");
    // Alters the caller's string after the call. The entry must still read "x-level", so it holds
    // a copy and not a view of the argument.
    name[0] = u'y';
    EXPECT_EQ(level.name.view(), u"x-level");
    EXPECT_TRUE(level.css21Value.empty());
    EXPECT_TRUE(level.css4Value.empty());
    EXPECT_EQ(level.getCss3ValueText().view(), u"a | b");
    // The maker sets the function flag and stores the text as syntax record 0.
    CssReferenceEntry &function = table.addFunctionEntry(u"f", u"f( <x> )");
    EXPECT_EQ(function.flags, kFunction);
    EXPECT_EQ(function.firstSyntax(), u"f( <x> )");
    EXPECT_EQ(table.addObsoleteEntry(u"o", u"an integer").flags, kObsolete);
    CssReferenceEntry &proprietary = table.addProprietaryEntry(u"-x-p", u"\"a\" or \"b\"");
    EXPECT_EQ(proprietary.flags, kProprietary);
    EXPECT_EQ(proprietary.proprietaryValues.view(), u"\"a\" or \"b\"");
    EXPECT_EQ(table.count(), 4u);

    // Module texts are interned: every table points at the same copy.
    auto first = makeStore();
    // Two stores are needed because each builds its own table; the entries differ in address while
    // their module names do not.
    auto second = makeStore();
    const CssReferenceEntry *a = first->cssReference().find(u"align-items", kStyleRule, 0);
    const CssReferenceEntry *b = second->cssReference().find(u"align-items", kStyleRule, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Compares addresses, not characters: equal text in separate copies would fail here.
    EXPECT_EQ(a->syntaxAt(0)->module, b->syntaxAt(0)->module);
    EXPECT_EQ(a->syntaxAt(1)->module, b->syntaxAt(1)->module);
    CssReferenceEntry &made = table.addFunctionEntry(u"g", u"g()");
    // Becomes record 1, behind the one made by addFunctionEntry. Its module name is given as plain
    // text, yet ends up at the address the store's table uses, so sharing also covers tables
    // outside a store.
    made.addSyntax(u"second", u"CSS Box Alignment Module Level 3");
    EXPECT_EQ(made.syntaxAt(1)->module, a->syntaxAt(0)->module);
    // The last hit is kept per table; the lookup in the second store did not disturb the first.
    EXPECT_EQ(first->cssReference().lastHit, a);
    EXPECT_EQ(second->cssReference().lastHit, b);
}

// The table is built at its first use, once, whichever threads ask first.
TEST(CssReferenceTableTest, TheFirstUseBuildsTheTableOnce)
{
    // Nothing touches the reference table before the threads start, so their calls compete for its
    // first use.
    auto store = makeStore();
    // Sized before the threads start and not resized later, because each thread writes through a
    // reference to its own element.
    std::vector<uint32_t> counts(4);
    std::vector<std::thread> askers;
    for (uint32_t &count : counts)
        askers.emplace_back([&store, &count] { count = store->cssReference().count(); });
    // Joining comes before reading the counts: it makes the writes of the threads visible here and
    // ends their use of the store.
    for (std::thread &asker : askers)
        asker.join();
    for (const uint32_t count : counts)
        EXPECT_EQ(count, 656u);
    // Repeated calls return the same object, so references obtained earlier stay usable.
    EXPECT_EQ(&store->cssReference(), &store->cssReference());
    EXPECT_EQ(store->cssReference().count(), 656u);
}

} // namespace
} // namespace vtl

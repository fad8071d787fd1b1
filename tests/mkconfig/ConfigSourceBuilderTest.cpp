// Reading a configuration source and building a store from it.
#include "MkconfigTestUtil.h"

#include <gmock/gmock.h>

namespace vtl::mkconfig::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Reads the first four integer properties; what each means depends on the table the item is in. A
// missing item gives an empty vector, so an ElementsAre with four numbers fails with a message
// instead of dereferencing null.
std::vector<int32_t> props(TagStoreW *item)
{
    if (!item)
        return {};
    return {item->getInt(0), item->getInt(1), item->getInt(2), item->getInt(3)};
}

// Copies the counted range into a vector so that gmock can compare it and print it.
std::vector<int32_t> ids(const IntStoreW &list)
{
    return std::vector<int32_t>(list.items(), list.items() + list.count());
}

TEST(BuildConfigStore, ElementsTakeTheirEndCategoryAndContextsFromTheGeneratedAndTheWrittenFiles)
{
    // The written file amends the generated one: p gains fields, center becomes obsolete, foo is
    // dropped, and script and vtlignore are new. br, div and circle keep what the generated file
    // says.
    Built built = buildWith({
        {"generated/x-elements.txt", "[html]\nbr end=none\np\ncenter\nfoo\ndiv\n[svg]\ncircle\n"},
        {"elements.txt", "[html]\np end=optional in=div, \"(first tag)\" not-in=p\ncenter obsolete\nfoo drop\n"
                         "script raw\n[all]\nvtlignore raw\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;

    // end-tag kind, raw content, message and no-attributes switches off
    EXPECT_THAT(props(itemIn(store, 0, "br", "HTML5")), ElementsAre(2, 0, 0, 0));
    // The first number is the end-tag kind: 0 for required, which is also the default as here, 1
    // for optional (p below) and 2 for none (br above).
    EXPECT_THAT(props(itemIn(store, 0, "div", "HTML5")), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(props(itemIn(store, 0, "script", "HTML5")), ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(props(itemIn(store, 0, "vtlignore", "(all)")), ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(props(itemIn(store, 0, "circle", "SVG")), ElementsAre(0, 0, 0, 0));
    // "obsolete" moves the element from its section's category to the matching old one, so center
    // is looked up under "HTML old" though it stands in [html].
    EXPECT_NE(itemIn(store, 0, "center", "HTML old"), nullptr);
    // The search goes by name alone, so foo must not survive in another category either.
    EXPECT_TRUE(itemsNamed(store, 0, "foo").empty());
    EXPECT_TRUE(store.hasUserTagNames());

    TagStoreW *p = itemIn(store, 0, "p", "HTML5");
    ASSERT_NE(p, nullptr);
    EXPECT_THAT(props(p), ElementsAre(1, 0, 0, 0));
    // List 0 comes from "in" and list 1 from "not-in". Both hold item IDs, which names() turns
    // back into text.
    EXPECT_THAT(names(store, 0, p->intList[0]), ElementsAre("div", "(first tag)"));
    EXPECT_THAT(names(store, 0, p->intList[1]), ElementsAre("p"));
    // Without "in" an element may stand anywhere.
    EXPECT_THAT(names(store, 0, itemIn(store, 0, "div", "HTML5")->intList[0]), ElementsAre("(everywhere)"));
    // The fallback context is an item of the element table itself and has the fixed index 0.
    EXPECT_EQ(built.store->findTagIndex(u"(everywhere)"), 0);
}

TEST(BuildConfigStore, AttributesResolveByElementThenByNameThenByTheFamilyDefault)
{
    // The attribute t has three possible sources of values: the record for x, the record for all
    // elements and the "*" default of the family. u and v have no values of their own, which
    // leaves them the default.
    Built built = buildWith({
        {"elements.txt", "[html]\nx attributes=t, u, v\ny attributes=t, v\n[old]\nz attributes=v\n"},
        {"attributes.txt", "[html]\n* values=\"(string)\"\nt values=a, b\nt for=x values=c\nu for=x obsolete\n"
                           "[group \"(G)\"]\nlang values=en\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;
    TagStoreW *x = itemIn(store, 0, "x", "HTML5");
    TagStoreW *y = itemIn(store, 0, "y", "HTML5");
    ASSERT_TRUE(x && y);

    // The category's global group comes first; list 3 is in name order.
    EXPECT_THAT(attributesOf(store, *x),
                ElementsAre("id (HTML5)", "lang (HTML5)", "t (HTML5)", "u (HTML old)", "v (HTML5)"));
    // For x the record "t for=x" wins and replaces the values a and b instead of adding to them; y
    // has no such record and takes the general one.
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "t")), ElementsAre("c"));
    EXPECT_THAT(valuesOf(store, attributeOf(store, *y, "t")), ElementsAre("a", "b"));
    // The record of u marks it obsolete but gives no values, so the two are settled separately:
    // the category becomes "HTML old" and the values still come from "*".
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "u")), ElementsAre("(string)"));
    // x does not list lang; it arrives through the global group "(G)" with the values written on
    // the group's member line.
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "lang")), ElementsAre("en"));
    // Equal definitions are one item; an element of another category has its own.
    EXPECT_EQ(attributeOf(store, *x, "v"), attributeOf(store, *y, "v"));
    // z stands in [old], so its v belongs to another category and must not share the item, though
    // the values are the same.
    EXPECT_NE(attributeOf(store, *x, "v"), attributeOf(store, *itemIn(store, 0, "z", "HTML old"), "v"));
    // Not required, not recommended, no programs.
    TagStoreW *t = attributeOf(store, *x, "t");
    ASSERT_NE(t, nullptr);
    // The leading 4 is what an attribute without the "required" mark gets; a required one gets 3,
    // as the next test shows.
    EXPECT_THAT(props(t), ElementsAre(4, 0, 0, 0));
}

TEST(BuildConfigStore, GroupsNestAndGiveTheirMembersValues)
{
    // The header of "(H)" gives values for its members. onclick names none and takes them, while
    // special names its own and keeps those. "(G)" is a group nested as a member, and special
    // after it still belongs to "(H)".
    Built built = buildWith({
        {"elements.txt", "[html]\nx attributes=\"(H)\", req\n"},
        {"attributes.txt", "[html]\nreq for=x required recommended values=\"(no value)\"\n"
                           "[group \"(H)\" category=html family=html values=\"(JavaScript code)\"]\n"
                           "onclick\n\"(G)\"\nspecial values=\"(URI/URL)\"\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;
    TagStoreW *x = itemIn(store, 0, "x", "HTML5");
    ASSERT_NE(x, nullptr);
    EXPECT_THAT(attributesOf(store, *x),
                ElementsAre("id (HTML5)", "onclick (HTML5)", "req (HTML5)", "special (HTML5)"));
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "onclick")), ElementsAre("(JavaScript code)"));
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "special")), ElementsAre("(URI/URL)"));
    // "required" turns the first number from 4 to 3, and "recommended" sets the second to 1.
    EXPECT_THAT(props(attributeOf(store, *x, "req")), ElementsAre(3, 1, 0, 0));

    TagStoreW *group = itemIn(store, 1, "(H)", "HTML5");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->itemType, CfgStore::kGroupType);
    // The group's own item keeps the nested group as a single member, in written order. Groups are
    // expanded to plain attributes only in the element's list, checked above, which is sorted by
    // name.
    EXPECT_THAT(names(store, 1, group->intList[0]), ElementsAre("onclick", "(G)", "special"));
}

TEST(BuildConfigStore, ValuesKeepTheirPinnedIdsTypesAndRules)
{
    // "lit" asks for ID 40, and b is named by both t and u. values.txt describes only some of the
    // values; b gets its item from the attributes alone.
    Built built = buildWith({
        {"elements.txt", "[html]\nx attributes=t, u\n"},
        {"attributes.txt", "[html]\nt values=lit, A, b, \"(JSON)\"\nu values=b, \"(MIME type)\"\n"},
        {"values.txt", "lit id=40 category=old\nA case=sensitive quote=double\n\"(JSON)\" type=42\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;
    const int32_t table = CfgStore::kAttributeValues;

    // A built-in value that had the pinned ID moves to a free one and keeps what it was.
    EXPECT_EQ(u8(store.name(table, CfgStore::kById, 40).view()), "lit");
    TagStoreW *mime = itemIn(store, table, "(MIME type)", "(all)");
    ASSERT_NE(mime, nullptr);
    EXPECT_NE(mime->itemId, 40);
    // Only the ID changes in the move: the type number stays 38, so code that goes by the type
    // still recognises the value.
    EXPECT_EQ(mime->itemType, 38);
    EXPECT_THAT(props(mime), ElementsAre(7, 6, -1, -1));
    // A literal has the type 0, whereas the value types here carry numbers such as 38 and 42.
    EXPECT_EQ(store.getItemType(table, CfgStore::kById, 40), 0);
    // "category=old" overrides the "(all)" category that the other literals of this test are found
    // under.
    EXPECT_EQ(categoryName(store, store.itemAt(table, CfgStore::kById, 40)->category), "HTML old");

    TagStoreW *json = itemIn(store, table, "(JSON)", "(all)");
    ASSERT_NE(json, nullptr);
    // The built item takes its type number from "type=42" in values.txt.
    EXPECT_EQ(json->itemType, 42);
    // Literals: any quotation and any case unless values.txt says otherwise; programs off.
    EXPECT_THAT(props(itemIn(store, table, "b", "(all)")), ElementsAre(7, 6, 0, -1));
    // The case and quote fields together turn the leading 7, 6 into 0, 5. The third number is the
    // program switch, 0 for a literal without a program; the value type above has -1 there.
    EXPECT_THAT(props(itemIn(store, table, "A", "(all)")), ElementsAre(0, 5, 0, -1));

    TagStoreW *x = itemIn(store, 0, "x", "HTML5");
    ASSERT_NE(x, nullptr);
    // Values keep the order in which attributes.txt writes them, unlike attributes, which are
    // sorted: by name "(JSON)" would come first.
    EXPECT_THAT(valuesOf(store, attributeOf(store, *x, "t")), ElementsAre("lit", "A", "b", "(JSON)"));
    // One item serves every attribute that names the same literal.
    EXPECT_EQ(attributeOf(store, *x, "t")->intList[0].items()[2], attributeOf(store, *x, "u")->intList[0].items()[0]);
}

TEST(BuildConfigStore, CategoriesEntitiesAndStrings)
{
    // amp and AMP differ only in case and must both survive, since entity names are case-sensitive
    // in HTML.
    Built built = buildWith({
        {"generated/x-entities.txt", "[html]\namp\nAMP\n"},
        {"entities.txt", "[off]\nfoo\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;

    EXPECT_EQ(categoryName(store, 2), "HTML5");
    EXPECT_EQ(categoryName(store, 5), "Switched off");
    EXPECT_TRUE(store.isFlagSet(2));
    EXPECT_TRUE(store.isFlagSet(4));
    // Category 5 is the one named "Switched off"; being unset, it is also absent from the flag
    // list below.
    EXPECT_FALSE(store.isFlagSet(5));
    // The flag list follows the order of the categories' names.
    EXPECT_THAT(ids(store.flagNumbers), ElementsAre(3, 2, 4));

    EXPECT_NE(itemIn(store, CfgStore::kEntities, "amp", "HTML5"), nullptr);
    EXPECT_NE(itemIn(store, CfgStore::kEntities, "AMP", "HTML5"), nullptr);
    // The three entities found here and the four built-in sets make up the count of 7 below.
    EXPECT_NE(itemIn(store, CfgStore::kEntities, "foo", "Switched off"), nullptr);
    // The four built-in entity sets stay.
    EXPECT_EQ(store.itemCount[CfgStore::kEntities], 7);

    EXPECT_EQ(u8(store.configString[0]), "test notes");
    EXPECT_EQ(u8(store.configString[1]), "7");
    EXPECT_EQ(u8(store.configString[5]), "function onConfigLoad() {\r\n}\r\n");
}

TEST(BuildConfigStore, TopicFunctionFilesJoinTheFunctionsProgramInNameOrder)
{
    // The b file is given before the a file to show that names decide the order, not the input.
    // The files whose text is "never();" each break one condition: the name, the folder depth or
    // the folder.
    Built built = buildWith({
        {"programs/b-functions.zava", "function onEndValidation() {\n    b();\n}"},
        {"programs/a-functions.zava", "function onStartValidation() {\n    a();\n}\n"},
        // Only "<topic>-functions.zava" directly in programs/ joins.
        {"programs/a-start.zava", "never();\n"},
        {"programs/x/c-functions.zava", "never();\n"},
        {"c-functions.zava", "never();\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    // The base program comes first, then a, then b. Line feeds become CR LF, and as the b file
    // ends without a line break, so does the result.
    EXPECT_EQ(u8(built.store->configString[5]), "function onConfigLoad() {\r\n}\r\n"
                                                "function onStartValidation() {\r\n    a();\r\n}\r\n"
                                                "function onEndValidation() {\r\n    b();\r\n}");

    // One name defined in two files would lose one of them: the build refuses it.
    Built twice = buildWith({{"programs/a-functions.zava", "function onConfigLoad() {\n    a();\n}\n"}});
    // The base functions program already defines onConfigLoad, so a single topic file is enough
    // for the clash.
    EXPECT_FALSE(twice.ok);
    EXPECT_NE(twice.errorText().find("\"onConfigLoad\" is defined in an earlier functions file too"), std::string::npos)
        << twice.errorText();

    // Without a functions setting the topic files make the program alone.
    Built alone = buildWith({{"configuration.txt", "version \"2\"\n"},
                             {"programs/z-functions.zava", "function onConfigLoad2() {\n}\n"}});
    ASSERT_TRUE(alone.ok) << alone.errorText();
    EXPECT_EQ(u8(alone.store->configString[5]), "function onConfigLoad2() {\r\n}\r\n");
}

// Gives a text for a missing item too, so a failed lookup shows up as a mismatch and not as a
// crash. Slots differ by table: an element has its message, start and end programs in 0, 1 and 2;
// an attribute has the invalid-value program in 1 and the main one in 2; a value uses 0.
std::string slotText(TagStoreW *item, int slot)
{
    return item ? u8(item->programText[slot].view()) : "(no item)";
}

TEST(BuildConfigStore, ProgramsGoToTheirSlotsAndSwitchThemOn)
{
    // ul gets an end program from both element files, one inline and one through "@" from a file.
    // t has a record for all elements and one for x, so x and y must end up with different items.
    Built built = buildWith({
        {"generated/x-elements.txt", "[html]\nul end-program=\"checkTagContents(1, 1, 7, \\\"ul\\\", \\\"li\\\");\"\n"
                                     "li\nx attributes=t, u\ny attributes=t, u\n"},
        {"elements.txt", "[html]\nul end-program=@programs/ul.zava start-program=\"runProgram(50);\"\n"
                         "li message-program=\"runProgram(1);\"\n"},
        {"programs/ul.zava", "runProgram(81);\n"},
        {"attributes.txt", "[html]\nt program=\"addLink(0);\"\nt for=x program=\"runProgram(32);\" "
                           "invalid-value-program=\"runProgram(3);\"\nu values=a\n"},
        {"values.txt", "a program=\"runProgram(91);\"\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;

    // The generated record's program runs first; files and inline texts mix; lines end in CR LF.
    TagStoreW *ul = itemIn(store, 0, "ul", "HTML5");
    // The texts are joined with CR LF. The final line break comes from ul.zava itself, which is
    // why the inline start program below has none.
    EXPECT_EQ(slotText(ul, 2), "checkTagContents(1, 1, 7, \"ul\", \"li\");\r\nrunProgram(81);\r\n");
    EXPECT_EQ(slotText(ul, 1), "runProgram(50);");
    EXPECT_THAT(props(ul), ElementsAre(0, 0, 0, 0));
    // Properties 4 and 6 are 1 when the element has start and end programs, as ul does, and -1 on
    // li, which has neither. Property 2 is the switch for the message program.
    EXPECT_EQ(ul->getInt(4), 1);
    EXPECT_EQ(ul->getInt(6), 1);
    TagStoreW *li = itemIn(store, 0, "li", "HTML5");
    EXPECT_EQ(slotText(li, 0), "runProgram(1);");
    EXPECT_EQ(li->getInt(2), 1);
    EXPECT_EQ(li->getInt(4), -1);
    EXPECT_EQ(li->getInt(6), -1);

    // An element's own record adds to the program every element's record gives; without one the
    // attribute is the shared item.
    TagStoreW *tx = attributeOf(store, *itemIn(store, 0, "x", "HTML5"), "t");
    TagStoreW *ty = attributeOf(store, *itemIn(store, 0, "y", "HTML5"), "t");
    // The record for x needs an item of its own; were the two shared, y would run the program
    // meant for x.
    ASSERT_NE(tx, ty);
    EXPECT_EQ(slotText(tx, 2), "addLink(0);\r\nrunProgram(32);");
    EXPECT_EQ(slotText(tx, 1), "runProgram(3);");
    // Property 3 switches the invalid-value program and property 4 the main one, so y, with only
    // the main program, has 0 and 1.
    EXPECT_EQ(tx->getInt(3), 1);
    EXPECT_EQ(tx->getInt(4), 1);
    EXPECT_EQ(slotText(ty, 2), "addLink(0);");
    EXPECT_EQ(ty->getInt(3), 0);
    EXPECT_EQ(ty->getInt(4), 1);

    TagStoreW *a = itemIn(store, CfgStore::kAttributeValues, "a", "(all)");
    EXPECT_EQ(slotText(a, 0), "runProgram(91);");
    // For a value, property 2 is the switch; it is 0 on literals that have no program.
    EXPECT_EQ(a->getInt(2), 1);
}

// A group's program runs for every member, before what the member's own line and its records
// add.
TEST(BuildConfigStore, AGroupsProgramRunsForEachMemberFirst)
{
    // ng-bind gets programs from three places: the group's header, its own line in the group and
    // the [html] record for all elements. ng-app has just the header's.
    Built built = buildWith({
        {"elements.txt", "[html]\nx attributes=\"(F)\"\n"},
        {"attributes.txt", "[group \"(F)\" category=html family=html program=\"runProgram(100);\"]\n"
                           "ng-app\nng-bind program=\"bind();\"\n[html]\nng-bind program=\"every();\"\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;
    TagStoreW *x = itemIn(store, 0, "x", "HTML5");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(slotText(attributeOf(store, *x, "ng-app"), 2), "runProgram(100);");
    // The record for all elements runs before the member's own line although it is written after
    // it, so the order goes from general to specific and not by position in the file.
    EXPECT_EQ(slotText(attributeOf(store, *x, "ng-bind"), 2), "runProgram(100);\r\nevery();\r\nbind();");
}

TEST(BuildConfigStore, WrittenFilesOfATopicAmendTheGeneratedOnesAndAreAmendedByTheAreaFile)
{
    // The files are read as generated ones first, then the written topic files by name, then the
    // area file. "checks" therefore precedes "models" even though it is listed after it here.
    Built built = buildWith({
        {"generated/x-elements.txt", "[html]\nx attributes=t end-program=\"a();\"\n"},
        {"models-elements.txt", "[html]\nx end-program=\"b();\"\n"},
        {"checks-elements.txt", "[html]\nx end-program=\"c();\"\n"},
        {"elements.txt", "[html]\nx end-program=\"d();\"\n"},
        {"generated/y-attributes.txt", "[html]\nt for=x values=a, b program=\"e();\"\n"},
        {"checks-attributes.txt", "[html]\nt for=x required program=\"f();\"\n"},
        {"models-attributes.txt", "[html]\nt for=x values=c\n"},
    });
    ASSERT_TRUE(built.ok) << built.errorText();
    const CfgStore &store = *built.store;
    TagStoreW *x = itemIn(store, 0, "x", "HTML5");
    ASSERT_NE(x, nullptr);
    // One letter per file makes the reading order visible: generated, checks, models, area file.
    EXPECT_EQ(slotText(x, 2), "a();\r\nc();\r\nb();\r\nd();");
    // The latest file's values win; marks add up; programs run in reading order.
    TagStoreW *t = attributeOf(store, *x, "t");
    EXPECT_THAT(valuesOf(store, t), ElementsAre("c"));
    // The 3 is the "required" mark from the checks file; the models file is read later and does
    // not repeat the mark, yet does not clear it.
    EXPECT_EQ(t->getInt(0), 3);
    EXPECT_EQ(slotText(t, 2), "e();\r\nf();");
}

// One faulty source: `text` replaces or adds `file` among the base files, and `error` is a part of
// the message expected. An empty `text` means that the file is missing, not that it is empty.
struct MistakeCase {
    const char *file;
    const char *text;
    const char *error;
};

class SourceMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(SourceMistakes, AreReportedWithTheirPlace)
{
    const MistakeCase &c = GetParam();
    auto texts = baseTexts();
    texts["generated/x-elements.txt"] = "[html]\nx attributes=t\ny\n[svg]\nc\n";
    texts[c.file] = c.text;
    // The entry was stored just above and is now removed, so the build sees no such file at all.
    if (*c.text == 0)
        texts.erase(c.file);
    const Built built = build(texts);
    EXPECT_FALSE(built.ok);
    // A substring is enough, so a case can leave out the place or the rest of the message, and
    // further errors caused by the same mistake do not fail it.
    EXPECT_THAT(built.errorText(), HasSubstr(c.error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceMistakes,
    testing::Values(
        MistakeCase{"categories.txt", "", "categories.txt: the file is missing"},
        MistakeCase{"configuration.txt", "version \"1234567890\"\n",
                    "configuration.txt:1: the version is longer than 9 characters"},
        MistakeCase{"configuration.txt", "functions nofile.zava\n", "cannot read the program file \"nofile.zava\""},
        MistakeCase{"categories.txt", "2 a \"A\"\n2 b \"B\"\n", "categories.txt:2: the category ID 2 is given twice"},
        MistakeCase{"categories.txt", "1 a \"A\"\n", "categories.txt:1: category IDs run from 2 to 9998"},
        MistakeCase{"elements.txt", "[nope]\nz\n", "elements.txt:2: no category has the key \"nope\""},
        MistakeCase{"elements.txt", "[html]\ny colour=red\n", "elements.txt:2: unknown field \"colour\""},
        MistakeCase{"elements.txt", "[html]\ny end=maybe\n", "\"end\" is required, optional or none"},
        MistakeCase{"elements.txt", "[svg]\nc obsolete\n", "the category \"svg\" has no obsolete category"},
        MistakeCase{"elements.txt", "[html]\nzz drop\n", "elements.txt:2: \"zz\" is no element of [html] to drop"},
        MistakeCase{"elements.txt", "[html]\ny in=zz\n", "elements.txt:2: no element is named \"zz\""},
        MistakeCase{"elements.txt", "[html]\ny attributes=\"(H)\"\n", "no attribute group has the key \"(H)\""},
        MistakeCase{"elements.txt", "[html]\nc end=optional\n",
                    "elements.txt:2: \"c\" ends differently from \"c\" of [svg] (generated/x-elements.txt:5)"},
        MistakeCase{"elements.txt", "[all]\nq attributes=t\n", "the category \"all\" has no attribute family"},
        MistakeCase{"attributes.txt", "[html]\nt for=zz\n",
                    "attributes.txt:2: \"zz\" is no element or group of [html]"},
        MistakeCase{"attributes.txt", "[html]\nq for=y\n", "attributes.txt:2: \"y\" has no attribute \"q\""},
        MistakeCase{"attributes.txt", "[html]\nq values=a\n", "no element of [html] has the attribute \"q\""},
        MistakeCase{"attributes.txt", "[html]\nt for=x\nt for=x\n",
                    "attributes.txt:3: \"t\" of \"x\" is described twice"},
        MistakeCase{"attributes.txt", "[html]\nt values=\"(nope)\"\n",
                    "attributes.txt:2: no value type is named \"(nope)\""},
        MistakeCase{"attributes.txt", "[group \"(N)\"]\na\n", "needs a category and a family where it first appears"},
        MistakeCase{"attributes.txt", "t values=a\n", "an attribute outside a [<family>] or [group ...] section"},
        MistakeCase{"values.txt", "zzz case=sensitive\n", "values.txt:1: no attribute allows the value \"zzz\""},
        MistakeCase{"values.txt", "\"(New)\" quote=any\n", "\"(New)\" is no value type; a new one needs type=<n>"},
        MistakeCase{"values.txt", "a id=50\nb id=50\n", "values.txt:2: the value ID 50 is given twice"},
        MistakeCase{"entities.txt", "[html]\namp\namp\n", "entities.txt:3: the entity \"amp\" is in [html] twice"},
        MistakeCase{"elements.txt", "[html]\ny end-program=@none.zava\n",
                    "elements.txt:2: cannot read the program file \"none.zava\""},
        MistakeCase{"attributes.txt", "[group \"(G)\"]\n\"(H)\" program=\"x();\"\n",
                    "a nested group takes no fields"}));

} // namespace
} // namespace vtl::mkconfig::test

/*
 * Checks how a store turns its script texts into compiled programs and how it indexes the hook
 * functions found in program 9. Setting a list value or configuration string changes a source,
 * buildProgram compiles and caches it, and building the functions program also fills the tag and
 * number hook indexes. The helpers flatten those indexes into "key=function" strings so that
 * content and order are compared together. The later tests follow the life of the cache: a changed
 * source empties its slot, a rebuild replaces the hook entries, and clear removes everything.
 */
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "core/Exception.h"
#include "platform/forms/Notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// Reads the text a program is to be built from without building it, which compiledSource does not:
// that one takes the text kept with the compiled program.
std::string sourceOf(const CfgStore &store, int kind)
{
    StrStoreW text;
    store.getProgramSource(kind, text);
    return u8(text);
}

// A null program and one without a source both give the empty string.
std::string compiledSource(CfgStore &store, int kind)
{
    const QzProgramStore *program = store.buildProgram(kind);
    return program && program->source ? u8(*program->source) : "";
}

// Tag hook entries of a family: "key=function".
std::vector<std::string> tagHooks(const CfgStore &store, int family)
{
    std::vector<std::string> out;
    const auto &index = store.tagHooks[family - 1];
    // Families count from 1, the array from 0. A family without an index gives an empty list, just
    // as an empty index does, so a test that cares about the difference must look at the pointer.
    for (int32_t i = 0; index && i < index->inarray; ++i) {
        const TagHookEntry *e = index->at(static_cast<uint32_t>(i));
        // The entry's own text is the key, the part after the prefix; the function's full name is
        // the first string attached to it.
        out.push_back(u8(e->view()) + "=" + u8(std::u16string_view(e->getAttachedString(0))));
    }
    return out;
}

std::vector<std::string> numberHooks(const CfgStore &store, int family)
{
    std::vector<std::string> out;
    const auto &index = store.numberHooks[family - 1];
    for (int32_t i = 0; index && i < index->inarray; ++i) {
        const NumberHookEntry *e = index->at(static_cast<uint32_t>(i));
        // The number is written in decimal again, so the key shown is the parsed value and not the
        // text from the function name.
        out.push_back(std::to_string(e->number) + "=" + u8(e->functionName));
    }
    return out;
}

} // namespace

TEST(CfgPrograms, SourcesByKind)
{
    auto store = newStore();
    // Each row sets exactly one of the two numbers; the other is -1 and is passed over when the
    // text is stored.
    struct Case {
        int kind;
        int list;   // setListValue number, or -1
        int string; // configuration string, or -1
        const char16_t *text;
        std::string source;
    };
    // Kinds 0 and 1 fall back to a counting statement if their text holds nothing but white space,
    // while kind 2 keeps its two blanks as they are. Text with content is not trimmed: " $a=1; "
    // keeps both outer blanks.
    const Case cases[] = {
        {0, 3, -1, u"", "#doctypecount++;"},
        {0, 3, -1, u"   \n", "#doctypecount++;"},
        {0, 3, -1, u"\t\r\f\v", "#doctypecount++;"},
        {0, 3, -1, u" $a=1; ", " $a=1; "},
        {1, 4, -1, u" ", "#xmldeclarationcount++;"},
        {1, 4, -1, u"$x=2;", "$x=2;"},
        {2, 5, -1, u"  ", "  "},
        {3, 6, -1, u"$n=1;", "$n=1;"},
        {4, 7, -1, u"$f=1;", "$f=1;"},
        {5, -1, 3, u"$start=1;", "$start=1;"},
        {6, -1, 2, u"$end=1;", "$end=1;"},
        {7, -1, 4, u"$text=1;", "$text=1;"},
        {8, -1, 6, u"$link=1;", "$link=1;"},
        {9, -1, 5, u"function f() { $f=1; }", "function f() { $f=1; }"},
    };
    // One store serves all rows, so a row that sets the same source as the row before also needs
    // the earlier compiled program to be dropped, or the second check would read the old text.
    for (const Case &c : cases) {
        if (c.list >= 0)
            store->setListValue(c.list, c.text);
        else
            store->setConfigString(c.string, c.text);
        EXPECT_EQ(sourceOf(*store, c.kind), c.source) << "kind " << c.kind;
        EXPECT_EQ(compiledSource(*store, c.kind), c.source) << "kind " << c.kind;
    }
    // Valid kinds run from 0 to 9, and both neighbours of that range raise.
    EXPECT_THROW(store->buildProgram(10), Exception);
    EXPECT_THROW(store->buildProgram(-1), Exception);
}

TEST(CfgPrograms, TheFunctionsProgramFollowsTheUserFunctionsOfTheFiles)
{
    auto store = newStore();
    store->setConfigString(5, u"function main() {}");
    // The functions are put in by hand and no file is read. The paths set below serve only as
    // names in the two enclosing comments.
    store->userFunctions.addText(u"function a() {}\nfunction b() {}", 0);
    struct Case {
        const char16_t *first;
        const char16_t *second;
        std::string files;
    };
    const Case cases[] = {
        {u"/u/one.txt", u"", "\"/u/one.txt\""},
        {u"", u"/u/two.txt", "\"/u/two.txt\""},
        {u"/u/one.txt", u"/u/two.txt", "\"/u/one.txt\", \"/u/two.txt\""},
    };
    // An empty path is left out together with its comma, whichever of the two slots it is in.
    for (const Case &c : cases) {
        store->userFunctionsFile[0] = c.first;
        store->userFunctionsFile[1] = c.second;
        EXPECT_EQ(sourceOf(*store, 9), "\n/* below user functions from " + c.files +
                                           " */\n\nfunction a() {}\nfunction b() {}\n\n/* above user functions from " +
                                           c.files + " */\n\nfunction main() {}");
    }
}

TEST(CfgPrograms, AProgramIsCachedUntilItsSourceChanges)
{
    auto store = newStore();
    store->setConfigString(3, u"$a = 1;");
    QzProgramStore *first = store->buildProgram(5);
    EXPECT_EQ(store->buildProgram(5), first);
    store->setConfigString(3, u"$a = 2;");
    // The emptied slot is checked and not the address of the next program, because an allocator
    // may hand out the same address again.
    EXPECT_EQ(store->compiledProgram[5], nullptr);
    EXPECT_EQ(compiledSource(*store, 5), "$a = 2;");
}

TEST(CfgPrograms, ATokenizingErrorIsShownOnceAndTheProgramStaysCached)
{
    auto store = newStore();
    // String 2 is the source of program 6, and the open quotation mark makes its tokenizing fail.
    store->setConfigString(2, u"$a = \"unterminated;");
    NoticeCapture notices;
    const QzProgramStore *program = store->buildProgram(6);
    // A program with an error is still returned, so a caller must ask hasError() and cannot rely
    // on a null pointer.
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->hasError());
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Error Tokenizing a Tag Name Program");
    // Keeping the failed program in the cache is what prevents the same notice from appearing at
    // each further build.
    EXPECT_EQ(store->buildProgram(6), program);
    EXPECT_EQ(notices.notices().size(), 1u);
}

TEST(CfgPrograms, HookFunctionsAreIndexedByFamily)
{
    auto store = newStore();
    // The names cover the four tag families, the three number families and several near misses.
    // The prefix must match in case, so onstarttag_x gets no entry, and abc is no number, so
    // onAttributeID_abc gets none either.
    store->setConfigString(5, u"function onStartTag_div() {}\n"
                              u"function onEndTagPre_p() {}\n"
                              u"function onMessageID_2013070200() {}\n"
                              u"function onAttributeID_abc() {}\n"
                              u"function onStartTag_() {}\n"
                              u"function onEndTag_td() {}\n"
                              u"function onStartTagPre_ul() {}\n"
                              u"function onAttributeValueID_12() {}\n"
                              u"function onStartTag_div() {}\n"
                              u"function onstarttag_x() {}\n"
                              u"function other() {}");
    const QzProgramStore *program = store->buildProgram(9);
    ASSERT_FALSE(program->hasError());
    // Entries stand in program order. A repeated function keeps both entries, and a name that ends
    // at the underscore is filed under the empty key.
    EXPECT_EQ(tagHooks(*store, 1),
              (std::vector<std::string>{"div=onStartTag_div", "=onStartTag_", "div=onStartTag_div"}));
    EXPECT_EQ(tagHooks(*store, 2), std::vector<std::string>{"td=onEndTag_td"});
    EXPECT_EQ(tagHooks(*store, 3), std::vector<std::string>{"ul=onStartTagPre_ul"});
    EXPECT_EQ(tagHooks(*store, 4), std::vector<std::string>{"p=onEndTagPre_p"});
    EXPECT_EQ(numberHooks(*store, 1), std::vector<std::string>{"2013070200=onMessageID_2013070200"});
    EXPECT_EQ(numberHooks(*store, 2), std::vector<std::string>{"12=onAttributeValueID_12"});
    // The family's index exists although its one function got no entry.
    ASSERT_NE(store->numberHooks[2], nullptr);
    EXPECT_EQ(store->numberHooks[2]->inarray, 0);

    // The lookup ignores the case of the tag name, unlike the match of the prefix: DIV finds the
    // key div.
    EXPECT_EQ(u8(*store->findTagHookFunction(1, StrStoreW(u"DIV"))), "onStartTag_div");
    ASSERT_NE(store->findIdHookFunction(1, 2013070200), nullptr);
    // The function with the unreadable number was not filed under 0 either.
    EXPECT_EQ(store->findIdHookFunction(3, 0), nullptr);
}

TEST(CfgPrograms, RebuildingTheFunctionsProgramIndexesOnlyTheNewFunctions)
{
    auto store = newStore();
    store->setConfigString(5, u"function onStartTag_div() {} function onMessageID_7() {}");
    store->buildProgram(9);
    // onMessageID_7 is in both texts on purpose: if entries were added to the old index, it would
    // now be listed twice.
    store->setConfigString(5, u"function onStartTag_span() {} function onMessageID_7() {}");
    store->buildProgram(9);
    // One entry per hook function of the program as it now is; a hook that went is not found.
    EXPECT_EQ(tagHooks(*store, 1), std::vector<std::string>{"span=onStartTag_span"});
    EXPECT_EQ(numberHooks(*store, 1), std::vector<std::string>{"7=onMessageID_7"});
    EXPECT_EQ(store->findTagHookFunction(1, StrStoreW(u"div")), nullptr);
}

TEST(CfgPrograms, ClearDropsProgramsHooksAndUserFunctions)
{
    auto store = newStore();
    store->setConfigString(5, u"function onEndTag_a() {}");
    store->userFunctions.addText(u"function u() {}", 0);
    store->buildProgram(9);
    store->clear(0, true);
    EXPECT_EQ(store->compiledProgram[9], nullptr);
    // Slot 1 is family 2, the onEndTag functions. The index itself is gone, not merely emptied.
    EXPECT_EQ(store->tagHooks[1], nullptr);
    EXPECT_EQ(store->userFunctions.getLineCount(), 0);
    // With string 5 and the file functions both removed, nothing is left to build from.
    EXPECT_EQ(sourceOf(*store, 9), "");
}

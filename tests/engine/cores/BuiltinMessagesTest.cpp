// Message categories and their names, the location of a post that gives none, repeat counters
// and the count of a closed element's children.
#include "engine/BuiltinCoreTestUtil.h"

#include "engine/base/MsgPost.h"
#include "messages/MessageCategories.h"

namespace vtl::test {
namespace {

using namespace postbits;

// Checks how posted messages get their category name and location, and two small cores: one counts
// in script variables, the other counts child elements. Category names come from a built-in
// default, from a script variable that overrides it, and for the accessibility categories also
// from the WCAG options. The tests therefore change options and symbols on a live engine and ask
// again after each change. The helpers go through the interpreter, as a program's own call would,
// and postedAt() empties the store first so that entry 0 is the message just posted.
class BuiltinMessagesTest : public BuiltinCoreTest {
protected:
    std::string category(ValEngineClass &engine, int32_t number)
    {
        StrStoreW name;
        getCategoryName(*engine.interpreter, name, number);
        return u8(name);
    }

    // A warning posted without a location; where the store put it.
    LocationRecord postedAt(ValEngineClass &engine, uint32_t type = findingtype::kWarning)
    {
        engine.store()->clear();
        addMessage(*engine.interpreter, &error, kCondition, -1, type, 0, StrStoreW(u"Found."), nullptr);
        // A non-fatal check, so the next line still has to cope with an empty store. It then
        // returns a default record, which avoids reading an entry that does not exist.
        EXPECT_EQ(engine.store()->count(), 1);
        return engine.store()->count() ? engine.store()->at(0)->location : LocationRecord();
    }
};

TEST_F(BuiltinMessagesTest, CategoryNamesFollowTheirVariablesAndTheWcagOptions)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    SymbolValueStoreW &symbols = engine.interpreter->symbols;
    // Both options are switched off first because they change the names of categories 23 and 29,
    // and the defaults below must not depend on how the engine was set up.
    setEngineOption(engine, optflag::kWcag20.group, optflag::kWcag20.mask, false);
    setEngineOption(engine, optflag::kWcag21.group, optflag::kWcag21.mask, false);
    // The table of names runs from 1 to 70. The numbers 0, -1 and 71 lie just outside it or below
    // it and give an empty name, not an error.
    const struct {
        int32_t number;
        const char *expected;
    } defaults[] = {{0, ""},
                    {-1, ""},
                    {71, ""},
                    {1, "Section 508 Accessibility Standards"},
                    {5, "General Compatibility"},
                    {16, "General"},
                    {23, "WCAG 2.0"},
                    {29, "General Accessibility"},
                    {61, "Program Tips"},
                    {70, "SVG"}};
    for (const auto &c : defaults)
        EXPECT_EQ(category(engine, c.number), c.expected) << c.number;

    symbols.findOrAdd(StrStoreW(u"GENERAL"))->value.setString(u"Mine");
    EXPECT_EQ(category(engine, 16), "Mine");
    // An empty string counts as no name, so the default returns. An integer is used as its text, 5
    // giving "5", while an array has no usable text and falls back to the default.
    symbols.findOrAdd(StrStoreW(u"GENERAL"))->value.setString(u"");
    EXPECT_EQ(category(engine, 16), "General");
    symbols.findOrAdd(StrStoreW(u"GENERAL"))->value.setInt(5);
    EXPECT_EQ(category(engine, 16), "5");
    symbols.findOrAdd(StrStoreW(u"GENERAL"))->value.setType(VariableStore::kArray);
    EXPECT_EQ(category(engine, 16), "General");

    // The 2.1 option has no effect by itself: category 23 reads "WCAG 2.1" only when the 2.0
    // option is on as well.
    setEngineOption(engine, optflag::kWcag21.group, optflag::kWcag21.mask, true);
    EXPECT_EQ(category(engine, 23), "WCAG 2.0");
    setEngineOption(engine, optflag::kWcag21.group, optflag::kWcag21.mask, false);
    setEngineOption(engine, optflag::kWcag20.group, optflag::kWcag20.mask, true);
    EXPECT_EQ(category(engine, 23), "WCAG 2.0");
    // With the 2.0 option on, the general accessibility category takes the WCAG name, so 23 and 29
    // read the same.
    EXPECT_EQ(category(engine, 29), "WCAG 2.0");
    setEngineOption(engine, optflag::kWcag21.group, optflag::kWcag21.mask, true);
    EXPECT_EQ(category(engine, 23), "WCAG 2.1");
    EXPECT_EQ(category(engine, 29), "WCAG 2.1");
    // The variable outranks both options. For category 29 it counts only while the 2.0 option is
    // on, as the step after next shows, whereas 23 still reads "Access" with that option off.
    symbols.findOrAdd(StrStoreW(u"WCAG20"))->value.setString(u"Access");
    EXPECT_EQ(category(engine, 29), "Access");
    setEngineOption(engine, optflag::kWcag20.group, optflag::kWcag20.mask, false);
    EXPECT_EQ(category(engine, 29), "General Accessibility");
    // The catalogues name their categories the same way.
    StrStoreW name;
    engine.getCategoryName(name, 23);
    EXPECT_EQ(u8(name), "Access");
}

TEST_F(BuiltinMessagesTest, StartValidationProgramRenamesTheCompatibilityCategory)
{
    // Program 5 is only handed over here. Its assignment takes effect when fireStartValidation()
    // runs it, so the first post still carries the default name.
    giveProgram(5, u"$GENCOMPAT = \"Compat\";");
    ValEngineClass &engine = open({u"<my-widget></my-widget>"});
    const StrStoreW text(u"Custom element.");
    addMessage(*engine.interpreter, &error, kCondition, 2018050900, findingtype::kWarning, msgcat::kGenCompat, text,
               nullptr);
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(u8(engine.store()->at(0)->categoryText()), "General Compatibility");

    engine.fireStartValidation();
    // The first message is removed so that entry 0 is the one posted after the program ran.
    engine.store()->clear();
    addMessage(*engine.interpreter, &error, kCondition, 2018050900, findingtype::kWarning, msgcat::kGenCompat, text,
               nullptr);
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(u8(engine.store()->at(0)->categoryText()), "Compat");
    // Category 0 (and numbers outside the table) post without a category.
    engine.store()->clear();
    // 71 is the first number past the end of the table, so the message is still stored but its
    // category text is empty.
    addMessage(*engine.interpreter, &error, kCondition, -1, findingtype::kWarning, 71, text, nullptr);
    EXPECT_EQ(u8(engine.store()->at(0)->categoryText()), "");
}

TEST_F(BuiltinMessagesTest, CustomElementNoteOfAJobCarriesTheCompatibilityCategory)
{
    // The option is set on the validator, not on an engine, because this test runs whole jobs
    // through run().
    VTLSetFlag(validator, optflag::kCustomElements.group, optflag::kCustomElements.mask, 1);
    // The first pass gives program 5 an empty text and expects the default name. The second
    // assigns the variable and expects "Compat", so the assignment reaches the note of a complete
    // job.
    for (const char *expected : {"General Compatibility", "Compat"}) {
        giveProgram(5, std::string(expected) == "Compat" ? u"$GENCOMPAT = \"Compat\";" : u"");
        const int32_t result = run({.lines = {u"<p><my-widget>x</my-widget></p>"}});
        const MsgStoreW &messages = *resultObject(result)->messages;
        const MsgClass *note = nullptr;
        // A job can post other messages too, so the note is found by its id. If none has that id,
        // note stays null and the assertion below stops the test before it is read.
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == 2018050900)
                note = messages.at(i);
        ASSERT_NE(note, nullptr) << expected;
        EXPECT_EQ(note->type, msgtype::kWarning);
        EXPECT_EQ(u8(note->categoryText()), expected);
        EXPECT_TRUE(u8(note->text).starts_with("The \"my-widget\" element appears to be an unknown custom element."))
            << u8(note->text);
    }
}

TEST_F(BuiltinMessagesTest, PostWithoutLocationStandsAtTheProgramsSubject)
{
    ValEngineClass &startTag = atStartTag({u"<p>", u"  <div id=\"top\">x</div>"}, u"div");
    EXPECT_EQ(where(postedAt(startTag)), "2:4+3");
    // A comment gets none.
    EXPECT_EQ(where(postedAt(startTag, findingtype::kComment)), "-1:-1+-1");
    // Index 0 is the tag's own name, so 1 selects the id attribute. The attribute program points
    // at its name, 2:8+2, and the value program at the text inside the quotes, 2:12+3.
    startTag.currentAttIndex = 1;
    startTag.interpreter->programType = progtype::kAttribute;
    EXPECT_EQ(where(postedAt(startTag)), "2:8+2");
    startTag.interpreter->programType = progtype::kAttributeValue;
    EXPECT_EQ(where(postedAt(startTag)), "2:12+3");
    // Outside the programs about a tag or text: no location.
    startTag.interpreter->programType = progtype::kStartOfValidation;
    EXPECT_EQ(where(postedAt(startTag)), "-1:-1+-1");

    // The blanks around the text are left out: "Some text" starts at column 3 and is 9 characters
    // long. An error gets the same place as a warning.
    ValEngineClass &text = atText({u"<p>", u"  Some text  </p>"}, u"Some");
    EXPECT_EQ(where(postedAt(text)), "2:3+9");
    EXPECT_EQ(where(postedAt(text, findingtype::kError)), "2:3+9");
}

TEST_F(BuiltinMessagesTest, IncrementVariableCountsFromWhatTheVariableHolds)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    InterpreterW &interp = *engine.interpreter;
    // A variable that does not exist yet counts as 0, so the first call returns 1. The return
    // value is the count after adding.
    EXPECT_EQ(incrementVariable(interp, u"demo_msgcount"), 1);
    EXPECT_EQ(incrementVariable(interp, u"demo_msgcount"), 2);
    // Text that reads as a number is counted on from, 41 becoming 42, and the variable holds an
    // integer afterwards.
    interp.symbols.findOrAdd(StrStoreW(u"texted"))->value.setString(u"41");
    EXPECT_EQ(incrementVariable(interp, u"texted"), 42);
    EXPECT_TRUE(engine.findVariable(u"texted")->isInt());
}

TEST_F(BuiltinMessagesTest, NumChildElementsCountsTheClosedElementsChildrenByName)
{
    // Names are compared without regard to case, so <li> and <LI> make 2. An empty name matches
    // nothing and gives 0 without an error.
    ValEngineClass &engine = atEndTag({u"<ul><li>a</li><LI>b</LI><b>c</b></ul>"}, u"ul");
    EXPECT_EQ(getNumChildElements(*in, error, StrStoreW(u"li")), 2);
    EXPECT_EQ(getNumChildElements(*in, error, StrStoreW(u"b")), 1);
    EXPECT_EQ(getNumChildElements(*in, error, StrStoreW(u"")), 0);
    EXPECT_FALSE(error.hasError());
    // The wrong program type also returns 0, which looks the same as having no such children. The
    // error store tells the two apart, so it had to be empty up to this point.
    engine.interpreter->programType = progtype::kStartTag;
    EXPECT_EQ(getNumChildElements(*in, error, StrStoreW(u"li")), 0);
    EXPECT_EQ(error.code(), 2013070200);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getNumChildElements()");
    EXPECT_TRUE(isWCAG20Enabled(*in) == engine.option(optflag::kWcag20));
}

} // namespace
} // namespace vtl::test

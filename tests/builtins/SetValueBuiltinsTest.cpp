// setValueInt, setValueString and setValueStringEx, with getValueInt reading values back: in
// programs of jobs run through VTLRunJob, in programs run on a prepared engine, and in a
// configuration-load program that has no document engine.
#include "engine/HtmlDocumentTestUtil.h"

#include "builtins/ValidatorBuiltins.h"
#include "config/CfgStore.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterEngine.h"
#include "language/VariableArray.h"
#include "messages/MsgStoreW.h"
#include "options/OptionSet.h"

#include <memory>
#include <string>

namespace vtl::test {
namespace {

// Gives an empty text when there is no error or no text for it, so it can be used in any failure
// message.
std::string errorText(const ErrorStoreW &error)
{
    return error.hasError() && error.text() ? u8(*error.text()) : "";
}

// Runs the source as a program of that type; the program's error is left on error.
void runSource(InterpreterW &in, std::u16string_view source, int32_t type, ErrorStoreW &error)
{
    auto program = std::make_unique<QzProgramStore>();
    program->setOwnErrorObject();
    StrStoreEx text{StrStoreW(source)};
    program->tokenize(text, 0);
    // ASSERT returns only from this function. The caller goes on with an error object that the run
    // has not touched, so the failure shows here and not in the code the caller checks.
    ASSERT_FALSE(program->hasError()) << u8(source);
    in.executeProgram(program.get(), error, type);
}

// The tests run programs in two ways. Programs given to the configuration are executed by a whole
// job, which is needed where element text, callbacks or findings matter. Statements passed to
// runOn() are executed at once on an engine from prepared(), which is enough to see where a value
// is stored.
class SetValueBuiltinsTest : public HtmlDocumentTest {
protected:
    // The start-tag and end-tag programs of the configuration's "p".
    void givePPrograms(std::u16string_view startProgram, std::u16string_view endProgram)
    {
        CfgStore &cfg = store();
        const int32_t p = cfg.findFirstByName(CfgStore::kTagNames, u"p");
        ASSERT_GE(p, 0);
        cfg.setTagInt(CfgStore::kTagNames, CfgStore::kByPosition, p, 0, 1);
        // Integer field 4 goes with text 1 and field 6 with text 2: each tells whether its program
        // is there. They have to be kept in step with the texts, so an empty program sets its
        // field to 0.
        cfg.setTagInt(CfgStore::kTagNames, CfgStore::kByPosition, p, 4, startProgram.empty() ? 0 : 1);
        cfg.setTagInt(CfgStore::kTagNames, CfgStore::kByPosition, p, 6, endProgram.empty() ? 0 : 1);
        // A string view need not end with a null character, so the text is copied into a string
        // that does; the copy lives until the call is over.
        cfg.SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, p, 1, std::u16string(startProgram).c_str());
        cfg.SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, p, 2, std::u16string(endProgram).c_str());
    }

    static int32_t intOf(ValEngineClass &engine, std::u16string_view name)
    {
        // -999 stands for a variable that does not exist. It differs from -1, which the builtins
        // give for an unknown number, so a statement that did not run cannot pass as one that
        // found nothing.
        VariableStore *value = engine.findVariable(name);
        return value ? value->readInt() : -999;
    }

    // An engine prepared for a one-line document, its interpreter in a start-tag program.
    ValEngineClass &prepared()
    {
        ValEngineClass &engine = open({u"<p>x</p>"});
        // executeProgram() is given its own type, but some tests call addMessage() directly on the
        // interpreter without running a program, so the type is set here as well.
        engine.interpreter->programType = progtype::kStartTag;
        return engine;
    }

    // Runs the source on the engine's interpreter as a start-tag program; the error's code.
    static int32_t runOn(ValEngineClass &engine, std::u16string_view source, ErrorStoreW *error = nullptr)
    {
        // A caller that wants the error's text passes its own object; for the others a local one
        // is enough, as only the code is returned.
        ErrorStoreW own;
        ErrorStoreW &e = error ? *error : own;
        runSource(*engine.interpreter, source, progtype::kStartTag, e);
        return e.code();
    }
};

// --- getValueInt through the programs of a job

TEST_F(SetValueBuiltinsTest, ElementTextInTheEndTagProgramOfAJob)
{
    // The order in the start-tag program matters: 48 is unknown and gives -1, so the program goes
    // on, while 21 is refused and stops it. In the end-tag program getValueInt(23) comes before
    // the read of $getvalueint23content, where the measured text is found.
    givePPrograms(u"$unknown = getValueInt(48); $attribute = getValueInt(21);",
                  u"$length = getValueInt(23); $content = $getvalueint23content;");
    const int32_t result = run({.lines = {u"<p> Caf&eacute; </p>"}});
    ValEngineClass *engine = engineOf(result);
    ASSERT_NE(engine, nullptr);
    // The length is counted after trimming and after decoding the entity: " Caf&eacute; " becomes
    // four characters. The text below has five bytes because the last letter takes two in UTF-8.
    EXPECT_EQ(intOf(*engine, u"length"), 4);
    EXPECT_EQ(textVariable(*engine, u"content"), "Caf\xC3\xA9");
    EXPECT_EQ(intOf(*engine, u"unknown"), -1);
    // The start-tag program stopped at getValueInt(21); its error is the program's finding.
    bool reported = false;
    for (const ListedFinding &f : findings(result))
        reported =
            reported || f.text.find("cannot do this or use this function in this program type: getValueInt(21)") !=
                            std::string::npos;
    EXPECT_TRUE(reported);
}

// --- setValueInt

TEST_F(SetValueBuiltinsTest, StoresOfAStartTagProgramOfAJob)
{
    // The callback only counts its calls, which lets the start-tag program see after each store
    // whether it counted as a change.
    giveProgram(9, u"function onDocTypeFlagsChange() { $changes = $changes + 1; }");
    // The counter is set to 0 before the first store, since the callback adds to it. setValueInt()
    // gives back the value before the store, or -1 for an unknown number such as 99. Copies are
    // taken into $afterFirst and $afterRepeat because $changes itself would show only the final
    // count.
    givePPrograms(u"$changes = 0;"
                  u"$old = setValueInt(20, 7); $now = getValueInt(20);"
                  u"$bad = setValueInt(99, 1);"
                  u"$mode = setValueInt(6, 1, 4); $word = getValueInt(50);"
                  u"$first = setValueInt(3, 4); $afterFirst = $changes;"
                  u"setValueInt(3, 4); $afterRepeat = $changes; $flags = getValueInt(22);",
                  u"");
    const int32_t job = newJob({.lines = {u"<p>x</p>"}});
    // The index has to be set between making the job and running it, which is why run() is not
    // used here. It is the 3 that $old holds after setValueInt(20, 7).
    ASSERT_EQ(VTLSetInteger(job, VTL_JI_CONFIG_INDEX, 3), 0);
    ValEngineClass *engine = engineOf(VTLRunJob(nullptr, validator, job, 0));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(intOf(*engine, u"old"), 3);
    EXPECT_EQ(intOf(*engine, u"now"), 7);
    EXPECT_EQ(intOf(*engine, u"bad"), -1);
    EXPECT_EQ(intOf(*engine, u"mode"), 0);
    // The call setValueInt(6, 1, 4) gives two values, and both bits have to be there: 1 + 4 is
    // 0x5. The mask leaves out other bits the word may hold.
    EXPECT_EQ(intOf(*engine, u"word") & 0x5, 0x5);
    EXPECT_EQ(intOf(*engine, u"first"), 0);
    EXPECT_EQ(intOf(*engine, u"afterFirst"), 1);
    // Storing the same flags a second time is no change, so the callback is not called again and
    // the count stays at 1.
    EXPECT_EQ(intOf(*engine, u"afterRepeat"), 1);
    EXPECT_EQ(intOf(*engine, u"flags") & 0x4, 0x4);
    // Standards-compliant mode reaches the catalogues too.
    EXPECT_TRUE(engine->engineFlags & CatalogueEngine::kStandardsCompliantCheck);
}

TEST_F(SetValueBuiltinsTest, AGroupMaskHidesLaterFindingsOutsideIt)
{
    ValEngineClass &engine = prepared();
    // Posts a warning directly through addMessage(), so the two warnings are alike in kind and
    // only the mask set between them can make the difference.
    auto warn = [&](const char16_t *text) {
        addMessage(*engine.interpreter, nullptr, postbits::kCondition, -1, findingtype::kWarning, 0, StrStoreW(text),
                   nullptr);
    };
    warn(u"before");
    ASSERT_EQ(engine.store()->count(), 1);
    ASSERT_EQ(runOn(engine, u"setValueInt(5, 2);"), 0);
    // The mask works from the moment it is stored. The earlier warning stays in the store, and the
    // new one is not added but counted as suppressed.
    warn(u"x");
    EXPECT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->suppressedCount(), 1);
}

TEST_F(SetValueBuiltinsTest, EngineJobAndOptionStores)
{
    ValEngineClass &engine = prepared();
    // Each number leads to a different place: fields of the engine, the job's flags or the
    // options. All values differ from one another where they could be mixed up, such as 7 errors
    // and 8 warnings.
    ASSERT_EQ(runOn(engine, u"$r2 = setValueInt(2, 12); setValueInt(4, 0); setValueInt(7, 33);"
                            u"setValueInt(9, 1); setValueInt(9, 2); setValueInt(10, 1);"
                            u"setValueInt(30, 7); setValueInt(31, 8); setValueInt(8, 16);"),
              0);
    EXPECT_EQ(intOf(engine, u"r2"), 0);
    EXPECT_EQ(engine.gtMessageProgramNumber, 12);
    EXPECT_EQ(engine.xhtmlMessageNumber, 0);
    EXPECT_EQ(engine.checkNumber, 33);
    // The state is still 1 although a 2 was given after it.
    EXPECT_EQ(engine.httpsState, 1);
    // Number 10 switches one bit of the job's flags: 1 sets it here, and the 0 stored further down
    // clears it again.
    EXPECT_TRUE(engine.jobArgs.job->jobFlags & 0x40000000);
    EXPECT_EQ(engine.options->validator.maximumErrors, 7);
    EXPECT_EQ(engine.options->validator.maximumWarnings, 8);
    EXPECT_EQ(engine.docTypeFlagsWord, 16u);
    ASSERT_EQ(runOn(engine, u"setValueInt(10, 0);"), 0);
    EXPECT_FALSE(engine.jobArgs.job->jobFlags & 0x40000000);

    // The configuration's flag word: the word before; excluded categories once each.
    store().optionWord = 0x10;
    // The value is added to the word and does not replace it: 0x10 with 4 gives 0x14, while
    // $before gets the old 0x10. Of the categories 9, 9 and 11, two remain.
    ASSERT_EQ(runOn(engine, u"$before = setValueInt(1, 4); setValueInt(50, 9, 9, 11);"), 0);
    EXPECT_EQ(intOf(engine, u"before"), 0x10);
    EXPECT_EQ(store().optionWord, 0x14u);
    EXPECT_EQ(store().skippedCategories.count(), 2u);
}

TEST_F(SetValueBuiltinsTest, ArgumentListsConstantOrNot)
{
    // A code of -1 accepts any error, 0 means no error, and a positive code has to match exactly.
    // The last field is the number left in the engine after the run, whether it failed or not.
    struct Case {
        const char16_t *source;
        int32_t code;
        const char *text;
        int32_t checkNumber;
    };
    // The values are stored one after the other as they are read, so the last one remains:
    // setValueInt(7, 1, 2) leaves 2. This also shows how far a failing call got. With a missing
    // comma after the 7 nothing is stored, but in "7, 3 4" the 3 is stored before the missing
    // parenthesis is noticed.
    const Case cases[] = {
        {u"$r = setValueInt(7, 1, 2);", 0, "", 2},
        {u"$a = 5; $r = setValueInt(7, $a);", 0, "", 5},
        {u"$a = 6; $r = setValueInt(7, 1, $a);", 0, "", 6},
        {u"$n = 7; $r = setValueInt($n, 8, 9);", 0, "", 9},
        {u"$r = setValueInt(7);", 98081402, "misplaced or missing comma", 0},
        {u"$r = setValueInt(7 3);", 98081402, "misplaced or missing comma", 0},
        {u"$r = setValueInt(7, 3 4);", 98012903, "misplaced or missing right parenthesis", 3},
        // The value stored before the failing one stays.
        {u"$r = setValueInt(7, 4, nosuchfunction(1));", -1, "", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.source)));
        // The engine is prepared anew for each case, so a number stored by one case cannot be
        // taken for the result of the next.
        ValEngineClass &engine = prepared();
        ErrorStoreW error;
        runOn(engine, c.source, &error);
        if (c.code < 0)
            EXPECT_TRUE(error.hasError());
        else
            EXPECT_EQ(error.code(), c.code) << errorText(error);
        if (c.code > 0) {
            EXPECT_NE(errorText(error).find(c.text), std::string::npos) << errorText(error);
            // The error has to name the builtin, not only the missing token.
            EXPECT_NE(errorText(error).find(" for setValueInt()"), std::string::npos) << errorText(error);
        }
        EXPECT_EQ(engine.checkNumber, c.checkNumber);
    }
}

// --- setValueString

TEST_F(SetValueBuiltinsTest, UsedIdsAndClassNames)
{
    ValEngineClass &engine = prepared();
    ErrorStoreW error;
    // Texts are trimmed, and one that holds only blanks adds nothing. The unknown number 999 is
    // passed over without an error, so the statements after it still run. Number 24 takes "  x "
    // as the one id "x", while 23 splits its texts at blanks: "a b  c" and " a" give the names a,
    // b and c.
    runOn(engine,
          u"setValueString(24, \"  x \"); setValueString(999, \"y\"); setValueString(24, \"   \");"
          u"setValueString(23, \"a b  c\", \" a\");",
          &error);
    EXPECT_FALSE(error.hasError()) << errorText(error);
    const VariableStringSet *ids = engine.usedIds.stringSet();
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->size(), 1u);
    EXPECT_TRUE(ids->contains(u"x"));
    const VariableStringSet *classes = engine.usedClassNames.stringSet();
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->size(), 3u);
    for (const char16_t *name : {u"a", u"b", u"c"})
        EXPECT_TRUE(classes->contains(name)) << u8(std::u16string(name));
}

TEST_F(SetValueBuiltinsTest, ConfigurationListsAndEngineTexts)
{
    ValEngineClass &engine = prepared();
    CfgStore &cfg = store();
    // The list may already hold programs of the test configuration, so the new ones are looked for
    // from this position on.
    const int32_t listBefore = cfg.programList1.inarray;
    // Most of these numbers lead to a list or text of their own, but some share one: 4 and 19 add
    // to the same program text, and 20 and 21 to the same list of words. The final
    // setValueString(2) has no text at all, which is allowed and adds nothing.
    ASSERT_EQ(runOn(engine, u"setValueString(1, \"Use a space.\"); setValueString(2, \"one\", \"\", \"two\");"
                            u"setValueString(3, \"!DOCTYPE x\"); setValueString(22, \"!DOCTYPE y\");"
                            u"setValueString(4, \"$d = 1;\"); setValueString(19, \" $e = 2;\");"
                            u"setValueString(9, \"$f = 3;\"); setValueString(10, \"Arial\");"
                            u"setValueString(17, \"text/x\", \"TEXT/X\"); setValueString(12, \"zoom\", \"ZOOM\");"
                            u"setValueString(8, \"Cat\"); setValueString(16, \"Part\");"
                            u"setValueString(20, \"foo\"); setValueString(21, \"bar\"); setValueString(2);"),
              0);
    EXPECT_EQ(u8(engine.warning109Advice), "Use a space.");
    // Appended, the empty text left out.
    ASSERT_EQ(cfg.programList1.inarray, listBefore + 2);
    EXPECT_EQ(u8(cfg.programList1.at(static_cast<uint32_t>(listBefore))->text), "one");
    EXPECT_EQ(u8(cfg.programList1.at(static_cast<uint32_t>(listBefore + 1))->text), "two");
    EXPECT_EQ(cfg.doctypeList.contains(u"!DOCTYPE x", StringArrayStore::kContainsCaseSensitive), 1);
    EXPECT_EQ(cfg.doctypeListAnyCase.contains(u"!DOCTYPE y", StringArrayStore::kContainsCaseSensitive), 1);
    // The second text is put directly behind the first; the blank between them comes from the text
    // " $e = 2;" itself.
    EXPECT_EQ(u8(cfg.defaultProgramText[0]), "$d = 1; $e = 2;");
    EXPECT_EQ(u8(cfg.defaultProgramText[4]), "$f = 3;");
    EXPECT_EQ(cfg.webSafeFontNames.contains(u"Arial", 0), 1);
    ASSERT_NE(cfg.javaScriptTypeList, nullptr);
    // "text/x" and "TEXT/X" differ only in case and are kept once. The same holds for "zoom" and
    // "ZOOM" below.
    EXPECT_EQ(cfg.javaScriptTypeList->inarray, 1);
    EXPECT_EQ(engine.styleChecker().programStrings.inarray, 1);
    EXPECT_EQ(engine.store()->categoryNames.contains(u"Cat", StringArrayStore::kContainsCaseSensitive), 1);
    EXPECT_EQ(engine.store()->categoryParts.contains(u"Part", StringArrayStore::kContainsCaseSensitive), 1);
    // A comma is put between the two words, which were given by separate calls.
    EXPECT_EQ(u8(cfg.engineListText), "foo,bar");

    // An empty text empties list 10.
    ASSERT_EQ(runOn(engine, u"setValueString(10, \"\");"), 0);
    EXPECT_EQ(cfg.webSafeFontNames.inarray, 0);
}

// The configuration's exclusion words join the options' own when a job's engine starts.
TEST_F(SetValueBuiltinsTest, KeywordExclusionsJoinTheOptions)
{
    // Both word lists have to be in place before the engine is prepared and initialized, because
    // they are joined at that point. The validator's own words come first, then a comma and the
    // configuration's: "the" and "foo,bar" give "the,foo,bar".
    store().engineListText = u"foo,bar";
    validatorObject(validator)->searchEngine.keywordExcludeList = u"the";
    ValEngineClass &engine = prepared();
    ASSERT_EQ(engine.Initialize(ValEngineClass::kKeywordLists), 0);
    EXPECT_EQ(u8(engine.reports.words.keywordExcludeList), "the,foo,bar");
}

// --- setValueStringEx

TEST_F(SetValueBuiltinsTest, TextsAppendedToStoredMessages)
{
    ValEngineClass &engine = prepared();
    InterpreterW &in = *engine.interpreter;
    // Two messages have number 5 and one has number 6, so the test can show that the text goes to
    // each message with the number and to no other. The second text ends with a blank on purpose:
    // a blank is put in front of the addition only where there is none yet.
    addMessage(in, nullptr, postbits::kCondition, 5, findingtype::kError, 0, StrStoreW(u"First."), nullptr);
    addMessage(in, nullptr, postbits::kCondition, 5, findingtype::kWarning, 0, StrStoreW(u"Second. "), nullptr);
    addMessage(in, nullptr, postbits::kCondition, 6, findingtype::kError, 0, StrStoreW(u"Other."), nullptr);
    ASSERT_EQ(runOn(engine, u"setValueStringEx(2, 0, 5, \"More.\");"), 0);
    // The brackets make the end of each text visible, so a doubled or missing blank would not go
    // unnoticed.
    std::string texts;
    for (int32_t i = 0; i < engine.store()->count(); ++i)
        texts += "[" + u8(engine.store()->at(i)->text) + "]";
    EXPECT_NE(texts.find("[First. More.]"), std::string::npos) << texts;
    EXPECT_NE(texts.find("[Second. More.]"), std::string::npos) << texts;
    EXPECT_NE(texts.find("[Other.]"), std::string::npos) << texts;
}

TEST_F(SetValueBuiltinsTest, ValueProgramsAndFlagDescriptions)
{
    CfgStore &cfg = store();
    // The test adds an attribute value of its own, because the program below needs the id of an
    // item that is sure to exist.
    NewItemRecord record;
    record.setName(u"value");
    const int32_t id = cfg.addItem(CfgStore::kAttributeValues, record);
    ASSERT_GE(id, 0);
    ValEngineClass &engine = prepared();
    const std::string digits = std::to_string(id);
    // The digits are plain ASCII, so each one can be widened to a 16-bit character by itself.
    const std::u16string number(digits.begin(), digits.end());
    // All calls stand in one program, so an error in one would keep the later ones from running.
    // An id that does not exist, such as 99999, is therefore shown to be ignored without an error.
    const std::u16string source = u"setValueStringEx(1, 1, " + number + u", \"$v = 1;\"); setValueStringEx(1, 2, " +
                                  number +
                                  u", \"$w = 1;\"); setValueStringEx(1, 1, 99999, \"$x = 1;\");"
                                  u"setValueStringEx(3, 600, 0, \"Flag 600\"); setValueStringEx(3, 7, 0, \"Flag 7\");"
                                  u"setValueStringEx(3, 200, 0, \"none\"); setValueStringEx(3, 180, 0, \"none\");";
    ErrorStoreW error;
    runOn(engine, source, &error);
    EXPECT_FALSE(error.hasError()) << errorText(error);
    // The text is still "$v = 1;": the call with 2 as its second argument did not replace what the
    // call with 1 had stored.
    EXPECT_EQ(std::u16string(cfg.getTagString(CfgStore::kAttributeValues, CfgStore::kById, id, 0)), u"$v = 1;");
    ASSERT_NE(cfg.getNumberedText(600), nullptr);
    EXPECT_EQ(u8(*cfg.getNumberedText(600)), "Flag 600");
    ASSERT_NE(cfg.getNumberedText(7), nullptr);
    EXPECT_EQ(u8(*cfg.getNumberedText(7)), "Flag 7");
    // Number 180 is accepted without an error, but no description is kept for it, unlike 7 and
    // 600.
    EXPECT_EQ(cfg.getNumberedText(180), nullptr);

    ErrorStoreW syntax;
    // The comma between 7 and 0 is missing. The code is the same as for setValueInt(), so only the
    // name in the text tells the two builtins apart.
    runOn(engine, u"setValueStringEx(3, 7 0, \"x\");", &syntax);
    EXPECT_EQ(syntax.code(), 98081402);
    EXPECT_NE(errorText(syntax).find(" for setValueStringEx()"), std::string::npos) << errorText(syntax);
}

// A configuration-load program has no document engine: the stores of the configuration go to
// the configuration being loaded; those of the engine do nothing.
class LoadEngine : public InterpreterEngine {
public:
    // Without this table the program could not find the builtins under test.
    const BuiltinTable *validatorBuiltins() const override { return &validatorBuiltinTable(); }
    // This answer marks the engine as one without a document.
    bool checksDocument() const override { return false; }
};

TEST_F(SetValueBuiltinsTest, ConfigurationLoadProgramsChangeTheLoadingConfiguration)
{
    CfgStore &cfg = store();
    // The word starts at 0, so that $before and the final value can be compared exactly: 0 before
    // and 2 after.
    cfg.optionWord = 0;
    // The engine is declared before the interpreter that points to it, so it is destroyed after
    // it.
    LoadEngine loading;
    InterpreterW in;
    in.engine = &loading;
    // The interpreter is given the configuration directly, and the stores for the option word, the
    // font names and the numbered texts have to arrive there.
    in.configStore = &cfg;
    ErrorStoreW error;
    // The program mixes stores of both kinds. Those meant for an engine, such as numbers 20 and 6,
    // give 0 and must not raise an error, or the statements after them would not run. Reading back
    // differs by number: 22 gives 0 and 8 gives -1.
    runSource(in,
              u"$before = setValueInt(1, 2); $subtype = setValueInt(20, 5); $mode = setValueInt(6, 1);"
              u"setValueString(10, \"Verdana\"); setValueString(24, \"id\"); setValueString(1, \"x\");"
              u"setValueStringEx(3, 8, 0, \"Eight\"); setValueStringEx(2, 0, 1, \"x\");"
              u"$value = getValueInt(22); $lines = getValueInt(8);",
              progtype::kConfigurationLoad, error);
    EXPECT_FALSE(error.hasError()) << errorText(error);
    // There is no document engine here to ask for a variable, so the value is read from the
    // interpreter's own symbols, again with -999 for a name that is not there.
    auto read = [&](std::u16string_view name) {
        const SymbolRecord *record = in.symbols.find(name);
        return record ? record->value.readInt() : -999;
    };
    EXPECT_EQ(read(u"before"), 0);
    EXPECT_EQ(cfg.optionWord, 2u);
    EXPECT_EQ(read(u"subtype"), 0);
    EXPECT_EQ(read(u"mode"), 0);
    EXPECT_EQ(read(u"value"), 0);
    EXPECT_EQ(read(u"lines"), -1);
    EXPECT_EQ(cfg.webSafeFontNames.contains(u"Verdana", 0), 1);
    ASSERT_NE(cfg.getNumberedText(8), nullptr);
    EXPECT_EQ(u8(*cfg.getNumberedText(8)), "Eight");
}

} // namespace
} // namespace vtl::test

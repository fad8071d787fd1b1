// The numbered value strings: on their own (an interpreter without an engine, or an engine
// prepared with a tag or a tree the test writes), and through jobs whose programs ask for them.
#include "engine/HtmlDocumentTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "options/OptionSet.h"
#include "platform/xml/QzNodeClassW.h"

#include <string>

namespace vtl::test {
namespace {

// The error code left by a value string that is asked for in the wrong kind of program, such as 8
// outside a DOCTYPE program or 13 outside an end-tag program.
constexpr int32_t kStringsWrongProgramType = 2013070200;

// Base for the value string tests. A test either builds an interpreter or engine by hand and reads
// a number through value(), or stores programs, runs a job and reads the variables those programs
// left through resultVariable(). The hand-built way needs the program type, token and variables
// set before the call, because the value strings read them at that moment.
class ValueStringsTest : public HtmlDocumentRunTest {
protected:
    // The value text of an interpreter, from an output that held "old".
    static std::string value(InterpreterW &in, int32_t number, ErrorStoreW *error = nullptr)
    {
        ErrorStoreW scratch;
        // The "old" start makes three outcomes distinguishable: "" means the output was cleared,
        // "old" that it was left alone, and "old ..." that text was appended. An error goes to a
        // scratch store unless the caller passes its own, so a test that omits it does not notice
        // a failure.
        StrStoreW out(u"old");
        getValueString(in, error ? *error : scratch, out, number);
        return u8(out);
    }

    static void setText(InterpreterW &in, std::u16string_view name, std::u16string_view text)
    {
        // findOrAdd creates the variable when the interpreter lacks it, so a second call with the
        // same name replaces the text.
        in.symbols.findOrAdd(StrStoreW(name))->value.setString(text);
    }

    // The engine's token as a start tag of these nodes (values as written and decoded).
    static void writeTag(ValEngineClass &engine,
                         std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> nodes)
    {
        AttNodeListClass &list = engine.token->attributes;
        // The list is refilled in place. Node 0 becomes the tag name and the attributes follow
        // from index 1, so {"body", "bgcolor"} puts bgcolor at index 1.
        list.nodeCount = 0;
        for (const auto &[name, text] : nodes) {
            AttNodeClass &node = *list.getAt(static_cast<int32_t>(list.nodeCount));
            // The node may still hold data of an earlier tag, so it is reset before its name and
            // values are written.
            node.resetForTag();
            node.name = StrStoreEx(StrStoreW(name));
            node.valueAsWritten = StrStoreEx(StrStoreW(text));
            node.valueText = StrStoreW(text);
            ++list.nodeCount;
        }
    }

    // An engine whose current tag is the one given, in a start-tag program of that document type.
    ValEngineClass &tagEngine(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> nodes,
                              uint32_t docType = kHtml5Doc)
    {
        ValEngineClass &engine = open({u"x"}, docType);
        writeTag(engine, nodes);
        // The attribute lookup behind the advice texts refuses to work outside a tag program, so
        // the type has to be set by hand here.
        engine.interpreter->programType = progtype::kStartTag;
        return engine;
    }

    // A tag item whose start-tag program is given.
    void tagProgram(std::u16string_view name, std::u16string_view source)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(addAlwaysActiveCategory(), 0, 0, 0, -1, -1);
        record.props[4] = 1;
        const int32_t id = store().addItem(CfgStore::kTagNames, record);
        // String store 1 of a tag item holds its start-tag program; the end-tag program is in
        // store 2. The program has to be stored before the job runs.
        store().itemAt(CfgStore::kTagNames, CfgStore::kById, id)->setStringStore(std::u16string(source).c_str(), 1);
    }

    static std::string resultVariable(int32_t result, std::u16string_view name)
    {
        ValEngineClass *engine = engineOf(result);
        VariableStore *variable = engine ? engine->findVariable(name) : nullptr;
        // "missing" covers a result without an engine, an unknown variable and a variable that is
        // not a string. A string variable without a slot reads as "", so tests can tell an empty
        // text from a program that did not get as far as the assignment.
        if (!variable || !variable->isString())
            return "missing";
        return variable->stringSlot() ? u8(*variable->stringSlot()) : "";
    }
};

TEST_F(ValueStringsTest, NumbersOutsideTheTableAreEmptyWithoutError)
{
    InterpreterW in;
    // These include gaps between valid numbers as well as values beyond both ends. The output is
    // cleared in each case, so "old" does not survive an unknown number.
    for (const int32_t n : {0, -1, 57, 119, 124, 129, 131, 1000}) {
        ErrorStoreW error;
        EXPECT_EQ(value(in, n, &error), "") << n;
        EXPECT_FALSE(error.hasError()) << n;
    }
}

// Texts that need no engine, and the numbers that append.
TEST_F(ValueStringsTest, TextsWithoutAnEngine)
{
    InterpreterW in;
    EXPECT_TRUE(value(in, 1).ends_with("/"));
    // Value 2 clears the output here, whereas value 1 has a text even without an engine.
    EXPECT_EQ(value(in, 2), "");
    EXPECT_EQ(value(in, 36), " If this is a layout table, then use role=\"presentation\" (recommended) or include "
                             "\"layout\" as part of the table's \"id\" attribute value and this message will not be "
                             "displayed.");
    EXPECT_TRUE(value(in, 43).starts_with("Visit https://"));
    EXPECT_TRUE(value(in, 43).ends_with(" for web server charset configuration help."));
    // The long text of 41 has to be one line, without a line break inside.
    EXPECT_EQ(value(in, 41).find('\n'), std::string::npos);
    EXPECT_TRUE(value(in, 41).starts_with("HTML5 (sometimes called just HTML) is in a constant state of flux."));
    EXPECT_EQ(
        value(in, 54),
        "\"allow-downloads\", \"allow-forms\", \"allow-modals\", "
        "\"allow-orientation-lock\", \"allow-pointer-lock\", \"allow-popups\", \"allow-popups-to-escape-sandbox\", "
        "\"allow-presentation\", \"allow-same-origin\", \"allow-scripts\", "
        "\"allow-storage-access-by-user-activation\", \"allow-top-navigation\", "
        "\"allow-top-navigation-by-user-activation\", and \"allow-top-navigation-to-custom-protocols\"");
    // Without an engine there is no document: the texts about it are empty.
    for (const int32_t n : {3, 5, 6, 7, 11, 14, 19, 26, 27, 50, 52, 56, 120, 130})
        EXPECT_EQ(value(in, n), "") << n;

    // Value 25 appends, so the same store is passed twice: it holds 301 characters after the first
    // call and 602 after the second. It starts empty, so the first length is that of the text
    // alone.
    StrStoreW twice;
    ErrorStoreW error;
    getValueString(in, error, twice, 25);
    const int once = twice.length();
    EXPECT_EQ(once, 301);
    getValueString(in, error, twice, 25);
    EXPECT_EQ(twice.length(), 2 * once);
}

TEST_F(ValueStringsTest, EncodingColourAndExtensionVariables)
{
    struct Case {
        std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> variables;
        const char *n42;
        const char *n44;
    };
    // The rows show the order of preference. The charset from the meta variable wins over the HTTP
    // header, as "windows-1252" does over "bar". An XML declaration's "foo" is passed on by 44 but
    // not by 42, which gives "utf-8" instead. With no variable set, 42 still falls back to "utf-8"
    // while 44 leaves the output alone.
    const Case cases[] = {
        {{}, "utf-8", "old"},
        {{{u"xmldeclarationencoding", u"foo"}}, "utf-8", "foo"},
        {{{u"xmldeclarationencoding", u"foo"}, {u"metadocumentcharset", u"UTF-8"}}, "UTF-8", "UTF-8"},
        {{{u"metadocumentcharset", u"windows-1252"}, {u"httpheadercharset", u"bar"}}, "windows-1252", "windows-1252"},
        {{{u"httpheadercharset", u"iso-8859-15"}}, "iso-8859-15", "iso-8859-15"},
    };
    for (const Case &c : cases) {
        // A new interpreter for each row keeps the variables of the previous row from taking part.
        InterpreterW in;
        for (const auto &[name, text] : c.variables)
            setText(in, name, text);
        EXPECT_EQ(value(in, 42), c.n42);
        EXPECT_EQ(value(in, 44), c.n44);
    }

    InterpreterW in;
    setText(in, u"getvaluestring31colorname", u"RebeccaPurple");
    // The colour is found without regard to case, but the text repeats the name as the program
    // wrote it. A name that is no colour clears the output.
    EXPECT_EQ(value(in, 31), " The color \"RebeccaPurple\" is equivalent to \"#663399\" in HTML/CSS.");
    setText(in, u"getvaluestring31colorname", u"notacolour");
    EXPECT_EQ(value(in, 31), "");

    // The dots in the directory, the query and the fragment must not count: only "page.PHP"
    // supplies the extension, and its case is kept.
    setText(in, u"getvaluestring40input", u"http://example.com/dir.x/page.PHP?a=b.c#f.g");
    EXPECT_EQ(value(in, 40), "PHP");
    setText(in, u"getvaluestring40input", u"");
    // An empty input leaves the output as it was, unlike the unknown colour above, which clears
    // it.
    EXPECT_EQ(value(in, 40), "old");
}

TEST_F(ValueStringsTest, AttributeQuotingAdvice)
{
    InterpreterW alone;
    // With no engine to name a document type, 45 gives the HTML5 wording.
    EXPECT_TRUE(value(alone, 45).starts_with("In HTML5, attribute values containing literal spaces"));

    ValEngineClass &html4 = open({u"x"}, kHtml401Strict);
    EXPECT_TRUE(value(*html4.interpreter, 45).starts_with("In HTML 4.01, attribute values containing characters"));
    // The option to require quotes takes precedence over the wording for the document type, so the
    // same HTML 4.01 engine now gives another text.
    setEngineOption(html4, 1000, 0x20000, true);
    EXPECT_EQ(value(*html4.interpreter, 45), "Attribute values must always be quoted because the option to require "
                                             "quotes is set in the Validator Engine Options.");
    // An XML declaration makes the document XML based.
    ValEngineClass &declared = open({u"x"}, kHtml401Strict);
    // The counter is set by hand, as no declaration was read. A new engine is needed because the
    // previous one still has the quotes option on. Both 45 and 50 react to this counter although
    // the document type is HTML 4.01.
    setResultCounter(declared, ResultClass::kXmlDeclarations, 1);
    EXPECT_EQ(value(*declared.interpreter, 45), "Attribute values must always be quoted in XHTML/XML based documents.");
    EXPECT_EQ(value(*declared.interpreter, 50), "Note: This is an XML based document and XML is case-sensitive.");
}

// The note that error 461 appends comes from value 50, also through the catalogue's entry.
TEST_F(ValueStringsTest, CaseSensitivityNote)
{
    ValEngineClass &engine = open({u"x"});
    EXPECT_EQ(value(*engine.interpreter, 50), "");
    engine.xmlMode = true;
    StrStoreW note;
    // The engine's own method is the second way to the same text; its output starts empty, so
    // nothing precedes the note.
    engine.getValueString(note, 50);
    EXPECT_EQ(u8(note), "Note: This appears to be an XHTML document and XHTML is case-sensitive.");
    // xmlMode stays on, so this also shows that the polyglot note takes precedence over the XHTML
    // one.
    engine.polyglot = true;
    EXPECT_EQ(value(*engine.interpreter, 50),
              "Note: This document is assumed to be polyglot and polyglot documents are "
              "case-sensitive (because they are XML compatible).");
    // 11 and 12 give the same slash, with and without a space in front; the engine is in XML mode
    // at this point.
    EXPECT_EQ(value(*engine.interpreter, 11), " /");
    EXPECT_EQ(value(*engine.interpreter, 12), "/");
}

// A failure inside leaves an empty text, also where the number would append.
TEST_F(ValueStringsTest, FailureInsideGivesEmptyText)
{
    ValEngineClass &engine = open({u"x"}, kHtml401Strict);
    // Values 45 and 50 depend on the result counters, as the XML declaration test shows, so
    // removing them makes both fail inside. The failure is swallowed: the output loses "old" and
    // the caller's error store stays empty.
    dropResultCounters(engine);
    ErrorStoreW error;
    EXPECT_EQ(value(*engine.interpreter, 50, &error), "");
    EXPECT_EQ(value(*engine.interpreter, 45, &error), "");
    EXPECT_FALSE(error.hasError());
}

TEST_F(ValueStringsTest, JobAndEngineTexts)
{
    const int32_t job = newJob({.jobFlags2 = 0x200, .lines = {u"x"}});
    // The file name is given to the job before prepare() builds the engine. It mixes three
    // separators to test where 6 cuts the name: after the last one, here the colon.
    VTLSetStringW(job, VTL_JS_FILE_NAME, u"C:\\site/pages:index.html");
    ValEngineClass &engine = prepare(job);
    InterpreterW &in = *engine.interpreter;
    EXPECT_EQ(value(in, 5), "C:\\site/pages:index.html");
    EXPECT_EQ(value(in, 6), "index.html");
    EXPECT_EQ(value(in, 56), "[PARTIAL] ");
    EXPECT_EQ(value(in, 27), "");
    // The bracketed number appears once the engine has a check number; before that, 27 is empty.
    engine.checkNumber = 12;
    EXPECT_EQ(value(in, 27), "[12] ");
    // The option is switched off and then on, so the test does not depend on its default.
    setEngineOption(engine, 1001, 0x200, false);
    EXPECT_EQ(value(in, 7), "");
    setEngineOption(engine, 1001, 0x200, true);
    EXPECT_EQ(value(in, 7), " If you're using Vantrel's integrated editor, then this can be added from the 'Tags' "
                            "menu or from the Markup Pickboard.");
    EXPECT_EQ(value(in, 52), "");
    setEngineOption(engine, 1000, 0x80000, true);
    EXPECT_EQ(value(in, 52), "Note: The option to require lowercase tags and attributes is enabled.");

    // 35 caches the extension in its variable; a program may set it.
    EXPECT_EQ(value(in, 35), "html");
    // The file name still ends in "html", so "htm" can come only from the variable. The order
    // matters: the first call has to fill the cache before the program's value replaces it.
    setText(in, u"getvaluestring35infileext", u"htm");
    EXPECT_EQ(value(in, 35), "htm");

    // 53 appends only with HTTP headers and a media type.
    setText(in, u"httpheadermimetype", u"text/html");
    EXPECT_EQ(value(in, 53), "old");
    engine.hasHttpHeaderLines = true;
    EXPECT_EQ(value(in, 53), "old Served using the \"text/html\" Internet media type (MIME type).");

    engine.styleChecker().programStrings.add(u"zoom", StringArrayStore::kAppend);
    engine.styleChecker().programStrings.add(u"behavior", StringArrayStore::kAppend);
    // Two names are joined by "and" without a comma, in the order they were added.
    EXPECT_EQ(value(in, 26), "\"zoom\" and \"behavior\"");
}

TEST_F(ValueStringsTest, VendorPrefixedNames)
{
    ValEngineClass &engine = open({u"x"});
    InterpreterW &in = *engine.interpreter;
    auto add = [&](int row, int kind, const char16_t *name) {
        // The lists form one flat array with kKinds entries per row, so row 1, kind 2 is entry
        // kKinds + 2. A list is created on first use; entries without a list are simply passed
        // over when the names are gathered.
        auto &list = engine.vendorPrefixes.lists[static_cast<size_t>(VendorPrefixStoreW::kKinds * row + kind)];
        if (!list)
            list = std::make_unique<StringArrayStore>();
        list->add(name, StringArrayStore::kAppend);
    };
    add(1, 2, u"-moz-selection");
    add(0, 2, u"-webkit-scrollbar");
    add(0, 4, u"-webkit-autofill");
    // The rows decide the order, not the calls: the name in row 0 comes first although it was
    // added second. Kind 2 is shown with "::" and kind 4 as it stands, and 120 is empty because
    // nothing was added for it.
    EXPECT_EQ(value(in, 121), "\"::-webkit-scrollbar\", \"::-moz-selection\"");
    EXPECT_EQ(value(in, 123), "\"-webkit-autofill\"");
    EXPECT_EQ(value(in, 120), "");
}

// --- Document-type names and the DOCTYPE judgement

TEST_F(ValueStringsTest, DocumentTypeNames)
{
    // One row gives the document-type flags, the XML mode and extra state bits, then three forms
    // of the same name: 19 plain, 14 with the variant in lower case in front, and 15 with an
    // article before that.
    struct Case {
        uint32_t flags;
        bool xhtml;
        uint32_t mode;
        const char *n19;
        const char *n14;
        const char *n15;
    };
    // Compare neighbouring rows to see what a bit adds. 0x40000 is HTML5, and with 0x100000 as
    // well it becomes HTML 5.1. 0x2000000 appends "plus WAI-ARIA", and 0x4000000 with it makes
    // that 1.1. For HTML 4 the flag 0x10 without 0x4000 leaves the version open, hence "4.0/4.01".
    const Case cases[] = {
        {kHtml401Strict, false, 0, "HTML 4.01 Strict", "strict HTML 4.01", "a strict HTML 4.01"},
        {0x10 | 0x4000 | 0x4, false, 0, "HTML 4.0 Transitional", "transitional HTML 4.0", "a transitional HTML 4.0"},
        {0x10 | 0x8, false, 0, "HTML 4.0/4.01 Frameset", "frameset HTML 4.0/4.01", "a frameset HTML 4.0/4.01"},
        {0xA4, true, 0, "XHTML 1.0 Transitional", "transitional XHTML 1.0", "a transitional XHTML 1.0"},
        {0x60, true, 0, "XHTML 1.1", "XHTML 1.1", "an XHTML 1.1"},
        {0x220200, true, 0, "XHTML Basic 1.0 Mobile", "mobile XHTML Basic 1.0", "a mobile XHTML Basic 1.0"},
        {0x40000, false, 0x400000, "HTML5 Web application", "HTML5 Web application", "an HTML5 Web application"},
        {0x40000, true, 0, "XHTML5", "XHTML5", "an XHTML5"},
        {0x140000, false, 0, "HTML 5.1", "HTML 5.1", "an HTML 5.1"},
        {0x8840000, true, 0, "XHTML 5.3", "XHTML 5.3", "an XHTML 5.3"},
        {0x1040000, false, 0, "AMP HTML", "AMP HTML", "a AMP HTML"},
        {0x6040000, false, 0, "HTML5 plus WAI-ARIA 1.1", "HTML5 plus WAI-ARIA 1.1", "an HTML5 plus WAI-ARIA 1.1"},
        {0x2000800, false, 0, "HTML 3.2 plus WAI-ARIA", "HTML 3.2 plus WAI-ARIA", "an HTML 3.2 plus WAI-ARIA"},
        {0x400, false, 0, "unknown", "unknown", "an unknown"},
        {0x20, true, 0, "XHTML", "XHTML", "an XHTML"},
    };
    for (const Case &c : cases) {
        ValEngineClass &engine = open({u"x"});
        engine.docTypeFlagsWord = c.flags;
        engine.xmlMode = c.xhtml;
        // The mode bits are added to the state word, not assigned, so the state that open() set up
        // is kept.
        engine.stateWord |= c.mode;
        InterpreterW &in = *engine.interpreter;
        EXPECT_EQ(value(in, 19), c.n19) << std::hex << c.flags;
        EXPECT_EQ(value(in, 14), c.n14) << std::hex << c.flags;
        EXPECT_EQ(value(in, 15), c.n15) << std::hex << c.flags;
    }

    // A document that names no version: the variable documenttype.
    ValEngineClass &engine = open({u"x"});
    engine.docTypeFlagsWord = 0x400;
    InterpreterW &in = *engine.interpreter;
    // In the table above 0x400 alone gave "unknown"; now the variable decides. "4" gives XHTML and
    // "0" gives HTML, while "7" gives no name, which leaves 15 with only the article and its
    // space.
    in.symbols.findOrAdd(u"documenttype")->value.setString(u"4");
    EXPECT_EQ(value(in, 19), "XHTML");
    in.symbols.findOrAdd(u"documenttype")->value.setString(u"0");
    EXPECT_EQ(value(in, 15), "an HTML");
    in.symbols.findOrAdd(u"documenttype")->value.setString(u"7");
    EXPECT_EQ(value(in, 15), "a ");
    // With a numbered check whose gate is shut, the version gives way to the family name.
    engine.docTypeFlagsWord = 0x140000;
    // The flags are still those of HTML 5.1, so the shorter name is due to the check number alone.
    engine.checkNumber = 3;
    EXPECT_EQ(value(in, 19), "HTML5");
}

// Tests value 8, the judgement of a DOCTYPE, against two small lists of known DOCTYPEs. SetUp()
// fills them in the configuration store, and judge() opens a new engine per call, hands the
// DOCTYPE over in a variable and returns the text. An empty answer means the DOCTYPE was
// recognised or none was given.
class DocTypeJudgementTest : public ValueStringsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the entries go into the store it provides. The
        // first list is compared without regard to case; in the second a difference in case alone
        // earns its own message.
        ValueStringsTest::SetUp();
        store().doctypeListAnyCase.add(u"!DOCTYPE html", StringArrayStore::kAppend);
        store().doctypeList.add(kStrict, StringArrayStore::kAppend);
        store().doctypeList.add(u"!DOCTYPE html SYSTEM \"about:legacy-compat\"", StringArrayStore::kAppend);
    }

    std::string judge(std::u16string_view doctype, ErrorStoreW *error = nullptr, int32_t type = progtype::kDoctype)
    {
        // The DOCTYPE is not read from the document, whose only line is "x"; it reaches value 8
        // through the variable. The type parameter lets a test ask from the wrong kind of program.
        ValEngineClass &engine = open({u"x"});
        engine.interpreter->programType = type;
        setText(*engine.interpreter, u"doctypestring", doctype);
        return value(*engine.interpreter, 8, error);
    }

    // Entries are written without the angle brackets; the messages add them when they quote a
    // DOCTYPE.
    static constexpr const char16_t *kStrict =
        u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\"";
    static constexpr const char *kNotRecognised = "This document's DOCTYPE is not a recognized DOCTYPE and may not be "
                                                  "valid. Note that most DOCTYPEs are treated as being case-sensitive.";
};

TEST_F(DocTypeJudgementTest, RecognisedDoctypesGiveNothing)
{
    // The listed entry is "!DOCTYPE html", so this passes through the list that ignores case.
    EXPECT_EQ(judge(u"!DOCTYPE HTML"), "");
    EXPECT_EQ(judge(kStrict), "");
    // Apostrophes in pairs stand for double quotes.
    EXPECT_EQ(judge(u"!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01//EN' 'http://www.w3.org/TR/html4/strict.dtd'"), "");
    // Here the public identifier opens with an apostrophe and closes with a double quote. That is
    // no pair, so nothing is replaced and the entry does not match. The identifier is still good
    // enough to pick the HTML 4.01 Strict advice, and the DOCTYPE is quoted back as written.
    EXPECT_EQ(judge(u"!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\""),
              std::string(kNotRecognised) +
                  " For HTML 4.01 Strict documents, use \"<!DOCTYPE HTML PUBLIC "
                  "\"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\"."
                  " The unrecognized DOCTYPE is: \"<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML "
                  "4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\".");
    // An empty DOCTYPE is neither judged nor treated as an error.
    ErrorStoreW error;
    EXPECT_EQ(judge(u"", &error), "");
    EXPECT_FALSE(error.hasError());
}

TEST_F(DocTypeJudgementTest, UnrecognisedDoctypes)
{
    // Nothing in "foo" points to a known version, so the text goes straight from the general
    // remark to the quoted DOCTYPE.
    EXPECT_EQ(judge(u"!DOCTYPE foo"),
              std::string(kNotRecognised) + " The unrecognized DOCTYPE is: \"<!DOCTYPE foo>\".");
    // This differs from a listed entry in case alone. The advice quotes the entry with the list's
    // spelling, and the DOCTYPE of the document is not repeated.
    EXPECT_EQ(judge(u"!doctype html system \"ABOUT:legacy-compat\""),
              "This document's DOCTYPE matches a recognized DOCTYPE but without a perfect case-sensitivity match. It "
              "may not be valid. Try \"<!DOCTYPE html SYSTEM \"about:legacy-compat\">\". Note that most DOCTYPEs are "
              "treated as being case-sensitive.");
    EXPECT_TRUE(judge(u"!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"")
                    .starts_with(std::string(kNotRecognised) + " For HTML 4.01 Transitional documents, use \"<!DOCTYPE "
                                                               "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                                               "\"http://www.w3.org/TR/html4/loose.dtd\">\"."));
    // The lower-case "transitional" does not prevent the advice: the version is looked for without
    // regard to case, and the recommended DOCTYPE has the proper spelling. Only the start is
    // compared, as the quoted DOCTYPE follows.
    EXPECT_TRUE(judge(u"!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 transitional//EN\"")
                    .starts_with(std::string(kNotRecognised) +
                                 " For XHTML 1.0 Transitional documents, use \"<!DOCTYPE "
                                 "html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\"."));

    // The DOCTYPE is repeated up to 199 characters.
    const std::u16string at199 = u"!DOCTYPE " + std::u16string(190, u'x');
    // "!DOCTYPE " has 9 characters, and 190 more make 199, the longest that is still repeated. One
    // more x makes 200, and then the general remark stands alone.
    const std::u16string at200 = at199 + u"x";
    EXPECT_TRUE(judge(at199).ends_with("x>\"."));
    EXPECT_EQ(judge(at200), kNotRecognised);
}

TEST_F(DocTypeJudgementTest, NeedsTheDoctypeProgram)
{
    ErrorStoreW error;
    // The wrong program type clears the output and reports through the error store; the message
    // names the number that was asked for.
    EXPECT_EQ(judge(u"!DOCTYPE foo", &error, progtype::kStartTag), "");
    EXPECT_EQ(error.code(), kStringsWrongProgramType);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getValueString(8)");
}

// The DOCTYPE program of a job asks for the names and the judgement.
TEST_F(DocTypeJudgementTest, ThroughTheDoctypeProgramOfAJob)
{
    // The program has to be in place before run(), and it serves both jobs below. Its results are
    // kept in variables, which are read from the finished job.
    giveProgram(0, u"$n19 = getValueString(19); $n15 = getValueString(15); $n8 = getValueString(8);");
    const int32_t strict = run({.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                          u"\"http://www.w3.org/TR/html4/strict.dtd\">",
                                          u"<p>x</p>"}});
    EXPECT_EQ(resultVariable(strict, u"n19"), "HTML 4.01 Strict");
    EXPECT_EQ(resultVariable(strict, u"n15"), "a strict HTML 4.01");
    EXPECT_EQ(resultVariable(strict, u"n8"), "");

    const int32_t foo = run({.lines = {u"<!DOCTYPE foo>", u"<p>x</p>"}});
    // The same text as from judge(), but here the DOCTYPE comes from the document and not from a
    // variable set by the test.
    EXPECT_EQ(resultVariable(foo, u"n8"),
              "This document's DOCTYPE is not a recognized DOCTYPE and may not be valid. Note that most DOCTYPEs are "
              "treated as being case-sensitive. The unrecognized DOCTYPE is: \"<!DOCTYPE foo>\".");
}

// --- Text of the closed element

class ClosedElementTextTest : public ValueStringsTest {
protected:
    // `<p> Some text </p>` read into the tree; the token is its end tag.
    ValEngineClass &closedP(std::u16string_view line = u"<p> Some text </p>")
    {
        ValEngineClass &engine = open({line});
        // feed() builds the tree from the line. The token is overwritten only afterwards, since
        // reading the line uses the token too.
        feed(engine);
        StrStoreEx name{StrStoreW(u"p")};
        // rfind() counts from 0 and columns from 1, so adding 3 gives the column of the name after
        // "</". In the default line "</p>" is found at 14, which puts the name in column 17.
        name.startLocation = LocationRecord(1, 1, static_cast<int32_t>(line.rfind(u"</p>") + 3));
        name.flags |= StrStoreEx::kStartLocationValid;
        engine.token->attributes.nodeCount = 1;
        engine.token->attributes.getAt(0)->name = name;
        // Cleared so that a leftover kClosesNothing bit cannot make the closed element look
        // absent.
        engine.token->attributes.tagFlags = 0;
        engine.interpreter->programType = progtype::kEndTag;
        return engine;
    }
};

TEST_F(ClosedElementTextTest, TrimmedTextAndItsLocation)
{
    ValEngineClass &engine = closedP();
    InterpreterW &in = *engine.interpreter;
    ErrorStoreW error;
    // Reading the text also records where it begins, in the interpreter's valueLocation. With the
    // leading space trimmed that is column 5, the S; location type 3 then returns the same record.
    EXPECT_EQ(value(in, 13, &error), "Some text");
    EXPECT_FALSE(error.hasError());
    EXPECT_EQ(in.valueLocation.lineNum, 1);
    EXPECT_EQ(in.valueLocation.charNum, 5);
    LocationRecord where;
    getLocation(in, where, error, 3, 0);
    EXPECT_EQ(where, in.valueLocation);

    EXPECT_EQ(value(in, 30), " Some text ");
    // The untrimmed text begins with the space in column 4. The second call has replaced the
    // location of the first, so a program has to read it before asking for another text.
    EXPECT_EQ(in.valueLocation.charNum, 4);
    // The element itself is kept as well, for later use by the interpreter.
    ASSERT_NE(in.valueNode, nullptr);
    EXPECT_TRUE(ValEngineClass::isElementNamed(in.valueNode, u"p"));

    // An end tag that closed nothing has no text; 30 and 32 still look for the element.
    engine.token->attributes.tagFlags |= AttNodeListClass::kClosesNothing;
    EXPECT_EQ(value(in, 13), "");
    EXPECT_EQ(value(in, 32), " Some text ");
}

TEST_F(ClosedElementTextTest, EmptyElementStandsAtTheEndTag)
{
    ValEngineClass &engine = closedP(u"<p></p>");
    InterpreterW &in = *engine.interpreter;
    EXPECT_EQ(value(in, 13), "");
    EXPECT_EQ(in.valueLocation.lineNum, 1);
    // With no text to point at, the location is the name in the end tag: in "<p></p>" that is
    // column 6.
    EXPECT_EQ(in.valueLocation.charNum, 6);
}

// The end-tag program of a job reads the closed element's text; a start-tag program may not.
TEST_F(ClosedElementTextTest, ThroughTheEndTagProgramOfAJob)
{
    NewItemRecord item;
    item.setName(u"q");
    item.set(addAlwaysActiveCategory(), 0, 0, -1, -1, -1);
    const int32_t q = store().addItem(CfgStore::kTagNames, item);
    // The id is used in all the calls below, so the test stops here if the item was not added.
    ASSERT_GE(q, 0);
    // The item is the element's recorded definition, so its end tag finds its programs.
    store().setTagInt(CfgStore::kTagNames, CfgStore::kById, q, 6, 1);
    // Store 2 is the end-tag program, the one place where 13 is allowed.
    store().SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, q, 2, u"$closed = getValueString(13);");
    EXPECT_EQ(resultVariable(run({.lines = {u"<q> Some text </q>"}}), u"closed"), "Some text");

    store().setTagInt(CfgStore::kTagNames, CfgStore::kById, q, 4, 1);
    // The start-tag program is added beside the end-tag one, which stays. At the start tag no
    // element has been closed yet, so 13 fails there.
    store().SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, q, 1, u"$opened = getValueString(13);");
    ValEngineClass *engine = engineOf(run({.lines = {u"<q> Some text </q>"}}));
    ASSERT_NE(engine, nullptr);
    // A program that fails does not end the job: the error text turns up in message 305 of the
    // result.
    const MsgClass *failed = withId(*engine, 305);
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(u8(failed->text).find("cannot do this or use this function in this program type: getValueString(13/33)"),
              std::string::npos)
        << u8(failed->text);
}

TEST_F(ClosedElementTextTest, OnlyInEndTagPrograms)
{
    ValEngineClass &engine = closedP();
    InterpreterW &in = *engine.interpreter;
    in.programType = progtype::kStartTag;
    ErrorStoreW error;
    // Unlike value 8, which leaves an empty output, 13 and 30 put an explanation into the output
    // in addition to setting the error.
    EXPECT_EQ(value(in, 13, &error), "can only use getValueString(13/33) in a tag name close program");
    EXPECT_EQ(error.code(), kStringsWrongProgramType);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getValueString(13/33)");
    // The first error stays.
    EXPECT_EQ(value(in, 30, &error), "can only use getValueString(30/32) in a tag name close program");
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getValueString(13/33)");
}

// In an end-tag program 130 describes the element just closed; the end tag's own empty attribute
// list is not copied onto it.
TEST_F(ClosedElementTextTest, ClassAndIdOfTheClosedElement)
{
    ValEngineClass &engine = closedP();
    // feed() left p as the tree's last element, which is the element the end tag in the token
    // closes.
    QzNodeClassW *p = engine.structure()->lastElement;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(value(*engine.interpreter, 130), "");
    // Asking for the text must not change the element, so bit 0x8 is still clear. The id is then
    // added to the node directly, and the second call finds it although the token has no
    // attributes.
    EXPECT_EQ(p->flags & 0x8, 0u);
    p->addAttribute(u"id", u"intro");
    EXPECT_EQ(value(*engine.interpreter, 130), "(with id=\"intro\") ");
}

// --- Advice texts of a start tag

TEST_F(ValueStringsTest, PresentationalAttributeExamples)
{
    struct Case {
        std::u16string_view attribute;
        std::u16string_view value;
        int32_t number;
        const char *text;
    };
    // The rows also cover the fallback values. "abc" is no length, so hspace is shown with 10px;
    // "5px" is used as it is; "00" becomes 0; an empty frameborder becomes "1px solid". Names are
    // matched without regard to case but repeated as written, as BACKGROUND shows. In the last row
    // the tag has no fitting attribute, so the text is empty.
    const Case cases[] = {
        {u"bgcolor", u"#fff", 17,
         " Instead of the \"bgcolor\" attribute, consider using the CSS property \"background-color\". Example: "
         "\"background-color: #fff\"."},
        {u"BACKGROUND", u"a.png", 20,
         " Instead of the \"BACKGROUND\" attribute, consider using the CSS property \"background-image\". Example: "
         "\"background-image: url(a.png)\"."},
        {u"text", u"red", 21,
         " Instead of the \"text\" attribute, consider using the CSS property \"color\". Example: style=\"color: red\"."},
        {u"vlink", u"red", 24,
         " Instead of the \"vlink\" attribute, consider using the CSS pseudo-class \":visited\". Example: "
         "\"a:visited {color: red}\"."},
        {u"hspace", u"abc", 37,
         " Instead of the \"hspace\" attribute, consider using the CSS properties \"margin\", \"margin-left\", and/or "
         "\"margin-right\". Example: style=\"margin: 0 10px\" or style=\"margin-left: 10px; margin-right: 10px\"."},
        {u"vspace", u"5px", 38,
         " Instead of the \"vspace\" attribute, consider using the CSS properties \"margin\", \"margin-top\", and/or "
         "\"margin-bottom\". Example: style=\"margin: 5px 0\" or style=\"margin-top: 5px; margin-bottom: 5px\"."},
        {u"border", u"00", 39,
         " Instead of the \"border\" attribute, consider using the border CSS properties. Example: style=\"border: 0\"."},
        {u"frameborder", u"", 51,
         " Instead of the \"frameborder\" attribute, consider using the border CSS properties. Example: "
         "style=\"border: 1px solid\"."},
        {u"id", u"x", 17, ""},
    };
    for (const Case &c : cases) {
        // The attribute under test comes last, after an unrelated id, so it has to be found by
        // name and not by position.
        ValEngineClass &engine = tagEngine({{u"body", u""}, {u"id", u"a"}, {c.attribute, c.value}});
        EXPECT_EQ(value(*engine.interpreter, c.number), c.text) << u8(c.attribute);
    }

    // Appending to an empty output drops the leading space.
    ValEngineClass &engine = tagEngine({{u"body", u""}, {u"bgcolor", u"red"}});
    ErrorStoreW error;
    StrStoreW out;
    getPresentationalAttributeExample(*engine.interpreter, error, out, 1, -1, 0x2);
    EXPECT_TRUE(u8(out).starts_with("Instead of the \"bgcolor\""));
    // The second call finds text in the same output, so this time the leading space is kept and
    // separates the two sentences.
    getPresentationalAttributeExample(*engine.interpreter, error, out, 1, -1, 0x2);
    EXPECT_NE(u8(out).find(". Instead of the \"bgcolor\""), std::string::npos);

    // Outside a tag program the attribute cannot be looked up.
    engine.interpreter->programType = progtype::kText;
    EXPECT_EQ(value(*engine.interpreter, 17, &error), "");
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getAttIndex()");
}

TEST_F(ValueStringsTest, AlignAdvice)
{
    struct Case {
        std::u16string_view tag;
        std::u16string_view align;
        uint32_t docType;
        int32_t number;
        const char *text;
    };
    // Tag and align value are compared without regard to case but quoted as written, as TABLE and
    // Right show. 16 centres blocks or aligns tables and ignores justify, while 18 deals with
    // text-align and ignores top. 34 chooses by element: img with left gets a float, a table with
    // left gets the margin advice, and the rest get a general sentence, worded "use" for HTML5 and
    // "consider using" for HTML 4.01.
    const Case cases[] = {
        {u"div", u"center", kHtml5Doc, 16,
         " Instead of align=\"center\", consider using the following CSS to center: \"margin-left: auto; margin-right: "
         "auto\". This is the correct CSS way but it may not work with some (mostly older) browsers."},
        {u"TABLE", u"Right", kHtml5Doc, 16,
         " Instead of align=\"Right\", consider using the following CSS to right align the table: \"margin-left: auto; "
         "margin-right: 0\". This is the correct CSS way but it may not work with some (mostly older) browsers."},
        {u"div", u"justify", kHtml5Doc, 16, ""},
        {u"div", u"Justify", kHtml5Doc, 18,
         " Instead of align=\"Justify\", consider using the CSS \"text-align: justify\" instead."},
        {u"div", u"center", kHtml5Doc, 18,
         " Instead of align=\"center\", consider using the CSS \"text-align: center\" instead. To center a block, use "
         "the CSS \"margin-left: auto; margin-right: auto\"."},
        {u"div", u"top", kHtml5Doc, 18, ""},
        {u"img", u"left", kHtml401Strict, 34,
         "Instead of the \"align\" attribute, consider using the CSS \"float: left\" "
         "instead."},
        {u"img", u"middle", kHtml5Doc, 34,
         "Instead of the \"align\" attribute, use the appropriate \"float\" or "
         "\"text-align\" CSS property instead."},
        {u"table", u"left", kHtml5Doc, 34,
         " Instead of align=\"left\", consider using the following CSS to left align the table: \"margin-left: 0; "
         "margin-right: auto\". This is the correct CSS way but it may not work with some (mostly older) browsers."},
        {u"table", u"justify", kHtml401Strict, 34,
         "Instead of the \"align\" attribute, consider using the appropriate "
         "\"float\" or \"text-align\" CSS property instead."},
    };
    for (const Case &c : cases) {
        ValEngineClass &engine = tagEngine({{c.tag, u""}, {u"align", c.align}}, c.docType);
        EXPECT_EQ(value(*engine.interpreter, c.number), c.text) << u8(c.tag) << " " << u8(c.align) << " " << c.number;
    }
    ValEngineClass &none = tagEngine({{u"p", u""}});
    // With no align attribute to quote, 34 still gives its general advice.
    EXPECT_EQ(value(*none.interpreter, 34), " Use the appropriate \"float\" or \"text-align\" CSS property instead.");
}

TEST_F(ValueStringsTest, AccessKeysAndModeNotes)
{
    ValEngineClass &engine = open({u"x"});
    InterpreterW &in = *engine.interpreter;
    EXPECT_EQ(value(in, 28), "(none to list)");
    // The table is indexed by character code, and a value other than zero marks a key as used.
    engine.accessKeysUsed[u'1'] = 1;
    engine.accessKeysUsed[u'['] = 1;
    // Keys are listed in a fixed order with punctuation before digits, so "[" precedes "1"
    // although it was marked later. 29 walks the same order and leaves out exactly these two.
    EXPECT_EQ(value(in, 28), "[1");
    const std::string unused = value(in, 29);
    EXPECT_EQ(unused, "`-=]\\;',./023456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    engine.docTypeFlagsWord = 0x40000;
    EXPECT_EQ(value(in, 47), "old");
    setHtml5DoctypeOption(engineOptions(engine), 2);
    // With the DOCTYPE option the sentence is appended to the output. The polyglot text below
    // replaces it instead, which is why "old" is gone there.
    EXPECT_EQ(value(in, 47), "old HTML5 DOCTYPE control option is set to \"XHTML5\".");
    engine.polyglot = true;
    EXPECT_EQ(value(in, 47), " Check based on HTML5 and XHTML5 (polyglot).");
    engine.docTypeFlagsWord = 0x140000;
    // Both the option and polyglot are still set, so it is the 5.1 flag that silences the note.
    EXPECT_EQ(value(in, 47), "old");

    EXPECT_TRUE(
        value(in, 49).ends_with("used in this script. XML (and therefore XHTML) does not allow for markup to be "
                                "generated while the parser is still parsing the markup. To add and delete "
                                "elements, use the DOM and innerHTML property instead. Ensure that any markup "
                                "assigned to the innerHTML property follows the rules for polyglot markup."));
    // 48 is checked as the XHTML wording and 49 above as the polyglot one, so the mode is switched
    // back in between. Only the endings are compared.
    engine.polyglot = false;
    EXPECT_TRUE(
        value(in, 48).ends_with("used here. XML (and therefore XHTML) does not allow for markup to be generated "
                                "while the parser is still parsing the markup. To add and delete elements, use "
                                "the DOM and innerHTML property instead. If document.write() must be used (not "
                                "recommended) then consider changing this XHTML document to HTML."));
}

// Start-tag programs of a job ask for the class-and-id text, an example and a colour.
TEST_F(ValueStringsTest, ThroughStartTagProgramsOfAJob)
{
    tagProgram(u"div", u"$n130 = getValueString(130);");
    // The order inside the program matters: the colour variable has to be set before 31 is asked
    // for, and 13 comes last because its error stops the program. Were it first, n17 and n31 would
    // be missing.
    tagProgram(u"body", u"$n17 = getValueString(17); $getvaluestring31colorname = 'RebeccaPurple'; "
                        u"$n31 = getValueString(31); $n13 = getValueString(13);");
    const int32_t result = run({.lines = {u"<body bgcolor=\"#fff\">", u"<div class=\"nav\" id=\"top\">x</div>"}});
    EXPECT_EQ(resultVariable(result, u"n130"), "(with class=\"nav\", id=\"top\") ");
    EXPECT_EQ(resultVariable(result, u"n17"), " Instead of the \"bgcolor\" attribute, consider using the CSS property "
                                              "\"background-color\". Example: \"background-color: #fff\".");
    EXPECT_EQ(resultVariable(result, u"n31"), " The color \"RebeccaPurple\" is equivalent to \"#663399\" in HTML/CSS.");
    // 13 in a start-tag program stops the program with the program-type error.
    bool reported = false;
    // The error may be in any of the findings, so they are all searched and a single match is
    // enough.
    for (const ListedFinding &f : findings(result))
        reported |= f.text.find("cannot do this or use this function in this program type: getValueString(13/33)") !=
                    std::string::npos;
    EXPECT_TRUE(reported);

    // Without class and id, or with the job flag that leaves them out, there is no text.
    const int32_t plain = run({.lines = {u"<div title=\"t\">x</div>"}});
    EXPECT_EQ(resultVariable(plain, u"n130"), "");
    // The div program is still in the store and has a class to report, so the empty text is due to
    // the job flag.
    const int32_t without = run({.jobFlags2 = 0x10, .lines = {u"<div class=\"nav\">x</div>"}});
    EXPECT_EQ(resultVariable(without, u"n130"), "");
}

} // namespace
} // namespace vtl::test

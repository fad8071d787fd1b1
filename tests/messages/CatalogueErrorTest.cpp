// The error catalogue: the steps around every entry and the entries about markup.
#include "CatalogueTestUtil.h"
#include "core/QuotedExcerpt.h"
#include "support/HeapMeter.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using CatalogueErrorTest = CatalogueTest;

// An exception with a class name of its own, so that a test can tell whether the wrapped message
// reports the name of the exception actually thrown or a fixed one.
class ThrowingError : public Exception {
public:
    using Exception::Exception;
    const char16_t *className() const noexcept override { return u"EHookFailure"; }
};

TEST_F(CatalogueErrorTest, NumbersWithoutEntryGiveTheInternalErrorRecord)
{
    // 49 and 51 lie on either side of entry 50, which exists, so a lookup that took the nearest
    // entry would be caught. The argument must not show up either: the fallback text names the
    // number alone.
    for (int32_t number : {49, 51, 526, 2010050304}) {
        clear();
        error(number, u"ignored");
        ASSERT_EQ(count(), 1) << number;
        const MsgClass &m = msg();
        EXPECT_EQ(u8(m.text),
                  "ValEngineClass::printError(): Internal error for error number " + std::to_string(number) + ".");
        EXPECT_EQ(m.msgNumber, number);
        // -1 is also what ordinary entries without a message id carry, so it does not mark the
        // fallback by itself. The null category and the text do that.
        EXPECT_EQ(m.msgId, -1);
        EXPECT_EQ(m.type, msgtype::kError);
        EXPECT_EQ(m.category, nullptr);
        EXPECT_EQ(m.group, 0u);
        EXPECT_EQ(m.postFlags, 0x1u);
    }
}

TEST_F(CatalogueErrorTest, RecordCarriesLocationSequenceAndNumbers)
{
    error(88);
    // Passing a location overrides the engine's current one for that record alone. The first call
    // passes none and so falls back to currentLocation.
    LocationRecord given(4, 20, 30);
    error(88, u"", u"", 0, 0, &given);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(msg(0).location, engine->currentLocation);
    EXPECT_EQ(msg(1).location, given);
    EXPECT_EQ(msg(0).sequence, 1);
    EXPECT_EQ(msg(1).sequence, 2);
    EXPECT_EQ(text(0), "Missing end tag.");
    EXPECT_EQ(msg(0).msgNumber, 88);
}

TEST_F(CatalogueErrorTest, LinkExtractionJobAddsOnlyError317)
{
    engine->documentKind = CatalogueEngine::kLinkExtraction;
    // 51 has no entry, yet it leaves no internal error record here: the job kind is checked before
    // the fallback can add one. printError is called directly so that args.message can be seen to
    // stay null.
    for (int32_t number : {55, 51, 2013031800}) {
        MsgArgs args;
        args.number = number;
        engine->printError(args);
        EXPECT_EQ(args.message, nullptr);
    }
    EXPECT_EQ(count(), 0);
    error(317, u"bad link");
    EXPECT_EQ(only(), "The link check program generated an error while executing: bad link");
}

TEST_F(CatalogueErrorTest, RecordRejectedAtTheLimitLeavesNoRecordBehind)
{
    // integers[4001] is the error limit. With 1, the first error is stored and the second is
    // refused, counted as suppressed and not handed back through args.message, so the caller has
    // no pointer to a record that was not kept.
    engine->integers[4001] = 1;
    error(88);
    MsgArgs args;
    args.number = 88;
    engine->printError(args);
    EXPECT_EQ(args.message, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(store().errorLimitReached, 1);
    EXPECT_EQ(store().suppressedCount(), 1);
}

TEST_F(CatalogueErrorTest, RetiredError85RaisesTheInternalErrorException)
{
    try {
        error(85);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The wrapper puts its own number and the number of the failing entry in front, then the
        // class name and message of the original exception. The tests below expect the same layout
        // for other causes.
        EXPECT_EQ(u8(e.message()), "2011041168 (a.msgnum is 85): Exception: printError(ATTNOTFOUND) no good anymore");
    }
    EXPECT_EQ(count(), 0);

    // Called directly, the record stays with the caller.
    MsgArgs args;
    args.number = 85;
    EXPECT_THROW(engine->printError(args), Exception);
    EXPECT_NE(args.message, nullptr);
    // The exception left the record allocated and outside the store, so nobody else frees it.
    delete args.message;
}

TEST_F(CatalogueErrorTest, ExceptionOfAHookComesOutAsTheInternalErrorException)
{
    // The hook runs inside printError, so whatever it throws passes through the same wrapper as a
    // failure of the catalogue itself. Class name and message both survive.
    engine->addedHook = [](MsgClass &) { throw ThrowingError(u"hook failed"); };
    try {
        error(55, u"p");
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2011041168 (a.msgnum is 55): EHookFailure: hook failed");
    }
}

TEST_F(CatalogueErrorTest, AStoreMissingIsAnInternalFailure)
{
    // Without a store the failure arises when the finished record is added, one step later than
    // for entry 85, and still comes out with the number of the entry in front.
    result.messages.reset();
    try {
        error(88);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()),
                  "2011041168 (a.msgnum is 88): Exception: MsgStoreW::add_TakesMessage(): valargs or msg is nullptr");
    }
}

TEST_F(CatalogueErrorTest, PlainRowsWithArgumentsAndNotes)
{
    // Each row gives the arguments of one call, the exact text and the message id. parsingNote
    // says whether the entry must also copy its text to the engine's parsing notes.
    struct Case {
        int32_t number;
        const char16_t *str1;
        const char16_t *str2;
        int32_t int1;
        const char *text;
        int32_t msgId;
        bool parsingNote;
    };
    // The second row passes a null argument, which must print like an empty string. Row 314 takes
    // its whole text from the first argument, and row 91 uses the integer as a line number.
    const Case cases[] = {
        {55, u"p", u"", 0, "The \"p\" tag is in quotation marks. It cannot be in quotation marks.", -1, true},
        {55, nullptr, u"", 0, "The \"\" tag is in quotation marks. It cannot be in quotation marks.", -1, true},
        {79, u"img", u"alt", 0, "The \"img\" tag is missing the required attribute \"alt\".", -1, false},
        {91, u"div", u"", 14,
         "Reached the end of the document before finding the end tag for \"div\" in line 14. All text after this tag "
         "was ignored.",
         -1, true},
        {97, u"Nbsp", u"", 0,
         "The character or entity reference \"&Nbsp;\" was found, but its category was not active and its case may "
         "not have matched. Entity references are case sensitive.",
         -1, false},
        {314, u"A text of its own.", u"", 0, "A text of its own.", 2003031705, true},
        {449, u"", u"", 0, "Found text after the </html> end tag. Text should not appear here.", 2004012600, false},
        {460, u"onMessageAdding", u"division by 0", 0,
         "The onMessageAdding() function generated an error while executing: division by 0", -2, false},
        {306, u"syntax", u"", 0, "The end validation tag name program generated an error while executing: syntax", -1,
         false},
        {2012020700, u"alt", u"", 0, "Missing equals sign (=) after the \"alt\" attribute name.", -1, true},
    };
    for (const Case &c : cases) {
        clear();
        // clear() does not touch the parsing notes, so they are emptied by hand. Otherwise the
        // notes of earlier rows would fail the exact comparison below.
        engine->parsingNotes.clear();
        error(c.number, c.str1, c.str2, c.int1);
        EXPECT_EQ(only(), c.text) << c.number;
        EXPECT_EQ(msg().msgId, c.msgId) << c.number;
        if (c.parsingNote)
            EXPECT_EQ(engine->parsingNotes, std::vector<std::string>{c.text}) << c.number;
        else
            EXPECT_TRUE(engine->parsingNotes.empty()) << c.number;
    }
}

TEST_F(CatalogueErrorTest, ProgramMessagesComeFirst)
{
    // Each pair is an error number and the program message it has to trigger. The whole vector is
    // compared, so a second message would fail as well. Entry 88 at the end shows that not every
    // error triggers one.
    const std::pair<int32_t, int32_t> cases[] = {{82, 230}, {87, 203}, {92, 205}, {441, 201}};
    for (auto [number, program] : cases) {
        engine->programMessages.clear();
        error(number, u"v", u"a");
        EXPECT_EQ(engine->programMessages, std::vector<int32_t>{program}) << number;
    }
    engine->programMessages.clear();
    error(88);
    EXPECT_TRUE(engine->programMessages.empty());
}

TEST_F(CatalogueErrorTest, ErrorLimitsTextNamesTheLimitWithExtendedMessages)
{
    // Without extended messages the text stops after its first sentence, and the limit is not
    // mentioned.
    error(50);
    EXPECT_EQ(only(), "Terminating validation due to too many errors.");
    extended();
    // The number comes from the limit setting, and the noun follows it: 1 gives "1 error", 100
    // gives "100 errors".
    const std::pair<int32_t, const char *> cases[] = {{1, "1 error ("}, {100, "100 errors ("}};
    for (auto [limit, words] : cases) {
        clear();
        engine->integers[4001] = limit;
        error(50);
        EXPECT_EQ(only(), std::string("Terminating validation due to too many errors. Please correct the errors and "
                                      "recheck the document. Checking is stopped after ") +
                              words +
                              "the limit is the 'maximumerrors' setting of an options file, read by 'vantrel "
                              "check --options FILE', and 'Maximum errors' on the 'Message Output' page of "
                              "the options dialog that 'vantrel options' opens).");
    }
    clear();
    // Warnings have a limit of their own in integers[4002]. The error limit was last set to 100,
    // so the "1 warning" in the text proves that the right setting is read.
    engine->integers[4002] = 1;
    error(90);
    EXPECT_EQ(only(), "Terminating validation due to too many warnings. Please correct the warnings and recheck the "
                      "document. Checking is stopped after 1 warning (the limit is the 'maximumwarnings' setting of an "
                      "options file, read by 'vantrel check --options FILE', and 'Maximum warnings' on the 'Message "
                      "Output' page of the options dialog that 'vantrel options' opens).");
}

TEST_F(CatalogueErrorTest, NestingErrorNamesColumnAndGetsItsMessageId)
{
    // str2 is the element whose end tag should come first, str1 the one that was closed too early.
    // The integers passed with them are the line, fixed at 12, and the column.
    struct Case {
        const char16_t *str1;
        const char16_t *str2;
        int32_t int2;
        const char *place;
        int32_t msgId;
    };
    // The column is printed only when it is positive: 5 appears, 0 and -3 are left out. The
    // message id depends on which element is inside which: td with FORM and form with TD get
    // different ids, and form with p gets none.
    const Case cases[] = {
        {u"td", u"FORM", 0, "(started in line 12)", 2004012100},
        {u"td", u"FORM", 5, "(started in line 12, column 5)", 2004012100},
        {u"form", u"TD", 0, "(started in line 12)", 2004050300},
        {u"form", u"p", -3, "(started in line 12)", -1},
    };
    for (const Case &c : cases) {
        clear();
        error(74, c.str1, c.str2, 12, c.int2);
        EXPECT_EQ(only(), "The end tag for \"" + u8(c.str2) + "\" " + c.place +
                              " should appear before the end tag for \"" + u8(c.str1) +
                              "\" or this end tag should be deleted or moved. This is a nesting error.");
        EXPECT_EQ(msg().msgId, c.msgId);
    }
}

TEST_F(CatalogueErrorTest, MissingEndTagTextsAndTheXhtmlNote)
{
    const std::string shorthand = "The \"br\" element must use empty element shorthand by adding a slash to the end of "
                                  "the tag (<br ... />) or must have an end tag (</br>).";
    error(312, u"br");
    EXPECT_EQ(only(), shorthand);
    EXPECT_EQ(msg().msgId, -1);

    // These three elements each have a message id of their own, whereas br above keeps -1. The
    // names are deliberately not all in lowercase.
    const std::pair<const char16_t *, int32_t> ids[] = {
        {u"IMG", 2011041400}, {u"param", 2011041401}, {u"Embed", 2011041402}};
    for (auto [name, id] : ids) {
        clear();
        error(312, name);
        EXPECT_EQ(msg().msgId, id);
    }
    clear();
    // div is not an empty element, so the text must not offer the shorthand that br was given.
    error(312, u"div");
    EXPECT_EQ(only(), "The \"div\" element must have an end tag (</div>) but the end tag was not found.");

    // The note needs an XHTML document and extended messages.
    const std::string note =
        " all elements not declared as empty (like \"b\", \"p\", \"span\", etc.) must have an end "
        "tag. Elements declared as empty (like \"br\", \"img\", \"input\", etc.) can have an end tag "
        "or can use the empty element shorthand.";
    engine->xhtml = true;
    clear();
    error(312, u"br");
    EXPECT_EQ(only(), shorthand);
    extended();
    clear();
    error(312, u"br");
    EXPECT_EQ(only(), shorthand + " In XHTML," + note);
    engine->polyglot = true;
    clear();
    // Entry 69 puts the caller's second argument between its own sentence and the note, so the
    // order of the three parts is checked here too.
    error(69, u"b", u"Check the nesting.");
    EXPECT_EQ(only(), "The \"b\" element must have an end tag (</b>) but the end tag was not found, is misplaced, "
                      "misspelled, or was not seen due to other errors. Check the nesting. In XHTML and polyglot "
                      "documents," +
                          note);
}

TEST_F(CatalogueErrorTest, HexColourWithoutHashSuggestsAValue)
{
    const std::string start = "The hexadecimal color value for the \"bgcolor\" attribute is missing the '#' character.";
    const std::string color =
        " Use bgcolor=\"#(color)\", where (color) is a six digit hexadecimal number in the form RRGGBB.";
    // The value itself is suggested only if it consists of six hexadecimal digits. "red" is a
    // name, "ff00a" has five digits, and "ff00aO" has the right length but ends in the letter O,
    // not a zero. These three get the general advice.
    const std::pair<const char16_t *, std::string> cases[] = {
        {u"ff00aa", " Use bgcolor=\"#ff00aa\"."}, {u"red", color}, {u"ff00a", color}, {u"ff00aO", color}};
    for (const auto &[value, end] : cases) {
        clear();
        error(319, value, u"bgcolor");
        EXPECT_EQ(only(), start + end) << u8(value);
    }
}

TEST_F(CatalogueErrorTest, AttributeWithoutValueExplainsWhy)
{
    const std::string start = "The attribute \"checked\" does not have a value. ";
    const std::string suggestion = " Should this be checked=\"checked\"?";
    error(318, u"checked");
    EXPECT_EQ(only(), start + "All attributes must have a value." + suggestion);
    clear();
    // alt takes free text, so repeating the attribute's name as its value would be no help, and
    // the suggestion is left out.
    error(318, u"alt");
    EXPECT_EQ(only(), "The attribute \"alt\" does not have a value. All attributes must have a value.");
    clear();
    // This bit is the option that requires values, and the text then gives it as the reason. The
    // suggestion repeats the name in the caller's spelling, NoWrap, without lowering its case.
    engine->flags[1000] = 0x400000;
    error(318, u"NoWrap");
    EXPECT_EQ(only(), "The attribute \"NoWrap\" does not have a value. All attributes must have a value because the "
                      "validator engine option to require values is enabled. Should this be NoWrap=\"NoWrap\"?");
    clear();
    // For an XHTML document the reason given is the document type, and the option is not
    // mentioned.
    engine->xhtml = true;
    error(318, u"checked");
    EXPECT_EQ(only(),
              start + "All attributes must have a value because this is an XHTML/XML based document." + suggestion);
}

TEST_F(CatalogueErrorTest, TagStartLocationReplacesTheCallersRecord)
{
    LocationRecord own(1, 40, 41);
    // The location is an in-out argument here: the entry overwrites the caller's record with the
    // start of the tag. A caller that needs its own position afterwards has to keep a copy.
    error(56, u"", u"", 0, 0, &own);
    EXPECT_EQ(own, engine->tagStartLocation);
    EXPECT_EQ(msg().location, engine->tagStartLocation);
    EXPECT_EQ(text(), "There seems to be an extra or missing quotation mark in this tag and its attributes.");

    clear();
    engine->tagStartLocation = LocationRecord(2, 8, 8);
    // The caller's record and the engine's are the same object here, so the replacement copies it
    // onto itself. It must come through unchanged.
    error(56, u"", u"", 0, 0, &engine->tagStartLocation);
    EXPECT_EQ(engine->tagStartLocation, LocationRecord(2, 8, 8));
    EXPECT_EQ(msg().location, LocationRecord(2, 8, 8));

    clear();
    LocationRecord other(1, 50, 51);
    error(80, u"x", u"", 0, 0, &other);
    EXPECT_EQ(other, engine->tagStartLocation);
    const std::string start = "The attribute value \"x\" was found but is not allowed (because its category is not "
                              "active). Because the attribute value's category is not active, an error occurs when the "
                              "attribute value is used.";
    EXPECT_EQ(only(), start + " You can control which categories are active using the Configuration Editor.");
    clear();
    // This bit turns off the sentence about the Configuration Editor, while the rest of the text
    // stays as it is.
    engine->jobFlags[2002] = 0x10;
    error(80, u"x");
    EXPECT_EQ(only(), start);
}

TEST_F(CatalogueErrorTest, UnquotedValueTextsDependOnTheEscape)
{
    engine->valueStrings[45] = u"Quote it.";
    // Once the compiler has read the escapes, the value is the three characters backslash,
    // quotation mark and x. That pair selects the wording about improper quoting, and neither the
    // advice in valueStrings[45] nor a program message is added.
    error(302, u"\\\"x", u"title");
    EXPECT_EQ(only(), "The attribute value \"\\\"x\" for the \"title\" attribute is not quoted properly.");
    EXPECT_TRUE(engine->programMessages.empty());
    clear();
    extended();
    error(302, u"\\\"x", u"title");
    EXPECT_EQ(only(), "The attribute value \"\\\"x\" for the \"title\" attribute is not quoted properly. It appears as "
                      "if there is an improper escaping of the quotation character(s).");
    clear();
    // A value without an escaped quotation mark gets the other wording even with extended messages
    // on. The advice is appended, and program message 230 is triggered.
    error(302, u"a b", u"title");
    EXPECT_EQ(only(), "The attribute value \"a b\" for the \"title\" attribute is not in single or double quotation "
                      "marks when it must be. Quote it.");
    EXPECT_EQ(engine->programMessages, std::vector<int32_t>{230});
    // One note for each of the three calls so far: the notes pile up across clear().
    EXPECT_EQ(engine->parsingNotes.size(), 3u);

    clear();
    error(300, u"v", u"a");
    EXPECT_EQ(only(), "The attribute value \"v\" for the \"a\" attribute is not in single quotation marks when it must "
                      "be. Quote it.");
}

TEST_F(CatalogueErrorTest, CaseNoteTakesTheFirstNonEmptyNote)
{
    const std::string start =
        "\"DIV\" contains uppercase characters. All HTML start tags, end tags, and attribute names must be in lowercase.";
    error(315, u"DIV");
    EXPECT_EQ(only(), start);
    clear();
    engine->valueStrings[52] = u"Lower-case option.";
    error(315, u"DIV");
    EXPECT_EQ(only(), start + " Lower-case option.");
    clear();
    // The note in valueStrings[50] takes precedence over the one in valueStrings[52]. Only one of
    // them is appended, never both.
    engine->valueStrings[50] = u"Case-sensitive.";
    error(315, u"DIV");
    EXPECT_EQ(only(), start + " Case-sensitive.");
    EXPECT_TRUE(engine->parsingNotes.empty());
}

TEST_F(CatalogueErrorTest, EnumeratedValueCase)
{
    engine->xhtml = true;
    error(444, u"Checked", u"checked");
    EXPECT_EQ(only(), "In XHTML, enumerated attribute values are case-sensitive and must be lowercase. Instead of "
                      "\"Checked\", use \"checked\". This is in contrast to HTML, where values are normally not "
                      "case-sensitive.");
    clear();
    // The XHTML wording says that values must be lowercase, which would contradict a suggestion of
    // "Checked". The engine is still set to XHTML, but this call has to get the neutral text.
    error(444, u"checked", u"Checked");
    EXPECT_EQ(only(), "The attribute value \"checked\" is not in the correct case. Try using \"Checked\" instead.");
}

TEST_F(CatalogueErrorTest, WholeTextWithMessageIdFromTheCaller)
{
    // For this entry the first integer is the message id. Only a positive one is taken over; 0 and
    // -7 both become -1, the value for no id.
    const std::pair<int32_t, int32_t> cases[] = {{0, -1}, {-7, -1}, {2013070200, 2013070200}};
    for (auto [id, expected] : cases) {
        clear();
        error(445, u"Given text.", u"", id);
        EXPECT_EQ(only(), "Given text.");
        EXPECT_EQ(msg().msgId, expected);
    }
}

TEST_F(CatalogueErrorTest, SharedEntryDiffersOnlyInItsNumber)
{
    LocationRecord first(1, 1, 1), second(1, 2, 1);
    error(77, u"p", u"", 0, 0, &first);
    // Two numbers lead to one entry. The record keeps the number it was called with, so the two
    // findings can still be told apart although text, id and type are equal.
    error(2013030601, u"p", u"", 0, 0, &second);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(text(0),
              "The \"p\" tag has a misplaced or invalid equals sign ('='). Cannot check the rest of the tag. If "
              "the equals sign is in an attribute value, then make sure the attribute value is quoted.");
    EXPECT_EQ(text(1), text(0));
    EXPECT_EQ(msg(0).msgNumber, 77);
    EXPECT_EQ(msg(1).msgNumber, 2013030601);
    EXPECT_EQ(msg(1).msgId, msg(0).msgId);
    EXPECT_EQ(msg(1).type, msg(0).type);
}

TEST_F(CatalogueErrorTest, DuplicateAttributePostsTheAccessibilityNote)
{
    LocationRecord where(3, 4, 5);
    error(103, u"id", u"div", 2, 0, &where);
    const std::string own = "The \"id\" attribute appears 2 times in this \"div\" tag.";
    EXPECT_EQ(only(), own);
    EXPECT_TRUE(engine->posts.empty());

    clear();
    // With these two bits set, the error also produces an accessibility note. It goes to the
    // engine's posts and not to the store, so only() still finds a single record.
    engine->flags[1021] = 0x100000;
    engine->flags[1035] = 0x1;
    error(103, u"id", u"div", 2, 0, &where);
    EXPECT_EQ(only(), own);
    ASSERT_EQ(engine->posts.size(), 1u);
    const Post &p = engine->posts[0];
    EXPECT_EQ(p.options, 0x8011u);
    EXPECT_EQ(p.msgId, 2012102900);
    EXPECT_EQ(p.type, 16u);
    EXPECT_EQ(p.category, 23);
    // The addresses are compared, not the contents: the post refers to the caller's own location
    // record, so it must not be read once that record is gone.
    EXPECT_EQ(p.location, &where);
    EXPECT_EQ(p.text, "A duplicate attribute was found that may cause inconsistent presentations or interpretations "
                      "of the page [A, 4.1.1; F70, G134, H74, H94]. Visit https://www.w3.org/TR/WCAG20-TECHS/H94 for "
                      "more information. Details: " +
                          own);
}

TEST_F(CatalogueErrorTest, ItemLabelsNameTheirTable)
{
    // Every call passes index 12, and the error number decides which table it is looked up in. 305
    // and 309 both use the first table, 310 the second and 430 the third, as the digit after
    // "item" shows.
    const std::pair<int32_t, const char *> cases[] = {
        {305, "The start tag name program for the element \"item0 (12)\" generated an error while executing: oops"},
        {309, "The end tag name program for the tag \"item0 (12)\" generated an error while executing: oops"},
        {310, "The attribute program for the attribute \"item1 (12)\" generated an error while executing: oops"},
        {430, "The attribute value program for the attribute value \"item2 (12)\" generated an error while executing: "
              "oops"},
    };
    for (auto [number, expected] : cases) {
        clear();
        error(number, u"oops", u"", 12);
        EXPECT_EQ(only(), expected);
    }
}

TEST_F(CatalogueErrorTest, OtherOptionDrivenTexts)
{
    error(53);
    EXPECT_EQ(only(), "Reached the end of the document before the ending '>', '##>', or '%>'.");
    clear();
    // This bit adds the comment ending '-->' to the list of endings that were looked for.
    engine->flags[1000] = 0x4;
    error(53);
    EXPECT_EQ(only(), "Reached the end of the document before the ending '>', '-->', '##>', or '%>'.");
    clear();
    // The integer chooses between two texts of the same entry: 1 reports a repeated XML
    // declaration, 2 a misplaced one.
    error(316, u"", u"", 1);
    EXPECT_EQ(only(), "Found multiple XML declarations (<?xml ... >). XML based documents should normally have one and "
                      "only one XML declaration as the first line of the document.");
    clear();
    error(316, u"", u"", 2);
    EXPECT_EQ(only(), "Found a misplaced XML declaration (<?xml ... >). XML declarations should normally be the first "
                      "line of any XML based document.");
}

} // namespace
} // namespace vtl::test

namespace vtl::test {
namespace {

// Past a limit, with the first rejected records kept, an entry's text is not built: a finding
// about a megabyte of input takes the heap of its record alone, and is counted as before.
// Quoted arguments are excerpts, so a kept finding about it stays short too.
TEST_F(CatalogueErrorTest, FindingsPastALimitAreCountedWithoutTheirText)
{
    const std::u16string huge(1 << 20, u'x');
    // With both limits at 1, the first error and the first warning are stored and every later
    // finding is refused. That is why the count stays at 2 to the end.
    engine->integers[4001] = 1;
    engine->integers[4002] = 1;
    error(79, u"p", u"title");
    warning(132, u"1.5%", u"width");
    ASSERT_EQ(count(), 2);
    error(79, huge.c_str(), u"title");
    EXPECT_EQ(u8(store().suppressedAt(0)->text),
              "The \"" + std::string(kQuotedHead, 'x') + "...\" tag is missing the required attribute \"title\".");
    // The loop starts at 1 because the huge finding above already holds the first kept place. It
    // fills the remaining ones, so that the findings measured below are only counted. Errors alone
    // fill them, for the warning as well.
    for (int32_t i = 1; i < MsgStoreW::kKeptSuppressed; ++i)
        error(79, u"p", u"title");

    const struct {
        const char *what;
        std::function<void()> post;
    } findings[] = {
        {"error", [&] { error(79, huge.c_str(), u"title"); }},
        {"warning", [&] { warning(132, huge.c_str(), u"width"); }},
    };
    for (const auto &f : findings) {
        SCOPED_TRACE(f.what);
        const int64_t before = store().suppressedCount();
        size_t bytes = 0;
        {
            // The meter lives only around the call, so memory used by the test's own checks is not
            // counted. The reading has to be taken before the block ends.
            HeapMeter meter;
            f.post();
            bytes = meter.taken();
        }
        // The record alone: a text, even cut to an excerpt, takes some kilobytes more.
        EXPECT_LT(bytes, 512u) << "the text of a refused finding was built";
        EXPECT_EQ(store().suppressedCount(), before + 1);
        EXPECT_EQ(count(), 2);
    }
    // Both still read 1 although several errors were refused: they record that a limit was
    // reached, while suppressedCount does the counting.
    EXPECT_EQ(store().errorLimitReached, 1);
    EXPECT_EQ(store().warningLimitReached, 1);
}

} // namespace
} // namespace vtl::test

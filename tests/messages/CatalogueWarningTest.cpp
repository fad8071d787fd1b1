// The warning catalogue.
#include "CatalogueTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using CatalogueWarningTest = CatalogueTest;

// The closing sentence of the counted rows. It is the same on each of the three showings, so a
// test can append it without knowing which showing it has.
const std::string kUpTo3 = "This message is displayed up to 3 times.";

TEST_F(CatalogueWarningTest, RowsWithTheirDefaults)
{
    struct Case {
        int32_t number;
        const char16_t *str1;
        const char16_t *str2;
        const char *text;
        const char *category;
    };
    // The category column also decides which group and post flags are expected, see below. An
    // empty one stands for a row outside the style group.
    const Case cases[] = {
        {61, u"", u"", "Spaces found around the character '='.", ""},
        {113, u"hover", u"",
         "The pseudo-class or pseudo-element \":hover\" has already been specified earlier in the selector.",
         "General"},
        {114, u"nav", u"", "The class selector \".nav\" has already been specified earlier in the selector.",
         "General"},
        {117, u"top", u"", "The ID selector \"#top\" has already been specified earlier in the selector.", "General"},
        {133, u"007", u"width",
         "The value \"007\" for the \"width\" attribute contains preceding zeros. This is unusual in well-design pages "
         "and may potentially cause problems with some web browsers. It is recommended that the preceding zeros be "
         "removed.",
         ""},
        {135, u"Given text.", u"", "Given text.", "General"},
        {507, u"after", u"", "The pseudo-element \"::after\" has already been specified earlier in the selector.",
         "General"},
        {2010010500, u"", u"",
         "At least one of the selectors in this selector group is invalid. This invalidates the entire style rule which "
         "results in the entire style rule being dropped (and therefore ignored).",
         "Parsing"},
        {2013071501, u" text/css", u"type",
         "The Internet media type (MIME type) \" text/css\" for the \"type\" attribute contains leading and/or trailing "
         "space characters which should be removed.",
         ""},
    };
    for (const Case &c : cases) {
        clear();
        warning(c.number, c.str1, c.str2);
        EXPECT_EQ(only(), c.text) << c.number;
        const MsgClass &m = msg();
        EXPECT_EQ(category(), c.category) << c.number;
        EXPECT_EQ(m.type, msgtype::kWarning);
        EXPECT_EQ(m.msgNumber, c.number);
        EXPECT_EQ(m.msgId, c.number);
        // The sequence is expected to be 1 for each row, which shows that clear() also restarts
        // the numbering.
        EXPECT_EQ(m.sequence, 1);
        EXPECT_EQ(m.location, engine->currentLocation);
        // A row with a category is taken as a style row: 113 must have group kCss and flag 0x2,
        // while 133 must have 0 for both.
        const bool css = *c.category != 0;
        EXPECT_EQ(m.group, css ? msggroup::kCss : 0u);
        EXPECT_EQ(m.postFlags, css ? 0x2u : 0u);
        // The subject key exists exactly when a first string was given: row 113 with "hover" has
        // one, row 2010010500 with an empty string has none.
        EXPECT_EQ(m.subjectKey != nullptr, *c.str1 != 0);
    }
}

TEST_F(CatalogueWarningTest, LinkExtractionJobAddsNothing)
{
    engine->documentKind = CatalogueEngine::kLinkExtraction;
    // The numbers take different paths: 61 is a plain warning, 126 belongs to the message
    // catalogue, 999 is unknown and 129 posts through addMessage(). That last path is why posts is
    // checked besides the store.
    for (int32_t number : {61, 126, 999, 129})
        warning(number, u"x", u"font-size", 1);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(engine->posts.empty());
}

TEST_F(CatalogueWarningTest, ConfigurationWarningsAreGivenOncePerName)
{
    // The second call with the same number and name is dropped. A different name, or the same name
    // under another number, counts as new, which brings the total to three.
    warning(100, u"b");
    warning(100, u"b");
    EXPECT_EQ(count(), 1);
    warning(100, u"i");
    EXPECT_EQ(count(), 2);
    warning(105, u"b");
    EXPECT_EQ(count(), 3);
    // An empty name is not remembered, so both calls add a record and the count goes from 3 to 5.
    warning(100, u"");
    warning(100, u"");
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(msg(0).location, engine->tagStartLocation);
    // The record is looked up by its id, which avoids relying on the order in which the store
    // lists its records.
    EXPECT_EQ(u8(store().findByMsgId(105)->text), "The \"b\" element is entered more than once in the configuration "
                                                  "with different ignore to end tag options. Therefore the text to the "
                                                  "end tag will NOT be ignored.");
    clear();
    // The name "b" was already reported for 100, yet the warning appears again: what has been
    // given is forgotten together with the stored records.
    warning(100, u"b");
    EXPECT_EQ(text(0), "The \"b\" element is entered more than once in the configuration with different end tag "
                       "requirements. Therefore this element will be treated as having an optional end tag.");
}

TEST_F(CatalogueWarningTest, LocationRules)
{
    LocationRecord given(2, 30, 4);
    // Each of the three rows gets the same explicit location and treats it differently: 106
    // replaces it with the current location, 101 with the start of the tag, and 61 keeps it.
    warning(106, u"nbsp", u"", 0, &given);
    EXPECT_EQ(only(), "The character reference \"&nbsp;\" is assigned to an undefined category in the configuration "
                      "and is being treated as inactive.");
    EXPECT_EQ(msg().location, engine->currentLocation);
    clear();
    warning(101, u"x", u"", 0, &given);
    EXPECT_EQ(msg().location, engine->tagStartLocation);
    clear();
    warning(61, u"", u"", 0, &given);
    EXPECT_EQ(msg().location, given);
}

TEST_F(CatalogueWarningTest, CountedRowsStopAfterThree)
{
    const std::string text115 =
        "It is recommended that class selectors begin with a letter and contain only letters (A-Z, a-z), numbers (0-9), "
        "underscores (_), and the hyphen character (-). Escaped characters are not recommended. CSS2 and CSS3 also "
        "allow escaped characters and non-ASCII characters, but these are not recommended due to readability and "
        "compatibility reasons. " +
        kUpTo3;
    for (int i = 0; i < 4; ++i)
        warning(115, u"1a");
    ASSERT_EQ(count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(i), text115);
    // The counter rises on the dropped call as well, so four calls leave 4 although three records
    // were stored.
    EXPECT_EQ(engine->intVariable(u"cssclassselcharsrecmsgcount"), 4);

    clear();
    warning(116, u"1a");
    EXPECT_EQ(only().substr(0, 39), "It is recommended that ID selectors beg");
    clear();
    warning(2013122501, u"x");
    EXPECT_EQ(only().substr(0, 42), "It is recommended that pseudo-elements beg");

    // One count per attribute name.
    clear();
    // Attribute names are counted separately. "foo" uses up its three showings and its fourth call
    // is dropped, while "bar" still gets its first, giving four records in all.
    for (int i = 0; i < 3; ++i)
        warning(118, u"foo");
    warning(118, u"foo");
    warning(118, u"bar");
    ASSERT_EQ(count(), 4);
    // A multiset keeps the repeated "foo" texts countable and makes the check independent of the
    // order of the store.
    std::multiset<std::string> texts;
    for (int i = 0; i < 4; ++i)
        texts.insert(text(i));
    EXPECT_EQ(texts.count("The \"bar\" attribute is not a recognized attribute. Is it misspelled? " + kUpTo3), 1u);
    EXPECT_EQ(texts.count("The \"foo\" attribute is not a recognized attribute. Is it misspelled? " + kUpTo3), 3u);
    EXPECT_EQ(engine->intVariable(u"cssatt_foo_notrecognizedmsgcount"), 4);

    clear();
    // The count is preset as text, and it must still be read as a number: the first call raises 2
    // to 3 and is shown, the second reaches 4 and is dropped.
    engine->setString(u"MSGSTORESTYLENESTEDCOMMENTcount", u"2");
    warning(2012020201);
    warning(2012020201);
    EXPECT_EQ(only(), "Found what looks like the start of a nested comment. Nested comments are not allowed and can "
                      "cause problems. This message is displayed up to 3 times.");
    EXPECT_EQ(msg().msgId, 2004060300);
    EXPECT_EQ(category(), "Parsing");
}

TEST_F(CatalogueWarningTest, EscapedCharacterRowsGiveAnExampleWithBothNames)
{
    const std::string end = "CSS2 and CSS3 allow escaped characters here, but escaped characters are not recommended "
                            "due to readability and compatibility reasons. " +
                            kUpTo3;
    warning(2013122701, u"color", u"");
    EXPECT_EQ(only(), "It is recommended that CSS property names not contain escaped characters. " + end);
    clear();
    // The example sentence appears only when the second string is given. The first string is the
    // plain name and the second the escaped spelling, which contains a single backslash once the
    // C++ literal is read.
    warning(2013122702, u"div", u"d\\69 v");
    EXPECT_EQ(only(), "It is recommended that element names not contain escaped characters. For example, use \"div\" "
                      "instead of \"d\\69 v\". " +
                          end);
    clear();
    warning(2014010200, u"media", u"");
    EXPECT_EQ(only(), "It is recommended that at-rule names not contain escaped characters. " + end);
}

TEST_F(CatalogueWarningTest, CallerGivenTextsAndIds)
{
    warning(111, u"Given text.", u"", 0);
    // For row 111 the first integer becomes the message id, and 0 turns into -1. The ids are
    // compared as a set because the order of the two records is not part of the rule.
    warning(111, u"Given text.", u"", 2012102900);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(text(0), "Given text.");
    std::set<int32_t> ids = {msg(0).msgId, msg(1).msgId};
    EXPECT_EQ(ids, (std::set<int32_t>{-1, 2012102900}));

    clear();
    warning(109);
    EXPECT_EQ(only(), "Consider adding a space character before the '/' character to increase backward compatibility "
                      "in HTML type documents.");
    clear();
    // A text set in the engine replaces the built-in advice completely; while it is empty the
    // default above is used.
    engine->warning109Advice = u"Advice of the configuration.";
    warning(109);
    EXPECT_EQ(only(), "Advice of the configuration.");
}

TEST_F(CatalogueWarningTest, ProgramMessagesAndExemption)
{
    // The flag 0x1 ends up on the record as kExemptFromLimits. Some rows also print a numbered
    // program message: 221 for row 76 and 215 for row 107.
    warning(76, u"", u"", 0, nullptr, 0x1);
    EXPECT_EQ(engine->programMessages, std::vector<int32_t>{221});
    EXPECT_TRUE(msg().hasFlag(msgflag::kExemptFromLimits));
    warning(107, u"img", u"alt");
    EXPECT_EQ(engine->programMessages, (std::vector<int32_t>{221, 215}));
    EXPECT_FALSE(store().findByMsgId(107)->hasFlag(msgflag::kExemptFromLimits));
    EXPECT_EQ(u8(store().findByMsgId(107)->text), "The \"img\" tag is missing the \"alt\" attribute. This attribute "
                                                  "should probably be included.");

    // The exemption passes the warning limit.
    clear();
    // With a limit of 0 the plain warning is dropped and the exempt one is still stored, so
    // exactly one record is expected.
    engine->integers[4002] = 0;
    warning(61);
    warning(61, u"", u"", 0, nullptr, 0x1);
    EXPECT_EQ(count(), 1);
}

TEST_F(CatalogueWarningTest, PlusSignWarningSkipsForeignContent)
{
    // The engine's answer about MathML or SVG content decides here: inside it the warning is left
    // out, although the value does begin with a plus sign.
    engine->insideMathOrSvg = true;
    warning(2011082900, u"+5", u"size");
    EXPECT_EQ(count(), 0);
    engine->insideMathOrSvg = false;
    warning(2011090902, u"+5", u"size");
    EXPECT_EQ(only(), "The value \"+5\" for the \"size\" attribute contains a plus '+' character. This is unnecessary, "
                      "non conforming to HTML5, and should be removed, even though some user agents may ignore it.");
    EXPECT_EQ(msg().msgId, 2011090902);
}

TEST_F(CatalogueWarningTest, CharacterReferenceWarningIsFilledByTheCheck)
{
    // Without a check the fake answers false, and the row then adds nothing at all.
    warning(112, u"href", u"&foo;");
    EXPECT_EQ(count(), 0);
    engine->charRefCheck = [](MsgClass &record, int32_t &msgId, const LocationRecord *, const char16_t *attribute,
                              const char16_t *reference, StrStoreW &text) {
        // The id arrives already set to the row's number and the check may change it. Afterwards
        // the record has the id and type chosen by the check, but msgNumber still names the row,
        // 112.
        EXPECT_EQ(msgId, 112);
        text << u"\"" << reference << u"\" in \"" << attribute << u"\".";
        record.set(nullptr, 1, -1, msgtype::kError, text.getString(), -1);
        msgId = 2008070700;
        return true;
    };
    warning(112, u"href", u"&foo;");
    EXPECT_EQ(only(), "\"&foo;\" in \"href\".");
    EXPECT_EQ(msg().type, msgtype::kError);
    EXPECT_EQ(msg().msgId, 2008070700);
    EXPECT_EQ(msg().msgNumber, 112);
}

TEST_F(CatalogueWarningTest, OtherNumbersGoToTheMessageCatalogue)
{
    // Number 126 is not a warning row, so the call is handed on to the message catalogue and the
    // record gets the message type.
    warning(126, u"list-style-type");
    EXPECT_EQ(only(), "The \"list-style\" shorthand property and the \"list-style-type\" property have both been used. "
                      "The \"list-style\" shorthand property already defines the following properties: "
                      "\"list-style-image\", \"list-style-position\", and \"list-style-type\". Therefore, the "
                      "\"list-style-type\" property has been defined twice. Consider using only the \"list-style\" "
                      "shorthand property.");
    EXPECT_EQ(msg().type, msgtype::kMessage);
    clear();
    // A number known to neither catalogue does not throw. It becomes an error record whose text
    // names the function and the number.
    warning(999);
    EXPECT_EQ(only(), "ValEngineClass::printMessage(): Internal error for message number 999.");
    EXPECT_EQ(msg().type, msgtype::kError);
}

TEST_F(CatalogueWarningTest, FailureInsideARowIsReraisedWithItsPrefix)
{
    // A fractional value in the counter of row 116 makes using it as a count fail. The variable
    // name must match the one the row uses, otherwise no exception would arise.
    engine->findOrAddVariable(u"cssidselcharsrecmsgcount")->setDouble(1.5);
    try {
        warning(116, u"x");
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The exception is caught by hand because its text matters: the inner failure 2012051701
        // must still be readable behind the prefix added on the way out. No half-built record may
        // remain in the store.
        EXPECT_EQ(u8(e.message()), "2011041164: Exception: 2012051701");
    }
    EXPECT_EQ(count(), 0);
}

class CatalogueAbsoluteUnitsTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Row 129 posts nothing unless this bit is set, so each test of this fixture starts with
        // it and NothingWithoutAccessibilityChecks takes it away again.
        engine->flags[1021] = 0x100000;
    }
    void wcag2() { engine->flags[1035] = 0x1 | 0x4; }
    // Returns the posted ids and empties posts, so posts[0] in the next step is the first post
    // since this call. References into posts are invalid afterwards; texts must be checked before
    // ids() is called.
    std::vector<int32_t> ids()
    {
        std::vector<int32_t> out;
        for (const Post &p : engine->posts)
            out.push_back(p.msgId);
        engine->posts.clear();
        return out;
    }
};

TEST_F(CatalogueAbsoluteUnitsTest, NothingWithoutAccessibilityChecks)
{
    // The WCAG 2.0 flags alone are not enough: with group 1021 at 0 the row posts nothing, even
    // for a font size.
    engine->flags[1021] = 0;
    wcag2();
    warning(129, u"", u"font-size", 1);
    EXPECT_TRUE(engine->posts.empty());
    EXPECT_EQ(count(), 0);
}

TEST_F(CatalogueAbsoluteUnitsTest, FontSizesGetTheWcag2Messages)
{
    wcag2();
    LocationRecord where(2, 3, 4);
    // The property is written with capitals to show that its case does not matter. The first
    // integer, 1, marks a value that may apply to form controls and brings the F80 message in
    // addition to the C12 one.
    warning(129, u"", u"Font-Size", 1, &where);
    ASSERT_EQ(engine->posts.size(), 2u);
    const Post &f80 = engine->posts[0];
    EXPECT_EQ(f80.options, 0x10011u);
    EXPECT_EQ(f80.type, 8u);
    EXPECT_EQ(f80.category, 23);
    // The pointer itself is compared: the caller's location must be handed through and not
    // replaced by the engine's current one.
    EXPECT_EQ(f80.location, &where);
    const std::string r =
        "Relative units include \"em\" and percentages. Named font sizes like \"small\", \"smaller\", \"medium\", "
        "\"x-large\", \"larger\", etc. can also be used. Avoid using absolute units like \"cm\", \"in\", \"mm\", \"pc\", "
        "and \"pt\". Note: The text size options in IE7 and below do not resize fonts if they are sized in absolute "
        "units. ";
    EXPECT_EQ(f80.text,
              "Font sizes that may apply to text-based form controls may not resize properly when using absolute units "
              "of measurement, causing users to have difficulty entering text. Specify font sizes proportionally so "
              "that user agents can scale content effectively (up to 200% without loss of functionality). [AA, 1.4.4; "
              "F80]. " +
                  r + "Visit https://www.w3.org/TR/WCAG20-TECHS/F80 for more information. " + kUpTo3);
    const Post &c12 = engine->posts[1];
    EXPECT_EQ(c12.type, 16u);
    EXPECT_EQ(
        c12.text,
        "Font sizes should not be specified in any absolute unit of measurement. Specify font sizes proportionally "
        "so that user agents can scale content effectively. [AA, 1.4.4; C12, C13, C14] [AA, 1.4.5; C12, C13, C14] "
        "[AAA, 1.4.8; C12, C13, C14] [AAA, 1.4.9; C12, C13, C14]. " +
            r +
            "Visit https://www.w3.org/TR/WCAG20-TECHS/C12, https://www.w3.org/TR/WCAG20-TECHS/C13, or "
            "https://www.w3.org/TR/WCAG20-TECHS/C14 for more information. This message is displayed up to 5 "
            "times.");
    EXPECT_EQ(ids(), (std::vector<int32_t>{2011031704, 2010042700}));
    EXPECT_EQ(count(), 0);

    // Without the form-control bit only the C12 message; the F80 one stops after three, the C12 one after five.
    warning(129, u"", u"font", 0);
    EXPECT_EQ(ids(), std::vector<int32_t>{2010042700});
    warning(129, u"", u"font", 1);
    EXPECT_EQ(ids(), (std::vector<int32_t>{2011031704, 2010042700}));
    const std::string last = "This is the last time that this message will be displayed. There may be other ";
    // This is the third F80 message and the fourth C12 one. F80 therefore announces its last
    // showing, while C12 still has its usual closing sentence.
    warning(129, u"", u"font", 1);
    EXPECT_TRUE(engine->posts[0].text.ends_with(last + "form element font sizing values with absolute units."));
    EXPECT_TRUE(engine->posts[1].text.ends_with("This message is displayed up to 5 times."));
    EXPECT_EQ(ids(), (std::vector<int32_t>{2011031704, 2010042700}));
    // F80 has used its three showings and is left out, so posts[0] is now the fifth C12 message
    // with its own last-time text. One more call finds both used up and posts nothing.
    warning(129, u"", u"font", 1);
    EXPECT_TRUE(engine->posts[0].text.ends_with(last + "font sizing values with absolute units."));
    EXPECT_EQ(ids(), std::vector<int32_t>{2010042700});
    warning(129, u"", u"font", 1);
    EXPECT_EQ(ids(), std::vector<int32_t>{});
}

TEST_F(CatalogueAbsoluteUnitsTest, OtherPropertiesGetTheGeneralMessage)
{
    wcag2();
    const std::string start =
        "Relative units rather than absolute units should be used in style sheet property values (and also in "
        "HTML/XHTML attribute values). If absolute units are used, then the physical properties of the output medium "
        "should be known. Also, make sure that the rendered content is usable.";
    const std::string end =
        " Relative units include \"em\" and percentage lengths. Avoid using absolute units like \"cm\", \"in\", \"mm\", "
        "\"pc\", and \"pt\".";
    // A property that is not a font size gets a single general message, and the form-control value
    // 1 makes no difference to that.
    warning(129, u"", u"margin", 1);
    ASSERT_EQ(engine->posts.size(), 1u);
    EXPECT_EQ(engine->posts[0].category, 4);
    EXPECT_EQ(engine->posts[0].options, 0x11u);
    EXPECT_EQ(engine->posts[0].type, 8u);
    EXPECT_EQ(engine->posts[0].text, start + end + " " + kUpTo3);
    EXPECT_EQ(ids(), std::vector<int32_t>{2003042204});
    warning(129, u"", u"margin", 0);
    warning(129, u"", u"margin", 0);
    // The first showing was removed by ids() above, so index 1 is the third one, which carries the
    // last-time sentence. The fourth call below posts nothing.
    EXPECT_EQ(engine->posts[1].text, start + end +
                                         " This is the last time that this message will be displayed. There may be "
                                         "other values with absolute units.");
    EXPECT_EQ(ids().size(), 2u);
    warning(129, u"", u"margin", 0);
    EXPECT_TRUE(ids().empty());

    // With WCAG 1.0 priority 2 checks the general message carries its reference, also after the font messages.
    engine->variables.clear();
    // The variables had to be emptied first, because the general message had already used its
    // three showings. With these bits a font size gets the general message after the C12 one,
    // under another id and category and with 0x51 instead of 0x11 as options.
    engine->flags[1021] |= 0x200000 | 0x1000000;
    warning(129, u"", u"font-size", 0);
    ASSERT_EQ(engine->posts.size(), 2u);
    EXPECT_EQ(engine->posts[1].text, start + " [P2, 3.4]." + end + " " + kUpTo3);
    EXPECT_EQ(engine->posts[1].category, 2);
    EXPECT_EQ(engine->posts[1].options, 0x51u);
    EXPECT_EQ(ids(), (std::vector<int32_t>{2010042700, 2003042203}));
}

} // namespace
} // namespace vtl::test

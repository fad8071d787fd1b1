// Alt text checks run from an "alt" attribute program (4 to 7) and the link text check run at the
// end of validation (75): documents in, findings out.
#include "rules/AttributeCheckJobTestUtil.h"

namespace vtl::test {
namespace {

constexpr int32_t kBeginsWithPhrase = 2003012300;
constexpr int32_t kUnhelpful = 2003012201;
constexpr int32_t kUnhelpfulSeo = 2015062300;
constexpr int32_t kExtension = 2006081700;
constexpr int32_t kTooLong = 2003012202;
constexpr int32_t kTooLongWcag20 = 2012021704;
constexpr int32_t kTooShort = 2006081600;
constexpr int32_t kTooShortDcsimg = 2009111804;
constexpr int32_t kMisspelled = 2004012800;
// The array behind this list lives as long as the list itself, so it can be handed to idList and
// withIds in any test. The spelling id is left out because check 4 is tested by itself.
const std::initializer_list<int32_t> kAltIds = {kBeginsWithPhrase, kUnhelpful,     kUnhelpfulSeo, kExtension,
                                                kTooLong,          kTooLongWcag20, kTooShort,     kTooShortDcsimg};

// Each test sets options and then calls runAlt, which installs the program, validates a one-image
// document and returns the result to search. Since runAlt does the validation, options set after
// it would come too late.
class AltTextCheckTest : public AttributeCheckJobTest {
protected:
    // The document's one image with that alt value, its "alt" program running the checks.
    int32_t runAlt(std::u16string_view value, std::u16string_view program = u"runProgram(5, 6, 7);")
    {
        // The tag gets an empty program, so findings about the alt text can come just from the
        // program on the attribute. The default leaves out check 4, which needs settings of its
        // own.
        attribute(tag(u"img", u"", 2), u"alt", program);
        // The value goes between double quotes as it is, so it must not contain one. Character
        // references such as &nbsp; are left for the validator to decode.
        return runBody(u"<img src=\"i.png\" alt=\"" + std::u16string(value) + u"\">");
    }
};

TEST_F(AltTextCheckTest, PhrasesUnhelpfulValuesExtensionsAndLength)
{
    const std::u16string seventySix(76, u'a');
    // A whole unhelpful value goes to check 6 and a longer text that begins with a phrase goes to
    // check 5, so "Click here!" and "Click here to enlarge" get one finding each, with different
    // ids. "LOGO" is both unhelpful and too short, while "Home" has four letters as well and
    // passes. "DCSIMG" in capitals has an id of its own; in small letters it gets the ordinary
    // short-text one. Blank values, non-breaking spaces included, are not judged. 75 characters
    // pass and 76 are the first to be too long.
    const struct {
        std::u16string value;
        const char *ids;
        const char *text; // of the first id's finding, "" to leave it unchecked
    } cases[] = {
        // Its letters are a whole unhelpful value: left to check 6.
        {u"Click here!", "2003012201",
         "Good alt text is important for accessibility and for other reasons (like SEO). Alt text should be a short "
         "description of the image/applet or describe its functional purpose. It should be helpful and useful; "
         "\"Click here!\" is unlikely to be helpful and useful. Consider providing better alt text."},
        {u"Click here to enlarge", "2003012300",
         "Alt text should not begin with strings like \"click here\". Such phrases are redundant and not generally "
         "meaningful. Furthermore, phrases like \"click here\" are device-dependent because they assume the use of a "
         "mouse. Consider revising the alt text."},
        {u"Image of a cat", "2003012300",
         "Alt text should not begin with strings like \"image of\". Such phrases are redundant and not generally "
         "meaningful. Be sure to describe the meaning of the image instead of the image itself. Consider revising "
         "the alt text."},
        {u"Go to the shop", "2003012300",
         "Alt text should not begin with strings like \"go to\". Such phrases are redundant and not generally "
         "meaningful. Consider revising the alt text."},
        // Letters "logogif": no word message, but the extension.
        {u"logo.gif", "2006081700",
         "This alt text contains the image extension \".gif\". Generally it is not helpful to have such extensions in "
         "alt text. Make sure this alt text is helpful and provides value to the user. Alt text that is just a "
         "filename is rarely, if ever, helpful."},
        {u"a.JPEG.png", "2006081700", ""},
        {u"LOGO", "2003012201 2006081600",
         "Good alt text is important for accessibility and for other reasons (like SEO). Alt text should be a short "
         "description of the image/applet or describe its functional purpose. It should be helpful and useful; "
         "\"LOGO\" is unlikely to be helpful and useful. Consider providing better alt text. For example, include the "
         "fully spelled out company name in the alt text, as in \"Tessoro Labs LLC\", but don't include the word "
         "\"logo\" unless the fact that it's a logo is what needs to be conveyed."},
        {u"Home", "", ""},
        {u"Buy now!", "", ""},
        {u"Cat", "2006081600",
         "This alt text \"Cat\" may be too short to be meaningful. Consider a longer and better description of the "
         "object. This alt text is only 3 characters long and should probably be lengthened. "},
        {u"X", "2006081600",
         "This alt text \"X\" may be too short to be meaningful. Consider a longer and better description of the "
         "object. This alt text is only 1 character long and should probably be lengthened. "},
        {u"DCSIMG", "2009111804", ""},
        {u"dcsimg", "2006081600", ""},
        {u"", "", ""},
        {u"   ", "", ""},
        {u"&nbsp;&nbsp;", "", ""},
        {std::u16string(75, u'a'), "", ""},
        {seventySix, "2003012202",
         "Alt text should be succinct (clear and precise in a few words). It is recommended that alt text be 75 "
         "characters or less, including spaces and punctuation. This alt text is 76 characters and should probably "
         "be shortened. If a long description is needed then consider using the \"longdesc\" attribute to link to a "
         "long (more detailed) description of the object."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.value));
        // Each case starts from a fresh fixture, so accessibility has to be switched on again
        // every time.
        accessibility();
        const int32_t result = runAlt(c.value);
        EXPECT_EQ(idList(result, kAltIds), c.ids);
        // The text is that of the finding with the first id listed.
        const std::vector<ListedFinding> found =
            *c.ids ? withIds(result, {std::stoi(c.ids)}) : std::vector<ListedFinding>();
        // std::stoi stops at the first space, so for "2003012201 2006081600" the finding looked up
        // is 2003012201. An absent finding has already failed the id comparison above, and the
        // test for empty keeps found[0] from being read past the end.
        if (*c.text && !found.empty()) {
            EXPECT_EQ(found[0].text, c.text);
            EXPECT_EQ(found[0].type, msgtype::kWarning);
            EXPECT_EQ(found[0].line, 3);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AltTextCheckTest, OptionsChooseTheForms)
{
    // WCAG 2 mode: the long-description sentence with its technique, its own id.
    accessibility(true);
    // 80 characters are over the limit of 75, so the length check reports, this time under the
    // WCAG 2 id in place of 2003012202.
    int32_t result = runAlt(std::u16string(80, u'b'));
    ASSERT_EQ(idList(result, kAltIds), "2012021704");
    // The assertion above stops the test unless there is exactly one finding, so index 0 exists
    // here.
    const std::string text = withIds(result, kAltIds)[0].text;
    EXPECT_NE(text.find("This alt text is 80 characters"), std::string::npos) << text;
    EXPECT_NE(text.find("description of the object [A, 1.1.1; H45]. Visit "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("H45 for more information.")) << text;

    // Search-engine checking as well: one unhelpful value, two messages.
    TearDown();
    SetUp();
    accessibility();
    option(1034, 0x20000);
    // The value is an unhelpful one as a whole. Each of the two switched-on modes reports it under
    // its own id, and neither replaces the other.
    result = runAlt(u"Put your alt text here");
    EXPECT_EQ(idList(result, kAltIds), "2003012201 2015062300");
    EXPECT_NE(withIds(result, {kUnhelpfulSeo})[0].text.find(
                  "\"Put your alt text here\" does not appear to be good alt text."),
              std::string::npos);

    // Search-engine checking alone: only its form, and no extension or length advice.
    TearDown();
    SetUp();
    option(1034, 0x20000);
    // With accessibility on, the extension would be reported. The word check does not match
    // either, because the letters read "imagepng" and not "image".
    result = runAlt(u"image.png");
    EXPECT_EQ(idList(result, kAltIds), "");
    TearDown();
    SetUp();
    option(1034, 0x20000);
    // Without the extension the value is a whole unhelpful word, so the search-engine form
    // appears, and it appears alone.
    result = runAlt(u"image");
    EXPECT_EQ(idList(result, kAltIds), "2015062300");

    // Accessibility off: nothing at all.
    TearDown();
    SetUp();
    // The same value brings 2003012300 in the table above, so the empty list here is due to the
    // options and not to the text.
    result = runAlt(u"Click here to enlarge");
    EXPECT_EQ(idList(result, kAltIds), "");
}

TEST_F(AltTextCheckTest, FindingsStandAtTheValue)
{
    accessibility();
    const std::vector<ListedFinding> found = withIds(runAlt(u"Cat"), kAltIds);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    // In <img src="i.png" alt="Cat"> the opening quote is in column 22, so the value starts at 23.
    // The length covers the three letters without the quotes.
    EXPECT_EQ(found[0].column, 23);
    EXPECT_EQ(found[0].length, 3);
}

TEST_F(AltTextCheckTest, RefusedOutsideAttributePrograms)
{
    accessibility();
    // The check is placed on the tag, where no attribute value is at hand. It fails when it asks
    // for one, which is why the error names getValueInt(21) and not runProgram(5). The alt text
    // would otherwise be reported for its opening phrase.
    tag(u"img", u"runProgram(5);", 2);
    const int32_t result = runBody(u"<img src=\"i.png\" alt=\"Click here to go\">");
    EXPECT_EQ(idList(result, kAltIds), "");
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: getValueInt(21)"), "");
}

TEST_F(AltTextCheckTest, AnAttributeWithoutValueIsNotJudged)
{
    accessibility();
    // An empty value in quotes: check 7 must not call zero characters too short.
    const int32_t result = runAlt(u"", u"runProgram(7);");
    EXPECT_EQ(idList(result, kAltIds), "");
    TearDown();
    SetUp();
    accessibility();
    // runAlt always writes an equals sign and quotes, so an alt with no value at all has to be set
    // up by hand.
    attribute(tag(u"img", u"", 2), u"alt", u"runProgram(6, 7);");
    EXPECT_EQ(idList(runBody(u"<img src=\"i.png\" alt>"), kAltIds), "");
}

TEST_F(AltTextCheckTest, SpellingFollowsProgramFlag61)
{
    // Both states of the flag run with the same value and settings, so the flag alone decides the
    // outcome.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        VTLSetFlag(validator, 1000, 0x10000000, 0);
        VTLSetFlag(validator, 1000, 0x20000000, 0);
        VTLSetFlag(validator, 1000, 0x2000000, 1);
        programFlag(61, flag);
        // accessibility() is not called: the spelling check does not depend on it.
        const int32_t result = runAlt(u"blorf", u"runProgram(4);");
        const std::string misspelled = findingWithId(result, kMisspelled).text;
        // One comparison serves both rounds: the word must be in the message when the flag is on
        // and must not be when it is off.
        EXPECT_EQ(misspelled.find("blorf") != std::string::npos, flag) << misspelled;
        TearDown();
        SetUp();
    }
}

// --- Check 75

constexpr int32_t kTextEqualsAlt = 2010031201;
constexpr int32_t kAdjacentLink = 2010031200;
constexpr int32_t kNoAlternative = 2010031202;
const std::initializer_list<int32_t> kLinkIds = {kTextEqualsAlt, kAdjacentLink, kNoAlternative};

// Unlike the alt text tests, these need several elements judged together, so runLinks registers
// the tags, installs the program for the end of validation and validates the body in one call.
class LinkTextCheckTest : public AttributeCheckJobTest {
protected:
    int32_t runLinks(std::u16string_view body)
    {
        // The link messages belong to WCAG 2: with false here the check stays silent, as
        // NeedsAccessibilityAndWcag2 shows.
        accessibility(true);
        // The tree's elements get their attributes as the engine's tag dispatch gives them.
        tag(u"a", u"runProgram(21);", 0);
        tag(u"img", u"runProgram(21);", 2);
        // The svg tag is registered with an empty program so that the table can put a link inside
        // one.
        tag(u"svg", u"", 0);
        giveProgram(6, u"runProgram(75);");
        return runBody(body);
    }
};

TEST_F(LinkTextCheckTest, ImageLinks)
{
    // Text and alt text are compared without regard to case, outer spaces or runs of spaces, so "
    // Home  page" equals "Home page". Two links count as adjacent when nothing but white space
    // lies between them and their addresses agree apart from case: "/h" and "/H" match, while the
    // word "or" between them or the address "/g" prevents it. An image link lacks an alternative
    // when it has no text and every image's alt is absent or blank; one filled alt is enough.
    // Links without an image, and links inside svg, are not judged.
    const struct {
        const char16_t *body;
        const char *ids;
    } cases[] = {
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\">  home </a>", "2010031201"},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\" Home  page\">Home page</a>", "2010031201"},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\">Home page</a>", ""},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\"></a><a href=\"/H\">Home</a>", "2010031200"},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\"></a>\n  <a href=\"/h\">Home</a>", "2010031200"},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\"></a> or <a href=\"/h\">Home</a>", ""},
        {u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\"></a><a href=\"/g\">Home</a>", ""},
        // The last image has no alt text; the first one has.
        {u"<a href=\"/h\"><img src=\"a.png\" alt=\"Home\"><img src=\"b.png\" alt=\"\"></a>", ""},
        {u"<a href=\"/h\"><img src=\"a.png\" alt=\"\"><img src=\"b.png\" alt=\" \"></a>", "2010031202"},
        {u"<a href=\"/h\"><img src=\"a.png\"></a>", "2010031202"},
        {u"<a href=\"/h\"><img src=\"a.png\">Home</a>", ""},
        {u"<a href=\"/h\">Home</a>", ""},
        {u"<svg><a href=\"/h\"><img src=\"a.png\"></a></svg>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.body)));
        EXPECT_EQ(idList(runLinks(c.body), kLinkIds), c.ids);
        TearDown();
        SetUp();
    }
}

TEST_F(LinkTextCheckTest, TextsAndLocations)
{
    // The first link repeats its alt text and the second has neither text nor alt text, so one
    // document gives both messages. They differ in type too: a warning for the duplicate, an error
    // for the link without a name.
    const int32_t result = runLinks(u"<a href=\"/h\"><img src=\"h.png\" alt=\"Home\">Home</a> <a href=\"/x\"><img "
                                    u"src=\"x.png\"></a>");
    const std::vector<ListedFinding> found = withIds(result, kLinkIds);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].type, msgtype::kWarning);
    EXPECT_TRUE(found[0].text.starts_with(
        "Duplicate link text was found. Avoid unnecessary duplication that occurs when adjacent text and iconic "
        "versions of a link are contained in a document. An \"a\" element containing an \"img\" element has the same "
        "link text as the image's alt text. This may create a stuttering effect with text to speech software. Use "
        "alt=\"\" with the image to eliminate duplication of text. [A, 1.1.1; H2] [A, 2.4.4; H2] [AAA, 2.4.9; H2]. "
        "Visit "))
        << found[0].text;
    EXPECT_TRUE(found[0].text.ends_with("H2 for more information. This message is displayed up to 3 times."));
    // At the link's text.
    EXPECT_EQ(found[0].line, 3);
    // The first link's start tag ends in column 13 and the image's in column 41, so the text
    // "Home" starts at 42.
    EXPECT_EQ(found[0].column, 42);
    EXPECT_EQ(found[1].type, msgtype::kError);
    EXPECT_TRUE(found[1].text.starts_with("No link or alt text was found for this link. An \"a\" element containing "
                                          "one or more images does not appear to have any link text"))
        << found[1].text;
    EXPECT_NE(found[1].text.find(" for more information. [A, 1.1.1; H2, H30] [A, 2.4.4; F89, H2, H30] [A, 4.1.2; "
                                 "F89] [AAA, 2.4.9; F89, H2, H30]. This message is displayed up to 3 times."),
              std::string::npos);
    // At the second link's name.
    EXPECT_EQ(found[1].line, 3);
    // "Home" and its end tag run to column 49 and the space is in 50, so the second "<" is in 51
    // and the name in 52.
    EXPECT_EQ(found[1].column, 52);
    EXPECT_EQ(categoryOf(result, kNoAlternative), categoryOf(result, kTextEqualsAlt));
}

TEST_F(LinkTextCheckTest, ThreeOfEachKindADocument)
{
    std::u16string body;
    // Each of the four rounds adds one link of either kind. Neighbouring links go to "/n" and
    // "/h", so none of them counts as an adjacent duplicate.
    for (int i = 0; i < 4; ++i)
        body += u"<p><a href=\"/n\"><img src=\"n.png\"></a><a href=\"/h\"><img src=\"h.png\" alt=\"Home\">Home</a>";
    // The configuration knows none of the attributes: room for the errors that says so.
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 1000);
    // Four of each kind are found and three of each are listed. The limit is kept per message, so
    // reaching it for one does not silence the other.
    EXPECT_EQ(idList(runLinks(body), kLinkIds), "2010031201 2010031201 2010031201 2010031202 2010031202 2010031202");
}

TEST_F(LinkTextCheckTest, NeedsAccessibilityAndWcag2)
{
    // The setup of runLinks is repeated by hand because that helper would switch WCAG 2 on.
    tag(u"a", u"runProgram(21);", 0);
    tag(u"img", u"runProgram(21);", 2);
    giveProgram(6, u"runProgram(75);");
    accessibility(false);
    // The same link brings 2010031202 in the ImageLinks table, so the empty list comes from the
    // mode and not from the markup.
    EXPECT_EQ(idList(runBody(u"<a href=\"/h\"><img src=\"a.png\"></a>"), kLinkIds), "");
}

} // namespace
} // namespace vtl::test

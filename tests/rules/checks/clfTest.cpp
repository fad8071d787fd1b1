// The Common Look and Feel checks run from a configuration's programs: the set-up (28), heading
// order (47), notices at the end of the page (48), the "html" element's language (50), the
// whole-page checks (45) and the page kind from the title (49).
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "engine/base/JobClass.h"

#include <algorithm>

namespace vtl::test {
namespace {

// Runs whole pages through a validator whose programs call the Common Look and Feel checks by
// number, and compares ids, texts, positions and variables afterwards. Each test places the call
// where a configuration would: in a start-tag, end-tag or text program, or in program 5 or 6.
// Special comments in the page and variables filled by program 5 tell the checks the page's
// language, kind and link texts. Options and programs stay in place between runs of one test and
// must be reset by hand, while rule-language variables start afresh with each run.
constexpr uint32_t kClfXhtml10Strict = 0xA2;
constexpr uint32_t kClfXhtml10Transitional = 0xA4;
constexpr uint32_t kClfXhtml11 = 0x60;
constexpr uint32_t kXhtmlMobile = 0x20060;
constexpr uint32_t kClfHtml5 = 0x40000;
constexpr uint32_t kClfNoDoctype = 0x400;

// The filter behind ours() and ids(). A finding whose id is not in this list is invisible to both,
// so a new id has to be added here before a test can expect it or rule it out.
constexpr int32_t kClfIds[] = {2009080500, 2009081006, 2009080705, 2009080706, 2009080603, 2009081005,
                               2009080607, 2009080604, 2009080605, 2009080606, 2009080702, 2009080707,
                               2009080709, 2011020900, 2009080401, 2011020800, 2009080704, 2009080703,
                               2009080601, 2009080602, 2009080700, 2009080608, 2009080701};

constexpr char kClfCategory[] = "Common Look and Feel 2.0 (Canada)";

class ClfChecksTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        // The added tags take over the category of p, so p must already be in the configuration.
        // They are the headings and inline tags that the test pages and programs use.
        const int32_t category = tagItem(u"p")->category;
        for (const char16_t *name : {u"h1", u"h2", u"h3", u"a", u"span"}) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, 0, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
        // The checks are on for every test. Tests that need silence turn them off themselves,
        // mostly as their last step.
        clf(true);
    }

    void clf(bool on) { VTLSetFlag(validator, 1021, 0x20, on ? 1 : 0); }

    // Accessibility checks with WCAG 2 levels A and AA: what CLF 2.0 asks for.
    void wcag20LevelsAandAA()
    {
        VTLSetFlag(validator, 1021, 0x100000, 1);
        // Each level bit is set by a call of its own. The tests for check 45 later clear only 0x4,
        // and that is enough to bring back the note that WCAG checking is off.
        for (const uint32_t mask : {0x1u, 0x2u, 0x4u})
            VTLSetFlag(validator, 1035, mask, 1);
    }

    // The document, checked as that document type; the start-validation program runs first.
    int32_t checkAs(uint32_t docType, std::initializer_list<std::u16string_view> lines,
                    std::u16string_view startProgram = u"")
    {
        // The document type is given twice: program 5 sets it after the start program has run, and
        // the job gets it in advance. Each call replaces program 5, so link texts from an earlier
        // call do not remain.
        giveProgram(5,
                    std::u16string(startProgram) + u" setValueInt(8, " + number(static_cast<int32_t>(docType)) + u");");
        const int32_t job = newJob({.lines = lines});
        presetDocType(job, docType);
        // The result is kept in the fixture, because ids(), withId() and intVariable() read from
        // the latest run. A negative result fails the test but does not end it.
        result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // The findings of these checks, in store order.
    std::vector<PostedMessage> ours() const
    {
        std::vector<PostedMessage> out;
        for (const PostedMessage &m : posted())
            if (std::find(std::begin(kClfIds), std::end(kClfIds), m.id) != std::end(kClfIds))
                out.push_back(m);
        return out;
    }

    // Their ids with the type ("e" error, "w" warning, "c" comment, "m" message), sorted.
    std::string ids() const
    {
        std::vector<std::string> listed;
        for (const PostedMessage &m : ours()) {
            // Whatever is not an error, warning or comment is shown as "m".
            const char *type = m.type == msgtype::kError     ? "e"
                               : m.type == msgtype::kWarning ? "w"
                               : m.type == msgtype::kComment ? "c"
                                                             : "m";
            listed.push_back(std::to_string(m.id) + type);
        }
        // Sorting makes the comparison independent of the order in which findings were posted, so
        // an expected list says nothing about that order. All the ids have ten digits, so sorting
        // them as text also sorts them by number.
        std::sort(listed.begin(), listed.end());
        std::string out;
        for (const std::string &id : listed)
            out += (out.empty() ? "" : " ") + id;
        return out;
    }

    // The rule-language statements that give the page these compressed link texts, in order.
    static std::u16string linkTexts(std::initializer_list<const char16_t *> texts)
    {
        std::u16string out;
        // The [] form appends, so the order of the arguments becomes the order of the links on the
        // page. The texts go between the quotes as they are, without escaping.
        for (const char16_t *text : texts)
            out += u"$compressedlinktextarray[] = \"" + std::u16string(text) + u"\"; ";
        return out;
    }
};

// --- 28

TEST_F(ClfChecksTest, Check28ExtendsTheUnknownAttributeCategoryListsWhateverTheOptions)
{
    // Unlike the other checks here, 28 does its work with the checks turned off, so the option is
    // cleared to show it.
    clf(false);
    giveProgram(5, u"runProgram(28); runProgram(28);");
    check({u"<html><body><p>x</p></body></html>"});
    ValEngineClass &engine = *engineOf(result);
    // The lists are copied into vectors so that they can be compared as a whole, with their order
    // and their repeats.
    const std::vector<int32_t> first(engine.ruleCategoryIds.items(),
                                     engine.ruleCategoryIds.items() + engine.ruleCategoryIds.count());
    const std::vector<int32_t> second(engine.ruleItemIds.items(),
                                      engine.ruleItemIds.items() + engine.ruleItemIds.count());
    // Each run appends again.
    EXPECT_EQ(first, (std::vector<int32_t>{2, 4, 7, 9, 10, 17, 31, 8, 2, 4, 7, 9, 10, 17, 31, 8}));
    // An assertion and not an expectation, since the next comparison steps 15 items into the
    // vector. Two runs of 15 items make 30.
    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(std::vector<int32_t>(second.begin(), second.begin() + 15),
              (std::vector<int32_t>{6, 18, 39, 40, 41, 3, 16, 38, 44, 45, 25, 13, 28, 36, 46}));
    // Running the check twice adds no category names as long as the messages-only option is off.
    EXPECT_EQ(engine.store()->categoryParts.inarray, 0);
}

// Names are added only when both options are on; either one alone leaves the list empty.
TEST_F(ClfChecksTest, Check28KeepsOnlyClfAndWcag10CategoriesWithTheMessagesOnlyOption)
{
    struct Case {
        bool clfOn;
        bool messagesOnly;
        int32_t parts;
    };
    for (const Case c : {Case{true, true, 3}, Case{true, false, 0}, Case{false, true, 0}}) {
        // The label is two digits, first the checks and then the messages-only option: "10" means
        // checks on, messages-only off.
        SCOPED_TRACE(std::to_string(c.clfOn) + std::to_string(c.messagesOnly));
        clf(c.clfOn);
        VTLSetFlag(validator, 1021, 0x40, c.messagesOnly ? 1 : 0);
        giveProgram(5, u"runProgram(28);");
        check({u"<html><body><p>x</p></body></html>"});
        const StringArrayStore &parts = engineOf(result)->store()->categoryParts;
        // The count is compared first. Three entries in all, with three different names found
        // among them, leave no room for anything else.
        ASSERT_EQ(parts.inarray, c.parts);
        if (c.parts == 3) {
            EXPECT_EQ(parts.contains(u"Common Look and Feel", StringArrayStore::kContainsCaseSensitive), 1);
            EXPECT_EQ(parts.contains(u"Web Content Accessibility Guidelines 1.0",
                                     StringArrayStore::kContainsCaseSensitive),
                      1);
            EXPECT_EQ(parts.contains(u"WCAG 1.0", StringArrayStore::kContainsCaseSensitive), 1);
        }
    }
}

// --- 50

TEST_F(ClfChecksTest, Check50LanguageOfTheHtmlElement)
{
    // The variables are -999 when the check did not set them. The cases show that xml:lang wins
    // over lang, that values ignore case and are decoded first (&#102;r is fr), and that only
    // plain en and fr count. A page with "en-CA" or "de" gets neither the message nor the warning,
    // because a language was given.
    struct Case {
        const char16_t *document;
        std::string ids;
        const char *text;
        int32_t english;
        int32_t french;
    };
    const Case cases[] = {
        {u"<html xml:lang=\"EN\" lang=\"fr\">", "2009080707m",
         "The \"html\" tag indicates that the language that is given precedence is English.", 1, -999},
        {u"<html lang=\"fr\">", "2009080707m",
         "The \"html\" tag indicates that the language that is given precedence is French.", -999, 1},
        {u"<html LANG=\"&#102;r\">", "2009080707m",
         "The \"html\" tag indicates that the language that is given precedence is French.", -999, 1},
        {u"<html lang=\"en-CA\">", "", nullptr, -999, -999},
        {u"<html xml:lang=\"de\" lang=\"en\">", "", nullptr, -999, -999},
        {u"<html>", "2009080709w",
         "The \"html\" tag does not indicate the language that is given precedence. Consider using xml:lang=\"en\" "
         "for English or xml:lang=\"fr\" for French. For better backward compatibility, also use lang=\"en\" for "
         "English or lang=\"fr\" for French. [Part 3, R1.4]",
         -999, -999},
        // A special comment gave the language: the message still comes, the variable is left alone.
        {u"<!--VTLCLF_ENGLISHLANG--><html lang=\"fr\">", "2009080707m",
         "The \"html\" tag indicates that the language that is given precedence is French.", 1, -999},
    };
    onStartTag(u"html", u"runProgram(50);");
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.document)));
        check({c.document, u"<body><p>x</p></body></html>"});
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(intVariable(u"clflangenglish"), c.english);
        EXPECT_EQ(intVariable(u"clflangfrench"), c.french);
        // A case without a text expects no finding, so there is nothing for front() to return.
        if (!c.text)
            continue;
        const PostedMessage m = ours().front();
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.category, kClfCategory);
        EXPECT_EQ(m.line, 1);
        // The finding points at the tag's name. find() counts from 0 and columns from 1, hence the
        // added 1: for a line starting with the html tag, 1 becomes column 2. Behind the special
        // comment the name lies further right, and the same sum still fits.
        EXPECT_EQ(m.column, std::u16string_view(c.document).find(u"html") + 1);
    }
    clf(false);
    check({u"<html>", u"<body><p>x</p></body></html>"});
    EXPECT_EQ(ids(), "");
}

// --- 47

TEST_F(ClfChecksTest, Check47PostsUpToThreeTimesAtTheHeadingName)
{
    // The program is tied to h3 and the page goes straight from h1 to h3, so each h3 calls the
    // check.
    onStartTag(u"h3", u"runProgram(47);");
    check({u"<html><body><h1>a</h1>", u"<H3>b</H3><h3>c</h3><h3>d</h3><h3>e</h3></body></html>"});
    // The page has four h3 elements, but only three messages are allowed.
    ASSERT_EQ(ids(), "2009080500e 2009080500e 2009080500e");
    // The first of the three: its text quotes "H3" in the upper case that only the first heading
    // uses. Column 2 and length 2 cover the name without the bracket.
    const PostedMessage m = withId(2009080500);
    EXPECT_EQ(m.text,
              "Heading elements should be used to convey structure and should be used according to the WCAG "
              "specification [CLF 2.0 Part 3, R2.4]. Use a first level heading (\"h1\") for each major document "
              "structure in a page, order heading elements properly and avoid skipping levels. For example, \"h2\" "
              "should be used after \"h1\" and \"h5\" should be used after \"h4\". The \"H3\" level was used without "
              "first using the prior level(s). This message is displayed up to 3 times.");
    EXPECT_EQ(m.category, kClfCategory);
    EXPECT_EQ(m.line, 2);
    EXPECT_EQ(m.column, 2);
    EXPECT_EQ(m.length, 2);
    // The counter goes up with each call, also with the fourth one, which posts nothing.
    EXPECT_EQ(intVariable(u"clf20headingorderaccessibility_msgcount"), 4);

    // A program that resets the counter gets the message again.
    onStartTag(u"h2", u"$clf20headingorderaccessibility_msgcount = 0;");
    // Three headings use up the limit, the h2 sets the counter back to 0, and the last h3 is
    // reported again. That makes four messages.
    check({u"<html><body><h3>a</h3><h3>b</h3><h3>c</h3><h2>x</h2><h3>d</h3></body></html>"});
    EXPECT_EQ(ours().size(), 4u);

    clf(false);
    check({u"<html><body><h3>a</h3></body></html>"});
    EXPECT_EQ(ids(), "");
    // With the checks off the counter is not even created. It also shows that the value from the
    // earlier runs has not been carried over.
    EXPECT_EQ(intVariable(u"clf20headingorderaccessibility_msgcount"), -999);
}

TEST_F(ClfChecksTest, Check47InATextProgramRecordsTheTagNameRefusal)
{
    // A text program has no tag name for the check to work with. The refusal ends the program, so
    // the assignment after the call is never reached.
    onText(u"runProgram(47); $after = 1;");
    check({u"<html><body><p>some text</p></body></html>"});
    EXPECT_EQ(ids(), "");
    EXPECT_EQ(intVariable(u"after"), -999);
}

// --- 48

struct NoticesCase {
    const char *name;
    // Stands on a line before the html tag, so the page kind or language is known before any other
    // part of the page is read.
    const char16_t *comments;
    // Compressed link texts separated by single spaces. The test turns them into statements for
    // program 5.
    const char16_t *links;
    const char16_t *text;
    std::string ids;
    // The value of $clfwelcomepage after the run, 1 when the page is taken for a welcome page and
    // -999 when the variable was not set. The next field does the same for $clfserverpage.
    int32_t welcome;
    int32_t server;
};

TEST_F(ClfChecksTest, Check48NoticesAtTheEndOfThePage)
{
    // Without a special comment the kind is guessed. Both notices links without a date mean a
    // welcome page, both with a date a server page; with one link nothing is assumed and the
    // missing date is an error. A declared content page stops the guess even with both links. The
    // longer notices-page text shows that notices are found in either language, without case,
    // across repeated spaces and tags, and after decoding: only the two that are absent,
    // 2009080605 and 2009080606, are reported.
    const NoticesCase cases[] = {
        {"assumed welcome page", u"", u"importantnotices avisimportants", u"Bienvenue", "2009080705c 2009081006c", 1,
         -999},
        {"assumed server page", u"", u"ImportantNotices AvisImportants", u"Date Modified: 2024-01-31",
         "2009080706c 2009081006c", -999, 1},
        {"one notices link is not enough", u"", u"importantnotices", u"text", "2009080603e 2009081006c", -999, -999},
        {"the date found after decoding", u"", u"", u"date modified&#58; 2024-01-31", "2009081006c", -999, -999},
        {"french date", u"", u"", u"Date de modification : 2024-01-31", "2009081006c", -999, -999},
        {"no tip when the language was given", u"<!--VTLCLF_ENGLISHLANG-->", u"", u"text", "2009080603e", -999, -999},
        {"declared welcome page", u"<!--VTLCLF20_WELCOMEPAGE-->", u"", u"text", "", 1, -999},
        {"declared content page", u"<!--VTLCLF20_CONTENTPAGE-->", u"importantnotices avisimportants", u"text",
         "2009080603e", -999, -999},
        {"contact page", u"<!--VTLCLF20_CONTACTUSPAGE-->", u"", u"Date Modified: 2024-01-31", "2009080702c", -999,
         -999},
        {"important notices page", u"<!--VTLCLF20_IMPORTANTNOTICESPAGE-->", u"",
         u"Date Modified: 2024-01-31 PRIVACY   notice <span>Langues</span> officielles Avis concernant l'&eacute;tablissement "
         u"d'hyperliens",
         "2009080605e 2009080606w", -999, -999},
        {"important notices page without notices", u"<!--VTLCLF20_IMPORTANTNOTICESPAGE-->", u"",
         u"Date Modified: 2024-01-31", "2009080604e 2009080605e 2009080606w 2009080607e 2009081005e", -999, -999},
    };
    for (const NoticesCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string links;
        // Cuts one text off the front per pass. "importantnotices avisimportants" gives two
        // statements: the first pass ends at the space, the second finds none, takes the rest and
        // leaves nothing, which ends the loop. A case without links never enters it.
        for (std::u16string_view rest = c.links; !rest.empty();) {
            const size_t space = rest.find(u' ');
            links += u"$compressedlinktextarray[] = \"" + std::u16string(rest.substr(0, space)) + u"\"; ";
            rest = space == rest.npos ? u"" : rest.substr(space + 1);
        }
        // Set in every case, even when there are no links, because the statements of the case
        // before would otherwise still be in place.
        giveProgram(5, links);
        // The end tag of body is the point at which the page's whole text has been read, so a text
        // that was not found is really absent.
        onEndTag(u"body", u"runProgram(48);");
        check({c.comments, u"<html><body><p>", c.text, u"</p></body></html>"});
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(intVariable(u"clfwelcomepage"), c.welcome);
        EXPECT_EQ(intVariable(u"clfserverpage"), c.server);
        for (const PostedMessage &m : ours())
            EXPECT_EQ(m.category, kClfCategory);
    }
}

TEST_F(ClfChecksTest, Check48Texts)
{
    onEndTag(u"body", u"runProgram(48);");
    // Two special comments in one page, so that the texts for a notices page and for a contact
    // page come from a single run.
    check({u"<!--VTLCLF20_IMPORTANTNOTICESPAGE--><!--VTLCLF20_CONTACTUSPAGE-->",
           u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(withId(2009080603).text,
              "\"Date Modified:\" or \"Date de modification:\" text was not found. This content date indicator must be "
              "immediately below the colour strip in the footer, in the form \"Date Modified: YYYY-MM-DD\". This date "
              "is the most recent date on which the document was formally issued, substantially changed or "
              "reviewed. Align the indicator with the left margin of the page to form part of the final line of "
              "content, use a white background, and use Verdana as the default font. [Part 3, R13.2]");
    EXPECT_EQ(withId(2009080604).text,
              "\"Hyperlinking Notice\" or \"Avis concernant l'établissement d'hyperliens\" text was not found. This "
              "notice must be provided on the \"Important Notices\" page to inform site visitors of what expectations "
              "they should have about links to other Web sites, including accuracy, currency, and official "
              "languages. [Part 3, R14.3]");
    EXPECT_EQ(withId(2009080606).text, "\"Reproduction of Government Symbols\" or \"Reproduction des symboles "
                                       "gouvernementaux\" text was not found. [Part 3, R14.5]");
    EXPECT_EQ(withId(2009080702).text,
              "When visitors successfully submit a contact form, they must be informed that the comment has been "
              "received. When contacted through a generic email account, automatic acknowledgement must be sent "
              "indicating that their correspondence has been received. [Part 3, R6.1]");

    // Both notices links and no date make the check guess a welcome page. With no special comment
    // in the page, the tip about such comments comes as well.
    giveProgram(5, linkTexts({u"importantnotices", u"avisimportants"}));
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(withId(2009081006).text,
              "Tip: For improved CLF checking, embed special comments in the page to indicate the page type (none "
              "were found in this page). See the CLF documentation page for more information.");
    EXPECT_EQ(withId(2009080705).text,
              "Assuming this page is a \"Welcome Page\". See the CLF documentation for special comments that can be "
              "used to specify a page's language and type.");
}

TEST_F(ClfChecksTest, Check48OutsideAnEndTagProgramOrWithClfOff)
{
    // Called from a start tag the check is refused, and the refusal ends the program before the
    // assignment.
    onStartTag(u"p", u"runProgram(48); $after = 1;");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(ids(), "");
    EXPECT_EQ(intVariable(u"after"), -999);

    // The program on p is emptied first. Otherwise the second run would repeat the refused call,
    // and its silence would not show that turning the checks off is the cause.
    onStartTag(u"p", u"");
    onEndTag(u"body", u"runProgram(48);");
    clf(false);
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(ids(), "");
}

// --- 45

TEST_F(ClfChecksTest, Check45DocumentTypeAndWcagNotes)
{
    struct Case {
        uint32_t docType;
        // Whether the page counts as having an html start tag. The page text is the same in every
        // case; the check goes by $htmltagcount.
        bool htmlTag;
        bool wcag;
        std::string ids;
    };
    // The baseline error 2009080401 is absent for Strict and XHTML 1.1 and present for
    // Transitional, HTML5 and mobile. The note 2011020900 depends only on the WCAG option. A page
    // without a DOCTYPE gets the baseline error only when it has an html tag.
    const Case cases[] = {
        // Without an "html" start tag: at most the notes, and no link checks.
        {kClfNoDoctype, false, false, "2011020900w"},
        {kClfXhtml10Transitional, false, true, "2009080401e"},
        {kClfXhtml11, false, true, ""},
        {kClfXhtml10Strict, false, false, "2011020900w"},
        {kClfHtml5, false, true, "2009080401e"},
        {kXhtmlMobile, false, true, "2009080401e"},
        // With one, a page without links misses them all.
        {kClfNoDoctype, true, true, "2009080401e 2009080601e 2009080602e 2009080700e 2009080704e"},
        {kClfXhtml10Strict, true, true, "2009080601e 2009080602e 2009080700e 2009080704e"},
    };
    giveProgram(6, u"runProgram(45);");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.docType) + (c.htmlTag ? " html" : "") + (c.wcag ? " wcag" : ""));
        // Options last from case to case, so both branches have to act. Clearing 0x4 undoes enough
        // of what an earlier case turned on for the note to appear.
        if (c.wcag)
            wcag20LevelsAandAA();
        else
            VTLSetFlag(validator, 1035, 0x4, 0);
        // The other branch also needs a program of its own, or the counting one from an earlier
        // case would still be attached to the tag.
        onStartTag(u"html", c.htmlTag ? u"$htmltagcount++;" : u"$other = 1;");
        checkAs(c.docType, {u"<html><body><p>x</p></body></html>"});
        EXPECT_EQ(ids(), c.ids);
        for (const PostedMessage &m : ours())
            EXPECT_EQ(m.category, kClfCategory);
    }
    // The html program of the last case is still in place. An HTML5 page with WCAG checking off
    // yields both texts in one run.
    VTLSetFlag(validator, 1035, 0x4, 0);
    checkAs(kClfHtml5, {u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(withId(2009080401).text, "CLF 2.0 sets a baseline of XHTML 1.0 Strict and Cascading Style Sheets 1.0. "
                                       "This document does not appear to meet the XHTML 1.0 Strict baseline. "
                                       "[Part 2, R2]");
    EXPECT_EQ(withId(2011020900).text,
              "CLF 2.0 checking is on but WCAG 2.0 Level A and Level AA checking is off. CLF 2.0 compliant sites "
              "should be compliant with these checkpoints. WCAG 2.0 checking can be enabled in the Validator Engine "
              "Options. Note: This is updated from WCAG 1.0 P1 and P2 compliance. [Part 2, R1]");

    // The dispatcher runs it only while CLF checks are on.
    clf(false);
    checkAs(kClfHtml5, {u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(ids(), "");
}

// One page for the menu bar test. The links are in page order, since order is part of what is
// checked, and the last field is the list of names the message should call missing, or null when
// nothing is missing.
struct MenuCase {
    const char *name;
    const char16_t *comments;
    std::initializer_list<const char16_t *> links;
    std::string ids;
    const char *missing;
};

TEST_F(ClfChecksTest, Check45MenuBarNoticesAndLinks)
{
    // The three links that the checks outside the menu bar look for. With them present, only the
    // two menu bar findings can remain: 2009080704 for missing links and 2009080703 for a wrong
    // order.
    const char16_t *footer = u"$compressedlinktextarray[] = \"importantnotices\"; "
                             u"$compressedlinktextarray[] = \"topofpage\"; "
                             u"$compressedlinktextarray[] = \"proactivedisclosure\";";
    // The language link comes first and may be replaced by a notice, and the portal link comes
    // last. When all links are there in another order, only the order is reported; when one is
    // missing, only that is. A French page with the English menu misses five names and not six,
    // because the portal link is the same in both languages.
    const MenuCase cases[] = {
        {"complete english page",
         u"",
         {u"Français", u"home", u"contactus", u"help", u"search", u"canadagcca"},
         "",
         nullptr},
        {"notice in place of français",
         u"",
         {u"avertissement", u"home", u"contactus", u"help", u"search", u"canadagcca"},
         "",
         nullptr},
        {"help and search swapped",
         u"",
         {u"français", u"home", u"contactus", u"search", u"help", u"canadagcca"},
         "2009080703e",
         nullptr},
        {"portal first",
         u"",
         {u"canadagcca", u"français", u"home", u"contactus", u"help", u"search"},
         "2009080703e",
         nullptr},
        {"help missing",
         u"",
         {u"français", u"home", u"contactus", u"search", u"canadagcca"},
         "2009080704e",
         "\"Help\""},
        {"french page with the english menu",
         u"<!--VTLCLF_FRENCHLANG-->",
         {u"français", u"home", u"contactus", u"help", u"search", u"canadagcca"},
         "2009080704e",
         "\"English\", \"Accueil\", \"Contactez-nous\", \"Aide\", and \"Recherche\""},
        {"complete french page",
         u"<!--VTLCLF_FRENCHLANG-->",
         {u"notice", u"accueil", u"contacteznous", u"aide", u"recherche", u"canadagcca"},
         "",
         nullptr},
    };
    giveProgram(6, u"runProgram(45);");
    wcag20LevelsAandAA();
    onStartTag(u"html", u"$htmltagcount = 1;");
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The footer links go into the array before the menu links, so the menu has to be
        // recognised behind entries that do not belong to it.
        std::u16string program(footer);
        for (const char16_t *link : c.links)
            program += u" $compressedlinktextarray[] = \"" + std::u16string(link) + u"\";";
        checkAs(kClfXhtml10Strict, {c.comments, u"<html><body><p>x</p></body></html>"}, program);
        EXPECT_EQ(ids(), c.ids);
        if (c.missing) {
            // The text states the language the check assumed. In this table the only special
            // comment is the one for French, so a case with a comment expects "French" and the
            // others "English".
            EXPECT_EQ(withId(2009080704).text,
                      std::string("This page does not appear to have a proper common menu bar. Missing: ") + c.missing +
                          ". [Part 3, R5.1]. Note: The language of this page is assumed to be " +
                          (c.comments[0] ? "French" : "English") +
                          ". If this is not correct, then please make sure the page language is properly "
                          "specified in the \"html\" start tag.");
        }
    }
}

TEST_F(ClfChecksTest, Check45PortalFromTheClfVariables)
{
    giveProgram(6, u"runProgram(45);");
    wcag20LevelsAandAA();
    onStartTag(u"html", u"$htmltagcount = 1;");
    const std::u16string footer = linkTexts({u"importantnotices", u"topofpage", u"proactivedisclosure"});
    // One variable holds the name as messages show it, the other the compressed form that is
    // compared with the links. The two have to describe the same portal.
    const std::u16string portal = u"$clf20portalname = \"example.gc.ca\"; $clf20portalcompressed = \"examplegcca\"; ";

    checkAs(kClfXhtml10Strict, {u"<html><body><p>x</p></body></html>"},
            portal + footer + linkTexts({u"français", u"home", u"contactus", u"help", u"search", u"examplegcca"}));
    EXPECT_EQ(ids(), "");

    // The national portal no longer counts once another one is set. It is the configured portal
    // that is missing, and the message gives its readable name.
    checkAs(kClfXhtml10Strict, {u"<html><body><p>x</p></body></html>"},
            portal + footer + linkTexts({u"français", u"home", u"contactus", u"help", u"search", u"canadagcca"}));
    // 86 is the length of the expected beginning, up to and including the space after the full
    // stop. If the text changes, the number has to change with it.
    EXPECT_EQ(withId(2009080704).text.substr(0, 86),
              "This page does not appear to have a proper common menu bar. Missing: \"example.gc.ca\". ");

    // The first two links are swapped. The configured portal name then closes both the English and
    // the French order in the message.
    checkAs(kClfXhtml10Strict, {u"<html><body><p>x</p></body></html>"},
            portal + footer + linkTexts({u"home", u"français", u"contactus", u"help", u"search", u"examplegcca"}));
    EXPECT_EQ(withId(2009080703).text,
              "The order of the common menu bar appears to be incorrect. For English, the order should be (from left "
              "to right): Français (or Avertissement), Home, Contact Us, Help, Search, example.gc.ca. For French: "
              "English (or Notice), Accueil, Contactez-nous, Aide, Recherche, example.gc.ca. [Part 3, R5.1]");

    // Empty values fall back to the national portal.
    checkAs(kClfXhtml10Strict, {u"<html><body><p>x</p></body></html>"},
            u"$clf20portalname = \"\"; $clf20portalcompressed = \"\"; " + footer +
                linkTexts({u"français", u"home", u"contactus", u"help", u"search", u"canadagcca"}));
    EXPECT_EQ(ids(), "");
}

TEST_F(ClfChecksTest, Check45PageKinds)
{
    // The pages contain no links, so each list shows everything that kind of page is asked for:
    // nothing on a welcome page, one link on a server page, three findings on a one-column page
    // and all four on a content page.
    struct Case {
        const char *name;
        const char16_t *comments;
        std::string ids;
    };
    const Case cases[] = {
        {"welcome page", u"<!--VTLCLF20_WELCOMEPAGE-->", ""},
        {"server page", u"<!--VTLCLF20_SERVERMESSAGEPAGE-->", "2009080601e"},
        {"one-column page", u"<!--VTLCLF20_1COL-->", "2009080601e 2009080602e 2009080704e"},
        {"content page", u"<!--VTLCLF20_CONTENTPAGE-->", "2009080601e 2009080602e 2009080700e 2009080704e"},
    };
    giveProgram(6, u"runProgram(45);");
    wcag20LevelsAandAA();
    onStartTag(u"html", u"$htmltagcount = 1;");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        checkAs(kClfXhtml10Strict, {c.comments, u"<html><body><p>x</p></body></html>"});
        EXPECT_EQ(ids(), c.ids);
    }
    // French or English link texts satisfy the footer checks.
    checkAs(kClfXhtml10Strict, {u"<!--VTLCLF20_1COL-->", u"<html><body><p>x</p></body></html>"},
            linkTexts({u"AvisImportants", u"HautDeLaPage"}));
    // The two French texts, in mixed case, settle 2009080601 and 2009080602. What remains is the
    // menu bar.
    EXPECT_EQ(ids(), "2009080704e");
}

TEST_F(ClfChecksTest, Check45StopsWithANoteAtTheErrorLimit)
{
    giveProgram(6, u"runProgram(45);");
    onStartTag(u"html", u"$htmltagcount = 1;");
    // The limit is a single error. None of the link errors that a page without links gets in the
    // other tests is listed, only the two warnings.
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 1);
    checkAs(kClfXhtml10Transitional, {u"<html><body><p>x</p><>", u"<>", u"</body></html>"});
    // The WCAG note and the baseline error come first; nothing follows the note.
    EXPECT_EQ(ids(), "2011020800w 2011020900w");
    const PostedMessage note = withId(2011020800);
    EXPECT_EQ(note.text, "CLF 2.0 checking is incomplete because of too many errors and/or warnings. Please correct "
                         "the previous issues and recheck the document.");
    EXPECT_EQ(note.category, kClfCategory);

    // At the warning limit (reached by the WCAG note itself) the link errors that would follow
    // are not posted.
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 100);
    VTLSetInteger(validator, VTL_VI_MAXIMUM_WARNINGS, 0);
    checkAs(kClfXhtml10Strict, {u"<html><body><p>x</p></body></html>"});
    // The note that checking is incomplete is listed even though the maximum is 0, while the WCAG
    // note is not.
    EXPECT_EQ(ids(), "2011020800w");
}

// --- 49

TEST_F(ClfChecksTest, Check49PageKindFromTheTitle)
{
    const std::string kNoticesNote =
        "The document title appears to indicate that this document is an \"Important Notices\" page. See the CLF "
        "documentation for special comments that can be used to specify a page's language and type.";
    const std::string kContactNote =
        "The document title appears to indicate that this document is a \"Contact Us\" page. See the CLF "
        "documentation for special comments that can be used to specify a page's language and type.";
    struct Case {
        const char16_t *comments;
        const char16_t *title;
        std::string ids;
        int32_t notices;
        int32_t contact;
    };
    // The title is searched without case for the compressed forms, and extra words do no harm.
    // Spaces count, so "Contact Us" is not recognised. When both kinds are named the notices page
    // wins and $clfcontactuspage stays unset. A page kind given by a special comment keeps the
    // check silent.
    const Case cases[] = {
        {u"", u"CONTACTUS page", "2009080701m", -999, 1},
        {u"", u"ContactezNous", "2009080701m", -999, 1},
        {u"", u"ImportantNotices and ContactUs", "2009080608m", 1, -999},
        {u"", u"AvisImportants", "2009080608m", 1, -999},
        {u"", u"Contact Us", "", -999, -999},
        {u"<!--VTLCLF20_CONTENTPAGE-->", u"ContactUs", "", -999, -999},
    };
    // Run at the end tag, when the title's text is complete. The value is stored in the variable
    // before the check is called.
    onEndTag(u"title", u"$gvi23temp = getValueString(13); runProgram(49);");
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.title)));
        const std::u16string head = u"<html><head><title>" + std::u16string(c.title) + u"</title></head>";
        check({c.comments, head, u"<body><p>x</p></body></html>"});
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(intVariable(u"clfimpnoticespage"), c.notices);
        EXPECT_EQ(intVariable(u"clfcontactuspage"), c.contact);
        if (c.ids.empty())
            continue;
        const PostedMessage m = ours().front();
        EXPECT_EQ(m.category, kClfCategory);
        EXPECT_EQ(m.line, 2);
        // The three tags before the title take 6, 6 and 7 characters, 19 in all, so the finding
        // points at the first character of the title.
        EXPECT_EQ(m.column, 20);
        EXPECT_EQ(m.text, c.notices == 1 ? kNoticesNote : kContactNote);
    }
    clf(false);
    check({u"<html><head><title>ContactUs</title></head><body><p>x</p></body></html>"});
    EXPECT_EQ(ids(), "");
}

// Shows the two checks working together: 49 sets $clfimpnoticespage at the end of the title, and
// 48 at the end of the body then asks for the notices such a page needs, without any special
// comment.
TEST_F(ClfChecksTest, Check49MakesAnImportantNoticesPageForCheck48)
{
    onEndTag(u"title", u"$gvi23temp = getValueString(13); runProgram(49);");
    onEndTag(u"body", u"runProgram(48);");
    check({u"<html><head><title>ImportantNotices</title></head><body><p>Date Modified: 2024-01-31 Privacy Notice "
           u"Official Languages Notice Hyperlinking Notice Copyright / Permission to Reproduce</p></body></html>"});
    // The text has the date and four of the notices, so only the one about government symbols,
    // 2009080606, is missing. The message is from check 49, and the tip comes because the page has
    // no special comment.
    EXPECT_EQ(ids(), "2009080606w 2009080608m 2009081006c");
}

} // namespace
} // namespace vtl::test

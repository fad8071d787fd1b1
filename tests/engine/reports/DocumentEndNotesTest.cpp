// The notes given once for a whole document: skip links, unknown custom elements, CSS "IE hacks",
// IE conditional comments; none once a limit stopped the document.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/Utf.h"
#include "messages/MsgStoreW.h"

#include <string>

namespace vtl::test {
namespace {

// The notes are tested in two ways. Most tests feed a small document through noted(), set options,
// counters or names on the engine, and call postDocumentEndNotes() themselves; the ThroughAJob
// tests set flags on the validator and run a complete job. Whatever a note depends on must be set
// before the notes are posted, since they are made from the engine's state at that moment.
class DocumentEndNotesTest : public HtmlDocumentRunTest {
protected:
    // A document fed through the token handlers, its notes posted; extended messages off.
    ValEngineClass &noted(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5Doc,
                          uint32_t jobFlags2 = 0)
    {
        ValEngineClass &e = open(lines, docType, 0, jobFlags2);
        // Set after open() because the option belongs to the engine just opened. With it off the
        // notes use their short texts; a test that wants the long ones switches it on again after
        // this call.
        setEngineOption(e, 1001, 0x200, false);
        feed(e);
        return e;
    }

    // WCAG 2.0 (not 2.1) at level A.
    static void accessibilityLevelA(ValEngineClass &e)
    {
        // Three settings work together: the accessibility checks, level A, and the cleared bit
        // that keeps the guideline at 2.0, as in the expected category "WCAG 2.0 (Level A)". With
        // the level A bit off, no skip link note is given.
        setEngineOption(e, 1021, 0x100000, true);
        setEngineOption(e, 1035, 0x2, true);
        setEngineOption(e, 1035, 0x200, false);
    }

    // The word "none" stands for an absent message, so one string comparison covers both the text
    // and the absence of a note.
    static std::string text(ValEngineClass &e, int32_t id)
    {
        const MsgClass *m = withId(e, id);
        return m ? u8(m->text) : "none";
    }

    static std::string category(ValEngineClass &e, int32_t id)
    {
        const MsgClass *m = withId(e, id);
        return m ? u8(m->categoryText()) : "none";
    }
};

// The flag is set on the validator before each run, first for the short text and then for the long
// one. The number of comments decides between "comment was" and "comments were".
TEST_F(DocumentEndNotesTest, ConditionalCommentsThroughAJob)
{
    VTLSetFlag(validator, 1001, 0x200, 0);
    const int32_t one = run({.lines = {u"<!--[if IE 9]><p>x</p><![endif]-->"}});
    const ListedFinding note = findingWithId(one, 2015082400);
    EXPECT_EQ(note.type, msgtype::kWarning);
    EXPECT_EQ(note.text, "1 IE conditional comment was detected. The use of IE conditional comments is discouraged. "
                         "Visit https://en.wikipedia.org/wiki/Conditional_comment for more information.");
    // The note concerns the document as a whole, so it carries -1 instead of a line.
    EXPECT_EQ(note.line, -1);

    VTLSetFlag(validator, 1001, 0x200, 1);
    const int32_t two = run({.lines = {u"<!--[if IE 9]>a<![endif]-->", u"<!--[if lt IE 8]>b<![endif]-->"}});
    EXPECT_EQ(findingWithId(two, 2015082400).text,
              "2 IE conditional comments were detected. The use of IE conditional comments is discouraged. IE "
              "conditional comments work in IE5 to IE9 but support for them has been removed in IE 10 for standards "
              "and quirks mode (but not removed for compatibility view). An example of an IE conditional comment is "
              "<!--[if IE 9]> ... <![endif]-->. Visit https://en.wikipedia.org/wiki/Conditional_comment for more "
              "information.");
    // Both comments are closed with an endif, so the note about an unended one must be absent.
    EXPECT_EQ(countWithId(two, 2014013103), 0);
}

// In an AMP document the note has its own ID, is an error instead of a warning, and takes the
// place of the ordinary one. Its text keeps the example even though noted() switched the extended
// messages off.
TEST_F(DocumentEndNotesTest, ConditionalCommentsInAmpAndUnended)
{
    ValEngineClass &amp = noted({u"<!--[if IE]>x<![endif]-->"}, 0x1000400);
    amp.reports.postDocumentEndNotes();
    EXPECT_EQ(text(amp, 2016072811),
              "1 IE conditional comment was detected. Conditional comments are not allowed in AMP documents. An "
              "example of an IE conditional comment is <!--[if IE 9]> ... <![endif]-->. Visit "
              "https://en.wikipedia.org/wiki/Conditional_comment for more information.");
    EXPECT_EQ(withId(amp, 2016072811)->type, msgtype::kError);
    EXPECT_EQ(category(amp, 2016072811), "AMP HTML");
    EXPECT_EQ(withId(amp, 2015082400), nullptr);

    ValEngineClass &open = noted({u"<p>a</p>", u" <!--[if IE]>", u"-->x"});
    open.reports.postDocumentEndNotes();
    EXPECT_EQ(text(open, 2014013103),
              "There appears to be an unended IE conditional comment. Make sure that the IE conditional comment "
              "started on line 2 is properly ended (like with <![endif]--> or <!--<![endif]-->).");
    EXPECT_EQ(withId(open, 2014013103)->location.lineNum, 2);
    EXPECT_EQ(category(open, 2014013103), "Microsoft Internet Explorer");
}

// The note about missing links needs three things: no count variable, a document that is not
// partial, and a head inside html. Once the variable exists, its value decides alone, and the
// structure no longer matters: a plain paragraph with a count of 1 is reported as having one link.
TEST_F(DocumentEndNotesTest, SkipLinks)
{
    const char *missing = "No \"skip to\" links were detected in this document. [A, 2.4.1]. Visit "
                          "https://www.w3.org/TR/WCAG20-TECHS/G1.html for more information.";
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        uint32_t jobFlags2;
        int count; // -1: no count variable; -2: a string "2"
        int32_t id;
        const char *text;
    } cases[] = {
        {"page without a count", {u"<html><head></head><body></body></html>"}, 0, -1, 2018083101, missing},
        {"partial document", {u"<html><head></head></html>"}, 0x200, -1, 0, ""},
        {"no head", {u"<html><body></body></html>"}, 0, -1, 0, ""},
        {"head outside html", {u"<head></head>"}, 0, -1, 0, ""},
        {"one link",
         {u"<p>x</p>"},
         0,
         1,
         2018083103,
         "Detected 1 \"skip to\" link. [A, 2.4.1]. Visit https://www.w3.org/TR/WCAG20-TECHS/G1.html for more "
         "information."},
        {"links counted as text",
         {u"<p>x</p>"},
         0,
         -2,
         2018083103,
         "Detected 2 \"skip to\" links. [A, 2.4.1]. Visit https://www.w3.org/TR/WCAG20-TECHS/G1.html for more "
         "information."},
        {"none counted", {u"<html><head></head></html>"}, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = noted(c.lines, kHtml5Doc, c.jobFlags2);
        accessibilityLevelA(e);
        // A count of 0 is stored as a real value and gives no note, whereas -1 leaves the variable
        // absent and can bring the note about missing links. The string "2" must be read as the
        // number 2, down to the plural "links".
        if (c.count >= 0)
            e.findOrAddVariable(u"accwcag20_241_skiptolink_count")->setInt(c.count);
        else if (c.count == -2)
            e.findOrAddVariable(u"accwcag20_241_skiptolink_count")->setString(std::u16string_view(u"2"));
        e.reports.postDocumentEndNotes();
        // An ID of 0 in the table expects an empty list, so a note of another kind would fail the
        // case too.
        EXPECT_EQ(ids(e), c.id ? std::to_string(c.id) : "") << c.what;
        if (c.id) {
            EXPECT_EQ(text(e, c.id), c.text) << c.what;
            EXPECT_EQ(category(e, c.id), "WCAG 2.0 (Level A)") << c.what;
        }
    }
    // Only with the accessibility checks at WCAG level A.
    ValEngineClass &off = noted({u"<html><head></head></html>"});
    // The checks are on but level A is off, and the document is one that would otherwise draw the
    // note about missing links.
    setEngineOption(off, 1021, 0x100000, true);
    setEngineOption(off, 1035, 0x2, false);
    off.reports.postDocumentEndNotes();
    EXPECT_EQ(ids(off), "");
    ValEngineClass &extended = noted({u"<html><head></head></html>"});
    accessibilityLevelA(extended);
    // The bit 0x200 of option 1001 selects the long texts; it is unrelated to the same bit of
    // option 1035, which accessibilityLevelA() clears.
    setEngineOption(extended, 1001, 0x200, true);
    extended.reports.postDocumentEndNotes();
    EXPECT_EQ(text(extended, 2018083101),
              "No \"skip to\" links were detected in this document. Consider adding skip links (like <a "
              "href=\"#maincontent\">Skip to main content</a>) if it would improve accessibility. These links help "
              "some users navigate the site and/or quickly skip to the main content. [A, 2.4.1]. Visit "
              "https://www.w3.org/TR/WCAG20-TECHS/G1.html for more information.");
}

// The flags stay on the validator for both runs, so the partial document differs from the page
// only by its job flag, and that flag alone suppresses the note.
TEST_F(DocumentEndNotesTest, SkipLinkWarningThroughAJob)
{
    VTLSetFlag(validator, 1021, 0x100000, 1);
    VTLSetFlag(validator, 1035, 0x2, 1);
    VTLSetFlag(validator, 1001, 0x200, 0);
    const int32_t page = run({.lines = {u"<html><head></head><body><p>x</p></body></html>"}});
    const ListedFinding note = findingWithId(page, 2018083101);
    EXPECT_EQ(note.type, msgtype::kWarning);
    EXPECT_TRUE(note.text.starts_with("No \"skip to\" links were detected in this document. [A, 2.4.1]. Visit "))
        << note.text;
    const int32_t partial = run({.jobFlags2 = 0x200, .lines = {u"<html><head></head><body><p>x</p></body></html>"}});
    EXPECT_EQ(countWithId(partial, 2018083101), 0);
}

// Names are put straight into the structure store, so no markup is needed. The total counts
// different names, not uses: four additions with "my-b" twice give 3 elements, listed as 1x, 2x
// and 1x.
TEST_F(DocumentEndNotesTest, CustomElements)
{
    ValEngineClass &e = noted({u"x"});
    setEngineOption(e, 1021, 0x40000, true);
    StructureStoreW &tree = *e.structure();
    int column = 1;
    for (std::u16string_view name : {u"my-a", u"my-b", u"my-b", u"my-c"}) {
        StrStoreEx located{StrStoreW(name)};
        located.setLocationAt(new LocationRecord(4, 3, column), 0);
        tree.addCustomElementName(located);
        // The columns are 1, 11, 21 and 31, so a note at column 1 can only have taken the place of
        // the first name.
        column += 10;
    }
    e.reports.postDocumentEndNotes();
    EXPECT_EQ(text(e, 2018050800),
              "Found a total of 3 unknown custom elements in this document: my-a (1x), my-b (2x), my-c (1x).");
    EXPECT_EQ(withId(e, 2018050800)->type, msgtype::kWarning);
    EXPECT_EQ(withId(e, 2018050800)->location.charNum, 1) << "where the first one stands";
    EXPECT_EQ(category(e, 2018050800), "General Compatibility");

    ValEngineClass &one = noted({u"x"});
    // The option is off for the first attempt and on for the second with the same engine. The name
    // stays recorded in between, so the option alone decides. This name was given no location, and
    // the note is posted all the same.
    setEngineOption(one, 1021, 0x40000, false);
    StrStoreEx name{StrStoreW(u"x-y")};
    one.structure()->addCustomElementName(name);
    one.reports.postDocumentEndNotes();
    EXPECT_EQ(withId(one, 2018050800), nullptr) << "only with custom elements on";
    setEngineOption(one, 1021, 0x40000, true);
    one.reports.postDocumentEndNotes();
    EXPECT_EQ(text(one, 2018050800), "Found a total of 1 unknown custom element in this document: x-y (1x).");
}

// Names and values have separate counters and separate notes. The counters are set directly, and a
// counter of 0 must give no note at all.
TEST_F(DocumentEndNotesTest, CssHacks)
{
    // What each note says it found; "none" for no note.
    const struct {
        int32_t names, values;
        const char *nameCount;
        const char *valueCount;
    } cases[] = {
        {1, 0, "1 CSS property name. Due", "none"},
        {2, 3, "2 CSS property names. Due", "3 CSS property values. Due"},
        {0, 1, "none", "1 CSS property value. Due"},
    };
    // Cuts out the part that varies, from behind the 12 characters of "detected in " to the end of
    // "Due". For a single name that leaves the 24 characters "1 CSS property name. Due". A text
    // without the phrase is returned whole, which lets "none" through unchanged.
    auto found = [](const std::string &note) {
        const size_t at = note.find("detected in ");
        return at == std::string::npos ? note : note.substr(at + 12, note.find("Due") + 3 - at - 12);
    };
    for (const auto &c : cases) {
        ValEngineClass &e = noted({u"x"});
        e.resultCounter(10) = c.names;
        e.resultCounter(16) = c.values;
        e.reports.postDocumentEndNotes();
        EXPECT_EQ(found(text(e, 2010060800)), c.nameCount);
        EXPECT_EQ(found(text(e, 2014011501)), c.valueCount);
    }
    // The loop compares only the count, so the full wording is checked once here on a fresh
    // engine.
    ValEngineClass &e = noted({u"x"});
    e.resultCounter(16) = 1;
    e.reports.postDocumentEndNotes();
    EXPECT_EQ(text(e, 2014011501),
              "\"IE hacks\" for CSS property values (like values ending with \"\\9\", \"\\0\", or \"!important!\") "
              "detected in 1 CSS property value. Due to unusual and/or incorrect parsing methods, older versions of "
              "IE (like IE9 and below) don't fail on property values containing certain invalid values. Newer "
              "versions of IE and other browsers like Chrome, Firefox, and Safari will fail on these \"IE hacks\" "
              "causing the properties to be ignored. Please note that these types of hacks use invalid CSS and "
              "should be avoided whenever possible. Do a 'standards-compliant check' to detect these hacks as "
              "errors.");
    EXPECT_EQ(category(e, 2014011501), "Microsoft Internet Explorer");
}

TEST_F(DocumentEndNotesTest, Section508WithoutWcag20AA)
{
    // Section 508 asks for WCAG 2.0 at level AA too; level A alone draws the note.
    for (const bool levelAA : {false, true}) {
        // Level A and Section 508 are on in both passes; bit 0x4 is the one setting that changes,
        // so it must account for the difference.
        ValEngineClass &e = noted({u"<p>x</p>"});
        accessibilityLevelA(e);
        setEngineOption(e, 1035, 0x1, true);
        setEngineOption(e, 1035, 0x4, levelAA);
        setEngineOption(e, 1021, 0x400000, true);
        e.reports.postDocumentEndNotes();
        if (levelAA) {
            EXPECT_EQ(withId(e, 2017121800), nullptr);
            continue;
        }
        EXPECT_EQ(text(e, 2017121800),
                  "Section 508 checking is on but WCAG 2.0 AA checking is off. Section 508 compliant sites should "
                  "also be WCAG 2.0 AA compliant (per the 2017 update). WCAG 2.0 checking can be enabled in the "
                  "Validator Engine Options.");
        EXPECT_EQ(withId(e, 2017121800)->type, msgtype::kWarning);
        EXPECT_EQ(category(e, 2017121800), "Section 508 Accessibility Standards (2017)");
    }
}

// The second argument of addName sets the kind: 4 is reported as a pseudo-class, 2 as a
// pseudo-element. Each kind has one note that lists its names, in the singular for one name and
// the plural for two. Pseudo-elements are shown with a leading "::" that the stored names lack.
TEST_F(DocumentEndNotesTest, VendorSpecificCssNames)
{
    ValEngineClass &e = noted({u"x"});
    e.vendorPrefixes.addName(StrStoreW(u"-moz-focusring"), 4);
    e.vendorPrefixes.addName(StrStoreW(u"-webkit-scrollbar"), 2);
    e.vendorPrefixes.addName(StrStoreW(u"-moz-selection"), 2);
    e.reports.postDocumentEndNotes();
    EXPECT_EQ(text(e, 2013120903),
              "The following vendor specific CSS pseudo-class was used: \"-moz-focusring\". Proprietary CSS "
              "pseudo-classes are typically ignored unless doing a 'standards-compliant check'.");
    EXPECT_EQ(withId(e, 2013120903)->type, msgtype::kMessage);
    EXPECT_EQ(category(e, 2013120903), "General Compatibility");
    const std::string elements = text(e, 2012020204);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins. The two names are then looked for separately, which leaves their order open.
    EXPECT_EQ(elements.rfind("The following vendor specific CSS pseudo-elements were used: ", 0), 0u) << elements;
    EXPECT_NE(elements.find("\"::-webkit-scrollbar\""), std::string::npos) << elements;
    EXPECT_NE(elements.find("\"::-moz-selection\""), std::string::npos) << elements;
    EXPECT_EQ(withId(e, 2012021503), nullptr);

    // A standards-compliant check makes them errors, with the next ID.
    ValEngineClass &strict = noted({u"x"});
    // The flag is added to those already set and must be there before the notes are posted,
    // because it decides both the type and the ID.
    strict.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    strict.vendorPrefixes.addName(StrStoreW(u"-moz-focusring"), 4);
    strict.reports.postDocumentEndNotes();
    EXPECT_EQ(withId(strict, 2013120903), nullptr);
    ASSERT_NE(withId(strict, 2013120904), nullptr);
    EXPECT_EQ(withId(strict, 2013120904)->type, msgtype::kError);
}

// Three different stops are tried: the error limit, the warning limit and a stopped engine. Each
// one alone must suppress the notes.
TEST_F(DocumentEndNotesTest, NothingAfterALimitOrATermination)
{
    for (int stop = 0; stop < 3; ++stop) {
        // This document would otherwise draw several notes: html with a head but no skip link
        // count, and a conditional comment. The counter below adds a CSS note, so an empty list
        // shows that all three are held back. The stop is set after feeding, so the document
        // itself has been handled in full.
        ValEngineClass &e = noted({u"<html><head></head></html><!--[if IE]>x<![endif]-->"});
        accessibilityLevelA(e);
        e.resultCounter(10) = 1;
        if (stop == 0)
            e.store()->errorLimitReached = true;
        else if (stop == 1)
            e.store()->warningLimitReached = true;
        else
            e.stateWord |= enginestate::kStop;
        e.reports.postDocumentEndNotes();
        EXPECT_EQ(ids(e), "") << stop;
    }
}

} // namespace
} // namespace vtl::test

// runProgram(14) on presentational elements and runProgram(15) on skipped heading levels, run
// from start-tag programs of whole documents: which advice is posted, once, in which form.
#include "builtins/TagProgramJobTestUtil.h"

#include "options/OptionFlags.h"

#include <algorithm>
#include <tuple>

namespace vtl::test {
namespace {

// The tests choose accessibility standards with these bits, which options() turns into validator
// flags, and attach runProgram(14) or runProgram(15) to elements with tag(). run() then checks a
// whole document, and posts() boils its result down to one string of ids, types and places that
// the case tables can compare. Flags and tag programs have to be in place before run(). Where
// wording or category matters, the tests go to the single finding or its message record instead.
enum Options : uint32_t {
    kAcc = 1,
    kWcag10 = 2,
    kP2 = 4,
    kWcag20 = 8,
    kLevelA = 16,
};

class PresentationChecksTest : public TagProgramJobTest {
protected:
    // Sets every flag in the table on or off, not just those in the argument, so nothing is left
    // over from the previous case. For kAcc | kWcag10, which is 3, the first two are switched on
    // and the other three off.
    void options(uint32_t on)
    {
        const std::pair<uint32_t, OptionFlag> flags[] = {
            {kAcc, optflag::kAccessibility}, {kWcag10, optflag::kWcag10},       {kP2, optflag::kWcag10Priority2},
            {kWcag20, optflag::kWcag20},     {kLevelA, optflag::kWcag20LevelA},
        };
        for (const auto &[bit, flag] : flags)
            VTLSetFlag(validator, flag.group, flag.mask, (on & bit) ? 1 : 0);
        // The priority and level names would be appended to the texts.
        VTLSetFlag(validator, optflag::kWcag10ByPriority.group, optflag::kWcag10ByPriority.mask, 0);
        // References within the wording, such as "[P2, 3.5]" or "[A, 1.3.1]", do not depend on
        // these two flags; the expected texts still contain them.
        VTLSetFlag(validator, optflag::kWcag20ByLevel.group, optflag::kWcag20ByLevel.mask, 0);
    }

    // The findings with ids on the document's lines as "id:type@line:column", by place, then id.
    static std::string posts(int32_t result)
    {
        std::vector<ListedFinding> listed = findings(result);
        // Two findings at one place are ordered by id, which is why the WCAG 1.0 form comes before
        // the WCAG 2 form in the expected strings.
        std::stable_sort(listed.begin(), listed.end(), [](const ListedFinding &a, const ListedFinding &b) {
            return std::tie(a.line, a.column, a.id) < std::tie(b.line, b.column, b.id);
        });
        std::string out;
        // A finding without a document line or with a small or negative id is skipped. An empty
        // string therefore means no advice with such an id, not that the document had no findings
        // at all.
        for (const ListedFinding &f : listed)
            if (f.line >= 1 && f.id > 2000000000)
                out += (out.empty() ? "" : " ") + std::to_string(f.id) + ":" + std::to_string(f.type) + "@" +
                       std::to_string(f.line) + ":" + std::to_string(f.column);
        return out;
    }
};

struct PresentationCase {
    const char *name;
    uint32_t options;
    // The list does not own its strings; it refers to an array that lives as long as the table it
    // is written in. A case copied out of its table must not outlive that table.
    std::initializer_list<std::u16string_view> lines;
    // In the format of posts(), with entries separated by one blank; "" when none is expected.
    std::string posts;
};

TEST_F(PresentationChecksTest, Check14OncePerKindOfElement)
{
    // Columns point at the element name, not at the bracket. In the first case "<b>x</b>" and
    // "<B>y</B>" take 16 columns and the blank is the 17th, so "<i>" opens in column 18 and its
    // name is at 19. The number after the id is the message type, 4 or 2 here.
    const PresentationCase cases[] = {
        // "b" and "B" share a counter; "i" has its own.
        {"b B i",
         kAcc,
         {u"<!DOCTYPE html><html><body><p>", u"<b>x</b><B>y</B> <i>z</i></p></body></html>"},
         "2011091307:4@2:2 2011091306:4@2:19"},
        {"font and center share the general advice",
         kAcc,
         {u"<!DOCTYPE html><html><body><p>", u"<font>x</font></p><center>y</center></body></html>"},
         "2003012802:2@2:2"},
        {"small and u",
         kAcc,
         {u"<!DOCTYPE html><html><body><p><small>x</small><u>y</u></p></body></html>"},
         "2011082000:4@1:32 2011091400:4@1:48"},
        {"accessibility off", 0, {u"<!DOCTYPE html><html><body><p><b>x</b><font>y</font></p></body></html>"}, ""},
    };
    // Each name is registered in lower case only, yet the program also has to run for tags written
    // in upper case, such as "<B>".
    for (const char16_t *name : {u"b", u"i", u"small", u"u", u"font", u"center"})
        tag(name, u"runProgram(14);");
    for (const PresentationCase &c : cases) {
        SCOPED_TRACE(c.name);
        options(c.options);
        // Only id, type and place are compared here; the wording is left to the next test.
        EXPECT_EQ(posts(run({.lines = c.lines})), c.posts);
    }
}

TEST_F(PresentationChecksTest, Check14Texts)
{
    struct TextCase {
        // The complete start tag, brackets included, because it is put into the document as a line
        // of its own.
        const char16_t *element;
        uint32_t options;
        // Only the beginning of the message is compared with this, so a row may stop in
        // mid-sentence, as the one for "s" does.
        std::string text;
        std::string category;
    };
    // Shared by the three font rows, whose messages differ only in the sentence before it.
    const std::string general = "The \"font\" element is a presentational element and is obsolete in HTML5. Elements "
                                "that are often used for presentation include \"font\", \"b\", \"i\", \"big\", \"u\", "
                                "and others. For presentation, consider using style sheets (CSS) instead. Use HTML "
                                "elements only for content and structure and not for layout and presentation. Use the "
                                "\"em\" and \"strong\" elements for structural emphasis. This message is displayed "
                                "only once.";
    // The font rows show that WCAG 1.0 alone changes nothing: only together with priority 2 does
    // the first sentence gain "[P2, 3.3]" and the category become "WCAG 1.0". "TT" and "B" are
    // quoted as the document writes them, not as they were registered.
    const TextCase cases[] = {
        {u"<font>", kAcc, "Style sheets should be used to control layout and presentation. " + general,
         "General Accessibility"},
        // Priority 2 off: the general-accessibility form.
        {u"<font>", kAcc | kWcag10, "Style sheets should be used to control layout and presentation. " + general,
         "General Accessibility"},
        {u"<font>", kAcc | kWcag10 | kP2,
         "Style sheets should be used to control layout and presentation [P2, 3.3]. " + general, "WCAG 1.0"},
        {u"<s>", kAcc,
         "Style sheets should be used to control layout and presentation. The \"s\" element is a presentational "
         "element. Elements that are often used",
         "General Accessibility"},
        {u"<TT>", kAcc,
         "Style sheets should be used to control layout and presentation. The \"TT\" element is a presentational "
         "element and is obsolete in HTML5.",
         "General Accessibility"},
        {u"<B>", kAcc,
         "Style sheets should be used to control layout and presentation. The \"B\" element is a presentational "
         "element in HTML 4 but not in HTML5. If \"B\" is being used just for bold text then CSS should be used "
         "instead. If using \"B\" for semantic reasons, like for representing text to which attention is being drawn "
         "for utilitarian purposes (without conveying any extra importance and with no implication of an alternate "
         "voice or mood), then it should be acceptable. Note: Use \"B\" as a last resort when no other element is "
         "appropriate. Use HTML elements only for content and structure and not for layout and presentation. This "
         "message is displayed only once.",
         "General Accessibility"},
        {u"<u>", kAcc,
         "Style sheets should be used to control layout and presentation. The \"u\" element is a presentational "
         "element in HTML 4 but not in HTML5. If \"u\" is being used just for underlined text then CSS should be "
         "used instead (text-decoration: underline). If using \"u\" for semantic reasons, like for representing text "
         "with an unarticulated, though explicitly rendered, non-textual annotation, such as labeling the text as "
         "being misspelt, then it should be acceptable. Note: The \"u\" element is often rendered with an underline. "
         "Therefore, it is recommended that \"u\" be avoided where it could be confused for a hyperlink. Use HTML "
         "elements only for content and structure and not for layout and presentation. This message is displayed "
         "only once.",
         "General Accessibility"},
    };
    for (const char16_t *name : {u"b", u"u", u"font", u"s", u"tt"})
        tag(name, u"runProgram(14);");
    // The font tag is checked in three runs and the advice is expected in each, so "only once"
    // counts within one document and starts again with the next.
    for (const TextCase &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.element)) + " " + std::to_string(c.options));
        options(c.options);
        // The element is never closed, so other findings may be posted as well. The advice is
        // therefore picked out by its first words.
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", c.element, u"x</p></body></html>"}});
        const std::vector<ListedFinding> list = findings(result);
        // Points into the list above, which has to stay alive and unchanged until the last use of
        // the pointer.
        const ListedFinding *advice = nullptr;
        for (const ListedFinding &f : list)
            if (f.text.starts_with("Style sheets"))
                advice = &f;
        // Ends the test before the pointer is used if no advice was posted.
        ASSERT_NE(advice, nullptr);
        // If the message is shorter than the expected text, substr returns all of it and the
        // comparison fails as it should.
        EXPECT_EQ(advice->text.substr(0, c.text.size()), c.text);
        // The category is read from the stored message record, found through the id of the listed
        // advice.
        const MsgClass *record = messageWithId(result, advice->id);
        ASSERT_NE(record, nullptr);
        // A record may have no category; that counts as "" and fails against the names expected
        // here.
        EXPECT_EQ(record->category ? u8(*record->category) : "", c.category);
    }
}

TEST_F(PresentationChecksTest, Check15OnceInOneOrBothForms)
{
    // With both standards on, one heading gets two findings at the same place, one for each form.
    // The last case leaves every standard on and drops only kAcc, which shows that the general
    // switch is needed too.
    const PresentationCase cases[] = {
        {"WCAG 1.0 priority 2",
         kAcc | kWcag10 | kP2,
         {u"<!DOCTYPE html><html><body><h2>a</h2>", u"<h4>b</h4><h4>c</h4></body></html>"},
         "2003013001:2@2:2"},
        {"both standards",
         kAcc | kWcag10 | kP2 | kWcag20 | kLevelA,
         {u"<!DOCTYPE html><html><body>", u"<h4>b</h4><h4>c</h4></body></html>"},
         "2003013001:2@2:2 2009101401:2@2:2"},
        {"WCAG 2 level A only",
         kAcc | kWcag20 | kLevelA,
         {u"<!DOCTYPE html><html><body><h4>b</h4></body></html>"},
         "2009101401:2@1:29"},
        {"priority 2 off", kAcc | kWcag10, {u"<!DOCTYPE html><html><body><h4>b</h4></body></html>"}, ""},
        {"accessibility off",
         kWcag10 | kP2 | kWcag20 | kLevelA,
         {u"<!DOCTYPE html><html><body><h4>b</h4></body></html>"},
         ""},
    };
    // Only h4 runs the check, so the h2 in the first case posts nothing itself. The second h4
    // stays silent because the first has already used up the one message.
    tag(u"h4", u"runProgram(15);");
    for (const PresentationCase &c : cases) {
        SCOPED_TRACE(c.name);
        options(c.options);
        EXPECT_EQ(posts(run({.lines = c.lines})), c.posts);
    }
}

TEST_F(PresentationChecksTest, Check15CountsEvenWhenNoFormIsShown)
{
    // Copies the counter into a variable of its own right after the check, so the test can read it
    // once the run is over.
    tag(u"h4", u"runProgram(15); $count = $headingorderaccessibility_msgcount;");
    // The reset has to come before the call; after it, the check would still see the count left by
    // the h4.
    tag(u"h5", u"$headingorderaccessibility_msgcount = 0; runProgram(15);");
    options(kAcc | kWcag10);
    int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><h4>a</h4></body></html>"}});
    // WCAG 1.0 is on but its priority 2 is off. The check counts this call although it has no form
    // to show, so the counter is 1 while posts() is empty.
    EXPECT_EQ(intVariable(result, u"count"), 1);
    EXPECT_EQ(posts(result), "");
    // Neither standard on: the counter is not touched.
    options(kAcc);
    result = run({.lines = {u"<!DOCTYPE html><html><body><h4>a</h4></body></html>"}});
    // A check that merely initialised the counter would give 0 here, and one that counted would
    // give 1.
    EXPECT_EQ(intVariable(result, u"count"), -1000);

    // A program that resets the counter gets the advice again.
    options(kAcc | kWcag10 | kP2);
    result = run({.lines = {u"<!DOCTYPE html><html><body><h4>a</h4><h5>b</h5></body></html>"}});
    // "<h4>a</h4>" is 10 characters long, so the second name stands at 29 + 10 = 39. The h5
    // directly follows an h4 and still gets the advice, so what counts here is the call and the
    // reset counter, not a skipped level.
    EXPECT_EQ(posts(result), "2003013001:2@1:29 2003013001:2@1:39");
}

TEST_F(PresentationChecksTest, Check15Texts)
{
    tag(u"h4", u"runProgram(15);");
    // With all five options on, one document yields both forms, and each is then fetched by its
    // own id.
    options(kAcc | kWcag10 | kP2 | kWcag20 | kLevelA);
    const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><h2>a</h2><h4>b</h4></body></html>"}});
    const MsgClass *wcag10 = messageWithId(result, 2003013001);
    ASSERT_NE(wcag10, nullptr);
    // Compared in full, unlike the texts of check 14, so anything added at the end fails as well.
    // The "h4" in the sentence on the level used is the element whose program ran.
    EXPECT_EQ(u8(wcag10->text),
              "Heading elements should be used to convey structure and should be used according to specification "
              "[P2, 3.5]. Order heading elements properly and avoid skipping levels. For example, \"h2\" should be "
              "used after \"h1\" and \"h5\" should be used after \"h4\". The \"h4\" level was used without first using "
              "the prior level. This message is displayed only once.");
    EXPECT_EQ(wcag10->category ? u8(*wcag10->category) : "", "WCAG 1.0");
    const MsgClass *wcag20 = messageWithId(result, 2009101401);
    // Needed apart from the first assertion, since either form can be missing while the other is
    // posted.
    ASSERT_NE(wcag20, nullptr);
    EXPECT_EQ(
        u8(wcag20->text),
        "Avoid skipping heading levels [A, 1.3.1]. For example, \"h2\" should be used after \"h1\" and \"h5\" "
        "should be used after \"h4\". The \"h4\" level was used without first using the prior level. Note: "
        "Don't use heading elements for only presentational effect [A, 1.3.1; F43]. Visit "
        "https://www.w3.org/TR/WCAG20-TECHS/F43.html for more information. Do use a heading element to begin each "
        "section of content [A, 2.4.1; H69]. Visit https://www.w3.org/TR/WCAG20-TECHS/H69.html for more "
        "information. This message is displayed only once.");
}

TEST_F(PresentationChecksTest, OutsideATagProgramTheTagNameIsRefused)
{
    // This program is not attached to a tag, so there is no current tag name for the check to ask
    // for.
    giveProgram(5, u"runProgram(14);");
    options(kAcc);
    const int32_t result = run({.lines = {u"<p>x</p>"}});
    // Any match gives a non-empty string, so this only requires that the refusal was reported, not
    // how often or where.
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: getTagName()"), "");
    // The refusal is itself a finding but does not pass the filter in posts(). The empty string
    // shows that no advice followed it.
    EXPECT_EQ(posts(result), "");
}

} // namespace
} // namespace vtl::test

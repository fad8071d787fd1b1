// AMP HTML documents as a small configuration's programs check them: prohibited tags and
// attributes, components in other pages, the scripts components need, the head and body, and the
// layout values of components.
#include "rules/AttributeCheckJobTestUtil.h"

#include "messages/CatalogueEngine.h"
#include "language/VariableArray.h"

#include <string>

namespace vtl::test {
namespace {

// Builds small HTML pages, runs each through a validation job whose tag and attribute programs
// call the checks by number, and compares the findings that come back with expected texts, ids and
// types. One fixture wires only the layout attribute to check 122; the other wires a whole AMP
// page, where the html, head and script programs leave values behind for later elements. Each run
// yields a result number, and the helpers use it to read that run's findings and rule-language
// variables. Options and flags set in a test stay for its later runs, so the order of runs
// matters.
class AmpLayoutCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        // The same program on every tag, so the element name alone decides which values are
        // allowed. The div is there as a tag that is no component: the check is called for it too
        // and has to stay silent.
        for (const char16_t *name : {u"amp-img", u"amp-sidebar", u"amp-audio", u"amp-live-list", u"div"})
            attribute(tag(name), u"layout", u"runProgram(122); $kind = $runprogram122layouttype;");
    }

    // Keeps the findings whose text contains "is invalid.", so that other findings on the same
    // page cannot upset the comparison. Several are joined by " | " in the order they are listed.
    static std::string layoutFindings(int32_t result)
    {
        std::string out;
        for (const ListedFinding &f : findings(result))
            if (f.text.find("is invalid.") != std::string::npos)
                out += (out.empty() ? "" : " | ") + f.text;
        return out;
    }
};

// Each case checks two independent results: the finding and the kind the check leaves for the
// calling program. A refused value still has its kind: "fixed" on amp-sidebar is reported, yet
// $kind is 2.
TEST_F(AmpLayoutCheckTest, ValuesTheComponentDoesNotAllow)
{
    const struct {
        std::u16string_view body;
        std::string found;
        // What $kind holds after the run. In these cases it is 2 for fixed, 3 for responsive in
        // either letter case, 5 for fill, and 0 when the value is no keyword or the tag is no
        // component.
        int32_t kind;
    } cases[] = {
        {u"<amp-img layout=responsive></amp-img>", "", 3},
        {u"<amp-img layout=RESPONSIVE></amp-img>", "", 3},
        {u"<amp-sidebar layout=fixed></amp-sidebar>",
         "The value \"fixed\" is invalid. The allowed value for the \"layout\" attribute for the \"amp-sidebar\" "
         "element is: \"nodisplay\".",
         2},
        {u"<amp-audio layout=fill></amp-audio>",
         "The value \"fill\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-audio\" element "
         "are: \"fixed\", \"fixed-height\", and \"nodisplay\".",
         5},
        {u"<amp-live-list layout=fixed></amp-live-list>",
         "The value \"fixed\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-live-list\" "
         "element are: \"fixed-height\" and \"container\".",
         2},
        // Not trimmed: no keyword.
        {u"<amp-img layout=\" fixed\"></amp-img>",
         "The value \" fixed\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-img\" element "
         "are: \"fixed\", \"fixed-height\", \"responsive\", \"fill\", \"container\", \"nodisplay\", and "
         "\"flex-item\".",
         0},
        {u"<div layout=x></div>", "", 0},
    };
    for (const auto &c : cases) {
        const int32_t result = runBody(c.body);
        EXPECT_EQ(layoutFindings(result), c.found) << u8(c.body);
        EXPECT_EQ(intVariable(result, u"kind"), c.kind) << u8(c.body);
    }
}

// The page's own html element says it is AMP HTML with its amp attribute; the head sets
// headtagcount and scripts declare components as the shipped configuration does.
class AmpDocumentTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        // The program belongs to the attribute, so a page that opens with a plain html tag never
        // runs it. The tests for pages that are not AMP depend on that.
        attribute(tag(u"html"), u"amp", u"setValueInt(3, 16777216);");
        // A start-tag program: the variable is still unset for a component that stands before the
        // head, and stays unset in a page without a head tag.
        tag(u"head", u"$headtagcount = 1;");
        tag(u"title");
        tag(u"body");
        // Appends each declared name exactly as written. Nothing folds the case here, which is why
        // a script declared as "AMP-carousel" does not serve amp-carousel.
        attribute(tag(u"script"), u"custom-element", u"$ampstuff['customelements'][] = CurrentAttValue;");
        for (const char16_t *name : {u"amp-carousel", u"amp-state", u"amp-img"})
            tag(name, u"runProgram(121);");
        for (const char16_t *name : {u"img", u"frame"})
            tag(name, u"runProgram(120);", 2);
        // The check used for the img and frame tags, here called from an attribute's program: it
        // then judges the attribute and not the tag around it.
        attribute(tag(u"div"), u"style", u"runProgram(120);");
        tag(u"style", u"runProgram(21);");
        giveProgram(6, u"runProgram(123);");
        // Turns extended messages on, so the expected texts include the example script. Passing
        // false as the third argument turns them off again.
        option(1001, 0x200);
    }

    // An AMP page: the scripts of the head, then the body.
    int32_t runAmp(std::u16string_view scripts, std::u16string_view body, std::u16string_view html = u"<html amp>")
    {
        return run({.lines = {u"<!DOCTYPE html>", html, u"<head><title>t</title>", scripts, u"</head><body>", body,
                              u"</body></html>"}});
    }

    // "ampstuff"["elementsused"][name] as an integer; -1 when there is none.
    static int32_t usedCount(int32_t result, std::u16string_view name)
    {
        const VariableStore *ampstuff = engineOf(result)->findVariable(u"ampstuff");
        const VariableStore *used = ampstuff ? element(*ampstuff, u"elementsused") : nullptr;
        const VariableStore *count = used ? element(*used, name) : nullptr;
        return count && count->isInt() ? count->intValue() : -1;
    }

    // Null when the variable holds no array or the array has no such key. The index is written by
    // findKey and is used only after findKey has succeeded.
    static const VariableStore *element(const VariableStore &array, std::u16string_view key)
    {
        int32_t index = 0;
        const VariableArray *elements = array.array();
        return elements && elements->findKey(StrStoreW(key), index) ? elements->at(static_cast<uint32_t>(index))
                                                                    : nullptr;
    }

    // The ids of the missing-script findings, 2019111302 for amp-carousel and 2019111505 for
    // amp-state. Findings with other ids are left out of the comparison.
    static constexpr std::initializer_list<int32_t> kScriptIds = {2019111302, 2019111505};
};

// The script a component needs is not always named after it: amp-state is satisfied by amp-bind,
// and declaring amp-state itself still gives the finding.
TEST_F(AmpDocumentTest, ComponentScriptsTheHeadDeclares)
{
    const std::u16string_view carousel = u"<amp-carousel></amp-carousel>";
    const struct {
        const char *label;
        std::u16string_view scripts;
        std::u16string_view body;
        std::string ids;
    } cases[] = {
        {"carousel without its script", u"", carousel, "2019111302"},
        {"carousel declared", u"<script async custom-element=\"amp-carousel\"></script>", carousel, ""},
        {"declared names compare exactly", u"<script custom-element=\"AMP-carousel\"></script>", carousel,
         "2019111302"},
        {"amp-state needs amp-bind", u"<script custom-element=\"amp-bind\"></script>", u"<amp-state></amp-state>", ""},
        {"amp-state declared as itself", u"<script custom-element=\"amp-state\"></script>", u"<amp-state></amp-state>",
         "2019111505"},
        {"amp-img needs no script", u"", u"<amp-img></amp-img>", ""},
    };
    for (const auto &c : cases) {
        const int32_t result = runAmp(c.scripts, c.body);
        EXPECT_EQ(idList(result, kScriptIds), c.ids) << c.label;
    }
    // The message names the element the page used, while its example gives the script that has to
    // be declared, so the two names differ for amp-state.
    EXPECT_EQ(firstTextWith(runAmp(u"", u"<amp-state></amp-state>"), "amp-bind-0.1.js"),
              "The required script that allows the use of \"amp-state\" elements in AMP documents was not used in the "
              "\"head\" section. Example of the missing required script: <script async custom-element=\"amp-bind\" "
              "src=\"https://cdn.ampproject.org/v0/amp-bind-0.1.js\"></script>. Visit "
              "https://amp.dev/documentation/components/amp-state/ for more information. This message is displayed up "
              "to 3 times.");

    // Without extended messages the example goes; before the head nothing is asked of scripts.
    option(1001, 0x200, false);
    EXPECT_EQ(firstTextWith(runAmp(u"", carousel), "required script"),
              "The required script that allows the use of \"amp-carousel\" elements in AMP documents was not used in "
              "the \"head\" section. Visit https://amp.dev/documentation/components/amp-carousel/ for more "
              "information. This message is displayed up to 3 times.");
    // The same component stands before and after the head. Only one id is expected, so the early
    // one is not reported.
    const int32_t early = run({.lines = {u"<!DOCTYPE html>", u"<html amp>", carousel, u"<head><title>t</title></head>",
                                         u"<body>", carousel, u"</body></html>"}});
    EXPECT_EQ(idList(early, kScriptIds), "2019111302");
}

// Both spellings of amp-img add to one entry, giving 2. The lookup of "AMP-IMG" has to return -1,
// which shows that no second entry was made under the name as written.
TEST_F(AmpDocumentTest, ComponentsAreCountedByLowerCaseName)
{
    const int32_t result = runAmp(u"", u"<amp-img></amp-img><AMP-IMG></AMP-IMG><amp-carousel></amp-carousel>");
    EXPECT_EQ(usedCount(result, u"amp-img"), 2);
    EXPECT_EQ(usedCount(result, u"amp-carousel"), 1);
    EXPECT_EQ(usedCount(result, u"AMP-IMG"), -1);
}

TEST_F(AmpDocumentTest, ComponentsInPagesThatAreNotAmp)
{
    const std::string undeclared = "AMP HTML tag was used but the \"html\" tag and/or the DOCTYPE did not indicate";
    const std::string snippet = "tag was used so assuming this document is a snippet";
    // A page of its own: every component, no snippet, and the AMP checks stay silent.
    const int32_t page = runAmp(u"", u"<amp-img></amp-img><amp-img></amp-img><img src=\"a.png\">", u"<html>");
    EXPECT_EQ(idTypes(page, [&](const ListedFinding &f) { return f.text.find(undeclared) != std::string::npos; }),
              "-1:e -1:e");
    EXPECT_EQ(firstTextWith(page, undeclared),
              "The \"amp-img\" " + undeclared +
                  " that this is an AMP HTML document. If this is an AMP document then "
                  "use the \"amp\" attribute with the \"html\" tag and the DOCTYPE <!doctype html>.");
    EXPECT_EQ(findingsWith(page, snippet), "");
    EXPECT_EQ(idList(page, {2016072702}), "");

    // A fragment: once the snippet, then an AMP document whose checks run.
    const int32_t fragment = run({.lines = {u"<amp-img></amp-img>", u"<amp-img></amp-img><img src=\"a.png\">"}});
    EXPECT_EQ(idTypes(fragment, [](const ListedFinding &f) { return f.id == 2016071904 || f.id == 2016072702; }),
              "2016071904:m 2016072702:e");
    EXPECT_EQ(findingsWith(fragment, undeclared), "");
}

TEST_F(AmpDocumentTest, ProhibitedTagsAndAttributes)
{
    const std::u16string_view body = u"<img src=\"a.png\"><frame><div style=\"x\">a</div>";
    const int32_t plain = runAmp(u"", body);
    // The filter takes both wordings of the check, one for tags and one for attributes. Only the
    // img finding has an id of its own; frame and style come with -1.
    EXPECT_EQ(idTypes(plain,
                      [](const ListedFinding &f) {
                          return f.text.find("prohibited") != std::string::npos ||
                                 f.text.find("may not appear") != std::string::npos;
                      }),
              "2016072702:e -1:e -1:e");
    EXPECT_EQ(firstTextWith(plain, "\"frame\""), "The \"frame\" tag is prohibited in AMP HTML documents.");
    // With this flag the two findings without an id receive 2019070913 and 2019070914. It is
    // cleared again below so that the last run uses the fixture's usual state.
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    EXPECT_EQ(idList(runAmp(u"", body), {2016072702, 2019070913, 2019070914}), "2016072702 2019070913 2019070914");
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
    // Outside AMP documents the dispatcher keeps the check quiet.
    EXPECT_EQ(findingsWith(runAmp(u"", body, u"<html>"), "AMP HTML documents"), "");
}

TEST_F(AmpDocumentTest, HeadBodyAndTheKeyframesStyleSheet)
{
    const std::initializer_list<int32_t> ids = {2016072700, 2016072701, 2019112001};
    const std::u16string_view keyframes = u"<style amp-keyframes>@keyframes a {}</style>";
    EXPECT_EQ(idList(runAmp(u"", u"<p>a</p>"), ids), "");
    // Without head and body tags both ids are expected. The next page has a head but no body tag,
    // so 2016072701 is left alone.
    EXPECT_EQ(idList(run({.lines = {u"<!DOCTYPE html>", u"<html amp><title>t</title><p>a</p></html>"}}), ids),
              "2016072700 2016072701");
    EXPECT_EQ(idList(run({.lines = {u"<!DOCTYPE html>", u"<html amp><head><title>t</title></head><p>a</p></html>"}}),
                     ids),
              "2016072701");
    // Each keyframes style sheet has a paragraph after it, so neither is last in the body and both
    // are reported. With the sheet after the paragraph, as in the final run, nothing is.
    const std::u16string_view notLast[] = {keyframes, u"<p>a</p>", keyframes, u"<p>b</p>"};
    std::u16string body;
    for (const std::u16string_view part : notLast)
        body += part;
    EXPECT_EQ(idList(runAmp(u"", body), ids), "2019112001 2019112001");
    EXPECT_EQ(idList(runAmp(u"", std::u16string(u"<p>a</p>") + std::u16string(keyframes)), ids), "");
}

} // namespace
} // namespace vtl::test

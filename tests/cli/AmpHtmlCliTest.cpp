// AMP HTML pages (<html amp>, <html ⚡>), AMP components in other pages and AMP snippets, as the
// vantrel host checks them with the shipped configuration and the default options.
#include "CliOutputUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl::test {
namespace {

const std::string kAmpHead = "<!doctype html><html amp lang=\"en\"><head><meta charset=\"utf-8\"><title>Page</title>";
const std::string kCarouselScript =
    "<script async custom-element=\"amp-carousel\" src=\"https://cdn.ampproject.org/v0/amp-carousel-0.1.js\">"
    "</script>";

std::string ampPage(const std::string &head, const std::string &body)
{
    return kAmpHead + head + "</head><body>\n" + body + "\n</body></html>\n";
}

struct AmpCase {
    const char *label;
    std::string document;
    // Texts each of which exactly one line of the file holds, and texts none holds.
    std::vector<std::string> once;
    // Searched for in all of the document's output, so a short piece such as "AMP" rules out every
    // message that contains it.
    std::vector<std::string> absent;
};

class AmpHtmlCliTest : public ::testing::Test {
protected:
    // Checks every document in one run of the host.
    void checkAll(const std::vector<AmpCase> &cases)
    {
        std::vector<std::string> documents;
        for (const AmpCase &c : cases)
            documents.push_back(c.document);
        // Results are matched to cases by index, so this needs one entry of lines for each
        // document, in the order given.
        const std::vector<std::vector<std::string>> found = cliCheckPagesText(dir, documents, "");
        for (size_t i = 0; i < cases.size(); ++i) {
            const AmpCase &c = cases[i];
            std::string all;
            for (const std::string &line : found[i])
                all += line + "\n";
            // The trace lasts for one turn of the loop, so a failure shows the label, document and
            // findings of its own case only.
            SCOPED_TRACE(std::string(c.label) + "\n" + c.document + "\n" + all);
            // A text ending in a line feed ends its line.
            for (const std::string &text : c.once) {
                int count = 0;
                // A line adds at most 1, even if it holds the text twice. The line feed is put
                // back so that a text ending in one matches only at the line's end, proving that
                // nothing such as a message id follows.
                for (const std::string &line : found[i])
                    count += (line + "\n").find(text) != std::string::npos;
                EXPECT_EQ(count, 1) << text;
            }
            for (const std::string &text : c.absent)
                EXPECT_EQ(all.find(text), std::string::npos) << text;
        }
    }

    TempDir dir;
};

TEST_F(AmpHtmlCliTest, ProhibitedMarkupAndLayoutValues)
{
    // Positions tell what a message points at. In the style case, "<div " fills columns 1 to 5, so
    // style is at 6 and onclick at 25. For amp-sidebar the column is 22, where the value fixed
    // starts after its quote, not 14, where the layout attribute starts. The responsive amp-img on
    // the same line must draw no message about its value.
    checkAll({
        {"a prohibited tag and the component that replaces it",
         ampPage("", "<img src=\"a.png\" alt=\"x\">"),
         {":2:2: error: The \"img\" tag is prohibited in AMP HTML documents. Use \"amp-img\" instead. [2016072702]"},
         {}},
        {"a prohibited tag without a replacement; the lightning bolt marks AMP too",
         "<!doctype html><html \xE2\x9A\xA1 lang=\"en\"><head><title>Page</title></head><body>\n"
         "<object data=\"a.swf\"></object></body></html>",
         {"error: The \"object\" tag is prohibited in AMP HTML documents.\n"},
         {"Use \""}},
        {"the style attribute; event handlers draw their own check's one error",
         ampPage("", "<div style=\"color: red\" onclick=\"f()\">a</div>"),
         {":2:6: error: The \"style\" attribute may not appear here in AMP HTML documents.\n",
          ":2:25: error: The \"onclick\" attribute and all attributes starting with \"on\" are prohibited in AMP HTML "
          "documents."},
         {"\"onclick\" attribute may not appear"}},
        {"outside AMP documents the same markup is no AMP matter",
         "<!doctype html><html lang=\"en\"><head><title>Page</title></head><body>\n"
         "<img src=\"a.png\" alt=\"x\"><div style=\"color: red\">a</div></body></html>",
         {},
         {"AMP"}},
        {"layout values the component does not allow",
         ampPage("<script async custom-element=\"amp-sidebar\" "
                 "src=\"https://cdn.ampproject.org/v0/amp-sidebar-0.1.js\"></script>",
                 "<amp-sidebar layout=\"fixed\"></amp-sidebar><amp-live-list layout=\"fixed\"></amp-live-list>"
                 "<amp-img src=\"a.png\" layout=\"responsive\" width=\"1\" height=\"1\"></amp-img>"),
         {":2:22: error: The value \"fixed\" is invalid. The allowed value for the \"layout\" attribute for the "
          "\"amp-sidebar\" element is: \"nodisplay\".\n",
          "error: The value \"fixed\" is invalid. The allowed values for the \"layout\" attribute for the "
          "\"amp-live-list\" element are: \"fixed-height\" and \"container\".\n"},
         {"\"responsive\"", "required script"}},
    });
}

TEST_F(AmpHtmlCliTest, ComponentScriptsAndTheDocumentsStructure)
{
    const std::string carousel = "<amp-carousel layout=\"fill\"></amp-carousel>\n";
    // Stops at the opening quote of src, so one case can go on with the full text, which offers
    // versions 0.1 and 0.2. Three lines hold this piece, so each use needs its position in front
    // to be found exactly once.
    const std::string missing = "error: The required script that allows the use of \"amp-carousel\" elements in AMP "
                                "documents was not used in the \"head\" section. Example of the missing required "
                                "script: <script async custom-element=\"amp-carousel\" src=\"";
    // The script an element needs may carry another name, as amp-bind does for amp-state. In the
    // keyframes case only the first style is reported: the second is the last child of body, and
    // the line feed ampPage adds after it does not count against it.
    checkAll({
        {"a component without its script: three messages, then none",
         ampPage("", carousel + carousel + carousel + carousel),
         {":2:2: " + missing +
              "https://cdn.ampproject.org/v0/amp-carousel-0.1.js\"></script> OR <script async "
              "custom-element=\"amp-carousel\" src=\"https://cdn.ampproject.org/v0/amp-carousel-0.2.js\"></script>. "
              "Visit https://amp.dev/documentation/components/amp-carousel/ for more information. This message is "
              "displayed up to 3 times. [2019111302]\n",
          ":3:2: " + missing, ":4:2: " + missing},
         {":5:2: "}},
        {"the script declared", ampPage(kCarouselScript, carousel), {}, {"required script"}},
        {"amp-state needs the amp-bind script",
         ampPage("", "<amp-state id=\"s\"></amp-state>"),
         {"custom-element=\"amp-bind\" src=\"https://cdn.ampproject.org/v0/amp-bind-0.1.js\"></script>. "},
         {}},
        {"html without a head or body of its own",
         "<!doctype html><html amp lang=\"en\"><title>Page</title><p>a</p></html>",
         {": error: The \"head\" tag is required in AMP HTML documents but is either missing or misplaced. Note: This "
          "tag is optional in HTML. [2016072700]",
          ": error: The \"body\" tag is required in AMP HTML documents but is either missing or misplaced. Note: This "
          "tag is optional in HTML. [2016072701]"},
         {}},
        {"a keyframes style sheet that is not the body's last child",
         ampPage("", "<style amp-keyframes>@keyframes a { to { opacity: 1 } }</style><p>a</p>\n"
                     "<style amp-keyframes>@keyframes b { to { opacity: 1 } }</style>"),
         {":2:2: error: The \"style\" tag with \"amp-keyframes\" must be the last child of \"body\". Visit https://"},
         {":3:2: error", "is required in AMP HTML documents"}},
    });
}

TEST_F(AmpHtmlCliTest, ComponentsOutsideAmpDocuments)
{
    // Ends in a line feed, so it matches only if the message stops there, without an id.
    const std::string undeclared =
        "error: The \"amp-img\" AMP HTML tag was used but the \"html\" tag and/or the DOCTYPE did not indicate that "
        "this is an AMP HTML document. If this is an AMP document then use the \"amp\" attribute with the \"html\" tag "
        "and the DOCTYPE <!doctype html>.\n";
    checkAll({
        {"a page that does not say it is AMP HTML: every component is reported",
         "<!DOCTYPE html><html lang=\"en\"><head><title>Page</title></head><body>\n"
         "<amp-img src=\"a.png\"></amp-img>\n<amp-img src=\"b.png\"></amp-img></body></html>",
         {":2:2: " + undeclared, ":3:2: " + undeclared},
         {"snippet"}},
        {"a fragment is a snippet of an AMP document, whose checks then run",
         "<amp-img src=\"a.png\"></amp-img>\n<img src=\"a.png\" alt=\"x\">",
         {":1:2: message: The \"amp-img\" tag was used so assuming this document is a snippet from an AMP HTML "
          "document. [2016071904]",
          ":2:2: error: The \"img\" tag is prohibited in AMP HTML documents."},
         {"did not indicate"}},
    });
}

} // namespace
} // namespace vtl::test

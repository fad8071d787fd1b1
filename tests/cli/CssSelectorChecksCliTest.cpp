// The selectors of style sheets and style elements as the vantrel host reports them with the
// shipped configuration.
#include "CliOutputUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The lines holding the text.
int linesWith(const std::vector<std::string> &lines, const std::string &text)
{
    // Counts lines, not occurrences: a line that holds the text twice adds one. The search
    // respects case. The cast turns the iterator difference into an int, the type the tests
    // compare with.
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &line) { return line.find(text) != std::string::npos; }));
}

// Joins the lines of one page again so that a failed check prints everything reported for it.
std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

// Seven sheets go through one run, each about one kind of selector, and found holds their lines in
// the same order. Counts are compared with exact numbers, so a message that comes twice fails as
// surely as one that is absent.
TEST(CssSelectorChecksCliTest, SheetsAreCheckedAgainstTheShippedConfiguration)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> found =
        cliCheckPagesText(dir,
                          {
                              "foo {}\nDIV {}\nmarquee {}\nmy-widget {}\nsvg\\:rect {}\n",
                              "font-face { src: url(f.woff); }\nfont-face, p {}\n",
                              "[hreff] {}\n[hreff] {}\n[hreff] {}\n[hreff] {}\n[lang|=en] {}\n",
                              "a[href=^x] {}\na[href^=http], a[href$=pdf] {}\n",
                              ".a.b.a {}\n#x#x#x {}\n.caf\xC3\xA9 {}\n",
                              "@keyframes spin { from {} 250% {} 50 {} .a {} }\n",
                              "@page :last { }\n@page main::first { }\n@page 1st { }\n",
                          },
                          "", ".css");
    // Stops the test here if a sheet is lacking, since the code below indexes found from 0 to 6.
    ASSERT_EQ(found.size(), 7u);

    // foo alone may be reported. DIV shows that case doesn't matter, marquee is an old but known
    // name, my-widget has the hyphen of a custom element, and the escaped colon makes svg:rect a
    // single name.
    const std::vector<std::string> &names = found[0];
    EXPECT_EQ(linesWith(names, ":1:1: warning: The \"foo\" element is not a known element in this selector."), 1)
        << joined(names);
    // The same text without a position: a count of 1 shows that the other four names draw no such
    // warning.
    EXPECT_EQ(linesWith(names, "element is not a known element"), 1) << joined(names);
    EXPECT_EQ(linesWith(names, "[2013122702]"), 0) << joined(names);

    EXPECT_EQ(linesWith(found[1], ":1:1: error: Should this be @font-face? Is there a missing '@' character? "
                                  "[2015080400]"),
              1)
        << joined(found[1]);
    EXPECT_EQ(linesWith(found[1], "[2015080400]"), 1) << joined(found[1]);

    // Four rules carry the misspelt name and three are reported, which is the limit the message
    // gives.
    const std::vector<std::string> &attributes = found[2];
    EXPECT_EQ(linesWith(attributes,
                        ": warning: The \"hreff\" attribute is not a recognized attribute. Is it misspelled? "
                        "This message is displayed up to 3 times. [118]"),
              3)
        << joined(attributes);
    // Column 2 is the attribute name just after the bracket.
    EXPECT_EQ(linesWith(attributes, ":5:2: message: Consider using the \":lang\" psuedo-class over the \"lang\" "
                                    "attribute selector for language-specific styles. Visit "
                                    "https://www.w3.org/International/questions/qa-css-lang for more information. "
                                    "This message is displayed up to 3 times. [2019012300]"),
              1)
        << joined(attributes);

    const std::vector<std::string> &operators = found[3];
    EXPECT_EQ(linesWith(operators, ":1:7: error: \"=^\" is not a valid CSS attribute selector operator. Should this "
                                   "be \"=\" (exact value), \"~=\", \"|=\", \"^=\" (prefix), \"$=\" (suffix), or "
                                   "\"*=\" (substring)?"),
              1)
        << joined(operators);
    // Every browser of today has them: no note on old ones.
    EXPECT_EQ(linesWith(operators, "message: The \"^=\", \"$=\", and \"*=\" attribute selectors are new CSS3 substring "
                                   "matching attribute selectors"),
              0)
        << joined(operators);

    // In .a.b.a the third part repeats the first. Its dot is at column 5 and the message points to
    // the name behind it, at column 6.
    const std::vector<std::string> &classes = found[4];
    EXPECT_EQ(linesWith(classes, ":1:6: warning: The class selector \".a\" has already been specified earlier in the "
                                 "selector. [114]"),
              1)
        << joined(classes);
    // The first #x isn't a repeat, so three equal IDs give two warnings. The class message above
    // ends in [114] and this one in [117].
    EXPECT_EQ(linesWith(classes, "warning: The ID selector \"#x\" has already been specified earlier in the selector. "
                                 "[117]"),
              2)
        << joined(classes);
    EXPECT_EQ(linesWith(classes, ":3:2: warning: It is recommended that class selectors begin with a letter"), 1)
        << joined(classes);

    // The rule holds from, 250%, 50 and .a on one line, so the columns tell the faults apart: 27
    // is 250%, 35 is 50, which lacks its percent sign, and 42 is the name in .a. The valid from
    // isn't checked for by name.
    const std::vector<std::string> &keyframes = found[5];
    EXPECT_EQ(linesWith(keyframes, ":1:27: warning: Keyframes are ignored if their selector is less than 0% or more "
                                   "than 100%. [2013032506]"),
              1)
        << joined(keyframes);
    EXPECT_EQ(linesWith(keyframes, ":1:35: error: The \"50\" keyframe selector is invalid."), 1) << joined(keyframes);
    EXPECT_EQ(linesWith(keyframes, ":1:42: error: Class selectors are not valid for keyframe selectors. [2013032502]"),
              1)
        << joined(keyframes);
    // The message with an empty name is expected once, and is looked for without a position.
    EXPECT_EQ(linesWith(keyframes, "error: The \"\" keyframe selector is invalid."), 1) << joined(keyframes);

    // Columns 7, 11 and 7 are where the faulty part starts: the colon of :last, the double colon
    // after main, and 1st. A CSS identifier can't begin with a digit, which rules out the last.
    const std::vector<std::string> &pages = found[6];
    EXPECT_EQ(linesWith(pages, ":1:7: error: The \":last\" pseudo-class in this page selector is not recognized. Valid "
                               "pseudo-classes include: \":left\", \":right\", \":first\", and \":blank\". "
                               "[2014100203]"),
              1)
        << joined(pages);
    EXPECT_EQ(linesWith(pages, ":2:11: error: Use \":first\" (with one colon) instead of \"::first\" (with two "
                               "colons). [2014100204]"),
              1)
        << joined(pages);
    EXPECT_EQ(linesWith(pages, ":3:7: error: The page selector name \"1st\" does not appear to be a valid CSS "
                               "identifier. [2014100208]"),
              1)
        << joined(pages);
}

// One page declares the classes used and spare, the ID gone and the type selector p, while its
// body has a p element with the class used.
TEST(CssSelectorChecksCliTest, InlineStyleNamesNoElementUsesAreListed)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> found = cliCheckPagesText(
        dir,
        {"<!DOCTYPE html>\n<html lang=\"en\"><head><title>Names</title>\n"
         "<style>.used {} .spare {} #gone {} p {}</style></head>\n<body>\n<p class=\"used\">Text</p>\n</body></html>\n"},
        "");
    ASSERT_EQ(found.size(), 1u);
    const std::vector<std::string> &lines = found[0];
    // The quoted list runs from the colon to the full stop, so the match also proves that used
    // isn't in it. Column 17 is the dot of .spare itself, unlike the repeated-class warning, which
    // points behind the dot.
    EXPECT_EQ(linesWith(lines, ":3:17: warning: The following inline CSS classes were declared but were not detected "
                               "as being used in any \"class\" attribute: \"spare\"."),
              1)
        << joined(lines);
    // IDs get a message of their own, placed at the hash sign of #gone in column 27.
    EXPECT_EQ(linesWith(lines, ":3:27: warning: The following inline CSS IDs were declared but were not detected as "
                               "being used in any \"id\" attribute: \"gone\"."),
              1)
        << joined(lines);
    // The body has a p element, so the type selector is in use and no third list may appear.
    EXPECT_EQ(linesWith(lines, "inline CSS type selectors"), 0) << joined(lines);
}

} // namespace
} // namespace vtl::test

// Image candidate lists, input attributes and percent sizes as the vantrel host reports them with
// the shipped configuration.
#include "CliOutputUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Checks two small pages in one run of the host and picks the findings out by message id or by
// text. The first page, HTML5, holds an image whose srcset uses a width descriptor without a sizes
// attribute, and an input with src but no type. The second, HTML 4.01 Transitional, repeats an
// image with a percent height to see how many reports it draws.
TEST(ImageRulesCliTest, ShippedConfigurationReportsImagesAndInputs)
{
    TempDir dir;
    std::string sixImages;
    for (int i = 0; i < 6; ++i)
        sixImages += "<img src=\"a.png\" alt=\"x\" width=\"100\" height=\"50%\">\n";
    const std::vector<std::string> pages = {
        "<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body>\n"
        "<img src=\"a.png\" srcset=\"a.png 100w\" alt=\"x\">\n<input src=\"a.png\">\n</body></html>\n",
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html lang=\"en\"><head><title>t</title></head><body>\n" +
            sixImages + "</body></html>\n",
    };
    const std::vector<std::vector<CliFinding>> found = cliCheckPagesJson(dir, pages, "");

    const std::vector<CliFinding> sizes = cliFindingsWithId(found[0], 2019052800);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].type, "ERROR");
    EXPECT_EQ(sizes[0].text, "Because at least one image candidate string uses a width descriptor (w), the \"sizes\" "
                             "attribute must also be present.");
    // The input has no type attribute, yet the message speaks of text type inputs: a missing type
    // must count as text.
    int inputErrors = 0;
    for (const CliFinding &f : found[0])
        inputErrors += f.text.starts_with("The \"src\" attribute does not apply for text type inputs");
    EXPECT_EQ(inputErrors, 1);

    const std::vector<CliFinding> percent = cliFindingsWithId(found[1], 2002080300);
    // Six images have height="50%", but only five are reported; the fifth, at index 4, ends with
    // the note that there may be more.
    ASSERT_EQ(percent.size(), 5u);
    EXPECT_EQ(percent[0].type, "MESSAGE");
    EXPECT_EQ(percent[0].category, "General Compatibility");
    EXPECT_EQ(percent[0].number, 5);
    EXPECT_TRUE(percent[4].text.ends_with("There may be more places where a percent value was used for these "
                                          "attributes."));
}

} // namespace
} // namespace vtl::test

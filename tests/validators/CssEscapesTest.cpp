#include "validators/CssEscapes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vtl::test {
namespace {

TEST(CssEscapesTest, HexEscapeValueAndEnd)
{
    struct Case {
        const char16_t *text;
        char16_t value;
        size_t end;
    } cases[] = {
        {u"\\41 B", u'A', 4},                                 // one white space after the digits belongs to the escape
        {u"\\41B", u'\x41B', 4}, {u"\\0000041x", u'\x04', 7}, // six digits at most
        {u"\\0", 0xFFFD, 2},     {u"\\110000", 0xFFFD, 7},    {u"\\ffff\r\n", 0xFFFF, 6}, // CR alone is taken here
        {u"\\g", u'g', 2},       {u"\\", 0xFFFD, 1},
    };
    for (const Case &c : cases) {
        const char16_t *end = nullptr;
        EXPECT_EQ(parseCssHexEscape(c.text, &end), c.value) << std::u16string_view(c.text).size();
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.end);
        EXPECT_EQ(parseCssHexEscape(c.text), c.value);
    }
}

// Where each scanner leaves the cursor; -1 means it refused and left the cursor alone.
struct ScanCase {
    const char16_t *text;
    int hexEscape;
    int escape;
    int identifier;
};

int scanned(bool (*scan)(const char16_t **), const char16_t *text)
{
    const char16_t *cursor = text;
    if (!scan(&cursor)) {
        EXPECT_EQ(cursor, text);
        return -1;
    }
    return static_cast<int>(cursor - text);
}

TEST(CssEscapesTest, ScannersStepOverWhatTheyRecognise)
{
    const ScanCase cases[] = {
        {u"\\41\r\n!", 5, 5, 5}, // CR LF counts as one white space
        {u"\\1234567", 7, 7, 8}, // the seventh digit continues an identifier
        {u"\\41  ", 4, 4, 4},
        {u"\\\n", -1, -1, -1},
        {u"\\\f", -1, -1, -1},
        {u"\\", -1, -1, -1},
        {u"\\g", -1, 2, 2},
        {u"a\\\n", -1, -1, 1}, // a backslash that starts no escape ends the identifier
        {u"-foo-bar_1 x", -1, -1, 10},
        {u"--x", -1, -1, -1},
        {u"-1a", -1, -1, -1},
        {u"_x\u00EE\u00ED", -1, -1, 3}, // units from 238 up continue, 237 does not
        {u"x\u00EDy", -1, -1, 1},
        {u"\u00EEx", -1, -1, -1},
        {u"-\\41 b:", -1, -1, 6},
        {u"", -1, -1, -1},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "case at " << (&c - cases));
        EXPECT_EQ(scanned(consumeCssHexEscape, c.text), c.hexEscape);
        EXPECT_EQ(scanned(consumeCssEscape, c.text), c.escape);
        EXPECT_EQ(scanned(consumeCssIdentifier, c.text), c.identifier);
    }
}

} // namespace
} // namespace vtl::test

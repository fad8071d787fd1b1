// The lexer alone on a recording host: the tokens of a text in a mode, and what it reports on
// the way, at the places an engine's checker reports them.
#include "css/lexer/StyleLexer.h"

#include "css/LocatedText.h"
#include "css/RecordingStyleHost.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

enum class Read { kTokens, kTokensTwice, kComments, kNumber };

class StyleLexerTest : public ::testing::Test {
protected:
    // What the reader gives of the text, joined by "|" ("!" for an empty token), and the findings.
    std::string read(std::u16string_view text, Read what, uint32_t mode)
    {
        StrStoreEx source = locatedText(text);
        std::string out;
        StyleTokenW token;
        switch (what) {
        case Read::kTokensTwice:
            lexer.nextValueToken(token, source, nullptr, mode);
            source.cursor = 0;
            [[fallthrough]];
        case Read::kTokens:
            for (int guard = 0; guard < 20 && lexer.nextValueToken(token, source, nullptr, mode); ++guard) {
                out += (out.empty() ? "" : "|") + (token.isEmpty() ? std::string("!") : u8(token));
                if (token.isEmpty())
                    break;
            }
            break;
        case Read::kComments:
            for (int guard = 0; guard < 20 && lexer.readComment(nullptr, source, nullptr, mode); ++guard)
                out += std::to_string(source.cursor) + "|";
            break;
        case Read::kNumber: {
            double value = 0;
            uint32_t flags = 0;
            if (lexer.scanNumber(nullptr, &value, source, &flags, 0))
                out = std::to_string(value).substr(0, 4);
            break;
        }
        }
        return out + " " + host.located();
    }

    RecordingStyleHost host;
    StyleLexer lexer{host};
};

TEST_F(StyleLexerTest, ReadsAndReportsWithAHostAlone)
{
    using namespace lexmode;
    const struct {
        std::u16string_view text;
        Read what;
        uint32_t mode;
        const char *expected;
    } cases[] = {
        {u"  red  blue", Read::kTokens, kValue, "red|blue "},
        {u"a[x='1 2']:not(b, c) d", Read::kTokens, kSelector, "a[x='1 2']:not(b, c)|d "},
        {u"hover::before", Read::kTokens, kPseudoName, "hover|! "},
        {u"'abc", Read::kTokens, kValue | kStrings, " 2014102000@1:2+1"},
        // A bad escape is reported once at its place, however often it is read.
        {u"a\\\nb", Read::kTokensTwice, kClassName, "a\\|b 2014010201@1:2+1"},
        {u" // x y", Read::kComments, 0, "7| 439@1:2+2"},
        {u"  /* a", Read::kComments, 0, "6| 346@1:3+2"},
        {u"/* a */ /* b */x", Read::kComments, 0, "7|15| "},
        {u"5.", Read::kNumber, 0, "5.00 360@1:2+1"},
        {u"2.5E-1em", Read::kNumber, 0, "0.25 "},
    };
    for (const auto &c : cases) {
        host.findings.clear();
        EXPECT_EQ(read(c.text, c.what, c.mode), c.expected) << u8(StrStoreW(c.text));
    }
}

} // namespace
} // namespace vtl::test

// Server-side blocks of a markup token collapsed to placeholders, and the placeholder tests.
#include "engine/EngineTestUtil.h"

#include "engine/html/HtmlTokenClass.h"
#include "messages/ResultClass.h"

namespace vtl::test {
namespace {

// Checks how server-side blocks in a tag (ASP, PHP, #name# and {{x}}) are collapsed to short
// placeholders, and how later questions about a text treat those placeholders. A test opens a
// one-line document, sets the engine options and then calls collapsed(), which reads the token and
// collapses it in place, so the options must be set before that call. The outcome is left in the
// token's text and in serverSidePlaceholderCount, which the uppercase check depends on in turn.
class ServerPlaceholderTest : public EngineTest {
protected:
    ValEngineClass &open(std::u16string_view line, std::initializer_list<std::u16string_view> headers = {})
    {
        return prepareHtml({.lines = {line}, .headers = headers});
    }

    // The first token, collapsed.
    static std::string collapsed(ValEngineClass &engine)
    {
        EXPECT_TRUE(engine.nextHtmlToken());
        engine.collapseServerSideBlocks();
        return u8(engine.token->text);
    }
};

TEST_F(ServerPlaceholderTest, BlocksBecomePlaceholders)
{
    // The first three rows differ by option alone: with 0x10 and 0x100 the block becomes !ASP!,
    // without 0x100 it vanishes but still counts, and without 0x10 it stays as written.
    const struct {
        const char16_t *line;
        int32_t group;
        uint32_t masks;
        uint32_t off;
        const char *text;
        // Can be 1 although the text is unchanged: {{x}} is counted but kept, while }}x{{ and
        // {x}{y} count nothing.
        int32_t count;
    } cases[] = {
        {u"<a href=\"<%=x%>\">", 1000, 0x10 | 0x100, 0, "a href=\"!ASP!\"", 1},
        {u"<a href=\"<%=x%>\">", 1000, 0x10, 0x100, "a href=\"\"", 1},
        {u"<a href=\"<%=x%>\">", 1000, 0, 0x10, "a href=\"<%=x%>\"", 0},
        {u"<a href=\"<?php echo 1 ?>\">", 1000, 0x4000, 0, "a href=\"!PHP!\"", 1},
        {u"<a href=\"<?xml x ?>\">", 1000, 0x4000, 0, "a href=\"<?xml x ?>\"", 0},
        {u"<a href=\"#name#\" id=\"#1#\">", 1000, 0x200000, 0, "a href=\"!CF!\" id=\"#1#\"", 1},
        {u"<a href=\"{{x}}\">", 1035, 0x100, 0, "a href=\"{{x}}\"", 1},
        {u"<a href=\"}}x{{\">", 1035, 0x100, 0, "a href=\"}}x{{\"", 0},
        {u"<a href=\"{x{ {{y}}\">", 1035, 0x100, 0, "a href=\"{x{ {{y}}\"", 1},
        {u"<a href=\"{x}{y}\">", 1035, 0x100, 0, "a href=\"{x}{y}\"", 0},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.line);
        engine.ssiPlaceholders = false;
        setEngineOption(engine, c.group, c.masks, true);
        setEngineOption(engine, c.group, c.off, false);
        // Must come before the count is read, because the collapse happens inside this call.
        EXPECT_EQ(collapsed(engine), c.text) << u8(c.line);
        EXPECT_EQ(engine.serverSidePlaceholderCount, c.count) << u8(c.line);
    }
}

TEST_F(ServerPlaceholderTest, ABlockIsFoundWhereverItStandsInALongTag)
{
    // The block's opening unit at every offset of the first groups of eight units and the tail,
    // also after a unit that would open a block of a kind not enabled.
    const struct {
        const char16_t *block;
        int32_t group;
        uint32_t masks;
        const char *placeholder;
    } kinds[] = {
        {u"<%=x%>", 1000, 0x10 | 0x100, "!ASP!"},
        {u"#name#", 1000, 0x200000, "!CF!"},
        {u"{{x}}", 1035, 0x100, "{{x}}"},
    };
    for (const auto &kind : kinds) {
        for (size_t pad = 0; pad < 42; ++pad) {
            // Even pads give pad / 2 letters, odd ones put an ampersand before them: 4 gives "yy",
            // 5 gives "&yy". After the nine units of a title=" the block thus starts at offsets 9
            // to 30 of the token's text.
            const std::u16string padding = (pad % 2 ? u"&" : u"") + std::u16string(pad / 2, u'y');
            const std::u16string line = u"<a title=\"" + padding + kind.block + u"\">";
            ValEngineClass &engine = open(line);
            engine.ssiPlaceholders = false;
            setEngineOption(engine, kind.group, kind.masks, true);
            EXPECT_EQ(collapsed(engine), "a title=\"" + u8(padding) + kind.placeholder + "\"") << u8(line);
            // For {{x}} the expected text equals the source, so only this count shows that the
            // block was found.
            EXPECT_EQ(engine.serverSidePlaceholderCount, 1) << u8(line);
        }
    }
}

TEST_F(ServerPlaceholderTest, AspBlocksCountedAndLocationsKept)
{
    ValEngineClass &engine = open(u"<a href=\"<%=x%>\" title=\"<%y%>\">");
    setEngineOption(engine, 1000, 0x10 | 0x100, true);
    EXPECT_EQ(collapsed(engine), "a href=\"!ASP!\" title=\"!ASP!\"");
    // Stays 1 for two blocks; the number of blocks is in the result counter.
    EXPECT_EQ(engine.serverSidePlaceholderCount, 1);
    EXPECT_EQ(engine.jobArgs.result->counters[ValEngineClass::kAspBlocksCounter], 2);
    LocationRecord at;
    const int title = static_cast<int>(engine.token->text.view().find(u"title"));
    engine.token->text.getLocation(at, title, 0);
    // The name stands at offset 15 of the collapsed text, which counted from column 2 would give
    // 17. The answer is 18, its column in the source, because !ASP! is one unit shorter than the
    // block it replaced.
    EXPECT_EQ(at.charNum, 18);

    ValEngineClass &served = open(u"<a href=\"<%=x%>\">", {u"Content-Type: text/html"});
    setEngineOption(served, 1000, 0x10 | 0x100, true);
    // With a Content-Type header given, the block stays as written although the same options are
    // on.
    EXPECT_EQ(collapsed(served), "a href=\"<%=x%>\"");
}

TEST_F(ServerPlaceholderTest, PlaceholderModes)
{
    ValEngineClass &engine = open(u"<a>");
    engine.ssiPlaceholders = false;
    setEngineOption(engine, 1000, 0x100, true);
    setEngineOption(engine, 1035, 0x100, true);
    const StrStoreW asp(u"x!ASP!"), ssi(u"!SSI!y"), whole(u"!ASP!"), angular(u"a{{x}}b"), marks(u"!ASP!x!"),
        unmarked(u"ASP");
    const struct {
        const StrStoreW *text;
        // 1 asks for a placeholder anywhere, 2 at the start, 4 at the end, 8 for the whole text.
        // They do not combine: 3 is answered with false even for !ASP!.
        int mode;
        bool answer;
    } cases[] = {
        {&asp, 1, true},    {&asp, 2, false},    {&asp, 4, true},     {&asp, 8, false},
        {&whole, 8, true},  {&ssi, 2, true},     {&ssi, 1, false},    {&ssi, 4, false},
        {&whole, 3, false}, {nullptr, 1, false}, {&angular, 1, true}, {&angular, 2, false},
        {&marks, 2, true},  {&marks, 4, false},  {&marks, 8, false},  {&unmarked, 8, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine.hasServerSidePlaceholder(c.text, c.mode), c.answer)
            << (c.text ? u8(*c.text) : "null") << " mode " << c.mode;
}

TEST_F(ServerPlaceholderTest, UppercaseIgnoringPlaceholders)
{
    ValEngineClass &engine = open(u"<a>");
    setEngineOption(engine, 1000, 0x100, true);
    const StrStoreW text(u"ab!ASP!");
    EXPECT_TRUE(engine.containsUppercaseIgnoringPlaceholders(text));
    // Set by hand, as no collapse ran here. With a count of 0 the letters of !ASP! are taken as
    // ordinary uppercase.
    engine.serverSidePlaceholderCount = 1;
    EXPECT_FALSE(engine.containsUppercaseIgnoringPlaceholders(text));
    EXPECT_EQ(u8(text), "ab!ASP!");
}

} // namespace
} // namespace vtl::test

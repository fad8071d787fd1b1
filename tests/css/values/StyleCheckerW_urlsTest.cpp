// The url() tokenizer of style attributes and the insecure-content warning, on their own.
#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class UrlScanTest : public CssTest {
protected:
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u"p{}"});
    }

    // The tokens as "text" joined by " ", quoted ones in [brackets].
    std::string tokens(std::u16string_view text)
    {
        StrStoreEx located = locatedText(text);
        located.cursor = 2;
        PointerArrayManagerT<StyleTokenW> list;
        checker->splitUrlScanTokens(list, located);
        EXPECT_EQ(located.cursor, 2u) << "the cursor is given back";
        std::string out;
        for (int32_t i = 0; i < list.inarray; ++i) {
            const StyleTokenW &t = *list.items[i];
            const std::string word = u8(StrStoreW(t.view()));
            out += (i ? " " : "") + (t.isQuoted() ? "[" + word + "]" : word);
        }
        return out;
    }
};

TEST_F(UrlScanTest, Tokens)
{
    const struct {
        const char16_t *text;
        const char *expected;
    } cases[] = {
        {u"background: url(a.png)", "background : url ( a . png )"},
        {u"url( 'a b' )x", "url ( [a b] ) x"},
        {u"a/* c */b */ *= ~|= 1.5.2", "a b */ *= ~|= 1.5.2"},
        {u"x:\"y\"'z", "x : [y]"},
        {u"#a\\b$c", "# a \\ b $ c"},
        {u"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokens(c.text), c.expected) << u8(StrStoreW(c.text));
}

TEST_F(UrlScanTest, InsecureUrls)
{
    prepareSheet({u"p{}"});
    engine->httpsState = 1;
    StrStoreEx where = locatedText(u"(", 4);
    const struct {
        const char16_t *url;
        bool reported;
    } cases[] = {
        {u" \tHTTP://a.example/x.png", true}, {u"ftp://a.example/f", true}, {u"https://a.example/", false},
        {u"data:image/png,x", false},          {u"x.png", false},
    };
    for (const auto &c : cases) {
        engine->store()->clear();
        checker->checkInsecureContentUrl(engine->programError, StrStoreW(c.url), where);
        EXPECT_EQ(count(2014091000), c.reported ? 1 : 0) << u8(StrStoreW(c.url));
    }
    engine->store()->clear();
    checker->checkInsecureContentUrl(engine->programError,
                                     StrStoreW(u"http://example.org/a   very/long/path/that/goes/on/and/on/and/on/x.png"),
                                     where);
    EXPECT_NE(textOf(2014091000).find("\"http://example.org/a very/long/path/that/goes/on/and/on/a...\""),
              std::string::npos)
        << textOf(2014091000);
    EXPECT_EQ(located(), "2014091000@4:1+1w");
    // Three reported so far: the fifth says it is the last, the sixth is not reported.
    for (int i = 0; i < 3; ++i)
        checker->checkInsecureContentUrl(engine->programError, StrStoreW(u"http://x"), where);
    EXPECT_EQ(count(2014091000), 3);
    int last = 0;
    for (int32_t i = 0; i < engine->store()->count(); ++i)
        last += u8(engine->store()->at(i)->text).ends_with("This is the last time this message will be displayed.");
    EXPECT_EQ(last, 1);
}

TEST_F(UrlScanTest, NotOnAPlainHttpPage)
{
    StrStoreEx where = locatedText(u"(");
    checker->checkInsecureContentUrl(engine->programError, StrStoreW(u"http://x/"), where);
    EXPECT_EQ(count(2014091000), 0);
}

} // namespace
} // namespace vtl::test

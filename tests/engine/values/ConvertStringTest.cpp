// The numbered text conversions, on their own and against a document's URL.
#include "engine/EngineTestUtil.h"

#include "engine/cores/BuiltinCores.h"

#include <string>

namespace vtl::test {
namespace {

// Checks numbered text conversions by comparing their output with expected strings. One helper
// makes the call for the tables, while the aliasing test calls convertString directly. A bare
// interpreter is enough for conversions that depend on the text alone; conversion 7 also uses the
// document's URL, so its tests prepare an engine for a job whose file name supplies it.
std::string converted(InterpreterW &in, int32_t number, std::u16string_view text, uint32_t flags = 0)
{
    // The old content exposes an untouched output: a row expecting an empty result would get "old"
    // if the conversion returned without writing.
    StrStoreW out(u"old");
    convertString(in, out, number, StrStoreW(text), flags);
    return u8(out);
}

TEST(ConvertStringTest, ConversionsByNumber)
{
    InterpreterW in;
    // Conversion 3 ignores query and fragment and looks for a dot only in the last path segment,
    // so "dir.old/file" has no extension. Conversion 4 ignores case but not blanks: "ALL" gives
    // "both", while " all" and "both" itself match nothing.
    const struct {
        int32_t number;
        const char16_t *text;
        // Value 1 trims and value 2 lowercases, so 3 turns "  ABC  " into "abc".
        uint32_t flags;
        const char *expected;
    } cases[] = {
        {1, u"Ab-9\u00e9", 0, "Ab\u00e9"},
        {2, u"Ab-9\u00e9 _x", 0, "Ab9\u00e9x"},
        {3, u"dir/file.tar.gz?x=1#top", 0, "gz"},
        {3, u"dir.old/file", 0, ""},
        {3, u"http://example.com/a/b.HTML#x", 0, "HTML"},
        {4, u"ALL", 0, ", like style=\"clear: both\""},
        {4, u"Left", 0, ", like style=\"clear: left\""},
        {4, u"NONE", 0, ", like style=\"clear: none\""},
        {4, u"right", 0, ", like style=\"clear: right\""},
        {4, u"both", 0, ""},
        {4, u" all", 0, ""},
        {5, u"a?b,c", 0, "a"},
        {5, u"x,y?z", 0, "x"},
        {5, u"plain", 0, "plain"},
        {6, u" \t a  \n b c \r\n", 0, "a b c"},
        // Without a document's URL the text is only trimmed.
        {7, u"  img/a.png ", 0, "img/a.png"},
        {0, u"  ABC  ", 3, "abc"},
        {99, u" Keep ", 0, " Keep "},
        {0, u" \u00c9T\u00c9 ", 2, " \u00e9t\u00e9 "},
        {4, u"Left", 2, ", like style=\"clear: left\""},
        {1, u"  ", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(converted(in, c.number, c.text, c.flags), c.expected)
            << c.number << " " << u8(std::u16string_view(c.text)) << " " << c.flags;
}

TEST(ConvertStringTest, SourceMayBeTheDestination)
{
    InterpreterW in;
    StrStoreW text(u"All");
    // Source and destination are one object, so "All" must be read before the output is cleared or
    // written.
    convertString(in, text, 4, text, 0);
    EXPECT_EQ(u8(text), ", like style=\"clear: both\"");
}

class ConvertUrlTest : public EngineTest {};

TEST_F(ConvertUrlTest, RelativeUrlsAgainstTheDocument)
{
    const int32_t job = newJob({.fileName = u"http://example.com/site/index.html", .lines = {u"<p>x</p>"}});
    ValEngineClass &engine = prepare(job);
    InterpreterW &in = *engine.interpreter;
    const struct {
        const char16_t *text;
        const char *expected;
    } cases[] = {
        {u"img/a.png", "http://example.com/site/img/a.png"},
        {u"../up.css", "http://example.com/up.css"},
        {u"/root.js?v=1#f", "http://example.com/root.js?v=1#f"},
        {u"https://other.org/x", "https://other.org/x"},
        {u"", "http://example.com/site/index.html"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(converted(in, 7, c.text), c.expected) << u8(std::u16string_view(c.text));

    // A document named by a local path resolves against its file URL; one named otherwise has
    // no URL to resolve against.
    const int32_t local = newJob({.fileName = u"/tmp/my page.html", .lines = {u"<p>x</p>"}});
    ValEngineClass &other = prepare(local);
    // The last segment, "my page.html", is dropped before joining, so its blank does not show up
    // in the result.
    EXPECT_EQ(converted(*other.interpreter, 7, u"img/a.png"), "file:///tmp/img/a.png");
    const int32_t relative = newJob({.fileName = u"page.html", .lines = {u"<p>x</p>"}});
    ValEngineClass &third = prepare(relative);
    EXPECT_EQ(converted(*third.interpreter, 7, u" img/a.png "), "img/a.png");
}

} // namespace
} // namespace vtl::test

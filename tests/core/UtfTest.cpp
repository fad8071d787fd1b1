#include "core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtl::escapeControls;
namespace keep = vtl::escapekeep;

// What would act on a terminal or reorder a line is written as \uXXXX; everything else, other
// letters of the same leading bytes among it, passes as it is.
TEST(EscapeControls, ControlsAndBidirectionalFormatCharacters)
{
    struct Case {
        std::string text;
        unsigned keep;
        const char *shown;
    } const cases[] = {
        {"plain caf\xC3\xA9 \xE2\x82\xAC", 0, "plain caf\xC3\xA9 \xE2\x82\xAC"},
        {std::string("a\0b", 3), 0, "a\\u0000b"},
        {"\x1B]0;title\x07\x1B[2J\x7F", 0, "\\u001b]0;title\\u0007\\u001b[2J\\u007f"},
        {"tab\there\nline\rend", 0, "tab\\u0009here\\u000aline\\u000dend"},
        {"tab\there\nline\rend", keep::kKeepTab | keep::kKeepLineFeed, "tab\there\nline\\u000dend"},
        // C1 controls, CSI (U+009B) among them; U+00A0 is no control.
        {"\xC2\x9B"
         "31m\xC2\x80\xC2\x9F\xC2\xA0",
         0, "\\u009b31m\\u0080\\u009f\xC2\xA0"},
        // The bidirectional format characters, and their neighbours that stay.
        {"\xE2\x80\xAE"
         "evil\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
         0, "\\u202eevil\\u202a\\u202b\\u202c\\u202d"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", 0, "\\u2066\\u2067\\u2068\\u2069"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", 0, "\\u200e\\u200f\\u061c"},
        {"\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B", 0,
         "\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", 0, "\\ufffe\\uffff\xEF\xBF\xBD"},
        // A byte of no well-formed character is shown by its value: an 8-bit CSI cannot reach
        // the terminal, nor can a cut sequence swallow the byte after it.
        {"\x9B"
         "31m",
         0, "\\x9b31m"},
        {"\xE2\x80", 0, "\\xe2\\x80"},
        {"\xC2", 0, "\\xc2"},
        {"\xE2\x80"
         "a",
         0, "\\xe2\\x80a"},
        // Overlong forms, surrogates and what lies past U+10FFFF are no UTF-8 either.
        {"\xC0\xAF\xE0\x80\xAF", 0, "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"\xED\xA0\x80", 0, "\\xed\\xa0\\x80"},
        {"\xF4\x90\x80\x80\xF0\x9F\x98\x80", 0, "\\xf4\\x90\\x80\\x80\xF0\x9F\x98\x80"},
        {"latin-1 caf\xE9", 0, "latin-1 caf\\xe9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(escapeControls(c.text, c.keep), c.shown);
    }
}

// A file name keeps its bytes through the UTF-16 interface, whatever they are; well-formed UTF-8
// reads as its characters.
TEST(PathBytes, AnyFileNameComesBackAsItsBytes)
{
    const struct {
        std::string bytes;
        std::u16string path;
    } cases[] = {
        {"plain/caf\xC3\xA9.html", u"plain/caf\u00E9.html"},
        {"latin-1/caf\xE9.html", u"latin-1/caf\xDCE9.html"},
        {"\x9B"
         "31m.html",
         u"\xDC9B"
         u"31m.html"},
        {"cut\xE2\x80", u"cut\xDCE2\xDC80"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(vtl::fromPathBytes(c.bytes), c.path);
        EXPECT_EQ(vtl::toPathBytes(c.path), c.bytes);
    }
    // Other lone surrogates name no byte; a pair stays a character.
    EXPECT_EQ(vtl::toPathBytes(u"a\xDC41"
                               u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(vtl::toPathBytes(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

} // namespace

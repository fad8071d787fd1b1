// The line records of the configuration source files.
#include "ConfigSource.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::mkconfig {
namespace {

// Records as "line:[section] key=a|b word / ...", or the first error as "line: message".
std::string split(const std::string &text)
{
    Errors errors;
    const std::vector<Record> records = splitRecords(text, "f.txt", errors);
    // A text with a mistake shows just its first error and none of its records, so a case in the
    // table below holds one mistake each. An empty result means neither records nor errors.
    if (!errors.empty())
        return std::to_string(errors.front().where.line) + ": " + errors.front().message;
    std::string out;
    for (const Record &record : records) {
        if (!out.empty())
            out += " / ";
        out += std::to_string(record.where.line) + ":";
        if (record.section)
            out += "[section]";
        for (const Field &field : record.fields) {
            out += " " + field.key;
            // hasValue, not the value itself, decides whether '=' is printed: "b" stays "b", while
            // val="" prints as "val=" with nothing after it.
            if (!field.hasValue)
                continue;
            out += "=";
            // The separator goes before each entry but the first, so "x, y,z" comes out as x|y|z.
            for (size_t i = 0; i < field.values.size(); ++i)
                out += (i ? "|" : "") + field.values[i];
        }
    }
    return out;
}

struct SplitCase {
    const char *text;
    const char *expected;
};

class SplitRecords : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRecords, ReadsFieldsAndReportsMistakesByLine)
{
    // Compares std::string with a C string by content. The source text is streamed so that a
    // failing case can be told from its neighbours.
    EXPECT_EQ(split(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRecords,
    testing::Values(SplitCase{"# only a comment\n\n   \n", ""},
                    SplitCase{"a raw end=none\nb\n", "1: a raw end=none / 2: b"},
                    SplitCase{"a attributes=x, y,z  # note\n", "1: a attributes=x|y|z"},
                    // Indented lines continue the record; a list runs on after a comma, over comments too.
                    SplitCase{"a values=x,\n    y, # more\n\n    z\n  raw\nb\n", "1: a values=x|y|z raw / 6: b"},
                    SplitCase{"a attributes=\n    x,\n    y\n", "1: a attributes=x|y"},
                    // Quotes keep spaces, commas, '=' and '#'; \" and \\ are a quote and a backslash.
                    SplitCase{"\"(a b)\" values=\"#f,0\", \"x=y\", \"q\\\"\\\\\"\n", "1: (a b) values=#f,0|x=y|q\"\\"},
                    SplitCase{"a val=\"\"\n", "1: a val="},
                    // A quoted text runs on over lines, a line break and its indentation reading as a space.
                    SplitCase{"notes \"one\n      two\"\n", "1: notes one two"},
                    SplitCase{"[group \"(G)\" category=html\n   family=html]\nx\n",
                              "1:[section] group (G) category=html family=html / 3: x"},
                    SplitCase{"[html]  # comment\r\na\r\n", "1:[section] html / 2: a"},
                    // Mistakes.
                    SplitCase{"  a\n", "1: an indented line with no record above to continue"},
                    SplitCase{"a\nb x=\"open\nc\n", "2: a quoted text without its closing '\"'"},
                    SplitCase{"a b,c\n", "1: ',' outside a value (quote the word)"},
                    SplitCase{"a v=x,,y\n", "1: an empty entry in a list"},
                    SplitCase{"a\nb v=x,\nc\n", "2: a list that ends with ','"},
                    SplitCase{"a =x\n", "1: '=' without a name before it"},
                    SplitCase{"a v=x=y\n", "1: a second '=' in one field (quote the value)"},
                    SplitCase{"a v=\n", "1: no value after '='"},
                    SplitCase{"[html] x\n", "1: text after the ']' of a section line"},
                    SplitCase{"[html\n", "1: a section line without ']'"}));

TEST(SplitRecords, AFaultyRecordIsLeftOutAndTheOthersAreRead)
{
    Errors errors;
    const std::vector<Record> records = splitRecords("a\nb v=x,\nc\nd e,f\ng\n", "f.txt", errors);
    // Fatal, because the lines below index the records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields[0].key, "a");
    EXPECT_EQ(records[1].fields[0].key, "c");
    EXPECT_EQ(records[2].fields[0].key, "g");
    ASSERT_EQ(errors.size(), 2u);
    // text() puts the file name given to splitRecords in front of the line number.
    EXPECT_EQ(errors[0].text(), "f.txt:2: a list that ends with ','");
    EXPECT_EQ(errors[1].text(), "f.txt:4: ',' outside a value (quote the word)");
}

} // namespace
} // namespace vtl::mkconfig

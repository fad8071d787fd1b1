#include "messages/FormLines.h"
#include "MessagesTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// A form of `parts` parts of three lines each, counting how often it is written.
class CountingWriter : public FormWriter {
public:
    CountingWriter(int parts, int &restarts, int &writes) : parts_(parts), restarts_(restarts), writes_(writes) {}
    void restart() override
    {
        next_ = 0;
        ++restarts_;
    }
    bool writeNext(FileStoreW &lines) override
    {
        if (next_ == parts_)
            return false;
        ++writes_;
        for (int i = 0; i < 3; ++i)
            lines.addText(u"part " + StrStoreW(next_).toU16() + u" line " + StrStoreW(i).toU16(), 0);
        ++next_;
        return true;
    }

private:
    int parts_, next_ = 0;
    int &restarts_, &writes_;
};

std::string expectedLine(int index)
{
    return "part " + std::to_string(index / 3) + " line " + std::to_string(index % 3);
}

TEST(FormLinesTest, LinesReadInOrderAreWrittenOnceAndABatchAtATime)
{
    int restarts = 0, writes = 0;
    FormLines form(std::make_unique<CountingWriter>(3000, restarts, writes));
    const char16_t *first = form.line(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(u8(first), expectedLine(0));
    // Only a batch was written to answer the first line.
    EXPECT_LE(writes, FormLines::kBatchLines / 3 + 1);
    for (int i = 1; i < 9000; ++i) {
        const char16_t *line = form.line(i);
        ASSERT_NE(line, nullptr) << i;
        ASSERT_EQ(u8(line), expectedLine(i));
        // A line read stays valid while the next kBatchLines are read, into the next batch.
        if (i == FormLines::kBatchLines + 10) {
            EXPECT_EQ(u8(first), expectedLine(0));
        }
    }
    EXPECT_EQ(form.line(9000), nullptr);
    EXPECT_EQ(writes, 3000);
    EXPECT_EQ(restarts, 1);
}

TEST(FormLinesTest, ReadingBackCountingAndTheWholeFormStartAgain)
{
    int restarts = 0, writes = 0;
    FormLines form(std::make_unique<CountingWriter>(2000, restarts, writes));
    EXPECT_EQ(u8(form.line(5000)), expectedLine(5000));
    // The lines just before stay at hand; from further back the form is written again.
    EXPECT_EQ(u8(form.line(5000 - 1)), expectedLine(4999));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(u8(form.line(2)), expectedLine(2));
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(form.count(), 6000);
    EXPECT_EQ(form.count(), 6000);
    EXPECT_EQ(u8(form.line(1)), expectedLine(1));
    FileStoreW whole;
    form.writeAll(whole);
    ASSERT_EQ(whole.getLineCount(), 6000);
    EXPECT_EQ(u8(*whole.getLineStore(5999)), expectedLine(5999));
    EXPECT_EQ(form.line(-1), nullptr);

    FormLines empty(std::make_unique<CountingWriter>(0, restarts, writes));
    EXPECT_EQ(empty.line(0), nullptr);
    EXPECT_EQ(empty.count(), 0);
}

} // namespace
} // namespace vtl::test

#include "messages/DocumentOrder.h"
#include "MessagesTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using namespace msgtype;

class DocumentOrderTest : public ::testing::Test {
protected:
    MsgClass *msg(int32_t type, std::u16string_view text, int32_t line, int32_t column, int32_t id = -1,
                  uint32_t flags = 0)
    {
        MsgClass *m = makeMsg(type, text, line, column, 1, id);
        m->flags |= flags;
        return m;
    }

    FakeEngine engine;
    MsgStoreW store{&engine};
};

// The store lists a line's messages after its errors, comments after everything and a finding
// that sorts first before all; in document order they go where they stand.
TEST_F(DocumentOrderTest, LocatedFindingsByLineAndColumnThenTheWholeDocument)
{
    add(store, msg(kComment, u"congratulations", -1, -1, -1, msgflag::kSortFirst));
    add(store, msg(kError, u"10:43 error", 10, 43));
    add(store, msg(kMessage, u"10:11 message", 10, 11));
    add(store, msg(kWarning, u"2:5 warning", 2, 5));
    add(store, msg(kError, u"whole-document error", -1, -1));
    add(store, msg(kError, u"10:0 no column", 10, 0));
    add(store, msg(kComment, u"comment", -1, -1));
    putInDocumentOrder(store);
    EXPECT_EQ(textsOf(store), (std::vector<std::string>{"2:5 warning", "10:0 no column", "10:11 message", "10:43 error",
                                                        "congratulations", "whole-document error", "comment"}));
    EXPECT_EQ(store.errorCount, 3);
}

TEST_F(DocumentOrderTest, ExactRepeatsAtOnePlaceAndFindingsWithoutTextAreDropped)
{
    add(store, msg(kComment, u"names the default document", -1, -1, 5));
    add(store, msg(kError, u"missing alt", 3, 4, 7));
    add(store, msg(kComment, u"names the default document", -1, -1, 5));
    add(store, msg(kError, u"missing alt", 3, 4, 7));
    // Not repeats: another place, another type, another ID, another text (case counts).
    add(store, msg(kError, u"missing alt", 3, 5, 7));
    add(store, msg(kWarning, u"missing alt", 3, 4, 7));
    add(store, msg(kError, u"missing alt", 3, 4, 8));
    add(store, msg(kError, u"Missing alt", 3, 4, 7));
    add(store, msg(kComment, u"", -1, -1));
    add(store, msg(kComment, u"names the default document", -1, -1, 5));
    ASSERT_EQ(store.commentCount, 4);
    ASSERT_EQ(store.errorCount, 5);
    putInDocumentOrder(store);
    EXPECT_EQ(textsOf(store), (std::vector<std::string>{"missing alt", "missing alt", "missing alt", "Missing alt",
                                                        "missing alt", "names the default document"}));
    EXPECT_EQ(store.count(), 6);
    EXPECT_EQ(store.commentCount, 1);
    EXPECT_EQ(store.errorCount, 4);
    EXPECT_EQ(store.warningCount, 1);
    EXPECT_EQ(store.at(4)->location.charNum, 5);
}

} // namespace
} // namespace vtl::test

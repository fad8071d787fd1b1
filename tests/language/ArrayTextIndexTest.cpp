// The hashed mirror of an array variable's texts: the first index of a text, and what it does when
// the array is changed behind it.
#include "language/ArrayTextIndex.h"

#include "core/StrStoreW.h"
#include "language/VariableStore.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

void append(VariableStore &array, const char16_t *text)
{
    array.appendArrayString(StrStoreW(text));
}

TEST(ArrayTextIndex, FindsTheFirstIndexOfATextAsTheArrayGrows)
{
    VariableStore array;
    ArrayTextIndex exact(false), folded(true);
    EXPECT_EQ(exact.find(&array, u"a"), -1) << "not an array yet";
    EXPECT_EQ(exact.find(nullptr, u"a"), -1);
    append(array, u"Home");
    append(array, u"news");
    append(array, u"home");
    EXPECT_EQ(exact.find(&array, u"home"), 2);
    EXPECT_EQ(exact.find(&array, u"HOME"), -1);
    EXPECT_EQ(folded.find(&array, u"HOME"), 0);
    append(array, u"Later");
    EXPECT_EQ(folded.find(&array, u"later"), 3) << "an element appended after the mirror was made";
    // Only ASCII letters fold.
    append(array, u"\u00C9t\u00E9");
    EXPECT_EQ(folded.find(&array, u"\u00C9T\u00E9"), 4);
    EXPECT_EQ(folded.find(&array, u"\u00E9t\u00E9"), -1);
    // Elements that are not texts are never found.
    array.getArrayElement(5)->setInt(7);
    EXPECT_EQ(exact.find(&array, u"7"), -1);
}

TEST(ArrayTextIndex, FollowsAnArrayThatProgramsChanged)
{
    VariableStore array;
    ArrayTextIndex index(false);
    append(array, u"a");
    append(array, u"b");
    ASSERT_EQ(index.find(&array, u"b"), 1);

    // Emptied and filled again with fewer elements: the old indexes no longer hold.
    array.setUndefined();
    append(array, u"c");
    EXPECT_EQ(index.find(&array, u"b"), -1);
    EXPECT_EQ(index.find(&array, u"c"), 0);

    // An element replaced in place: looking up its old text finds the mirror out of date, and the
    // mirror made again holds the new text.
    append(array, u"d");
    ASSERT_EQ(index.find(&array, u"d"), 1);
    array.getArrayElement(1)->setString(u"e");
    EXPECT_EQ(index.find(&array, u"d"), -1);
    EXPECT_EQ(index.find(&array, u"e"), 1);

    // The variable no longer an array.
    array.setInt(1);
    EXPECT_EQ(index.find(&array, u"c"), -1);
}

} // namespace
} // namespace vtl

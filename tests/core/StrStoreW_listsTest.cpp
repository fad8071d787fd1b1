/*
 * Checks the lookups that match a text against a list of UTF-16 strings: by equality, prefix,
 * suffix and containment. The lists end at an empty string, except in one variant that ends at a
 * null pointer. Tables of rows drive the tests, and a row often goes through several functions
 * whose answers must agree. Index and count outputs start at -99, so a lookup that writes -1 can
 * be told from one that writes nothing.
 */
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

using vtl::StrStoreW;
using vtl::test::u8;

namespace {

const char16_t *const kTags[] = {u"script", u"style", u""};
const char16_t *const kPrefixes[] = {u"aria-", u"data-", u""};
const char16_t *const kImages[] = {u".gif", u".jpg", u""};
const char16_t *const kLetters[] = {u"a", u"b", u"c", u""};
// Lookups stop at the first empty entry.
const char16_t *const kCutShort[] = {u"a", u"", u"b", u""};

const char *show(const char16_t *text)
{
    // One buffer per thread keeps the returned pointer valid after the function ends, but only
    // until the next call overwrites it.
    static thread_local std::string buffer;
    buffer = text ? u8(text) : "(null)";
    return buffer.c_str();
}

} // namespace

TEST(StrStoreWLists, EqualityLookups)
{
    struct Case {
        const char16_t *text;
        const char16_t *const *list;
        bool sensitive, noCase;
        int index;
    };
    // The empty text is not found in kTags although the closing entry equals it, because that
    // entry ends the list. A null text or list is a plain miss.
    const Case cases[] = {
        {u"SCRIPT", kTags, false, true, 0}, {u"style", kTags, true, true, 1},    {u"scripts", kTags, false, false, -1},
        {u"", kTags, false, false, -1},     {u"b", kCutShort, false, false, -1}, {nullptr, kTags, false, false, -1},
        {u"a", nullptr, false, false, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vtl::isInList(c.text, c.list), c.sensitive) << show(c.text);
        EXPECT_EQ(vtl::isInListNoCase(c.text, c.list), c.noCase) << show(c.text);
        EXPECT_EQ(vtl::indexInListNoCase(c.text, c.list), c.index) << show(c.text);
        // A hit returns the pointer held in the list, so this compares addresses, not characters.
        // The index is tested first because c.list may be null on a miss.
        EXPECT_EQ(vtl::findListEntryNoCase(c.text, c.list), c.index >= 0 ? c.list[c.index] : nullptr) << show(c.text);
        if (c.text) {
            EXPECT_EQ(StrStoreW(c.text).isInNameTableNoCase(c.list), c.noCase) << show(c.text);
        }
    }
    EXPECT_FALSE(StrStoreW(StrStoreW::Capacity{0}).isInNameTableNoCase(kTags));

    // Here an empty string is an ordinary entry: the search goes past it and reaches "Beta".
    const char16_t *const nullEnded[] = {u"alpha", u"", u"Beta", nullptr};
    EXPECT_TRUE(vtl::isInNullTerminatedListNoCase(u"BETA", nullEnded));
    EXPECT_FALSE(vtl::isInNullTerminatedListNoCase(u"gamma", nullEnded));
    EXPECT_FALSE(vtl::isInNullTerminatedListNoCase(nullptr, nullEnded));
    EXPECT_FALSE(vtl::isInNullTerminatedListNoCase(u"beta", nullptr));
}

TEST(StrStoreWLists, CountingLookup)
{
    struct Case {
        const char16_t *text;
        const char16_t *const *list;
        bool found;
        int count;
    };
    // The count is the number of entries passed before the hit or the end: "B" passes "a" and
    // gives 1, "q" passes three letters and gives 3. A miss can also give 1, so the count alone
    // does not tell a hit.
    for (const Case &c :
         {Case{u"q", kLetters, false, 3}, Case{u"B", kLetters, true, 1}, Case{u"b", kCutShort, false, 1},
          Case{nullptr, kLetters, false, 0}, Case{u"a", nullptr, false, 0}}) {
        int count = -99;
        EXPECT_EQ(vtl::findInListNoCaseCounting(&count, c.text, c.list), c.found) << show(c.text);
        EXPECT_EQ(count, c.count) << show(c.text);
    }
}

TEST(StrStoreWLists, PrefixAndSuffixLookups)
{
    struct Prefix {
        const char16_t *text;
        const char16_t *const *list;
        bool found;
        int index;
    };
    for (const Prefix &c :
         {Prefix{u"data-role", kPrefixes, true, 1}, Prefix{u"ARIA-label", kPrefixes, true, 0},
          Prefix{u"dat", kPrefixes, false, -1}, Prefix{u"", kPrefixes, false, -1}, Prefix{u"x", nullptr, false, -1}}) {
        int index = -99;
        EXPECT_EQ(vtl::findPrefixInListNoCase(c.text, c.list, &index), c.found) << show(c.text);
        EXPECT_EQ(index, c.index) << show(c.text);
        EXPECT_EQ(vtl::startsWithAnyNoCase(c.text, c.list), c.found) << show(c.text);
    }
    // A null text leaves the index alone, whereas a null list sets it to -1.
    int untouched = -99;
    EXPECT_FALSE(vtl::findPrefixInListNoCase(nullptr, kPrefixes, &untouched));
    EXPECT_EQ(untouched, -99);
    EXPECT_TRUE(vtl::findPrefixInListNoCase(u"data-x", kPrefixes, nullptr));

    struct Suffix {
        const char16_t *text;
        bool found;
        int index;
    };
    // Unlike the prefix lookup, a miss leaves the index unwritten, so the result must be checked
    // first.
    for (const Suffix &c :
         {Suffix{u"photo.JPG", true, 1}, Suffix{u"a.gif", true, 0}, Suffix{u".gif", true, 0},
          Suffix{u"gif", false, -99}, Suffix{u"photo.png", false, -99}, Suffix{nullptr, false, -99}}) {
        int index = -99;
        EXPECT_EQ(vtl::textEndsWithAnyNoCase(c.text, kImages, &index), c.found) << show(c.text);
        EXPECT_EQ(index, c.index) << show(c.text);
    }
    EXPECT_TRUE(vtl::textEndsWithAnyNoCase(u"x.jpg", kImages, nullptr));
}

TEST(StrStoreWLists, ContainmentLookups)
{
    const char16_t *const ab[] = {u"a", u"b", u""};
    const char16_t *const y[] = {u"y", u""};
    const char16_t *const mixed[] = {u"Q", u"Z", u""};
    struct Case {
        const char16_t *text;
        const char16_t *const *list;
        uint32_t flags;
        int expected;
    };
    // Flag 1 makes the match case-sensitive. Flag 2 returns the entry's index, -1 for no match or
    // -2 for a null list, instead of 1 or 0. List order decides, not text position: with flag 2,
    // "xzq" gives 0 for "Q" although "z" comes earlier.
    const Case cases[] = {
        {u"xyz", ab, 2, -1},   {u"xyz", nullptr, 2, -2}, {u"xyz", nullptr, 0, 0}, {u"xyz", y, 0, 1},
        {u"xyz", ab, 0, 0},    {u"xzq", mixed, 2, 0},    {u"xzq", mixed, 3, -1},  {u"xZq", mixed, 3, 1},
        {u"xZq", mixed, 1, 1}, {u"xzq", mixed, 1, 0},    {nullptr, ab, 2, -1},    {u"", ab, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vtl::findAnyInText(c.text, c.list, c.flags), c.expected) << show(c.text) << " flags " << c.flags;

    const char16_t *const words[] = {u"TODO", u"fixme", u""};
    EXPECT_TRUE(StrStoreW(u"a note: todo later").containsAnyNoCase(words));
    EXPECT_TRUE(StrStoreW(u"FIXME").containsAnyNoCase(words));
    EXPECT_FALSE(StrStoreW(u"to do").containsAnyNoCase(words));
    EXPECT_FALSE(StrStoreW(StrStoreW::Capacity{0}).containsAnyNoCase(words));
    EXPECT_FALSE(StrStoreW(u"todo").containsAnyNoCase(nullptr));
}

/*
 * Checks which names pass as custom element names and which complaint a refused name gets. One
 * table pairs names with the exact message expected, and a single test runs its rows twice,
 * without and with a status object, so the verdict cannot depend on whether the caller asks for
 * the reason. The status is made anew for each row, so no earlier error can show through.
 */
#include "core/CustomElementName.h"
#include "core/ErrorStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

using vtl::test::u8;

namespace {

struct NameCase {
    std::u16string name;
    const char *reason; // empty: acceptable
};

const NameCase kNameCases[] = {
    {u"my-element", ""},
    {u"x-\u00e9", ""},
    {u"a-b.c_d-1", ""},
    {u"x-\u3042", ""},
    {u"x-\u200d", ""},
    {u"", "custom element name is empty or missing"},
    {u"myelement", "custom element names must contain at least one hyphen character"},
    {u"My-element", "custom element names must start with an ASCII lower alpha character (a-z)"},
    {u"-x", "custom element names must start with an ASCII lower alpha character (a-z)"},
    {u"1-x", "custom element names must start with an ASCII lower alpha character (a-z)"},
    {u"my-Element", "custom element names must not contain ASCII uppercase characters (A-Z)"},
    {u"my element", "invalid character used in custom element name"},
    {u"my-elem@nt", "invalid character used in custom element name"},
    {u"x-\u00d7", "invalid character used in custom element name"},
    {u"x-\u037e", "invalid character used in custom element name"},
    {u"x-\xd83d\xde00", "invalid character used in custom element name"},
    {u"font-face", "custom elements may not be named \"font-face\" (to avoid potential conflicts)"},
    {u"annotation-xml", "custom elements may not be named \"annotation-xml\" (to avoid potential conflicts)"},
    {u"missing-glyph", "custom elements may not be named \"missing-glyph\" (to avoid potential conflicts)"},
    // The first failing rule wins: an upper-case letter before the end, where the hyphen is missing.
    {u"abC", "custom element names must not contain ASCII uppercase characters (A-Z)"},
};

} // namespace

TEST(CustomElementName, EachNameIsJudgedByTheFirstRuleItBreaks)
{
    for (const NameCase &c : kNameCases) {
        const bool ok = *c.reason == '\0';
        EXPECT_EQ(vtl::validateCustomElementName(c.name), ok) << u8(c.name);
        vtl::ErrorStoreW status;
        EXPECT_EQ(vtl::validateCustomElementName(c.name, &status), ok) << u8(c.name);
        if (ok) {
            EXPECT_FALSE(status.hasError()) << u8(c.name);
            continue;
        }
        // This has to stop the test, because text() is null on a status without an error and is
        // dereferenced below.
        ASSERT_TRUE(status.hasError()) << u8(c.name);
        EXPECT_EQ(status.code(), vtl::ErrorStoreW::kTextOnlyCode);
        EXPECT_EQ(u8(*status.text()), c.reason) << u8(c.name);
    }
}

/*
 * Checks media types in three ways: whether the text is well formed, how a known or doubtful type
 * is classified and reported, and whether a type suits a file extension. Syntax and classification
 * work through a MediaTypeCheckClass record whose options are set before the call and whose result
 * fields are read after it; the extension check is static and needs no record. The message getters
 * depend on what check has stored, so check has to run first.
 */
#include "core/MediaTypeCheckClass.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

using namespace vtl;
using vtl::test::u8;

TEST(MediaTypeCheckClass, Syntax)
{
    struct Case {
        const char16_t *text;
        uint32_t options;
        bool valid;
    };
    // Option 1 refuses parameters but still lets a trailing space pass. Without it a semicolon
    // must be followed by a complete name=value pair, and a quoted value has to be closed; an
    // escaped quote inside it does not close it.
    const Case cases[] = {
        {u"text/html; charset=\"utf-8\"", 0, true},
        {u"text/html;", 0, false},
        {u"text/html; charset=", 0, false},
        {u"text/html;charset=x", 1, false},
        {u"text/html ", 1, true},
        {u"/html", 0, false},
        {u"text/", 0, false},
        {u"text html", 0, false},
        {u"  Text/HTML;a=b; c=\"x\\\"y\"", 0, true},
        {u"text/html; a=\"open", 0, false},
        {u"", 0, false},
        {nullptr, 0, false},
    };
    for (const Case &c : cases) {
        MediaTypeCheckClass record;
        record.options = c.options;
        EXPECT_EQ(isMediaTypeSyntaxValid(c.text, record), c.valid) << (c.text ? u8(c.text) : "null");
        // The record keeps the same answer that the function returns, also for null text.
        EXPECT_EQ(record.syntaxValid, c.valid);
    }
    EXPECT_TRUE(isMediaTypeTextSyntaxValid(u"image/png"));
}

TEST(MediaTypeCheckClass, ClassificationAndTexts)
{
    struct Case {
        const char16_t *type;
        uint32_t options;
        uint32_t classification;
        int32_t id;
        int32_t strictId;
        uint32_t messageType;
        uint32_t strictType;
        std::string text;
    };
    // Strict mode changes the obsolete, deprecated and unofficial cases: the id rises by 60, as
    // from 2018020609 to 2018020669, and the message type goes from 8 to 16. The others are the
    // same in both modes. With nothing to report, the id is -1, the type 64 and the text empty.
    // Option 2 accepts text/javascript. Lookup ignores case and parameters, but the message quotes
    // the type as given.
    const Case cases[] = {
        {u"Image/JPG", 0, 8, 2018020607, 2018020607, 16, 16,
         "Media type \"Image/JPG\" is incorrect, use \"image/jpeg\" instead."},
        {u"texture/x", 0, 24, 2018020613, 2018020613, 16, 16,
         "Media type \"texture/x\" has an invalid or unrecognized top-level type \"texture\"."},
        {u"", 0, 24, 2018020613, 2018020613, 16, 16, "Media type is missing or was not provided."},
        {u"text/javascript", 0, 1, 2018020609, 2018020669, 8, 16,
         "Media type \"text/javascript\" is obsolete, recommend \"application/javascript\" instead."},
        {u"text/javascript", 2, 0, -1, -1, 64, 64, ""},
        {u"application/font-woff", 0, 2, 2018020601, 2018020661, 8, 16,
         "Media type \"application/font-woff\" is deprecated in favor of \"font/woff\"."},
        {u"text/json; charset=utf-8", 0, 4, 2018020611, 2018020671, 8, 16,
         "Media type \"text/json; charset=utf-8\" is unofficial, recommend \"application/json\" instead."},
        {u"example/anything", 0, 32, 2018020614, 2018020614, 8, 8,
         "Media type \"example/anything\" is for examples only (is this really an example?)."},
        {u"text/html", 0, 0, -1, -1, 64, 64, ""},
        {u"font", 0, 0, -1, -1, 64, 64, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.type));
        MediaTypeCheckClass record;
        record.options = c.options;
        const StrStoreW type(c.type);
        record.check(type);
        EXPECT_EQ(record.classification, c.classification);
        EXPECT_EQ(record.getMessageId(false), c.id);
        EXPECT_EQ(record.getMessageId(true), c.strictId);
        EXPECT_EQ(record.getMessageType(false), c.messageType);
        EXPECT_EQ(record.getMessageType(true), c.strictType);
        // Old text in the output shows that getMessageText replaces it, even with an empty
        // message.
        StrStoreW text(u"stale");
        record.getMessageText(text, type);
        EXPECT_EQ(u8(text), c.text);
    }
}

TEST(MediaTypeCheckClass, Extensions)
{
    struct Case {
        const char16_t *extension;
        const char16_t *type;
        bool agrees;
        std::string expected;
        uint32_t flags;
    };
    // Case does not matter on either side, and an unknown or empty extension agrees with any type
    // tried here. On a mismatch a single suitable type is returned bare; for woff2, which has two,
    // both come quoted in one text and the flags become 1.
    const Case cases[] = {
        {u"PNG", u"image/png", true, "", 0},
        {u"png", u"image/gif", false, "image/png", 0},
        {u"woff2", u"application/font-woff", false, "\"font/woff2\" (recommended) or \"application/font-woff2\"", 1},
        {u"3gp", u"VIDEO/3GPP", true, "", 0},
        {u"unknown", u"x/y", true, "", 0},
        {u"", u"x/y", true, "", 0},
        {u"js", u"text/javascript", true, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.extension));
        StrStoreW expected;
        uint32_t flags = 0;
        EXPECT_EQ(MediaTypeCheckClass::checkExtension(StrStoreW(c.extension), StrStoreW(c.type), expected, flags),
                  c.agrees);
        EXPECT_EQ(u8(expected), c.expected);
        EXPECT_EQ(flags, c.flags);
    }
}

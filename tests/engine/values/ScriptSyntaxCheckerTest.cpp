// The lexical check of event-handler scripts, run on the attributes of parsed start tags: each
// finding with its id, text, category and the character of the document it stands at.
#include "engine/EngineTestUtil.h"

#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ScriptSyntaxChecker.h"
#include "messages/MsgClass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

struct ScriptCase {
    const char16_t *line;
    const char *findings;
};

class ScriptSyntaxCheckerTest : public EngineTest {
protected:
    static constexpr int32_t kFirstId = 2017111600;
    static constexpr int32_t kLastId = 2017111608;

    // The engine with the first tag of the document parsed into its node list.
    ValEngineClass &parsed(std::initializer_list<std::u16string_view> lines)
    {
        ValEngineClass &engine = prepareHtml({.lines = lines});
        for (int guard = 0; guard < 100 && engine.nextHtmlToken(); ++guard) {
            if (engine.token->kind != HtmlTokenClass::kMarkup)
                continue;
            engine.token->resetForTag();
            engine.parseStartTag(0, 1);
            return engine;
        }
        ADD_FAILURE() << "no tag";
        return engine;
    }

    // Checks the tag's first attribute; its findings as "id@line:column/length", sorted (the store
    // keeps messages in document order, among those the parser posted).
    std::string check(std::initializer_list<std::u16string_view> lines)
    {
        ValEngineClass &engine = parsed(lines);
        EXPECT_GE(engine.token->attributes.nodeCount, 2u);
        PostCore sink(*engine.interpreter);
        ScriptSyntaxChecker checker(sink, *engine.token->attributes.getAt(1));
        checker.check();
        last = &engine;
        std::vector<std::string> found;
        const MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            if (m.msgId >= kFirstId && m.msgId <= kLastId)
                found.push_back(std::to_string(m.msgId) + "@" + std::to_string(m.location.lineNum) + ":" +
                                std::to_string(m.location.charNum) + "/" + std::to_string(m.location.charLength));
        }
        std::sort(found.begin(), found.end());
        std::string out;
        for (const std::string &f : found)
            out += (out.empty() ? "" : " ") + f;
        return out;
    }
    std::string check(std::u16string_view line) { return check({line}); }

    void expectFindings(std::initializer_list<ScriptCase> cases)
    {
        for (const ScriptCase &c : cases) {
            SCOPED_TRACE(u8(c.line));
            EXPECT_EQ(check(c.line), c.findings);
        }
    }

    // The last check's finding of that id.
    const MsgClass *finding(int32_t id) const
    {
        const MsgStoreW &store = *last->store();
        for (int32_t i = 0; i < store.count(); ++i)
            if (store.at(i)->msgId == id)
                return store.at(i);
        return nullptr;
    }

    ValEngineClass *last = nullptr;
};

// The value starts at column 13 in every line: <p onclick="...
TEST_F(ScriptSyntaxCheckerTest, BracketsStringsAndComments)
{
    expectFindings({
        {u"<p onclick=\"f())\">", "2017111600@1:16/1"},
        {u"<p onclick=\"f((\">", "2017111605@1:13/3"},
        {u"<p onclick=\"x = 0.5\">", ""},
        {u"<p onclick=\"a[1]]\">", "2017111601@1:17/1"},
        {u"<p onclick=\"if (a) { f(); }}\">", "2017111602@1:28/1"},
        {u"<p onclick=\"a[[1]\">", "2017111606@1:13/5"},
        {u"<p onclick=\"{ {\">", "2017111607@1:13/3"},
        // A right one too many does not pay for a left one that follows.
        {u"<p onclick=\")(\">", "2017111600@1:13/1 2017111605@1:13/2"},
        // Each kind open at the end: one finding each, in the kinds' order.
        {u"<p onclick=\"{[((\">", "2017111605@1:13/4 2017111606@1:13/4 2017111607@1:13/4"},
        // Brackets inside strings and comments do not count.
        {u"<p onclick=\"alert(')')\">", ""},
        {u"<p onclick='alert(\")\")'>", ""},
        {u"<p onclick=\"f(/* ) */)\">", ""},
        {u"<p onclick=\"alert('hi)\">", "2017111603@1:19/4 2017111605@1:13/10"},
        {u"<p onclick=\"x = 1 /* note\">", "2017111604@1:19/7"},
        {u"<p onclick=\"/*/ x\">", "2017111604@1:13/5"},
        // Two slashes are two division signs, not a comment.
        {u"<p onclick=\"a // b\">", ""},
        // An escaped quote stays in the string; an escaped backslash does not hide the quote.
        {u"<p onclick=\"s = 'it\\'s'\">", ""},
        {u"<p onclick=\"s = 'a\\\\'; f()\">", ""},
        {u"<p onclick=\"s = 'abc\\'\">", "2017111603@1:17/6"},
        {u"<p onclick=\"\">", ""},
        {u"<p onclick>", ""},
    });
}

TEST_F(ScriptSyntaxCheckerTest, Numbers)
{
    const struct {
        const char16_t *script;
        const char *badNumber;
    } cases[] = {
        {u"x = 1.5e3", ""},      {u"x = .5", ""},         {u"x = 5.", ""},         {u"x = 1e+5", ""},
        {u"x = 2e-3", ""},       {u"x = 0xFF", ""},       {u"x = 0xfeed", ""},     {u"x = 017", ""},
        {u"x = 0.5", ""},        {u"x = -0.25", ""},      {u"x = -.5", ""},        {u"x = a.b", ""},
        {u"x = 08", "08"},       {u"x = 019", "019"},     {u"x = 1.2.3", "1.2.3"}, {u"x = 1e2e3", "1e2e3"},
        {u"x = 1e2.5", "1e2.5"}, {u"x = 0x1.5", "0x1.5"}, {u"x = 12ab", "12ab"},   {u"x = 1E5", "1E5"},
        {u"x = 0x", "0x"},       {u"x = 0xg", "0x"},      {u"x = 07.5", "07.5"},   {u"x = 0x1e+1", ""},
        {u"x = -.y", "-."},
    };
    for (const auto &c : cases) {
        std::u16string line = u"<p onclick=\"";
        line += c.script;
        line += u"\">";
        SCOPED_TRACE(u8(StrStoreW(line)));
        const std::string found = check(std::u16string_view(line));
        if (!*c.badNumber) {
            EXPECT_EQ(found, "");
            continue;
        }
        // The number stands after "x = ", at column 17.
        EXPECT_EQ(found, "2017111608@1:17/" + std::to_string(std::string(c.badNumber).size()));
        const MsgClass *m = finding(2017111608);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(u8(m->text), "Bad number '" + std::string(c.badNumber) + "'.");
    }
}

TEST_F(ScriptSyntaxCheckerTest, MessageTextsAndCategory)
{
    const struct {
        const char16_t *line;
        int32_t id;
        const char *text;
    } cases[] = {
        {u"<p onclick=\")\">", 2017111600, "Found a mismatched right parenthesis."},
        {u"<p onclick=\"]\">", 2017111601, "Found a mismatched right square bracket."},
        {u"<p onclick=\"}\">", 2017111602, "Found a mismatched right curly bracket."},
        {u"<p onclick=\"'\">", 2017111603,
         "Could not find the end of a quoted string. Is there a missing or extra quote character?"},
        {u"<p onclick=\"/*\">", 2017111604, "Could not find the end of a /* ... */ comment. Check comment syntax."},
        {u"<p onclick=\"(\">", 2017111605,
         "At least one left parenthesis was found without a matching right parenthesis."},
        {u"<p onclick=\"[\">", 2017111606,
         "At least one left square bracket was found without a matching right square bracket."},
        {u"<p onclick=\"{\">", 2017111607,
         "At least one left curly bracket was found without a matching right curly bracket."},
        {u"<p onclick=\"09\">", 2017111608, "Bad number '09'."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.line)));
        const std::string found = check(c.line);
        EXPECT_EQ(found.substr(0, found.find('@')), std::to_string(c.id));
        const MsgClass *m = finding(c.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(u8(m->text), c.text);
        EXPECT_EQ(u8(StrStoreW(m->categoryText())), "Script Syntax");
        EXPECT_EQ(m->getType(), msgtype::kError);
    }
}

// Locations point into the document as written, references and all.
TEST_F(ScriptSyntaxCheckerTest, ValuesWithCharacterReferences)
{
    expectFindings({
        // Decoded "a<b)": the ")" stands after "&lt;b".
        {u"<p onclick=\"a&lt;b)\">", "2017111600@1:19/1"},
        // Decoded "f())": the second ")" is the second reference.
        {u"<p onclick=\"f(&#41;&#41;\">", "2017111600@1:20/5"},
        // Decoded alert("hi): the string starts at the reference; its length counts the token's
        // characters, the value's those as written.
        {u"<p onclick=\"alert(&quot;hi)\">", "2017111603@1:19/4 2017111605@1:13/15"},
        // A quote written as a reference closes the string it opened.
        {u"<p onclick=\"alert(&quot;)&quot;)\">", ""},
    });
}

TEST_F(ScriptSyntaxCheckerTest, FindingsFarBehindAReference)
{
    // Columns: the reference at 14, "b;" at 18, then 300 characters, ")" at 320, the number at 322.
    std::u16string line = u"<p onclick=\"a&lt;b;";
    for (int i = 0; i < 150; ++i)
        line += u"x ";
    line += u") 12ab\">";
    EXPECT_EQ(check(std::u16string_view(line)), "2017111600@1:320/1 2017111608@1:322/4");
}

TEST_F(ScriptSyntaxCheckerTest, ValueOverSeveralLines)
{
    // The unended comment is located on its first line; the open parenthesis at the value, whose
    // first line run takes in the line break.
    EXPECT_EQ(check({u"<p onclick=\"f(1,", u"  /* two", u"  three\">"}), "2017111604@2:3/6 2017111605@1:13/5");
    EXPECT_EQ(check({u"<p onclick=\"f(1,", u"  2))\">"}), "2017111600@2:5/1");
}

// A node the engine made itself has a value without locations: the findings are still posted, an
// open bracket where the name stands, a token nowhere.
TEST_F(ScriptSyntaxCheckerTest, ValueWithoutLocations)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass node(&engine, 1);
    node.name = StrStoreEx(StrStoreW(u"onclick"));
    node.name.setLocationAt(new LocationRecord(7, 2, 4), 0);
    node.valueAsWritten = StrStoreEx(StrStoreW(u"f(a &lt; 1]"));
    node.hasValue = true;
    node.setValueText();
    PostCore sink(*engine.interpreter);
    ScriptSyntaxChecker checker(sink, node);
    checker.check();
    const MsgClass *extra = nullptr;
    const MsgClass *open = nullptr;
    const MsgStoreW &store = *engine.store();
    for (int32_t i = 0; i < store.count(); ++i) {
        extra = store.at(i)->msgId == 2017111601 ? store.at(i) : extra;
        open = store.at(i)->msgId == 2017111605 ? store.at(i) : open;
    }
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->location.lineNum, -1);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->location, LocationRecord(7, 2, 4));
    EXPECT_TRUE(checker.error);
}

// The checker needs no engine: a node and a sink. Each value's findings as the sink took them, in
// the order posted: id, text, category and place.
class RecordingSink final : public FindingSink {
public:
    int32_t post(const vtl::Finding &finding) override
    {
        std::string line = std::to_string(finding.id) + " " + u8(StrStoreW(finding.text)) + " [" +
                           u8(StrStoreW(finding.category)) + "]";
        if (finding.place)
            line += " @" + std::to_string(finding.place->lineNum) + ":" + std::to_string(finding.place->charNum) + "/" +
                    std::to_string(finding.place->charLength);
        posted.push_back(line);
        return 0;
    }
    std::vector<std::string> posted;
};

TEST(ScriptSyntaxCheckerAlone, PostsToTheSinkItIsGiven)
{
    const struct {
        const char16_t *value;
        std::vector<std::string> posted;
    } cases[] = {
        {u"f(1)", {}},
        {u"f(1))", {"2017111600 Found a mismatched right parenthesis. [Script Syntax] @3:10/1"}},
        {u"x = 08", {"2017111608 Bad number '08'. [Script Syntax] @3:10/2"}},
        {u"a[1",
         {"2017111606 At least one left square bracket was found without a matching right square bracket. "
          "[Script Syntax] @3:6/3"}},
        {u"alert('hi",
         {"2017111603 Could not find the end of a quoted string. Is there a missing or extra quote character? "
          "[Script Syntax] @3:12/3",
          "2017111605 At least one left parenthesis was found without a matching right parenthesis. "
          "[Script Syntax] @3:6/9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.value)));
        AttNodeClass node(nullptr, 1);
        node.name = StrStoreEx(StrStoreW(u"onclick"));
        node.name.setLocationAt(new LocationRecord(7, 3, 2), 0);
        // The value as written starts at column 6 of line 3.
        node.valueAsWritten = StrStoreEx(StrStoreW(c.value));
        node.valueAsWritten.setLocationAt(new LocationRecord(-1, 3, 6), 0);
        node.hasValue = true;
        // No engine decodes references: the value stands as written.
        node.nodeFlags = AttNodeClass::kValueAsWritten;
        node.setValueText();
        RecordingSink sink;
        ScriptSyntaxChecker checker(sink, node);
        checker.check();
        EXPECT_EQ(sink.posted, c.posted);
        EXPECT_EQ(checker.error != nullptr, !c.posted.empty());
    }
}

} // namespace
} // namespace vtl::test

// A prepared HTML engine whose element tree the test builds by hand, the configuration of the
// end-tag tests (tags with their end kinds, user functions that append to `trace`), and the
// texts of the findings.
#pragma once

#include "engine/EngineTestUtil.h"
#include "config/CfgStore.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"

#include <string>
#include <vector>

namespace vtl::test {

// Document-type flags of an HTML5 and an HTML 4.01 document.
inline constexpr uint32_t kHtml5 = 0x400;
inline constexpr uint32_t kHtml401 = 0x18112;

// End kinds of the tag items: 0 the end tag is required, 1 optional, 2 none.
struct TagKind {
    const char16_t *name;
    int32_t endKind;
};
inline constexpr TagKind kTestTags[] = {
    {u"ul", 0}, {u"li", 1},   {u"table", 0}, {u"tr", 1},   {u"td", 1},   {u"colgroup", 1}, {u"col", 2}, {u"div", 0},
    {u"b", 0},  {u"span", 0}, {u"html", 1},  {u"head", 1}, {u"body", 1}, {u"tbody", 1},    {u"br", 2},  {u"p", 1},
};

inline constexpr std::u16string_view kTraceFunctions =
    u"function onEndTagPre_ul() { $trace[] = \"onEndTagPre_ul\"; }\n"
    u"function onEndTag_ul() { $trace[] = \"onEndTag_ul\"; }\n"
    u"function onEndTagImpliedFromEndTag() { $trace[] = \"onEndTagImpliedFromEndTag\"; }\n"
    u"function onStartTagImpliedFromEndTag() { $trace[] = \"onStartTagImpliedFromEndTag\";"
    u" $trace[] = $ostifet_tagname; }\n"
    u"function onEndTagImpliedFromDocEnd() { $trace[] = \"onEndTagImpliedFromDocEnd\"; }\n"
    u"function onStartTagImpliedFromStartTag() { $trace[] = \"onStartTagImpliedFromStartTag\";"
    u" $trace[] = $ostifst_tagname; }\n";

// A name located at a line and column.
inline StrStoreEx locatedName(std::u16string_view text, int32_t line = -1, int32_t column = -1)
{
    StrStoreEx name{StrStoreW(text)};
    if (line > 0) {
        name.startLocation = LocationRecord(static_cast<int32_t>(text.size()), line, column);
        name.flags |= StrStoreEx::kStartLocationValid;
    }
    return name;
}

// The elements below a node as "name(children)", separated by blanks; "*" marks an element
// opened by an implied start tag.
inline std::string elementOutline(const QzNodeClassW *node)
{
    std::string out;
    for (int32_t i = 0; node && i < node->childCount(); ++i) {
        const QzNodeClassW *child = node->child(i);
        if (!child || !child->isElement())
            continue;
        out += (out.empty() ? "" : " ") + u8(child->getElementName()->name) +
               ((child->flags & QzNodeClassW::kImplied) ? "*" : "");
        if (const std::string inner = elementOutline(child); !inner.empty())
            out += "(" + inner + ")";
    }
    return out;
}

class EndTagTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        for (const TagKind &tag : kTestTags) {
            NewItemRecord item;
            item.setName(tag.name);
            item.set(category, 0, tag.endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // Built as the configuration builds its user functions, so that the tag hooks are indexed.
    void giveTraceFunctions()
    {
        store().configString[5] = kTraceFunctions;
        store().compiledProgram[9].reset();
        ASSERT_FALSE(store().buildProgram(9)->hasError());
    }

public:
    ValEngineClass &prepared(uint32_t docType = kHtml5)
    {
        engine = &prepareHtml({.lines = {u"<p>x</p>"}}, docType);
        return *engine;
    }

    StructureStoreW &tree() { return *engine->structure(); }

    // An element opened by a start tag; end kind 0 needs an end tag, 2 has none.
    QzNodeClassW *start(std::u16string_view name, int32_t endKind = 0, int32_t line = -1, int32_t column = -1)
    {
        StrStoreEx n = locatedName(name, line, column);
        return tree().addItem(StructureItem::kStartTag, &n, 0, endKind, -1, 0);
    }

    QzNodeClassW *impliedStart(std::u16string_view name, int32_t line = -1, int32_t column = -1)
    {
        StrStoreEx n = locatedName(name, line, column);
        StructureItem item;
        item.type = StructureItem::kImpliedStartTag;
        item.name = &n;
        item.firstOptionIndex = 0;
        item.firstOptionValue = 0;
        item.itemFlags = StructureItem::kImplied;
        return tree().addToken(item);
    }

    QzNodeClassW *end(std::u16string_view name, bool implied = false, int32_t line = -1, int32_t column = -1)
    {
        StrStoreEx n = locatedName(name, line, column);
        StructureItem item;
        item.type = StructureItem::kEndTag;
        item.name = &n;
        item.itemFlags = implied ? StructureItem::kImplied : StructureItem::kWritten;
        return tree().addToken(item);
    }

    // The engine's token as the end tag "</name>" written at the line and column.
    void endTagToken(std::u16string_view name, int32_t line, int32_t column)
    {
        engine->token->text = locatedName(std::u16string(u"/") + std::u16string(name), line, column);
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ListedFinding &f : findings(engine->jobArgs.resultHandle))
            out.push_back(f.text);
        return out;
    }

    std::string onlyText() const
    {
        const std::vector<std::string> all = texts();
        return all.size() == 1 ? all[0] : "(" + std::to_string(all.size()) + " findings)";
    }

    ValEngineClass *engine = nullptr;
};

} // namespace vtl::test

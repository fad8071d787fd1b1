// Style sheets read by the checker of an engine prepared for a style-sheet job, and what they
// leave: the findings with their places, the declarations and the selector groups.
#pragma once

#include "engine/EngineTestUtil.h"

#include "css/LocatedText.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/ValEngineClass.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <string>

namespace vtl::test {

class CssTest : public EngineTest {
protected:
    // The sheets of the tests use a few common elements and attributes in their selectors: the
    // configuration knows them, so that only the names a test means to be unknown are reported.
    void SetUp() override
    {
        EngineTest::SetUp();
        const int32_t always = addAlwaysActiveCategory();
        for (const char16_t *name : {u"a", u"b", u"div", u"em", u"h1", u"h2", u"i", u"q", u"s", u"span", u"u"})
            addTag(name, always);
        for (const char16_t *name : {u"href", u"title"}) {
            NewItemRecord attribute;
            attribute.setName(name);
            store().addItem(CfgStore::kAttributes, attribute);
        }
    }

    // A category of tags of the configuration, by its name; its index.
    int32_t addCategory(const char16_t *name)
    {
        NewItemRecord category;
        category.setName(name);
        return store().addItem(CfgStore::kCategories, category);
    }
    void addTag(const char16_t *name, int32_t category)
    {
        NewItemRecord tag;
        tag.setName(name);
        tag.set(category, 0, 1, -1, -1, -1);
        store().addItem(CfgStore::kTagNames, tag);
    }

    // An engine prepared for a style-sheet job of the lines, nothing read yet; its checker points
    // at the document's lists.
    StyleCheckerW &prepareSheet(std::initializer_list<std::u16string_view> lines, uint32_t jobFlags = 0)
    {
        engine = &prepare(newJob({.type = 10, .jobFlags = jobFlags, .lines = lines}));
        engine->docKind = dockind::kStyleSheet;
        checker = &dynamic_cast<StyleCheckerW &>(engine->styleChecker());
        checker->attachStyleLists();
        return *checker;
    }

    // The lines read as a style-sheet document.
    StyleCheckerW &readSheet(std::initializer_list<std::u16string_view> lines)
    {
        prepareSheet(lines).checkStyleSheet();
        return *checker;
    }

    // A text read through parseStyles with the record's flags and context kind.
    void parse(std::u16string_view text, uint32_t flags, uint8_t kind, StyleSelectorGroup *group = nullptr)
    {
        StrStoreEx styles = locatedText(text);
        StyleParseArgs args;
        args.styles = &styles;
        args.flags = flags;
        args.contextKind = kind;
        args.selectorGroup = group;
        checker->parseStyles(args);
    }

    // The sheet checked as a document; before() runs on the prepared engine first.
    template <class Before>
    void checkSheet(std::u16string_view sheet, Before &&before)
    {
        prepareSheet({sheet});
        before();
        checker->checkStyleSheet();
    }
    // The same, in standards-compliant mode when asked.
    void checkSheet(std::u16string_view sheet, bool standards = false)
    {
        checkSheet(sheet, [&] {
            if (standards)
                engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        });
    }
    void setOption(int32_t group, uint32_t mask, bool on) { setEngineOption(*engine, group, mask, on); }

    // The findings so far, in store order: "id@line:column+length", the catalogue number where
    // there is no id, "w" after a warning and "m" after a message.
    std::string located() const
    {
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.location.lineNum < 1)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum) + "+" +
                   std::to_string(m.location.charLength) +
                   (m.type == msgtype::kWarning   ? "w"
                    : m.type == msgtype::kMessage ? "m"
                                                  : "");
        }
        return out;
    }

    // The errors alone, as located() gives them.
    std::string locatedErrors() const
    {
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (const MsgClass &m = *messages.at(i); m.type == msgtype::kError)
                out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber) + "@" +
                       std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum) + "+" +
                       std::to_string(m.location.charLength);
        return out;
    }

    // The text of the first finding with that id (or catalogue number); "missing" without one.
    std::string textOf(int32_t id) const
    {
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id || messages.at(i)->msgNumber == id)
                return u8(messages.at(i)->text);
        return "missing";
    }

    // How many findings have that id (or catalogue number).
    int count(int32_t id) const
    {
        int n = 0;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id || messages.at(i)->msgNumber == id)
                ++n;
        return n;
    }

    // Every finding's text, one a line.
    std::string allTexts() const
    {
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            out += u8(messages.at(i)->text) + "\n";
        return out;
    }

    // The declarations read, as "name:value" joined by " | ".
    std::string declarations() const
    {
        std::string out;
        for (int32_t i = 0; checker->stylesarray && i < checker->stylesarray->inarray; ++i) {
            const StyleObject &d = *checker->stylesarray->items[i];
            out += (out.empty() ? "" : " | ") + u8(StrStoreW(d.nameText())) + ":" + u8(StrStoreW(d.valueText()));
        }
        return out;
    }

    StyleObject &declaration(int32_t index) const { return *checker->stylesarray->items[index]; }
    // One top-level declaration read from "name: value" in a fresh sheet, its value tokenized
    // unless asked not to.
    StyleObject &readDeclaration(std::u16string_view text, bool tokenize = true)
    {
        prepareSheet({u""});
        parse(text, parseflag::kDeclarations, stylectx::kTopLevel);
        StyleObject &d = declaration(checker->stylesarray->inarray - 1);
        if (tokenize)
            d.tokenize();
        return d;
    }
    int32_t groupCount() const { return checker->ssgarray ? checker->ssgarray->inarray : 0; }
    StyleSelectorGroup &group(int32_t index) const { return *checker->ssgarray->items[index]; }

    ValEngineClass *engine = nullptr;
    StyleCheckerW *checker = nullptr;
};

// With engine-wide flag word 26000 bit 0x2000, which gives the parse findings their ids.
class CssIdTest : public CssTest {
protected:
    void SetUp() override
    {
        CssTest::SetUp();
        VTLSetFlag2(26000, 0x2000, 1);
    }
    void TearDown() override
    {
        VTLSetFlag2(26000, 0x2000, 0);
        CssTest::TearDown();
    }
};

} // namespace vtl::test

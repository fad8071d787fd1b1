// Documents read token by token through the handlers of text, comments, declarations and
// processing instructions, with start and end tags only entered into the element tree, so that
// those handlers are seen on their own. The configuration has no DOCTYPE, XML-declaration,
// comment, ignore-to-end-tag or text program unless a test gives one.
#pragma once

#include "EngineTestUtil.h"

#include "config/CfgStore.h"

#include "core/StrStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "messages/ResultClass.h"

#include <string>

namespace vtl::test {

inline constexpr uint32_t kHtml401Strict = 0x18112;
inline constexpr uint32_t kHtml5Doc = 0x400;

class HtmlDocumentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (const int kind : {0, 1, 2, 3, 7})
            giveProgram(kind, u"");
    }

    ValEngineClass &open(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5Doc,
                         uint32_t jobFlags = 0, uint32_t jobFlags2 = 0)
    {
        ValEngineClass &engine = prepareHtml({.jobFlags = jobFlags, .jobFlags2 = jobFlags2, .lines = lines}, docType);
        engine.setDocTypeFlags(docType, false);
        // As the main loop does before the first token.
        engine.hookComment.index = engine.findUserFunction(u"onCommentHTML");
        return engine;
    }

    // Every token of the document through its handler.
    static void feed(ValEngineClass &engine)
    {
        for (int guard = 0; guard < 10000 && !(engine.stateWord & enginestate::kStop) && engine.nextHtmlToken();
             ++guard)
            handle(engine);
    }

    // As the token dispatch hands tokens on; tags only open and close elements of the tree.
    static void handle(ValEngineClass &engine)
    {
        HtmlTokenClass &token = *engine.token;
        token.dispatchedKind = token.kind;
        if (token.kind != HtmlTokenClass::kMarkup) {
            engine.processText();
            return;
        }
        const char16_t *p = token.text.getString();
        while (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u'\f')
            ++p;
        token.markupCursor = p;
        if (engine.inRawText && engine.processRawTextToken())
            return;
        const std::u16string_view text(engine.token->markupCursor);
        if (text.starts_with(u"!")) {
            if (engine.processMarkupDeclaration() == 1)
                enterTag(engine);
        } else if (text.starts_with(u"?xml ")) {
            engine.processXmlDeclaration();
        } else if (text.starts_with(u"?=")) {
            engine.reportPhpShortTag(true);
        } else if (text.starts_with(u"?php")) {
        } else if (text.starts_with(u"?") && isXmlNameFollowedBySpace(text.data() + 1)) {
            engine.processXmlPi();
        } else if (text.starts_with(u"?")) {
            engine.reportPhpShortTag(false);
        } else {
            enterTag(engine);
        }
    }

    static void enterTag(ValEngineClass &engine)
    {
        std::u16string_view text(engine.token->markupCursor);
        const bool end = text.starts_with(u"/");
        if (end)
            text.remove_prefix(1);
        text = text.substr(0, text.find_first_of(u" \t\r\n/"));
        StrStoreEx name{StrStoreW(text)};
        engine.structure()->addItem(end ? StructureItem::kEndTag : StructureItem::kStartTag, &name, -1, 0, -1, 0);
        if (end && text == u"html")
            engine.stateWord |= enginestate::kHtmlEndTagSeen;
    }

    static std::string u8text(const StrStoreW &text) { return u8(text); }

    // The findings as "id" (the catalogue number when there is no id), in store order.
    static std::string ids(ValEngineClass &engine)
    {
        std::string out;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }

    static const MsgClass *withId(ValEngineClass &engine, int32_t id)
    {
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id || messages.at(i)->msgNumber == id)
                return messages.at(i);
        return nullptr;
    }

    static int32_t counter(ValEngineClass &engine, int index) { return engine.jobArgs.result->counters[index]; }

    static int32_t intVariable(ValEngineClass &engine, std::u16string_view name)
    {
        VariableStore *value = engine.findVariable(name);
        return value && value->isInt() ? value->intValue() : -1;
    }

    static std::string textVariable(ValEngineClass &engine, std::u16string_view name)
    {
        const StrStoreW *text = engine.variableText(name);
        return text ? u8(*text) : "missing";
    }
};

// Whole documents through the job runner, with tags html, head, body and p known in an
// always-active category.
class HtmlDocumentRunTest : public HtmlDocumentTest {
protected:
    void SetUp() override
    {
        HtmlDocumentTest::SetUp();
        CfgStore &cfg = store();
        const int32_t category = addAlwaysActiveCategory();
        for (const char16_t *name : {u"html", u"head", u"body", u"p"}) {
            NewItemRecord tag;
            tag.setName(name);
            tag.set(category, 0, 1, -1, -1, -1);
            cfg.addItem(CfgStore::kTagNames, tag);
        }
    }

    // The findings that stand on a line of the document, as ids (catalogue numbers where there is
    // no id), in store order; the summary's findings are left out.
    static std::string documentIds(int32_t result)
    {
        std::string out;
        const MsgStoreW &messages = *resultObject(result)->messages;
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.location.lineNum < 1)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }
};

} // namespace vtl::test

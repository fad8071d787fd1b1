// Documents read through the real token dispatch up to a chosen token, so that a built-in core
// sees what it sees while that token's program runs: the parsed tag (or text), the element tree
// with the tag's element added, and the program type set by the test.
#pragma once

#include "HtmlDocumentTestUtil.h"

#include "core/CharClass.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"

#include <functional>

namespace vtl::test {

class BuiltinCoreTest : public HtmlDocumentRunTest {
protected:
    void SetUp() override
    {
        HtmlDocumentRunTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        static constexpr struct {
            const char16_t *name;
            int32_t endKind;
        } kTags[] = {{u"ul", 0},   {u"li", 1},    {u"b", 0},       {u"div", 0},   {u"table", 0},    {u"tr", 1},
                     {u"td", 1},   {u"th", 1},    {u"caption", 0}, {u"a", 0},     {u"fieldset", 0}, {u"legend", 0},
                     {u"dl", 0},   {u"dt", 1},    {u"dd", 1},      {u"video", 0}, {u"source", 2},   {u"track", 2},
                     {u"span", 0}, {u"label", 0}, {u"i", 0}};
        for (const auto &tag : kTags) {
            NewItemRecord item;
            item.setName(tag.name);
            item.set(category, 0, tag.endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // The engine after the dispatch of the n-th token that passes the test; the program type is
    // then set as that token's program would have it.
    ValEngineClass &readUntil(std::initializer_list<std::u16string_view> lines,
                              const std::function<bool(ValEngineClass &)> &test, int32_t programType,
                              uint32_t docType = kHtml5Doc, int occurrence = 1)
    {
        ValEngineClass &engine = open(lines, docType);
        bool stop = false;
        for (int guard = 0; guard < 1000 && engine.nextHtmlToken(); ++guard) {
            EXPECT_TRUE(engine.dispatchToken(stop));
            if (test(engine) && --occurrence == 0) {
                engine.interpreter->programType = programType;
                in = engine.interpreter.get();
                return engine;
            }
        }
        ADD_FAILURE() << "the token was not met";
        in = engine.interpreter.get();
        return engine;
    }

    // At the start tag of that name, as its start-tag program (or another type) sees it.
    ValEngineClass &atStartTag(std::initializer_list<std::u16string_view> lines, std::u16string_view name,
                               int32_t programType = progtype::kStartTag, uint32_t docType = kHtml5Doc,
                               int occurrence = 1)
    {
        return readUntil(
            lines,
            [name](ValEngineClass &e) {
                const std::u16string_view text = e.token->text.view();
                return e.token->kind == HtmlTokenClass::kMarkup && text.size() >= name.size() &&
                       cc::equalsNoCase(text.substr(0, name.size()), name) &&
                       (text.size() == name.size() || !cc::isLetter(text[name.size()]));
            },
            programType, docType, occurrence);
    }

    // At the end tag of that name, as its end-tag program sees it.
    ValEngineClass &atEndTag(std::initializer_list<std::u16string_view> lines, std::u16string_view name,
                             uint32_t docType = kHtml5Doc)
    {
        const std::u16string end = u"/" + std::u16string(name);
        return readUntil(
            lines,
            [end](ValEngineClass &e) {
                return e.token->kind == HtmlTokenClass::kMarkup && cc::equalsNoCase(e.token->text.view(), end);
            },
            progtype::kEndTag, docType);
    }

    // At the text run holding the words, as the text program sees it.
    ValEngineClass &atText(std::initializer_list<std::u16string_view> lines, std::u16string_view words,
                           uint32_t docType = kHtml5Doc)
    {
        return readUntil(
            lines,
            [words](ValEngineClass &e) {
                return e.token->kind == HtmlTokenClass::kText &&
                       e.token->text.view().find(words) != std::u16string_view::npos;
            },
            progtype::kText, docType);
    }

    // The findings' texts, one a line.
    static std::string texts(ValEngineClass &engine)
    {
        std::string out;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i)
            out += u8(messages.at(i)->text) + "\n";
        return out;
    }

    static std::string where(const LocationRecord &l)
    {
        return std::to_string(l.lineNum) + ":" + std::to_string(l.charNum) + "+" + std::to_string(l.charLength);
    }

    InterpreterW *in = nullptr;
    ErrorStoreW error;
};

} // namespace vtl::test

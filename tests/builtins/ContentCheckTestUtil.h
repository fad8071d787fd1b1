// Programs of the content and attribute-value built-ins: one statement run in the interpreter of
// an engine stopped at a token, and tag programs of whole jobs.
#pragma once

#include "../engine/BuiltinCoreTestUtil.h"

#include "language/SymbolValueStoreW.h"

#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

struct ProgramOutcome {
    int32_t code = 0;
    std::string text;
    int32_t result = 0;
    // What followed the call ran: the cursor was left after its ")".
    bool afterRan = false;
};

// A call that fails: its program type, the error's code and a part of its text, its result.
struct Refusal {
    std::u16string call;
    int32_t type;
    int32_t code;
    const char *text;
    int32_t result = 0;
};

class ContentCheckTest : public BuiltinCoreTest {
protected:
    // "$r = <call>; $after = 1;" run as a program of that type in the stopped engine.
    ProgramOutcome exec(std::u16string_view call, int32_t type)
    {
        const std::u16string source = u"$r = " + std::u16string(call) + u"; $after = 1;";
        auto program = std::make_unique<QzProgramStore>();
        program->setOwnErrorObject();
        StrStoreEx text{StrStoreW(source)};
        program->tokenize(text, 0);
        EXPECT_FALSE(program->hasError()) << u8(source);
        in->symbols.findOrAdd(StrStoreW(u"after"))->value.setInt(0);
        ErrorStoreW status;
        in->executeProgram(program.get(), status, type);
        ProgramOutcome r;
        r.code = status.code();
        if (status.hasError()) {
            StrStoreW out;
            status.getErrorText(out);
            r.text = u8(out);
        }
        if (const SymbolRecord *v = in->symbols.find(u"r"))
            r.result = v->value.readInt();
        if (const SymbolRecord *v = in->symbols.find(u"after"))
            r.afterRan = v->value.readInt() == 1;
        return r;
    }

    // Every token of the document dispatched; the elements not closed stay open.
    ValEngineClass &parsed(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5Doc)
    {
        ValEngineClass &engine = open(lines, docType);
        bool stop = false;
        for (int guard = 0; guard < 1000 && engine.nextHtmlToken(); ++guard)
            EXPECT_TRUE(engine.dispatchToken(stop));
        in = engine.interpreter.get();
        return engine;
    }

    // Each call fails as stated and posts nothing.
    void expectRefusals(ValEngineClass &engine, std::initializer_list<Refusal> cases)
    {
        for (const Refusal &c : cases) {
            SCOPED_TRACE(u8(c.call).substr(0, 60));
            engine.store()->clear();
            const ProgramOutcome r = exec(c.call, c.type);
            EXPECT_EQ(r.code, c.code);
            EXPECT_NE(r.text.find(c.text), std::string::npos) << r.text;
            EXPECT_EQ(r.result, c.result);
            EXPECT_EQ(engine.store()->count(), 0);
        }
    }

    // The tag's program: slot 1 its start tag's, slot 2 its end tag's.
    void tagProgram(std::u16string_view tag, int slot, std::u16string_view source)
    {
        CfgStore &cfg = store();
        const int32_t position = cfg.findFirstByName(CfgStore::kTagNames, tag);
        ASSERT_GE(position, 0) << u8(tag);
        cfg.setTagInt(CfgStore::kTagNames, CfgStore::kByPosition, position, slot == 1 ? 4 : 6, 1);
        cfg.SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, position, slot,
                              std::u16string(source).c_str());
    }

    static int32_t intOf(int32_t result, std::u16string_view name)
    {
        ValEngineClass *engine = engineOf(result);
        VariableStore *v = engine ? engine->findVariable(name) : nullptr;
        return v ? v->readInt() : -1000;
    }

    // The findings of a job whose text contains the part, as "text@line:column".
    static std::vector<std::string> matching(int32_t result, const std::string &part)
    {
        std::vector<std::string> out;
        for (const ListedFinding &f : findings(result))
            if (f.text.find(part) != std::string::npos)
                out.push_back(f.text + "@" + std::to_string(f.line) + ":" + std::to_string(f.column));
        return out;
    }
};

} // namespace vtl::test

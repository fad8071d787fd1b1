// An attached engine with a validator that can check, jobs described by a few fields, engines
// prepared for a job without running it, and user functions given to the configuration.
#pragma once

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/VariableArray.h"
#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace vtl::test {

struct JobSpec {
    int32_t type = 6;
    const char16_t *fileName = u"";
    const char16_t *mediaType = u"";
    uint32_t jobFlags = 0;
    uint32_t jobFlags2 = 0;
    std::initializer_list<std::u16string_view> lines;
    std::initializer_list<std::u16string_view> headers = {};
};

// What a run of a document shaped to make the cost explode may take: such documents once took
// seconds to minutes. The sanitized build is not optimised and runs beside the other suites, so
// it gets twenty times as long: its largest shapes take about 1 s on a loaded machine.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kShapedRunMs = 2000;
#else
inline constexpr double kShapedRunMs = 100;
#endif

// A hostile line: the head, the piece so many times, the tail.
inline std::u16string repeatedLine(std::u16string_view head, std::u16string_view piece, int times,
                                   std::u16string_view tail)
{
    std::u16string text(head);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text += tail;
}

class EngineTest : public AttachedEngine {
protected:
    void SetUp() override
    {
        AttachedEngine::SetUp();
        validator = newCheckingValidator();
    }

    CfgStore &store() { return *validatorObject(validator)->cfgStore; }

    // A category whose items are active in every document; its index.
    int32_t addAlwaysActiveCategory()
    {
        NewItemRecord record;
        record.setName(u"always");
        record.set(0, CfgStore::kAlwaysActiveCategoryType, -1, -1, -1, -1);
        return store().addItem(CfgStore::kCategories, record);
    }

    // As the configuration builder does for an element it is given no context for: the
    // any-context marker in the valid range of every tag item that names no context.
    void allowUnplacedTagsEverywhere()
    {
        CfgStore &cfg = store();
        auto findMarker = [&cfg] {
            for (int32_t p = 0; p < cfg.itemCount[CfgStore::kTagNames]; ++p)
                if (const TagStoreW *item = cfg.items[CfgStore::kTagNames][p]; item && item->itemType == 1)
                    return item->itemId;
            return -1;
        };
        int32_t marker = findMarker();
        if (marker < 0) {
            // Not a change the test made: the configuration's changed mark stays as it was.
            const int32_t unchanged = cfg.unchanged;
            NewItemRecord record;
            record.setName(u"(everywhere)");
            record.type = 1;
            marker = cfg.addItem(CfgStore::kTagNames, record);
            cfg.unchanged = unchanged;
        }
        for (int32_t p = 0; p < cfg.itemCount[CfgStore::kTagNames]; ++p) {
            TagStoreW *item = cfg.items[CfgStore::kTagNames][p];
            if (item && item->itemType == 0 && item->intList[0].count() == 0 && item->intList[1].count() == 0)
                item->intList[0].add(marker, nullptr);
        }
    }

    int32_t newJob(const JobSpec &spec)
    {
        allowUnplacedTagsEverywhere();
        const int32_t job = newTextJob(spec.type, spec.lines);
        if (*spec.fileName)
            VTLSetStringW(job, VTL_JS_FILE_NAME, spec.fileName);
        VTLSetStringW(job, VTL_JS_MEDIA_TYPE, spec.mediaType);
        addJobFlags(job, spec.jobFlags, spec.jobFlags2);
        // One header line each, ended as a server ends it.
        for (std::u16string_view header : spec.headers)
            VTLSetStringW(job, VTL_JS_HTTP_HEADERS, (std::u16string(header) + u"\r\n").c_str());
        return job;
    }

    // The result handle of a run; a failed run fails the test.
    int32_t run(const JobSpec &spec)
    {
        const int32_t job = newJob(spec);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // As run; milliseconds gets the processor time the run took (not the wall time, which a busy
    // machine stretches), the job's making left out.
    int32_t timedRun(const JobSpec &spec, double &milliseconds)
    {
        const int32_t job = newJob(spec);
        const std::clock_t start = std::clock();
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        milliseconds = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        EXPECT_GE(result, 0);
        return result;
    }

    // An engine owned by a new result and prepared for the job, not run.
    ValEngineClass &prepare(int32_t job)
    {
        allowUnplacedTagsEverywhere();
        const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
        auto owned = std::make_unique<ValEngineClass>();
        ValEngineClass &engine = *owned;
        giveJobArgs(engine, validator, job, result);
        resultObject(result)->attachEngine(std::move(owned));
        jobObject(job)->linkEngine(&engine);
        EXPECT_EQ(engine.Initialize(ValEngineClass::kPerJobReset), 0);
        return engine;
    }

    // An engine prepared for an HTML job of that document type, ready for the tokenizer.
    ValEngineClass &prepareHtml(const JobSpec &spec, uint32_t docType = 0x400)
    {
        const int32_t job = newJob(spec);
        presetDocType(job, docType);
        ValEngineClass &engine = prepare(job);
        engine.docKind = dockind::kHtml;
        engine.rewindHtmlDocument();
        return engine;
    }

    // The configuration's user functions (and, for kind 5, its start-validation program).
    void giveProgram(int kind, std::u16string_view source)
    {
        auto program = std::make_unique<QzProgramStore>();
        StrStoreEx text{StrStoreW(source)};
        program->tokenize(text, kind == 9 ? QzProgramStore::kBuildFunctionTable : 0);
        ASSERT_FALSE(program->hasError()) << u8(source);
        store().compiledProgram[kind] = std::move(program);
    }

    // A rule-language variable as text: an integer in decimal, a string as it is; "missing" when
    // there is none, "undefined" for any other value.
    static std::string variableText(ValEngineClass &engine, std::u16string_view name)
    {
        VariableStore *v = engine.findVariable(name);
        if (!v)
            return "missing";
        if (v->isInt())
            return std::to_string(v->intValue());
        return v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : "undefined";
    }

    // A rule-language array of strings (integers in decimal) as "a,b,c"; "missing" when there is
    // none.
    static std::string strings(ValEngineClass &engine, std::u16string_view name)
    {
        VariableStore *v = engine.findVariable(name);
        if (!v || !v->isArray())
            return "missing";
        std::string out;
        for (uint32_t i = 0; i < v->array()->count(); ++i) {
            const VariableStore *e = v->getArrayItem(static_cast<int32_t>(i));
            out += (i ? "," : "") + (e && e->stringSlot() ? u8(*e->stringSlot())
                                     : e && e->isInt()    ? std::to_string(e->intValue())
                                                          : std::string("?"));
        }
        return out;
    }

    int32_t validator = -1;
};

} // namespace vtl::test

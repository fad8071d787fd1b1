// What a test sets up before it checks: the options an engine or a checker reads, and the job's
// arguments, flag words and result. Tests say what they mean here rather than writing fields, so
// that when a field moves to another part of the engine only these change.
#pragma once

#include "api/HandleTable.h"
#include "core/ErrorStoreW.h"
#include "core/IntStoreW.h"
#include "engine/ValEngineClass.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "support/JobTestUtil.h"
#include "vantrel/vtl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace vtl::test {

// ---- Options. The words are written directly: the validator's setters do more than store
// (leaving offline mode asks for a new link check, one search-engine bit stands for two), which a
// test's set-up does not want.

// The copy of the options that a prepared engine reads.
inline OptionSet &engineOptions(ValEngineClass &engine)
{
    return *engine.options;
}

// An option flag on or off: a group's bits, as the flag identifiers address them.
inline void setOption(OptionSet &options, OptionFlag flag, bool on = true)
{
    uint32_t *word = options.maskWord(flag.group, flag.mask);
    if (!word) {
        ADD_FAILURE() << "no option group " << flag.group;
        return;
    }
    *word = on ? *word | flag.mask : *word & ~flag.mask;
}
inline void setOption(ValEngineClass &engine, OptionFlag flag, bool on = true)
{
    setOption(engineOptions(engine), flag, on);
}

// A group's flag word or a word identifier's word, replaced whole.
inline void setOptionWord(OptionSet &options, int32_t id, uint32_t value)
{
    uint32_t *word = options.wholeWord(id);
    if (!word)
        word = options.maskWord(id, 0);
    if (!word) {
        ADD_FAILURE() << "no option word " << id;
        return;
    }
    *word = value;
}

// A program flag by its number (1 to 180, 500 to 529, the CSS checker's from 600).
inline void setProgramFlag(OptionSet &options, uint32_t number, bool on)
{
    int bit = 0;
    uint32_t *word = options.validator.programFlagWord(number, bit);
    if (!word) {
        ADD_FAILURE() << "no program flag " << number;
        return;
    }
    *word = on ? *word | (1u << bit) : *word & ~(1u << bit);
}
inline void setProgramFlag(ValEngineClass &engine, uint32_t number, bool on)
{
    setProgramFlag(engineOptions(engine), number, on);
}

// The most errors and warnings listed.
inline void setMaximumErrors(OptionSet &options, int32_t count)
{
    options.validator.maximumErrors = count;
}
inline void setMaximumWarnings(OptionSet &options, int32_t count)
{
    options.validator.maximumWarnings = count;
}

// How an HTML5 DOCTYPE is taken: 2 as XHTML5, 3 as polyglot; 0 goes by the media type.
inline void setHtml5DoctypeOption(OptionSet &options, uint32_t choice)
{
    options.validator.doctypeHtml5 = choice;
}

// The same through the engine's options handle, as a host sets a validator's: the setters' own
// rules apply.
inline void setEngineOption(ValEngineClass &engine, int32_t group, uint32_t mask, bool on)
{
    VTLSetFlag(engine.optionsHandle, group, mask, on ? 1 : 0);
}
inline void setEngineOption(ValEngineClass &engine, OptionFlag flag, bool on)
{
    setEngineOption(engine, flag.group, flag.mask, on);
}
// A word identifier's word, replaced whole.
inline void setEngineOptionWord(ValEngineClass &engine, int32_t id, uint32_t value)
{
    VTLSetFlag(engine.optionsHandle, id, 0, value);
}
inline void setEngineOptionInteger(ValEngineClass &engine, int32_t id, int32_t value)
{
    VTLSetInteger(engine.optionsHandle, id, value);
}
inline void setEngineOptionText(ValEngineClass &engine, int32_t id, const char16_t *text)
{
    VTLSetStringW(engine.optionsHandle, id, text);
}

// ---- The job.

// The job's flag words get these bits too.
inline void addJobFlags(JobClass &job, uint32_t flags, uint32_t flags2 = 0)
{
    job.jobFlags |= flags;
    job.jobFlags2 |= flags2;
}
inline void addJobFlags(int32_t job, uint32_t flags, uint32_t flags2 = 0)
{
    addJobFlags(*jobObject(job), flags, flags2);
}

// The document type the job presets before its document says one.
inline void presetDocType(int32_t job, uint32_t docTypeFlags)
{
    jobObject(job)->presetDocTypeFlags = static_cast<int32_t>(docTypeFlags);
}

// The name the job's reports show in place of the file name.
inline void setDocumentName(int32_t job, const char16_t *name)
{
    jobObject(job)->documentName = name;
}

// The file the job's output goes to.
inline void setOutputFileName(JobClass &job, const char16_t *name)
{
    job.outputFileName = name;
}

// As after a run that took the document for JavaScript.
inline void markJavaScriptDocument(JobClass &job)
{
    job.javaScriptDocument = true;
}

// ---- The engine's arguments and result.

// The engine runs for these handles (the validator, the job and its result).
inline void giveJobArgs(ValEngineClass &engine, int32_t validator, int32_t job, int32_t result)
{
    engine.jobArgs = jobArgsForHandles(validator, job, result, nullptr);
}

// One of the result's counters, as if the document had counted so far.
inline void setResultCounter(ValEngineClass &engine, int index, int32_t value)
{
    engine.jobArgs.result->counters[index] = value;
}

// The result's counters gone, so that every read of one fails.
inline void dropResultCounters(ValEngineClass &engine)
{
    engine.jobArgs.result->counters = IntStoreW();
}

// The result carries an error status, as when an earlier stage failed.
inline void failResult(ValEngineClass &engine, int32_t code, const char16_t *text)
{
    engine.jobArgs.result->errorStatus = std::make_unique<ErrorStoreW>();
    engine.jobArgs.result->errorStatus->set(code, text);
}

// The result's flag word, replaced whole.
inline void setResultFlags(int32_t result, uint32_t flags)
{
    resultObject(result)->resultFlags = flags;
}

} // namespace vtl::test

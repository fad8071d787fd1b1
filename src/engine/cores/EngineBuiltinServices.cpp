// What the general built-ins of the rule language ask of the running job: its flag words, its document lines and elapsed time, and posting an error. Filled once
// at library attach; what acts on the engine as a whole the exports' layer installs.
#include "engine/cores/BuiltinCores.h"

#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"

#include <chrono>

namespace vtl {

namespace {

bool jobFlag(InterpreterW &in, int32_t word, uint32_t mask)
{
    const CheckView engine = CheckView::of(in);
    return engine && engine.jobFlag(word, mask);
}

bool sourceLine(InterpreterW &in, int32_t lineNumber, StrStoreW &out)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || lineNumber < 1 || lineNumber > engine.documentLineCount())
        return false;
    const auto line = engine.documentLine(lineNumber - 1);
    if (!line)
        return false;
    out = *line;
    return true;
}

bool hasServerSidePlaceholder(InterpreterW &in, const StrStoreW &text)
{
    const CheckView engine = CheckView::of(in);
    return engine && engine.serverSidePlaceholderCount() > 0 && engine.hasServerSidePlaceholder(&text, 1);
}

bool jobElapsedMilliseconds(InterpreterW &in, uint64_t &milliseconds)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !engine.jobArgs().result)
        return false;
    using namespace std::chrono;
    const auto now =
        static_cast<uint64_t>(duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
    milliseconds = now - engine.jobArgs().result->startTick;
    return true;
}

// At the attribute's value (its name when it has none) when the current tag has it; otherwise
// where the program's subject is.
void postError(InterpreterW &in, ErrorStoreW &error, int32_t messageId, const StrStoreW &text, int32_t attributeIndex)
{
    LocationRecord where;
    const AttNodeListClass *nodes = currentTagNodes(in);
    bool located = nodes && attributeIndex >= 0 && attributeIndex < static_cast<int32_t>(nodes->nodeCount);
    if (located) {
        // Outside a tag's programs there is no tag to locate.
        ErrorStoreW refused;
        getAttLocationByIndex(in, where, refused, attributeIndex, 1, nullptr);
        located = !refused.hasError();
    }
    PostCore(in).post(makeFinding(&error, postbits::kCondition, messageId, findingtype::kError, {}, text.view(),
                                  located ? &where : nullptr));
}

} // namespace

void installEngineBuiltinServices()
{
    BuiltinServices &services = builtinServices();
    services.checkString = &checkString;
    services.jobFlag = &jobFlag;
    services.sourceLine = &sourceLine;
    services.hasServerSidePlaceholder = &hasServerSidePlaceholder;
    services.jobElapsedMilliseconds = &jobElapsedMilliseconds;
    services.postError = &postError;
    services.getValueInt = &getValueInt;
    services.closedStartTagAttributeIndex = &closedStartTagAttributeIndex;
    services.hasAttStartTag = &hasAttStartTag;
}

} // namespace vtl

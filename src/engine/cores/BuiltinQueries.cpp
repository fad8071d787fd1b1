// What programs ask outside the markup token: the job's HTTP header lines, the declarations of
// the current tag's style attribute, and the validator's program flags.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/JobClass.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

namespace vtl {

namespace {

// Null both when no engine is bound and when the engine has no job, so callers test the result
// once.
const JobClass *boundJob(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    return engine ? engine.jobArgs().job : nullptr;
}

} // namespace

// Appends one array element to out for each matching line, after elements already there. Without a
// match, out stays untouched.
void getHttpHeaderValues(InterpreterW &in, std::u16string_view name, VariableStore &out)
{
    const CheckView engine = CheckView::of(in);
    const JobClass *job = engine ? engine.jobArgs().job : nullptr;
    if (!job || !job->httpHeaders || !engine.hasHttpHeaders() || name.empty())
        return;
    const FileStoreW &lines = *job->httpHeaders;
    for (int i = 0; i < lines.getLineCount(); ++i) {
        const std::u16string_view line = lines.getLineStore(i)->view();
        // The colon must directly follow the name: "Link" matches "link: a" but not "Link-Extra:
        // b". The length test has to come before the index, or a line equal to the name would be
        // read past its end.
        if (!cc::startsWithNoCase(line, name) || line.size() <= name.size() || line[name.size()] != u':')
            continue;
        StrStoreW value(line.substr(name.size() + 1));
        value.trimWhitespace(0);
        // Fetched again on each match because the count grows with each append. A value that is
        // not yet an array starts at element 0.
        const VariableArray *array = out.array();
        out.getArrayElement(array ? static_cast<int32_t>(array->count()) : 0)->setString(value.view());
    }
}

bool hasHttpHeader(InterpreterW &in, std::u16string_view name)
{
    const JobClass *job = boundJob(in);
    return job && job->hasHttpHeader(name);
}

// False also covers a program of the wrong type and a missing engine, so it does not prove that
// the style lacks the property.
bool hasCssProperty(InterpreterW &in, ErrorStoreW &error, std::u16string_view property)
{
    if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"hasCSSProperty()"))
        return false;
    const CheckView engine = CheckView::of(in);
    return engine && engine.inlineStyleDeclares(property);
}

// Without a validator object each flag counts as set, so code guarded by a flag still runs there.
bool isFlagSet(const InterpreterW &in, int32_t number)
{
    return !in.validatorObject || in.validatorObject->validator.isProgramFlagSet(static_cast<uint32_t>(number));
}

} // namespace vtl

// The checks of structured contents by number: refresh (44), integrity (48), viewport (67),
// format detection (70) and pattern syntax (74), with the variables they leave.
#include "engine/values/CheckStringEx.h"

#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ContentValueChecks.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/CheckView.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"

#include <memory>

namespace vtl {

namespace checkstringex {

namespace {

void setDetails(InterpreterW &in, std::u16string_view name, std::u16string_view text)
{
    const StrStoreW value(text);
    setStringValue(in, name, &value);
}

void setDetails(InterpreterW &in, std::u16string_view name, const ErrorStoreW &findings)
{
    StrStoreW text;
    findings.getErrorText(text);
    setStringValue(in, name, &text);
}

constexpr std::u16string_view kNoText = u"string is NULL";

// Check 44: with flag 0x1 a text holding a server-side placeholder passes with the time 0.
int32_t checkRefresh(const CheckCall &call)
{
    if (!call.text)
        return 0;
    ErrorStoreW findings;
    std::optional<int32_t> seconds;
    const bool passed = contentcheck::checkRefreshContent(call.text->view(), findings, seconds);
    if (seconds)
        setIntValue(call.in, u"checkstringex44time", *seconds);
    if (passed)
        return 1;
    if (passPlaceholder(call, 0)) {
        setIntValue(call.in, u"checkstringex44time", 0);
        return 1;
    }
    setDetails(call.in, u"checkstringex44details", findings);
    return 0;
}

// Checks 48 and 70: the findings, joined, are the details.
template <void (*Check)(std::u16string_view, ErrorStoreW &)>
int32_t checkWithDetails(const CheckCall &call, std::u16string_view detailsName)
{
    if (!call.text) {
        setDetails(call.in, detailsName, kNoText);
        return 0;
    }
    ErrorStoreW findings;
    Check(call.text->view(), findings);
    if (!findings.hasError())
        return 1;
    setDetails(call.in, detailsName, findings);
    return 0;
}

// AMP pages record that their viewport is the one AMP asks for.
void recordAmpViewport(InterpreterW &in)
{
    VariableStore &record = in.symbols.findOrAdd(StrStoreW(u"ampstuff"))->value;
    if (!record.isArray())
        record.setType(VariableStore::kArray);
    VariableArray *array = record.array();
    const int32_t index = array->findOrAddKey(u"hasvalidviewport", 0);
    if (VariableStore *element = record.getArrayElement(index))
        element->setInt(1);
}

// Check 67: flag 0x1 asks for the AMP record.
int32_t checkViewport(const CheckCall &call)
{
    if (!call.text) {
        setDetails(call.in, u"checkstringex67details", kNoText);
        return 0;
    }
    contentcheck::ViewportVerdict verdict;
    contentcheck::checkViewportContent(call.text->view(), verdict);
    if (verdict.deviceWidth && verdict.scaleOne && (call.flags & kAmpViewport)) {
        const CheckView engine = CheckView::of(call.in);
        if (engine && (engine.docTypeFlags() & doctype::kAmp))
            recordAmpViewport(call.in);
    }
    if (!verdict.findings.hasError())
        return 1;
    setDetails(call.in, u"checkstringex67details", verdict.findings);
    setIntValue(call.in, u"checkstringex67msgtype", verdict.errorClass ? 16 : 8);
    return 0;
}

// Check 74: the subset test is compiled once for the interpreter.
int32_t checkRegularExpression(const CheckCall &call)
{
    if (!call.text)
        return 0;
    std::u16string details;
    if (contentcheck::checkRegExSyntax(call.text->view(), call.in.regularExpression, details))
        return 1;
    setDetails(call.in, u"checkstringex74details", details);
    return 0;
}

} // namespace

std::optional<int32_t> checkContentValue(const CheckCall &call, uint32_t number)
{
    switch (number) {
    case 44: return checkRefresh(call);
    case 48: return checkWithDetails<contentcheck::checkIntegrityHashes>(call, u"checkstringex48details");
    case 67: return checkViewport(call);
    case 70: return checkWithDetails<contentcheck::checkFormatDetectionContent>(call, u"checkstringex70details");
    case 74: return checkRegularExpression(call);
    default: return std::nullopt;
    }
}

} // namespace checkstringex

} // namespace vtl

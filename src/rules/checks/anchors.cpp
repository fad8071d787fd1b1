// runProgram 79, for the start tag of an anchor: where its attributes stand and a few facts
// about it, published for the configuration's programs, its counts for the document-wide
// advice, its link in the links table, and a link to a fragment of the page listed for the id
// check at the document's end.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkRecords.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"

namespace vtl {

namespace {

// checkString: a link to a fragment of the same page.
constexpr int32_t kSamePageFragment = 256;
constexpr int32_t kListIdReference = 84;

// The first attribute of that name; 0 when there is none or after an error.
int32_t indexOf(InterpreterW &in, ErrorStoreW &status, std::u16string_view name)
{
    const int32_t index = getAttIndex(in, status, name);
    return status.hasError() ? 0 : index;
}

const CheckVariable kAccessKeyIndex(u"accesskeyindex");
const CheckVariable kAltIndex(u"altindex");
const CheckVariable kHrefIndex(u"hrefindex");
const CheckVariable kHrefValue(u"hrefvalue");
const CheckVariable kIdIndex(u"idindex");
const CheckVariable kNameIndex(u"nameindex");
const CheckVariable kOnClickIndex(u"onclickindex");
const CheckVariable kSelectedIndex(u"selectedindex");
const CheckVariable kNameIdOk(u"nameidok");
const CheckVariable kMailtoHref(u"mailtohref");
const CheckVariable kAnchorsUsed(u"atagused");
const CheckVariable kAccessKeysUsed(u"aaccesskeyused");
const CheckVariable kSelectedUsed(u"selectedbodyusedmessage");

} // namespace

void checkAnchor(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t accesskey = indexOf(in, status, u"accesskey");
    const int32_t href = indexOf(in, status, u"href");
    const int32_t selected = indexOf(in, status, u"selected");
    const int32_t rel = indexOf(in, status, u"rel");
    // A copy, in the interpreter's scratch string: the programs run below may change the tag.
    PooledString hrefItem(in.stringPool);
    StrStoreW &hrefValue = *hrefItem;
    hrefValue.clear();
    if (href > 0)
        hrefValue = getAttValue(in, status, href);

    setIntValue(in, kAccessKeyIndex, accesskey);
    setIntValue(in, kAltIndex, indexOf(in, status, u"alt"));
    setIntValue(in, kHrefIndex, href);
    variableValue(in, kHrefValue).setString(hrefValue.view());
    setIntValue(in, kIdIndex, indexOf(in, status, u"id"));
    setIntValue(in, kNameIndex, indexOf(in, status, u"name"));
    setIntValue(in, kOnClickIndex, indexOf(in, status, u"onclick"));
    setIntValue(in, kSelectedIndex, selected);
    setIntValue(in, kNameIdOk, 0);

    incrementMsgCount(in, kAnchorsUsed);
    if (accesskey > 0)
        incrementMsgCount(in, kAccessKeysUsed);
    if (selected > 0)
        incrementMsgCount(in, kSelectedUsed);
    if (rel > 0 && optionOn(in, optflag::kSearchEngineAdvice)) {
        const StrStoreW &relValue = getAttValue(in, status, rel);
        if (!status.hasError() && cc::findNoCase(relValue.view(), u"nofollow") != std::u16string_view::npos)
            incrementMsgCount(in, u"atagusedwithrelnofollow");
    }

    if (href <= 0 || hrefValue.isEmpty() || status.hasError()) {
        setIntValue(in, kMailtoHref, 0);
        return;
    }
    const bool mailto = cc::startsWithNoCase(hrefValue.view(), u"mailto:");
    setIntValue(in, kMailtoHref, mailto ? 1 : 0);
    if (mailto)
        incrementMsgCount(in, u"mailtotip_msgcount");

    AddLinkArgsClass record;
    record.attributeIndex = href;
    addLink(in, status, record, addlink::kNumbered | classifyLinkKind(in, record));
    if (status.hasError() || checkString(in, nullptr, kSamePageFragment, hrefValue) == 0)
        return;
    setIntValue(in, u"p84_attindex", href);
    if (view && view.hasServerSidePlaceholder(&hrefValue, 1))
        return;
    runProgram(in, error, kListIdReference, 0);
}

} // namespace vtl

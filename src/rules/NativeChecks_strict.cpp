// Elements (8) and attributes (16) that only the transitional HTML 4 and XHTML 1.0 document
// types allow, reported in a document with a strict DOCTYPE. Both give the dispatcher a result:
// -1 refused, 0 not strict or switched off, 1 strict but not HTML 4 or XHTML, 2 reported.
#include "rules/NativeChecks.h"

#include "rules/NativeCheckSupport.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/DocTypeFlags.h"
#include "engine/HtmlTokenClass.h"
#include "engine/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

constexpr int32_t kRefused = -1;
constexpr int32_t kNotStrict = 0;
constexpr int32_t kOtherStrict = 1;
constexpr int32_t kReported = 2;

// The gates the two checks share after their program-type test.
int32_t strictGate(const InterpreterW &in, int32_t flag)
{
    // The DOCTYPE bits are read once and tested twice. A strict document whose program flag is off
    // gives the same 0 as a document that isn't strict, so callers can't tell those two cases
    // apart.
    const uint32_t docType = docTypeFlags(in);
    if (!(docType & doctype::kStrict) || !isProgramFlagSet(in, flag))
        return kNotStrict;
    // Either bit is enough to go on. Only a strict document with neither of them ends with 1.
    if (!(docType & (doctype::kHtml40 | doctype::kXhtml)))
        return kOtherStrict;
    return kReported;
}

bool refuseProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowed, const char16_t *name)
{
    // Turns the test round so that it can end the callers' chain of refusal conditions. It takes
    // the error store by reference, so the callers must have ruled out a null pointer first.
    return !checkProgramType(in, error, allowed, name);
}

// The suggested DOCTYPE and, with extended messages, where the editor adds it.
void appendTransitionalDoctype(InterpreterW &in, ErrorStoreW &error, StrStoreW &text)
{
    text << u"For example, you may want to use the HTML 4.01 transitional DOCTYPE: <!DOCTYPE HTML PUBLIC \""
         << u"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">.";
    // The editor text is fetched into its own store and then appended, which keeps the message
    // built so far intact.
    StrStoreW editor;
    getValueString(in, error, editor, 7);
    text << editor;
}

} // namespace

int32_t process_runProgramAux8(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // The order matters: the null test guards both dereferences, and the program type is tested
    // only while no earlier error is set.
    if (!error || error->hasError() || refuseProgramType(in, *error, progtype::kStartTag, u"runProgram(8)"))
        return kRefused;
    // The flag number is the one shown in brackets at the start of the message, so the two have to
    // change together.
    const int32_t gate = strictGate(in, 77);
    if (gate != kReported)
        return gate;
    StrStoreW text;
    text << u"[77] You've used the \"" << getTagName(in, *error)
         << u"\" element. This element cannot be used because this document uses a strict DOCTYPE that doesn't "
            u"allow this element. Consider eliminating this element and using CSS instead (if appropriate) or using "
            u"a different DOCTYPE declaration that allows this element, such as a transitional instead of a strict "
            u"DOCTYPE. ";
    appendTransitionalDoctype(in, *error, text);
    LocationRecord where;
    directMessageLocation(in, where);
    addMessageNamedCatChars(in, error, native::kShow, 2002071600, native::kWarning, nullptr, text, &where);
    return kReported;
}

int32_t process_runProgramAux16(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError() || refuseProgramType(in, *error, progtype::kAttribute, u"runProgram(16)"))
        return kRefused;
    // Same pairing as in the element check: flag 84 here and "[84]" in the text.
    const int32_t gate = strictGate(in, 84);
    if (gate != kReported)
        return gate;
    // Attribute positions count from 1 here. Without a usable position there is no attribute to
    // name, so the check ends with 1 although the document did pass the gate.
    const int32_t index = getValueInt(in, *error, 21);
    if (error->hasError() || index < 1)
        return kOtherStrict;
    StrStoreW text;
    text << u"[84] You've used the \"" << getAttName(in, *error, index)
         << u"\" attribute. This attribute cannot be used with the \"" << getTagName(in, *error)
         << u"\" element because this document uses a strict DOCTYPE that doesn't allow this attribute. Consider "
            u"eliminating this element and using CSS instead (if appropriate) or using a different DOCTYPE "
            u"declaration that allows this attribute, such as a transitional instead of a strict DOCTYPE. ";
    appendTransitionalDoctype(in, *error, text);
    LocationRecord where;
    // The position is compared with the node count before the node is fetched. When there is no
    // node list or the position lies past its end, the warning is still posted, with the location
    // left as constructed.
    if (AttNodeListClass *nodes = currentTagNodes(in); nodes && index < static_cast<int32_t>(nodes->nodeCount))
        nodes->getAt(index)->name.getStartLocation(where);
    addMessageNamedCatChars(in, error, native::kShow, 2002071601, native::kWarning, nullptr, text, &where);
    return kReported;
}

} // namespace vtl

// The cores that read the current tag: its name, its attributes by name or number, their values
// and locations, the start tag an end tag closes, and the current element's path.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/VariableStore.h"

namespace vtl {

namespace {

// Shared by getAttName and getAttValue, so this code alone does not tell which of the two failed.
constexpr int32_t kAttNumberOutOfRange = 98081603;
constexpr int32_t kAttNameCopyOutOfRange = 2011083003;
constexpr int32_t kAttValueOutOfRange = 98081702;
constexpr int32_t kLocationOutOfRange = 2011070711;
constexpr int32_t kStartTagNameLocationOutOfRange = 2012030905;
constexpr int32_t kStartTagValueLocationOutOfRange = 2012030906;

// getAttValueEx flags.
constexpr uint32_t kDecoded = 0x1;
// Has effect only without kDecoded; with both bits or neither, the text is the node's valueText.
constexpr uint32_t kAsWritten = 0x2;
constexpr uint32_t kTrim = 0x4;
// Silences the range error; the answer is still the empty text.
constexpr uint32_t kNoRangeError = 0x8;
// Looks the name up on the current element and then on its ancestors instead of in the current
// tag.
constexpr uint32_t kInherited = 0x10;

// The getters return references, so a failed call needs a text that outlives it; this static one
// is shared by them all.
const StrStoreW &emptyAnswer()
{
    static const StrStoreW kEmpty;
    return kEmpty;
}

int32_t nodeCount(const AttNodeListClass &nodes) noexcept
{
    return static_cast<int32_t>(nodes.nodeCount);
}

// 0 is in range and means the tag name's node; callers that want attributes alone must test for 1
// and up themselves.
bool inRange(const AttNodeListClass &nodes, int32_t index) noexcept
{
    return index >= 0 && index < nodeCount(nodes);
}

const StrStoreW &valueByFlags(AttNodeClass &node, uint32_t flags)
{
    if (!(flags & kDecoded) && (flags & kAsWritten))
        return node.valueAsWritten;
    return node.valueText;
}

void copyValue(StrStoreW &out, const StrStoreW &value, uint32_t flags)
{
    // The trim works on the caller's copy, so the node's own text keeps its spaces.
    out = value;
    if (flags & kTrim)
        out.trim();
}

// The engine's element of the message being made, else the tree's current node.
QzNodeClassW *currentElement(const InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    const StructureStoreW *tree = elementTree(in);
    return engine && engine.walkNode() ? engine.walkNode() : (tree ? tree->currentNode : nullptr);
}

// With a program the error goes through its reportErrorWithSource, else it is set directly with
// the same code and text.
void reportLocationError(ErrorStoreW &error, QzProgramStore *program, int32_t code, int32_t index,
                         std::u16string_view builtinName)
{
    StrStoreW text(u"attribute number ");
    text << index << u" out of range for " << builtinName;
    if (program)
        program->reportErrorWithSource(error, code, text);
    else
        error.set(code, text);
}

const char16_t *locationBuiltinName(int kind) noexcept
{
    switch (kind) {
    case 1: return u"getAttValueLocation()";
    case 2: return u"getAttLocationForStartTag()";
    case 3: return u"getAttValueLocationForStartTag()";
    default: return u"getAttLocation()";
    }
}

// Kind 1: the value as written from its first character; an empty quoted value covers its two
// quotation marks. Without a located value, the name's location.
void valueLocation(LocationRecord &out, AttNodeClass &node)
{
    if (node.hasValue && node.valueAsWritten.hasLocationData()) {
        node.valueAsWritten.getLocation(out, 0, 2);
        // The quotation marks are not part of the value, so alt="" would yield a range shorter
        // than the two marks; it is widened to 2. An unquoted value is left as it is.
        if (node.valueAsWritten.isEmpty() && node.quoteKind > 0 && out.charLength < 2)
            out.charLength = 2;
        return;
    }
    node.name.getStartLocation(out);
}

// For an end tag the answer comes from the records of the element it closes; for other tags the
// current tag itself is the start tag. The caller has already reset out, so a return without a
// write means no location.
void startTagLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t index, int kind,
                      QzProgramStore *program)
{
    if (!(in.programType & progtype::kEndTag)) {
        // Kind 0 matters here: kinds 2 and 3 would lead getAttLocation straight back into this
        // function without end.
        getAttLocationByIndex(in, out, error, index, 0, program);
        return;
    }
    QzNodeClassW *element = closedElementNode(in);
    if (!element)
        return;
    NameValueRecordW *record = element->element()->record(index);
    if (!record) {
        // Number 0 asks for the tag name. When the closed element has no record for it, the name
        // in the current end tag supplies the place.
        if (kind == 2 && index == 0) {
            currentTagNodes(in)->getAt(0)->name.getStartLocation(out);
            return;
        }
        reportLocationError(error, program,
                            kind == 2 ? kStartTagNameLocationOutOfRange : kStartTagValueLocationOutOfRange, index,
                            kind == 2 ? u"getAttLocationForStartTag()" : u"getAttValueLocationForStartTag()");
        return;
    }
    // The value's own place is preferred for kind 3; a value without location data falls through
    // to the record's location.
    if (kind == 3 && record->rawValue && record->rawValue->hasLocationData()) {
        record->rawValue->getLocation(out, 0, 2);
        return;
    }
    // A negative line number marks a record without a place; out then stays as the caller reset
    // it.
    if (record->location().lineNum >= 0)
        out = record->location();
}

} // namespace

// Gives callers that already hold a node the same answer as kind 1 of getAttLocation, with no
// program type or range check.
void getAttValueLocation(LocationRecord &out, AttNodeClass &node)
{
    valueLocation(out, node);
}

const StrStoreW &getTagName(InterpreterW &in, ErrorStoreW &error)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getTagName()"))
        return emptyAnswer();
    AttNodeListClass *nodes = currentTagNodes(in);
    // Node 0 is read without a count test, so a node list must hold the tag name from the moment
    // currentTagNodes returns it.
    return nodes ? static_cast<const StrStoreW &>(nodes->getAt(0)->name) : emptyAnswer();
}

// 0 means not found, but also no tag or the wrong program type; the last of these is told apart by
// the error object.
int32_t getAttIndex(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttIndex()"))
        return 0;
    const AttNodeListClass *nodes = currentTagNodes(in);
    return nodes ? nodes->findAttByName(name) : 0;
}

const StrStoreW &getAttName(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttName()"))
        return emptyAnswer();
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || !inRange(*nodes, index)) {
        error.set(kAttNumberOutOfRange, u"attribute number out of range for getAttName()");
        return emptyAnswer();
    }
    // The reference points into the node itself, so a caller that needs the name beyond this tag
    // should take a copy, as getAttNameCopy does.
    return nodes->getAt(index)->name;
}

void getAttNameCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index)
{
    // Cleared before the checks, so a failed call does not leave an earlier name in out.
    out.clear();
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttName()"))
        return;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || !inRange(*nodes, index)) {
        error.set(kAttNameCopyOutOfRange, u"attribute number out of range for getAttName()");
        return;
    }
    out = nodes->getAt(index)->name;
}

const StrStoreW &getAttValue(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttValue()"))
        return emptyAnswer();
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || !inRange(*nodes, index)) {
        error.set(kAttNumberOutOfRange, u"attribute number out of range for getAttName()");
        return emptyAnswer();
    }
    return nodes->getAt(index)->valueText;
}

// Answers with a reference to one of the node's two texts, chosen by the flags. kTrim has no
// effect here, as trimming needs a copy; getAttValueCopy applies it.
const StrStoreW &getAttValueEx(InterpreterW &in, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttValueEx()"))
        return emptyAnswer();
    const CheckView engine = CheckView::of(in);
    // In an attribute value program -1 stands for the value being checked. This must precede the
    // range test, which would reject a negative number.
    if (engine && index == -1 && (in.programType & progtype::kAttributeValue))
        return engine.currentAttValue();
    AttNodeListClass *nodes = currentTagNodes(in);
    if (nodes && inRange(*nodes, index))
        return valueByFlags(*nodes->getAt(index), flags);
    if (!(flags & kNoRangeError))
        error.set(kAttValueOutOfRange, u"attribute index out of range for getAttValueEx()");
    return emptyAnswer();
}

void getAttValueCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    // The same flags serve twice: getAttValueEx uses them to choose the text and the error
    // behaviour, copyValue to trim.
    copyValue(out, getAttValueEx(in, error, index, flags), flags);
}

// Takes the attribute as a variable, so a program can pass a number or a name. The inherited
// search comes before the program type check and therefore also works in programs that have no
// tag.
void getAttValueArg(InterpreterW &in, StrStoreW &out, const VariableStore &attribute, ErrorStoreW &error,
                    uint32_t flags)
{
    out.clear();
    const CheckView engine = CheckView::of(in);
    if (flags & kInherited) {
        // The inherited search needs a name; a number or a missing text leaves out empty and sets
        // no error.
        if (!attribute.isString() || !attribute.stringSlot())
            return;
        const StrStoreW &name = *attribute.stringSlot();
        // The nearest element that has the attribute ends the walk, even if its record has no
        // value, so an inner element hides the attribute of an outer one.
        for (QzNodeClassW *node = currentElement(in); node; node = node->parent)
            if (NameValueRecordW *found = node->findAttributeNoCase(name.getString(), name.length(), 1)) {
                if (const StrStoreW *value = found->value())
                    out = *value;
                return;
            }
        return;
    }
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttValueEx()") || !engine)
        return;
    const int32_t index = CheckView::resolveAttIndexArg(*in.engine, attribute);
    AttNodeListClass &nodes = engine.token()->attributes;
    // The value being checked is index 0 here, where getAttValueEx uses -1. In other programs 0
    // matches neither branch and is a range error unless kNoRangeError is set.
    if (index == 0 && (in.programType & progtype::kAttributeValue))
        copyValue(out, engine.currentAttValue(), flags);
    else if (index >= 1 && inRange(nodes, index))
        copyValue(out, valueByFlags(*nodes.getAt(index), flags), flags);
    else if (!(flags & kNoRangeError))
        error.set(kAttValueOutOfRange, u"attribute value number out of range for getAttValueEx()");
}

// In an end tag program this reads the element being closed, else the current tag. Number 0, the
// tag name, has no value and gives an empty text without an error.
void getAttValueForStartTag(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    out.clear();
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttValueForStartTag()") || index == 0)
        return;
    if (!(in.programType & progtype::kEndTag)) {
        // Only kDecoded is handed on, so the other flags do not choose the text here and
        // kNoRangeError does not silence a range error; kTrim still applies in copyValue.
        copyValue(out, getAttValueEx(in, error, index, kDecoded), flags);
        return;
    }
    QzNodeClassW *element = closedElementNode(in);
    NameValueRecordW *record = element ? element->element()->record(index) : nullptr;
    const StrStoreW *value = record ? record->value() : nullptr;
    // A missing element, record or value is not an error for an end tag: out keeps the empty text
    // set at the start.
    if (value && value->isNotEmpty())
        copyValue(out, *value, flags);
}

void getAttLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, const VariableStore &attribute, int kind,
                    QzProgramStore *program)
{
    // Reset first, so each early return below leaves a location without a place instead of one
    // from an earlier call.
    out = LocationRecord();
    if (!checkProgramType(in, error, builtincore::kTagPrograms, locationBuiltinName(kind)))
        return;
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    // Kinds 2 and 3 accept numbers alone, as names are resolved against the current tag and not
    // the closed element; another type counts as 0.
    if (kind == 2 || kind == 3) {
        startTagLocation(in, out, error, attribute.isInt() ? attribute.intValue() : 0, kind, program);
        return;
    }
    const int32_t index = CheckView::resolveAttIndexArg(*in.engine, attribute);
    AttNodeListClass &nodes = engine.token()->attributes;
    // Number 0 is valid here and gives the place of the tag name.
    if (!inRange(nodes, index)) {
        reportLocationError(error, program, kLocationOutOfRange, index, locationBuiltinName(kind));
        return;
    }
    AttNodeClass &node = *nodes.getAt(index);
    if (kind == 1)
        valueLocation(out, node);
    else
        node.name.getStartLocation(out);
}

void getAttLocationByIndex(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t index, int kind,
                           QzProgramStore *program)
{
    // Wraps the number in a variable so that both forms share one path through the checks and the
    // choice by kind.
    VariableStore number;
    number.setInt(index);
    getAttLocation(in, out, error, number, kind, program);
}

// Takes the node from the first source that has one: the element the engine is walking, the
// current tag's node, then currentElement. The order matters, since a message made during the walk
// concerns the walked element and not the tag read last.
void getCurrentNodePath(InterpreterW &in, VariableStore &out, uint32_t flags)
{
    const CheckView engine = CheckView::of(in);
    const QzNodeClassW *node = engine ? engine.walkNode() : nullptr;
    if (!node) {
        node = currentTagNode(in);
        // The id path reads the element's attribute records, which a start tag's element gets
        // only on request.
        if (node && node == engine.lastAddedElementNode())
            engine.copyAttributesToTagNode();
    }
    if (!node)
        node = currentElement(in);
    if (!node) {
        // Undefined, not an empty string, tells a program that there is no current node.
        out.setUndefined();
        return;
    }
    StrStoreW &path = out.resetToString();
    node->getXPath(path, flags & 1);
    // In a program for an attribute or its value the path goes on to the attribute: a path ending
    // in img becomes one ending in img/@src while src is checked.
    if ((in.programType & (progtype::kAttribute | progtype::kAttributeValue)) && engine &&
        engine.currentAttName().isNotEmpty())
        path << u"/@" << engine.currentAttName();
}

// Returns how many list items were looked at, not how many notes were written: Tahoma, Arial and
// Consolas give 3, with two notes in out. Null items count as well, because continue still runs
// the loop's increments.
int32_t getFontNotes(StrStoreW &out, const StringArrayStore &fonts)
{
    static constexpr struct {
        std::u16string_view font;
        const char16_t *note;
    } kNotes[] = {
        {u"consolas", u"Consolas is a monospace (non-proportional) typeface that comes with Windows Vista, Windows "
                      u"7/8/8.1, Microsoft Office 2007/2010 and Microsoft Visual Studio 2010. It may not be "
                      u"available on older or non-Microsoft systems."},
        {u"gabriola", u"Gabriola is a Windows 7/8/8.1 typeface that also comes with Microsoft Office 2010. It may "
                      u"not be available on older or non-Microsoft systems."},
        {u"tahoma", u"Tahoma was shipped with Windows 2000, XP and above, as well as Mac OS X v10.5 (Leopard) and "
                    u"is considered web-safe."},
    };
    out.clear();
    int32_t looked = 0;
    for (int32_t i = 0; i < fonts.inarray; ++i, ++looked) {
        const StringArrayItem *item = fonts.at(static_cast<uint32_t>(i));
        if (!item)
            continue;
        // The notes follow the order of the font list, not of the table, and a font listed twice
        // gets its note twice.
        for (const auto &n : kNotes)
            if (cc::equalsNoCase(item->text.view(), n.font)) {
                // The space goes in front of later notes, so the text neither starts nor ends with
                // one.
                if (out.isNotEmpty())
                    out << u" ";
                out << n.note;
            }
    }
    return looked;
}

} // namespace vtl

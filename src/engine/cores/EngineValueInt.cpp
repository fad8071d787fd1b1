// getValueInt: the integers a rule program reads about the running validation by number:
// message counts, job, result and option flags, the counters the engine keeps while it reads
// the document, the current tag and element, the byte offset of the current position and the
// local clock.
#include "engine/cores/BuiltinCores.h"

#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "core/StringArrayStore.h"
#include "core/Utf.h"
#include "engine/base/CheckView.h"
#include "engine/base/EngineFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/base/JobClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "options/OptionFlags.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace vtl {

namespace {

// An option as the flag getter answers it for the interpreter's validator: 1 or 0.
int32_t optionBit(const InterpreterW &in, OptionFlag flag)
{
    return in.optionFlag(flag) ? 1 : 0;
}

// The getter's answer passed through as it is (a bad handle stays negative).
int32_t optionAsRead(const InterpreterW &in, OptionFlag flag)
{
    return in.engine ? in.engine->optionFlag(in.validatorHandle, flag.group, flag.mask) : 0;
}

// Options that need accessibility checking on as well.
int32_t accessibilityOption(const InterpreterW &in, OptionFlag flag)
{
    return optionBit(in, optflag::kAccessibility) ? optionBit(in, flag) : 0;
}

// Numbers 100 to 107 from one reading of the local clock.
int32_t clockValue(int32_t number)
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return -1;
    switch (number) {
    case 100: return local.tm_year + 1900;
    case 101: return local.tm_mon + 1;
    case 102: return local.tm_mday;
    case 103: return local.tm_hour;
    case 104: return local.tm_min;
    case 105: return local.tm_sec;
    case 106: return static_cast<int32_t>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    default: return local.tm_wday;
    }
}

// What the numbers that read the engine give when the interpreter has none (a configuration
// load): the table's values, and neutral ones where the engine would be read unchecked.
int32_t withoutEngine(int32_t number)
{
    switch (number) {
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 32:
    case 33:
    case 34:
    case 35:
    case 39:
    case 40:
    case 45:
    case 50:
    case 60:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 120:
    case 121:
    case 122:
    case 123: return 0;
    case 38: return 1;
    default: return -1;
    }
}

// A per-kind counter of the element tree; -1 when the tree does not count that kind.
int32_t treeCounter(const StructureStoreW *tree, int kind)
{
    return tree ? tree->counter(kind) : -1;
}

int32_t jobFlagAsRead(const CheckView &engine, uint32_t mask)
{
    // -2: the getter's answer for a bad handle.
    return engine.jobArgs().job ? engine.jobArgs().job->getFlag(VTL_JF_FLAGS, mask) : -2;
}

int32_t messageCount(const CheckView &engine, int32_t number)
{
    const MsgStoreW *messages = engine.store();
    if (!messages)
        return -1;
    switch (number) {
    case 1: return messages->errorCount;
    case 2: return messages->warningCount;
    case 3: return messages->messageCount;
    default: return messages->commentCount;
    }
}

// The element whose end tag the running end-tag program handles: the nearest element of the
// current tag's name before the node the tree added last.
QzNodeClassW *closedElement(const CheckView &engine)
{
    StructureStoreW *tree = engine.structure();
    if (!tree || !tree->lastElement || !engine.token())
        return nullptr;
    return tree->lastElement->findPrecedingElement(engine.token()->attributes.getAt(0)->name, 0);
}

// Numbers 23 and 41: the length of the element's text, trimmed and with its character
// references decoded; the text goes to getvalueint23content and its place to the
// interpreter's location record.
int32_t elementTextLength(InterpreterW &in, ErrorStoreW &error, int32_t number)
{
    const CheckView engine = CheckView::of(in);
    StructureStoreW *tree = engine ? engine.structure() : nullptr;
    QzNodeClassW *element = nullptr;
    if (error.hasError()) {
        element = tree ? tree->currentNode : nullptr;
    } else if (in.programType & progtype::kEndTag) {
        if (in.programType & progtype::kNestedEvent)
            element = tree ? tree->currentNode : nullptr;
        else if (engine)
            element = closedElement(engine);
    } else {
        checkProgramType(in, error, progtype::kEndTag, u"getValueInt(23/41)");
        element = tree ? tree->currentNode : nullptr;
    }
    if (!element)
        return -1;

    // Comments are left out; 41 shows server-side markup as "{text}".
    StrStoreEx collected;
    tree->getNodeTextContent(collected, element, number == 41 ? 0x25 : 0x5);
    PooledString content(in.stringPool);
    *content = static_cast<const StrStoreW &>(collected);
    content->trim();
    engine.decodeCharRefsInPlace(*content, 0);
    setStringValue(in, u"getvalueint23content", &*content);

    LocationRecord where;
    if (collected.isNotEmpty() && collected.hasLocationData())
        collected.getLocation(where, 0, 3);
    if (where.lineNum < 0)
        engine.token()->attributes.getAt(0)->name.getLocation(where, 0, 1);
    in.valueLocation = where;
    return content->length();
}

// Number 44: whether the element the end tag closes holds text or an image or object, at any
// depth; 1 when that cannot be told.
int32_t closedElementHasContent(InterpreterW &in, ErrorStoreW &error)
{
    if (error.hasError() || !checkProgramType(in, error, progtype::kEndTag, u"getValueInt(44)"))
        return 1;
    const CheckView engine = CheckView::of(in);
    QzNodeClassW *element = engine ? closedElement(engine) : nullptr;
    if (!element)
        return 1;
    static const char16_t *const kContentElements[] = {u"object", u"img", u""};
    return element->hasContent(kContentElements) ? 1 : 0;
}

// Number 82: the last child of the tree's current element begins with a line break (an
// element: one of its own children does).
int32_t lastChildStartsWithLineBreak(const CheckView &engine)
{
    const StructureStoreW *tree = engine.structure();
    const QzNodeClassW *last = getLastChild(tree ? tree->currentNode : nullptr);
    return last && last->hasChildStartingWithLineBreak() ? 1 : 0;
}

int32_t documentLength(const CheckView &engine)
{
    const FileStoreW *document = engine.jobDocument();
    return document ? static_cast<int32_t>(std::min<int64_t>(document->getTextLength(1), INT32_MAX)) : -1;
}

int32_t linesBeyondHostCount(const CheckView &engine)
{
    if (!engine.jobArgs().job)
        return -1;
    return std::max(engine.documentLineCount() - engine.jobInteger(VTL_JI_5014), 0);
}

int32_t startTagsWritten(const StructureStoreW *tree)
{
    if (!tree || tree->typeCounters.count() == 0)
        return -2;
    const int32_t implied = tree->typeCounters.count() >= 10 ? tree->counter(StructureItem::kImpliedStartTag) : -1;
    return tree->counter(StructureItem::kStartTag) + implied;
}

int32_t engineValue(InterpreterW &in, const CheckView &engine, int32_t number)
{
    const StructureStoreW *tree = engine.structure();
    ResultClass *result = engine.jobArgs().result;
    switch (number) {
    case 1:
    case 2:
    case 3:
    case 4: return messageCount(engine, number);
    case 6: return jobFlagAsRead(engine, 0x2);
    case 7: return jobFlagAsRead(engine, 0x4);
    case 8: return engine.documentLineCount();
    case 9: return startTagsWritten(tree);
    case 10: return treeCounter(tree, StructureItem::kEndTag);
    case 11: return engine.documentCounter(ResultClass::kHtmlComments);
    case 12: return treeCounter(tree, StructureItem::kCountedOnly);
    case 14: return jobFlagAsRead(engine, 0x1);
    case 15: return jobFlagAsRead(engine, 0x2000);
    case 16: return jobFlagAsRead(engine, 0x4000);
    case 17: return documentLength(engine);
    case 18: return jobFlagAsRead(engine, 0x10000);
    case 19: return result ? result->getFlag(VTL_RF_FLAGS, 0x8) : -2;
    case 20: return engine.jobInteger(VTL_JI_CONFIG_INDEX);
    case 22: return static_cast<int32_t>(engine.docTypeFlagsWord());
    case 24: return engine.docKind() == dockind::kStyleSheet ? 1 : 0;
    case 26: return optionBit(in, optflag::kAccessibility);
    case 27: return optionBit(in, optflag::kWcag10);
    case 28: return optionBit(in, optflag::kSection508);
    case 29: return accessibilityOption(in, optflag::kWcag10);
    case 32: return engine.documentCounter(ResultClass::kCData);
    case 33: return optionBit(in, optflag::kWcag10Priority1);
    case 34: return optionBit(in, optflag::kWcag10Priority2);
    case 35: return optionBit(in, optflag::kWcag10Priority3);
    case 36: return jobFlagAsRead(engine, 0x100000);
    case 37: return engine.styleProgramStrings().inarray;
    case 38: return engine.isCheckNumberClear() ? 1 : 0;
    case 39: return static_cast<int32_t>(engine.stateWord() & enginestate::kVendorPrefixesNotSilent);
    case 40: return optionBit(in, optflag::kSearchEngineAdvice);
    case 42: return result ? result->spellWordCounts[0] : -1;
    case 43: return result ? result->spellWordCounts[1] : -1;
    case 45:
        if (engine.serverSidePlaceholderCount() != 0)
            return 1;
        return (engine.stateWord() & enginestate::kPhpSeen) ? 1 : 0;
    case 46: return linesBeyondHostCount(engine);
    case 50: return static_cast<int32_t>(engine.stateWord());
    case 60: return optionBit(in, optflag::kClf20);
    case 70: return optionBit(in, optflag::kWcag20);
    case 71: return optionBit(in, optflag::kWcag20LevelA);
    case 72: return optionBit(in, optflag::kWcag20LevelAA);
    case 73: return optionBit(in, optflag::kWcag20LevelAAA);
    case 74: return accessibilityOption(in, optflag::kWcag20);
    case 80: return engine.documentCounter(ResultClass::kCDataInMathOrSvg);
    case 81: return engine.documentCounter(ResultClass::kCDataOutside);
    case 82: return lastChildStartsWithLineBreak(engine);
    case 83:
        return engine.documentCounter(ResultClass::kCDataOutside) -
               engine.documentCounter(ResultClass::kCDataAfterScriptComment) -
               engine.documentCounter(ResultClass::kCDataAfterStyleComment);
    case 84: return engine.documentCounter(ResultClass::kProcessingInstructions);
    case 85: return getCurrentByteOffset(engine);
    case 86: return treeCounter(tree, StructureItem::kStartTag);
    case 87: return treeCounter(tree, StructureItem::kImpliedStartTag);
    case 120: return engine.vendorPrefixCount(0);
    case 121: return engine.vendorPrefixCount(2);
    case 122: return engine.vendorPrefixCount(3);
    case 123: return engine.vendorPrefixCount(4);
    default: return -1;
    }
}

} // namespace

int32_t getCurrentByteOffset(const CheckView &engine)
{
    const FileStoreW *document = engine.jobDocument();
    const int32_t line = engine.tokenizer().line().lineNum;
    if (!document || line < 1 || line > document->getLineCount())
        return 0;
    int32_t offset = 0;
    for (int32_t i = 0; i + 1 < line; ++i) {
        offset += document->getLineUtf8Length(i);
        // Beyond this only "more than 1024" matters.
        if (offset > 1024)
            return offset;
    }
    const std::u16string_view text = document->getLineView(line - 1);
    const char16_t *start = engine.tokenizer().state().scanLineStart;
    const char16_t *at = engine.tokenizer().state().scanPos;
    if (!start || !at || at < start)
        return offset;
    const size_t before = std::min(static_cast<size_t>(at - start), text.size());
    return offset + utf8Length(text.substr(0, before));
}

int32_t getValueInt(InterpreterW &in, ErrorStoreW &error, int32_t number)
{
    switch (number) {
    case 5: return 1;
    case 13: return in.runCounters.count() > 0 ? in.runCounters[0] : 0;
    case 30: return accessibilityOption(in, optflag::kSection508);
    case 31: return optionAsRead(in, optflag::kSounds);
    case 61:
        return optionBit(in, optflag::kAccessibility) && optionBit(in, optflag::kWcag10) &&
                       optionBit(in, optflag::kWcag10Priority1) && optionBit(in, optflag::kWcag10Priority2)
                   ? 1
                   : 0;
    case 62:
        return optionBit(in, optflag::kAccessibility) && optionBit(in, optflag::kWcag20) &&
                       optionBit(in, optflag::kWcag20LevelA) && optionBit(in, optflag::kWcag20LevelAA)
                   ? 1
                   : 0;
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107: return clockValue(number);
    case 21:
        if (!checkProgramType(in, error, progtype::kOnAttribute, u"getValueInt(21)"))
            return -1;
        break;
    case 23:
    case 41: return elementTextLength(in, error, number);
    case 25:
        if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"getValueInt(25)"))
            return 0;
        break;
    case 44: return closedElementHasContent(in, error);
    default: break;
    }
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return withoutEngine(number);
    switch (number) {
    case 21: return engine.currentAttIndex();
    case 25: return (engine.token()->attributes.tagFlags & AttNodeListClass::kEmptyElementSlash) ? 1 : 0;
    default: return engineValue(in, engine, number);
    }
}

} // namespace vtl

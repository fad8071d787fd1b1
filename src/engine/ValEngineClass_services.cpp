// Small services of the engine for built-ins and checkers: the vendor-prefixed names met, the
// word lists of spelling and keyword density, attribute arguments, the result's element tree and
// its current element, the message-ID switch, the result's counters, the document-type flags and
// the check of text that must be JSON.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "core/Downcast.h"
#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "engine/documents/JsonCheckState.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "platform/xml/QzNodeClassW.h"
#include "validators/ValueHelpers.h"

namespace vtl {

// --- Vendor-prefixed names

bool VendorPrefixStoreW::addName(const StrStoreW &name, int kind)
{
    const std::u16string_view text = name.view();
    std::u16string_view rest;
    if (kind == 0 && cc::startsWithNoCase(text, u"x-"))
        rest = text.substr(2);
    else if (kind >= 2 && kind <= 4 && text.starts_with(u'-'))
        rest = text.substr(1);
    else
        return false;
    std::unique_ptr<StringArrayStore> &list = lists[static_cast<size_t>(kKinds * getVendorPrefixCode(rest) + kind)];
    if (!list)
        list = std::make_unique<StringArrayStore>();
    list->add(name, StringArrayStore::kUnique | StringArrayStore::kAppend);
    return !(engine && (engine->stateWord & enginestate::kVendorPrefixesNotSilent));
}

int VendorPrefixStoreW::countNames(int kind) const
{
    if (kind < 0 || kind >= kKinds)
        return 0;
    int count = 0;
    for (int row = 0; row < kRows; ++row)
        if (const auto &list = lists[static_cast<size_t>(kKinds * row + kind)])
            count += list->inarray;
    return count;
}

void VendorPrefixStoreW::getNames(StringArrayStore &out, int kind) const
{
    out.clear();
    if (kind < 0 || kind >= kKinds)
        return;
    for (int row = 0; row < kRows; ++row) {
        const auto &list = lists[static_cast<size_t>(kKinds * row + kind)];
        if (!list)
            continue;
        for (int32_t i = 0; i < list->inarray; ++i) {
            StrStoreW name(kind == 2 ? u"::" : u"");
            name << list->at(static_cast<uint32_t>(i))->text;
            out.add(name, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty);
        }
    }
}

void VendorPrefixStoreW::clear() noexcept
{
    for (auto &list : lists)
        list.reset();
}

// --- Word lists

void DocumentWordsStore::reset()
{
    ignoredWords.reset();
    keywordWords.reset();
    keywordRecords.clear();
    keywordIndex.clear();
    keywordWordsSorted = true;
    misspelledWords.reset();
    repeatedWords.reset();
    misspelledCount = -1;
    repeatedCount = -1;
}

// --- Attribute arguments, elements, message IDs

int32_t ValEngineClass::resolveAttIndexArg(const InterpreterEngine &tag, const VariableStore &value)
{
    if (value.isString()) {
        const std::u16string_view wanted = value.stringSlot() ? value.stringSlot()->view() : std::u16string_view();
        const int32_t count = tag.attributeNodeCount();
        for (int32_t i = 1; i < count; ++i) {
            EngineAttributeFacts node;
            if (!tag.attributeAt(i, node) || !node.name)
                continue;
            const std::u16string_view name = node.name->view();
            if (name.size() == wanted.size() && cc::equalIgnoreCaseN(name.data(), wanted.data(), name.size()))
                return i;
        }
        return 0;
    }
    if (value.isInt())
        return value.intValue() >= 0 ? value.intValue() : 0;
    return 0;
}

StructureStoreW *ValEngineClass::structure() const
{
    return result ? checkedDowncast<StructureStoreW>(result->structure.get()) : nullptr;
}

std::unique_ptr<ResultElementTree> ValEngineClass::makeElementTree()
{
    return std::make_unique<StructureStoreW>(*this);
}

QzNodeClassW *ValEngineClass::getStructureNode(uint32_t flags) const
{
    QzNodeClassW *current = getCurrentStructureNode();
    if (!(flags & kLastChild))
        return current;
    if (!current || current->childCount() == 0)
        return nullptr;
    return current->child(current->childCount() - 1);
}

int32_t &ValEngineClass::resultCounter(int32_t index)
{
    if (!jobArgs.result)
        throw Exception(u"int &IntStoreW::operator[]: bad index");
    return jobArgs.result->counters[index];
}

int32_t ValEngineClass::msgIdIfEnabled(int32_t msgId) const
{
    return (engineWideFlags() & kExtraMessageIds) ? msgId : -1;
}

bool ValEngineClass::checkEmbeddedJSON(StrStoreEx &text)
{
    if (!hasHttpHeaderLines) {
        std::u16string_view rest = text.view();
        while (!rest.empty() && cc::isHtmlSpace(rest.front()))
            rest.remove_prefix(1);
        // A local file's PHP block has not run on a server yet: it is not JSON until it has.
        if (rest.starts_with(u"<?php"))
            return true;
    }
    JsonCheckState check(*this, nullptr, &text);
    check.check();
    return !(check.postedFlags & JsonCheckState::kPostedError);
}

AttNodeClass *ValEngineClass::tokenAttribute(int32_t index) const
{
    return token ? token->attributes.getAt(index) : nullptr;
}

// The interpreter's questions that the cores of the built-ins answer; they lie above the engine
// and give their answers at library attach.
int32_t ValEngineClass::closedStartTagAttributeIndex(std::u16string_view name) const
{
    const auto answer = builtinServices().closedStartTagAttributeIndex;
    return interpreter && answer ? answer(*interpreter, name) : 0;
}

bool ValEngineClass::hasAttStartTag(ErrorStoreW &error, std::u16string_view name)
{
    const auto answer = builtinServices().hasAttStartTag;
    return interpreter && answer && answer(*interpreter, error, name);
}

void ValEngineClass::getValueString(StrStoreW &out, int32_t number)
{
    const auto answer = builtinServices().getValueString;
    if (!interpreter || !answer) {
        out.clear();
        return;
    }
    ErrorStoreW scratch;
    answer(*interpreter, scratch, out, number);
}

} // namespace vtl

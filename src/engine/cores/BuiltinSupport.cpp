// What the cores of the validator built-ins share: the engine and tree they work on, the
// program-type test, the context element, variable setters and findings added straight to the
// job's store; and the compiled-in checks' view of that engine, whose members read and write the
// engine's own.
#include "engine/cores/BuiltinCores.h"

#include "core/Downcast.h"
#include "core/ErrorStoreW.h"
#include "engine/CheckView.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "engine/values/ScriptSyntaxChecker.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <memory>

namespace vtl {

ValEngineClass *boundEngine(const InterpreterW &in) noexcept
{
    return checkedDowncast<ValEngineClass>(in.engine);
}

StructureStoreW *elementTree(const InterpreterW &in) noexcept
{
    const ValEngineClass *engine = boundEngine(in);
    return engine ? engine->structure() : nullptr;
}

AttNodeListClass *currentTagNodes(const InterpreterW &in) noexcept
{
    ValEngineClass *engine = boundEngine(in);
    return engine && engine->token ? &engine->token->attributes : nullptr;
}

bool checkProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowedTypes, const char16_t *builtinName)
{
    if (error.hasError())
        return false;
    if (in.programType & allowedTypes)
        return true;
    error.setf(builtincore::kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
               builtinName);
    return false;
}

QzNodeClassW *getContextElement(const InterpreterW &in) noexcept
{
    const StructureStoreW *tree = elementTree(in);
    if (!tree)
        return nullptr;
    if (in.programType & (progtype::kText | progtype::kEndTag | progtype::kNestedEvent))
        return tree->currentNode;
    return tree->lastElement ? tree->lastElement->parent : nullptr;
}

bool isExtendedMessagesEnabled(const InterpreterW &in)
{
    const ValEngineClass *engine = boundEngine(in);
    return engine && engine->option(optflag::kExtendedMessages);
}

QzNodeClassW *getLastChild(const QzNodeClassW *node) noexcept
{
    return node && node->childCount() > 0 ? node->child(node->childCount() - 1) : nullptr;
}

void setIntValue(InterpreterW &in, std::u16string_view name, int32_t value)
{
    in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value.setInt(value);
}

void setStringValue(InterpreterW &in, std::u16string_view name, const StrStoreW *text)
{
    if (text)
        in.symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value.setString(text->view());
}

void directMessageLocation(InterpreterW &in, LocationRecord &out)
{
    out = LocationRecord();
    ValEngineClass *engine = boundEngine(in);
    if (!engine || !engine->token)
        return;
    if (in.programType & progtype::kText)
        engine->token->text.getTrimmedLocation(out);
    else
        engine->token->attributes.getAt(0)->name.getStartLocation(out);
}

int32_t addDirectMessage(InterpreterW &in, bool warning, const StrStoreW &text)
{
    ValEngineClass *engine = boundEngine(in);
    MsgStoreW *store = engine ? engine->store() : nullptr;
    if (!store)
        return 0;
    LocationRecord where;
    directMessageLocation(in, where);
    auto record = std::make_unique<MsgClass>();
    record->owner = store;
    record->set(&where, (warning ? store->warningCount : store->errorCount) + 1, -1,
                warning ? msgtype::kWarning : msgtype::kError, &text, nullptr, -1);
    MsgClass *taken = record.release();
    return store->add_TakesMessage(taken);
}

int32_t runCompiledCheck(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode)
{
    const auto run = builtinServices().runProgram;
    return run ? run(in, error, number, mode) : 0;
}

// --- The compiled-in checks' view of the engine

CheckView CheckView::of(const InterpreterW &in) noexcept
{
    return CheckView(boundEngine(in));
}

bool CheckView::checksDocument() const
{
    return engine_ && engine_->checksDocument();
}

uint32_t CheckView::docTypeFlags() const
{
    return engine_->docTypeFlags();
}

uint32_t &CheckView::docTypeFlagsWord() const
{
    return engine_->docTypeFlagsWord;
}

void CheckView::setDocTypeFlags(uint32_t flags, bool fireEvent) const
{
    engine_->setDocTypeFlags(flags, fireEvent);
}

bool CheckView::isStrictDocType() const
{
    return engine_->isStrictDocType();
}

bool CheckView::isXhtmlDocument() const
{
    return engine_->isXhtmlDocument();
}

bool CheckView::xmlMode() const
{
    return engine_->xmlMode;
}

uint32_t CheckView::engineFlags() const
{
    return engine_->engineFlags;
}

uint32_t &CheckView::stateWord() const
{
    return engine_->stateWord;
}

int32_t CheckView::currentAttIndex() const
{
    return engine_->currentAttIndex;
}

const StrStoreW *CheckView::currentAttributeName() const
{
    return engine_->currentAttributeName();
}

LocationRecord &CheckView::currentLocation() const
{
    return engine_->currentLocation;
}

LocationRecord &CheckView::tokenLocation() const
{
    return engine_->tokenLocation;
}

QzNodeClassW *CheckView::lastAddedElementNode() const
{
    return engine_->lastAddedElementNode();
}

void CheckView::copyAttributesToTagNode() const
{
    engine_->copyAttributesToTagNode();
}

InterpreterW &CheckView::interpreter() const
{
    return *engine_->interpreter;
}

ErrorStoreW &CheckView::programError() const
{
    return engine_->programError;
}

const StrStoreW *CheckView::variableText(std::u16string_view name) const
{
    return engine_->variableText(name);
}

JobArgsClass &CheckView::jobArgs() const
{
    return engine_->jobArgs;
}

bool CheckView::jobFlag(int32_t word, uint32_t mask) const
{
    return engine_->jobFlag(word, mask);
}

int32_t CheckView::jobInteger(int32_t id) const
{
    return engine_->jobInteger(id);
}

OptionSet *CheckView::options() const
{
    return engine_->options;
}

CfgStore *CheckView::configurationStore() const
{
    return engine_->configurationStore();
}

MsgStoreW *CheckView::store() const
{
    return engine_->store();
}

int32_t CheckView::msgIdIfEnabled(int32_t msgId) const
{
    return engine_->msgIdIfEnabled(msgId);
}

bool &CheckView::accessibilityMessagesOnly() const
{
    return engine_->accessibilityMessagesOnly;
}

IntStoreW &CheckView::ruleCategoryIds() const
{
    return engine_->ruleCategoryIds;
}

IntStoreW &CheckView::ruleItemIds() const
{
    return engine_->ruleItemIds;
}

StructureStoreW *CheckView::structure() const
{
    return engine_->structure();
}

StyleSheetChecker &CheckView::styleChecker() const
{
    return engine_->styleChecker();
}

int CheckView::addLink(AddLinkArgsClass &args) const
{
    return engine_->addLink(args);
}

LinksTableClass *CheckView::linksColumns() const
{
    return engine_->linksColumns();
}

void CheckView::addIdReference(NameValueRecordW &record) const
{
    engine_->addIdReference(record);
}

std::vector<NameValueRecordW *> &CheckView::mapReferences() const
{
    return engine_->attributeChecks.mapReferences();
}

LinkTargetIndex &CheckView::linkTargets() const
{
    return engine_->linkTargets;
}

LinkTargetIndex &CheckView::usedIdIndex() const
{
    return engine_->usedIdIndex;
}

std::array<uint8_t, 256> &CheckView::accessKeysUsed() const
{
    return engine_->accessKeysUsed;
}

ArrayTextIndex &CheckView::accessKeysUsedAbove255() const
{
    return engine_->accessKeysUsedAbove255;
}

ArrayTextIndex &CheckView::linkTextsRecorded() const
{
    return engine_->linkTextsRecorded;
}

int32_t CheckView::serverSidePlaceholderCount() const
{
    return engine_->serverSidePlaceholderCount;
}

bool CheckView::hasServerSidePlaceholder(const StrStoreW *text, int mode) const
{
    return engine_->hasServerSidePlaceholder(text, mode);
}

bool CheckView::isStylePropertyName(std::u16string_view name) const
{
    return engine_->isStylePropertyName(name);
}

int CheckView::decodeCharRefsInPlace(StrStoreW &text, uint32_t options) const
{
    return engine_->decodeCharRefsInPlace(text, options);
}

StrStoreW &CheckView::getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags) const
{
    return engine_->getClassIdText(out, element, flags);
}

int32_t CheckView::spellCheckUndecoded(const StrStoreW &text) const
{
    return engine_->spellCheckText(text, ValEngineClass::kSpellNoDecode);
}

void CheckView::checkScriptSyntax(AttNodeClass &node) const
{
    ScriptSyntaxChecker(*engine_, node).check();
}

bool CheckView::isScriptMediaType(const StrStoreW &type) const
{
    return vtl::isScriptMediaType(engine_, type);
}

} // namespace vtl

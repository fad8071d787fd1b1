// The view's members read and write the engine's own; they are the one place that the checks,
// the cores of the built-ins and the value checks reach the engine.
#include "engine/base/CheckView.h"

#include "core/Downcast.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"

namespace vtl {

// The interpreter holds its engine through another type, so the pointer is narrowed to
// ValEngineClass here and wrapped. The view owns nothing: it stays usable just as long as the
// engine lives, and copying it copies one pointer.
CheckView CheckView::of(const InterpreterW &in) noexcept
{
    return CheckView(checkedDowncast<ValEngineClass>(in.engine));
}

// Tests the pointer before the engine is asked, so a view of no engine answers false. The
// forwarding members below dereference engine_ without a test; a check that may run unbound has to
// ask this or the bool conversion first.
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

// With fireEvent the caller decides whether the engine announces the change. Writing through
// docTypeFlagsWord() skips this call altogether.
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

uint32_t &CheckView::engineFlags() const
{
    return engine_->engineFlags;
}

// The method is const, yet the word it hands out can be written: const covers the view's pointer,
// not the engine behind it. AttNodeListClass::createNodeAt() raises enginestate::kStop in this
// same word, so change single bits with |= and &=; a plain assignment would wipe out a pending
// stop.
uint32_t &CheckView::stateWord() const
{
    return engine_->stateWord;
}

// Returned by value, so a check can read the index but can't move the engine to another attribute.
int32_t CheckView::currentAttIndex() const
{
    return engine_->currentAttIndex;
}

const StrStoreW *CheckView::currentAttributeName() const
{
    return engine_->currentAttributeName();
}

// This is the engine's own record, not a snapshot. A check that needs the place later has to copy
// it, since whatever the engine stores here next shows through the reference.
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

// Dereferences the engine's pointer, so besides a bound engine it needs one that has its
// interpreter set.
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

// The job pointer in these arguments may be null: JobClass's destructor clears it in the engines
// still linked to the job, because results and their engines can outlive it.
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

// The pointer is passed on untested, so it is null whenever the engine's is. Options changed
// through it are changed for the engine too.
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

// A value stored through this reference stays in the engine after the check returns, so a check
// that wants it for a moment has to put the former value back.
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

// The list lives in the engine's attribute checks and holds plain pointers: erasing an entry here
// frees no record.
std::vector<NameValueRecordW *> &CheckView::mapReferences() const
{
    return engine_->attributeChecks.mapReferences();
}

// Has the same type as usedIdIndex() but is a separate index; the compiler won't notice if one is
// passed where the other is meant.
LinkTargetIndex &CheckView::linkTargets() const
{
    return engine_->linkTargets;
}

LinkTargetIndex &CheckView::usedIdIndex() const
{
    return engine_->usedIdIndex;
}

// Indexed by character code, so 0 to 255 are the valid positions. An é (233) fits, while a €
// (8364) would reach far past the end; accessKeysUsedAbove255() is there for such keys.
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

// Works on the caller's own text. Keep a copy first if the undecoded form is still needed, for
// instance for a message.
int CheckView::decodeCharRefsInPlace(StrStoreW &text, uint32_t options) const
{
    return engine_->decodeCharRefsInPlace(text, options);
}

StrStoreW &CheckView::getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags) const
{
    return engine_->getClassIdText(out, element, flags);
}

// Fixes the mode to kSpellNoDecode, so the checks need not know ValEngineClass's constants.
// spellCheckText() below reaches the same service with a mode of the caller's choice.
int32_t CheckView::spellCheckUndecoded(const StrStoreW &text) const
{
    return engine_->spellCheckText(text, ValEngineClass::kSpellNoDecode);
}

bool CheckView::polyglot() const
{
    return engine_->polyglot;
}

int32_t CheckView::docKind() const
{
    return engine_->docKind;
}

StrStoreW &CheckView::docTypeText() const
{
    return engine_->docTypeText;
}

int32_t &CheckView::checkNumber() const
{
    return engine_->checkNumber;
}

int32_t &CheckView::gtMessageProgramNumber() const
{
    return engine_->gtMessageProgramNumber;
}

int32_t &CheckView::xhtmlMessageNumber() const
{
    return engine_->xhtmlMessageNumber;
}

// The stored word itself, open to writing; httpsFlag() and isHttpsDocument() ask the engine's
// methods and give back values only.
int32_t &CheckView::httpsState() const
{
    return engine_->httpsState;
}

int32_t CheckView::httpsFlag() const
{
    return engine_->httpsFlag();
}

bool CheckView::isHttpsDocument() const
{
    return engine_->isHttpsDocument();
}

bool CheckView::isCheckNumberClear() const
{
    return engine_->isCheckNumberClear();
}

void CheckView::appendCheckNumberPrefix(StrStoreW &text) const
{
    engine_->appendCheckNumberPrefix(text);
}

StrStoreW &CheckView::warning109Advice() const
{
    return engine_->warning109Advice;
}

StrStoreW &CheckView::currentAttName() const
{
    return engine_->currentAttName;
}

StrStoreW &CheckView::currentAttValue() const
{
    return engine_->currentAttValue;
}

const StrStoreW *CheckView::currentTagName() const
{
    return engine_->currentTagName();
}

// Lives in the engine's programChecks, apart from currentLocation() and tokenLocation(); setting
// one of the three leaves the others as they were.
LocationRecord &CheckView::valueCheckLocation() const
{
    return engine_->programChecks.valueCheckLocation;
}

// Four slots, each of which may be empty, so test a pointer before using it. A check fills a slot
// by assigning a new record, which the engine then owns and which frees the one it replaces.
std::array<std::unique_ptr<LocationRecord>, 4> &CheckView::extraLocations() const
{
    return engine_->extraLocations;
}

// The engine keeps ownership. The pointer is null while there is no token and dangles once the
// engine replaces it, so don't store it beyond the check.
HtmlTokenClass *CheckView::token() const
{
    return engine_->token.get();
}

HtmlTokenizer &CheckView::tokenizer() const
{
    return engine_->tokenizer;
}

QzNodeClassW *CheckView::walkNode() const
{
    return engine_->walkNode;
}

QzNodeClassW *CheckView::lastClosedElement() const
{
    return engine_->lastClosedElement;
}

QzNodeClassW *CheckView::getStructureNode(uint32_t flags) const
{
    return engine_->getStructureNode(flags);
}

QzNodeClassW *CheckView::getCurrentStructureNode() const
{
    return engine_->getCurrentStructureNode();
}

void CheckView::implyEndTag(const StrStoreEx *locationSource, int origin) const
{
    engine_->implyEndTag(locationSource, origin);
}

StrStoreEx &CheckView::collectedElementText() const
{
    return engine_->programChecks.collectedElementText;
}

const char16_t *CheckView::jobString(int32_t id) const
{
    return engine_->jobString(id);
}

// Fills a store the caller owns instead of handing out a pointer, with the result reported
// separately. Use this form when the text has to be kept.
bool CheckView::jobString(int32_t id, StrStoreW &out) const
{
    return engine_->jobString(id, out);
}

FileStoreW *CheckView::jobDocument() const
{
    return engine_->jobDocument();
}

bool CheckView::hasHttpHeaders() const
{
    return engine_->hasHttpHeaders();
}

int32_t CheckView::documentCounter(int32_t index) const
{
    return engine_->documentCounter(index);
}

int32_t CheckView::documentLineCount() const
{
    return engine_->documentLineCount();
}

// The optional keeps a missing line apart from a blank one, which is present with length 0. The
// view doesn't own its text, so copy the line before anything changes the document.
std::optional<std::u16string_view> CheckView::documentLine(int32_t index) const
{
    return engine_->documentLine(index);
}

std::u16string_view CheckView::markupText() const
{
    return engine_->markupText();
}

const UrlStoreW *CheckView::documentAddressBase() const
{
    return engine_->documentAddressBase();
}

const UrlStoreW *CheckView::valueUrlBase() const
{
    return engine_->valueUrlBase();
}

void CheckView::takeBaseElementHref(std::u16string_view href) const
{
    engine_->takeBaseElementHref(href);
}

bool CheckView::option(int32_t group, uint32_t mask) const
{
    return engine_->option(group, mask);
}

bool CheckView::option(OptionFlag flag) const
{
    return engine_->option(flag);
}

// Returns the owning pointer itself, not the stack, so a check can create the stack or drop it. It
// may be empty: test it before dereferencing.
std::unique_ptr<PointerArrayManagerT<IntStoreW>> &CheckView::activeCategoryStack() const
{
    return engine_->programChecks.activeCategoryStack;
}

StringArrayStore &CheckView::styleProgramStrings() const
{
    return engine_->styleChecker().programStrings;
}

// Counts by the same kind that vendorPrefixNames() lists by; pass both the same value when a count
// and its names have to agree.
int CheckView::vendorPrefixCount(int kind) const
{
    return engine_->vendorPrefixes.countNames(kind);
}

void CheckView::vendorPrefixNames(StringArrayStore &out, int kind) const
{
    engine_->vendorPrefixes.getNames(out, kind);
}

bool CheckView::inlineStyleDeclares(std::u16string_view property) const
{
    return engine_->inlineStyleDeclares(property);
}

void CheckView::checkInlineStyleAttribute(uint32_t flags) const
{
    engine_->checkInlineStyleAttribute(flags);
}

void CheckView::parseStyleElement(StrStoreEx &styles, bool ampRuntime) const
{
    engine_->parseStyleElement(styles, ampRuntime);
}

bool CheckView::styleColourTest(const StrStoreW &text, int32_t form) const
{
    return engine_->styleColourTest(text, form);
}

bool CheckView::checkEmbeddedJSON(StrStoreEx &text) const
{
    return engine_->checkEmbeddedJSON(text);
}

int CheckView::addLinkValue(AddLinkArgsClass &args) const
{
    return engine_->addLinkValue(args);
}

// A separate member from usedIdIndex() and of another type: storing into one through the view does
// not update the other.
VariableStore &CheckView::usedIds() const
{
    return engine_->usedIds;
}

void CheckView::addUsedClassNames(std::u16string_view classes) const
{
    engine_->addUsedClassNames(classes);
}

StyleCheckHost::PlaceholderSet CheckView::enabledPlaceholders() const
{
    return engine_->enabledPlaceholders();
}

int32_t CheckView::spellCheckText(const StrStoreW &text, uint32_t mode) const
{
    return engine_->spellCheckText(text, mode);
}

// The dictionary calls change the engine, not the view, so their effect outlasts the check that
// made them and reaches later spelling checks. A check that switches dictionaries ends with
// restoreEnglishSpellDictionaries().
void CheckView::resetSpellDictionaries() const
{
    engine_->resetSpellDictionaries();
}

bool CheckView::addSpellDictionary(std::u16string_view name) const
{
    return engine_->addSpellDictionary(name);
}

void CheckView::restoreEnglishSpellDictionaries() const
{
    engine_->restoreEnglishSpellDictionaries();
}

int32_t CheckView::mediaTypeClass(int32_t id, const StrStoreW &mediaType) const
{
    return engine_->mediaTypeClass(id, mediaType);
}

// Static, so it needs no bound engine and works for a check run without one.
bool CheckView::isElementNamed(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    return ValEngineClass::isElementNamed(node, name);
}

// Static like isElementNamed(), but not noexcept, so a caller has to allow for an exception.
int32_t CheckView::resolveAttIndexArg(const InterpreterEngine &tag, const VariableStore &value)
{
    return ValEngineClass::resolveAttIndexArg(tag, value);
}

} // namespace vtl

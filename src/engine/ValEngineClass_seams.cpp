// The engine's entries into steps that later subsystems fill: the handlers of the HTML
// document's tokens, the link and spelling pass, the style-sheet checker, the HTTP-header
// checks, the external checkers, compiled-in checks and spelling reports; also the media-type
// classes and the input-type table. Each body here does what the engine does while that
// subsystem is missing; the subsystem replaces the body.
#include "engine/ValEngineClass.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "engine/HtmlTokenClass.h"
#include "core/CharClass.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"

namespace vtl {

namespace {

bool containsNoCase(std::u16string_view text, std::u16string_view part) noexcept
{
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (cc::equalIgnoreCaseN(text.data() + i, part.data(), part.size()))
            return true;
    return false;
}

bool isInList(const StringArrayStore *list, std::u16string_view text)
{
    if (!list)
        return false;
    for (int32_t i = 0; i < list->inarray; ++i)
        if (const StringArrayItem *item = list->at(static_cast<uint32_t>(i)); item && cc::equalsNoCase(item->text.view(), text))
            return true;
    return false;
}

} // namespace

// --- Checkers of document kinds (link and spelling pass, JSON, robots.txt, cache manifest): nothing is read until they exist; the job goes on to its finish, and the
// result says that no checker read the document.

void ValEngineClass::noCheckerRead()
{
    noCheckerReadDocument = true;
    if (jobArgs.result)
        jobArgs.result->documentChecked = false;
}

int32_t ValEngineClass::go_LinkOrSpellCheckHTMLAux(int mode)
{
    (void)mode;
    noCheckerRead();
    return 0;
}


// === The HTML document's handlers, in four groups by the subsystem that fills them. Until then
// a handler does the least that keeps a document moving: nothing is reported.

// --- Text, comments, declarations, document end: the steps that come with the external checkers,
// the spelling checks and the style-sheet checker.
void ValEngineClass::runNsgmlsCheck() {}
void ValEngineClass::spellCheckText(const StrStoreW &text, uint32_t mode)
{
    (void)text;
    (void)mode;
}
void ValEngineClass::checkParsedStyles() {}

// --- Attribute list checks: not yet built; values of the attribute pass are accepted by the
// checkers below until those exist.
void ValEngineClass::checkAttributeValueCharacters() {}
void ValEngineClass::checkTagNameCase() {}
// The configured messages of items come with the attribute name checks.
void ValEngineClass::postConfiguredItemMessages(int, int, const IntStoreW &) {}
// No style-sheet checker yet: CSS-typed attribute values are accepted, with no hint.
bool ValEngineClass::styleCheckerAcceptsAttributeValue(AttNodeClass &, int32_t, std::u16string_view) { return true; }
// The embedded-JSON check of the id and map checks takes this over.
bool ValEngineClass::embeddedJsonAccepts(StrStoreEx &) { return true; }
void ValEngineClass::reportKeywordDensity() {}

// --- element decision: a start tag finds its active tag items by name and their end kind,
// raw-text switch and attribute expectation. Nothing is reported.
void ValEngineClass::checkStartTagElement(bool repeat)
{
    (void)repeat;
    HtmlTokenClass &tok = *token;
    const StrStoreEx &name = tok.attributes.getAt(0)->name;
    tok.elementFlagA = false;
    tok.elementKind = -1;
    if (cfg) {
        int32_t position = 0;
        cfg->collectActiveTagIds(position, tok.tagIds, &tok.exactCaseTagIds, name, true);
    }
    tok.unknownElement = tok.tagIds.count() == 0;
    if (tok.unknownElement)
        return;
    const int32_t first = tok.tagIds.items()[0];
    int32_t kind = cfg->getTagInt(CfgStore::kTagNames, CfgStore::kById, first, 0);
    if ((tok.attributes.tagFlags & AttNodeListClass::kEmptyElementSlash) && option(optflag::kEmptyElementTags))
        kind = StructureStoreW::kEmptyElement;
    tok.elementKind = static_cast<int8_t>(kind < 0 ? 0 : kind);
    for (uint32_t i = 0; i < tok.tagIds.count(); ++i)
        if (cfg->getTagInt(CfgStore::kTagNames, CfgStore::kById, tok.tagIds.items()[i], 3) == 1)
            tok.elementFlagA = true;
    if (cfg->getTagInt(CfgStore::kTagNames, CfgStore::kById, first, 1) > 0) {
        inRawText = true;
        rawTextEndName = StrStoreW(name.view());
        rawTextStartLine = lineLocation.lineNum;
        ignoreSectionNesting = name.view() == u"vtlignore" ? ignoreSectionNesting + 1 : 0;
    }
}

void ValEngineClass::findElementDefinitions(int32_t &position, IntStoreW &tagIds, IntStoreW *exactIds,
                                            const StrStoreW &name, int mode)
{
    position = -1;
    if (cfg)
        cfg->collectActiveTagIds(position, tagIds, exactIds, name, (mode & 2) != 0);
}

bool ValEngineClass::matchesContextMarker(int32_t itemId)
{
    (void)itemId;
    return false;
}

void ValEngineClass::collectContextLists(const IntStoreW &ids, IntStoreW &allowed, IntStoreW &forbidden, bool clear)
{
    (void)ids;
    if (clear) {
        allowed = IntStoreW();
        forbidden = IntStoreW();
    }
}

void ValEngineClass::warnUndefinedCategory(const TagStoreW &item)
{
    (void)item;
}
void ValEngineClass::reportInactiveElement() {}
void ValEngineClass::checkStartTagContext(bool repeat, const bool &forbiddenContext, const StrStoreW *nestedMarker,
                                          const char16_t *forbiddenContainer)
{
    (void)repeat;
    (void)forbiddenContext;
    (void)nestedMarker;
    (void)forbiddenContainer;
}

StrStoreW &ValEngineClass::startedInLineText(StrStoreW &out, const StrStoreW &name)
{
    (void)name;
    out.clear();
    return out;
}

void ValEngineClass::applyEndTagRequirement() {}
int ValEngineClass::resolveEndTagKind(int configuredKind, int &misuse)
{
    (void)misuse;
    return configuredKind;
}

int32_t ValEngineClass::incrementMsgCount(const char16_t *name)
{
    return CatalogueEngine::incrementMsgCount(name);
}
int32_t ValEngineClass::incrementMsgCountStr(const StrStoreW &name)
{
    return CatalogueEngine::incrementMsgCount(name.view());
}
int32_t ValEngineClass::incrementMsgCount(std::u16string_view name)
{
    return CatalogueEngine::incrementMsgCount(name);
}

bool ValEngineClass::isCheckNumberClear() const
{
    return checkNumber == 0;
}
void ValEngineClass::appendCheckNumberPrefix(StrStoreW &text) const
{
    (void)text;
}
bool ValEngineClass::isHttpsDocument()
{
    return false;
}
void ValEngineClass::addInternalErrorMessage(int32_t msgId, const StrStoreW &text)
{
    (void)msgId;
    (void)text;
}
void ValEngineClass::addCssErrorWcagNote(const MsgClass &cssError)
{
    (void)cssError;
}
void ValEngineClass::noteCssError(const MsgClass &cssError)
{
    (void)cssError;
}
StrStoreW &ValEngineClass::getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags)
{
    (void)element;
    (void)flags;
    out.clear();
    return out;
}
void ValEngineClass::appendAttributeText(StrStoreW &text, QzNodeClassW *element, std::u16string_view attributeName)
{
    (void)text;
    (void)element;
    (void)attributeName;
}
bool isMultiLength(std::u16string_view text)
{
    (void)text;
    return false;
}

// --- implied tags, sections, unknown elements, end tags: a start tag enters the element tree;
// nothing is implied and nothing is reported.
void ValEngineClass::applyImpliedTags(const StrStoreEx &tagName)
{
    (void)tagName;
}

void ValEngineClass::addStartTagToStructure()
{
    HtmlTokenClass &tok = *token;
    StructureStoreW *tree = structure();
    if (!tree)
        return;
    const bool implied = tok.flags & HtmlTokenClass::kImpliedStartTag;
    treeItem = StructureItem{};
    treeItem.type = implied ? StructureItem::kImpliedStartTag : StructureItem::kStartTag;
    treeItem.name = &tok.attributes.getAt(0)->name;
    treeItem.firstOptionIndex = 0;
    treeItem.firstOptionValue = tok.elementKind < 0 ? 0 : tok.elementKind;
    treeItem.nodeFlags = static_cast<int32_t>(tok.attributes.tagFlags);
    treeItem.itemFlags = implied ? StructureItem::kImplied : 0;
    tree->addToken(treeItem);
    tok.elementNode = treeItem.result;
}

void ValEngineClass::flushSpellingTextAtStartTag() {}
void ValEngineClass::checkSkipAttributeList() {}
bool ValEngineClass::implyDocumentSections(const IntStoreW &allowedParents)
{
    (void)allowedParents;
    return false;
}
void ValEngineClass::checkUnknownElement(const char16_t *name, const LocationRecord *location, uint32_t &postFlags,
                                         int32_t msgId, int32_t type, int mode)
{
    (void)name;
    (void)location;
    (void)postFlags;
    (void)msgId;
    (void)type;
    (void)mode;
}
void ValEngineClass::checkUnknownCustomElement(const StrStoreEx &name, int mode)
{
    (void)name;
    (void)mode;
}
bool ValEngineClass::runAmpElementHook()
{
    return true;
}
bool ValEngineClass::isValidCustomElementName(std::u16string_view name)
{
    return validateCustomElementName(name, nullptr);
}
void ValEngineClass::checkNamespacePrefix(AttNodeClass &node, bool attribute)
{
    (void)node;
    (void)attribute;
}
void ValEngineClass::copyAttributesToTagNode() {}
void ValEngineClass::checkPolyglotAttributeWhitespace(AttNodeClass &node)
{
    (void)node;
}
void ValEngineClass::checkEndTagNameCase() {}
void ValEngineClass::addParsingProblemNote(const StrStoreW &text, const LocationRecord *location)
{
    (void)text;
    (void)location;
}
void ValEngineClass::printMessageWithArgs(int32_t number, LocationRecord *location, const char16_t *str1,
                                          const char16_t *str2, const char16_t *str3, int32_t int1, MsgClass *record)
{
    (void)number;
    (void)location;
    (void)str1;
    (void)str2;
    (void)str3;
    (void)int1;
    (void)record;
}
void ValEngineClass::checkMissingEndTags() {}
bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status)
{
    (void)name;
    (void)status;
    return false;
}
bool isFlowContent(QzNodeClassW *node)
{
    (void)node;
    return false;
}
bool isPhrasingContent(QzNodeClassW *node, ValEngineClass *engine)
{
    (void)node;
    (void)engine;
    return false;
}
bool isInteractiveContent(QzNodeClassW *node, uint32_t &flags, StrStoreW &attributeName)
{
    (void)node;
    (void)flags;
    (void)attributeName;
    return false;
}
bool isToleratedInteractiveContent(QzNodeClassW *node)
{
    (void)node;
    return false;
}
bool isLabelableElement(QzNodeClassW *node, uint32_t option)
{
    (void)node;
    (void)option;
    return false;
}

// --- Style sheets
void ValEngineClass::attachStyleLists() {}
void ValEngineClass::checkStyleSheet()
{
    noCheckerRead();
}
void ValEngineClass::checkInlineStyleAttribute(uint32_t flags)
{
    (void)flags;
}

// --- HTTP response headers
void ValEngineClass::runHttpHeaderChecks() {}

// --- External checkers: none is started, so there is nothing to import.
void ValEngineClass::startPhpSyntaxCheck() {}
// Stands for the HTML Tidy check of the external checkers.
void ValEngineClass::startHtmlTidyCheck() {}
void ValEngineClass::startJavaScriptLinters() {}
void ValEngineClass::importJsHintReport() {}
void ValEngineClass::importJsLintReport() {}
void ValEngineClass::importPhpReport() {}
void ValEngineClass::importTidyReport() {}

// --- Compiled-in checks and spelling reports
void ValEngineClass::runCompiledCheck(int32_t number)
{
    (void)number;
}

void ValEngineClass::reportMisspelledWords() {}
void ValEngineClass::reportRepeatedWords() {}
void ValEngineClass::syncSpellIgnoreWords(const StringArrayStore &words)
{
    (void)words;
}

// --- Spelling: an element's own ignore-words list comes with the spelling checks.
void ValEngineClass::restoreSpellIgnoreWords(int32_t savedIndex)
{
    (void)savedIndex;
}

// --- Value validators: the input-type table of check 27 until the validators take it over.
int32_t ValEngineClass::classifyInputType(const StrStoreW &type) const
{
    static const char16_t *const kTypes[] = {
        u"image", u"file",  u"textarea", u"text",     u"checkbox", u"radio", u"password", u"hidden",
        u"submit", u"reset", u"button",  u"search",   u"tel",      u"url",   u"email",    u"datetime",
        u"date",  u"month", u"week",     u"time",     u"datetime-local", u"number", u"range", u"color",
        u""};
    for (int i = 0; *kTypes[i]; ++i)
        if (type.equalsNoCase(kTypes[i]))
            return i + 1;
    return 4;
}

// --- The configuration

const QzProgramStore *ValEngineClass::buildProgram(int kind)
{
    if (!cfg || kind < 0 || kind >= CfgStore::kProgramKinds)
        return nullptr;
    return cfg->buildProgram(kind);
}

int32_t ValEngineClass::mediaTypeClass(int32_t id, const StrStoreW &mediaType) const
{
    static const char16_t *const kJavaScriptTypes[] = {
        u"application/ecmascript", u"application/javascript", u"application/x-ecmascript",
        u"application/x-javascript", u"text/ecmascript", u"text/javascript", u"text/javascript1.0",
        u"text/javascript1.1", u"text/javascript1.2", u"text/javascript1.3", u"text/javascript1.4",
        u"text/javascript1.5", u"text/jscript", u"text/livescript", u"text/x-ecmascript", u"text/x-javascript",
        u""};
    const std::u16string_view type = mediaType.view();
    const CfgStore *store = jobArgs.config ? jobArgs.config->cfgStore : cfg;
    auto isJavaScript = [&] {
        return mediaType.isOneOfNoCase(kJavaScriptTypes) || isInList(store ? store->javaScriptTypeList.get() : nullptr, type);
    };
    switch (id) {
    case 21001: return isJavaScript() ? 1 : 0;
    case 21002:
        return cc::equalsNoCase(type, u"text/css") || isInList(store ? store->cssTypeList.get() : nullptr, type) ? 1 : 0;
    case 21000: {
        static constexpr std::u16string_view kNotReadable[] = {u"application/", u"audio/", u"image/",
                                                               u"multipart/", u"text/vbscript", u"video/"};
        bool readable = !type.empty();
        for (const std::u16string_view prefix : kNotReadable)
            if (type.size() >= prefix.size() && cc::equalsNoCase(type.substr(0, prefix.size()), prefix))
                readable = false;
        if (!type.empty() && !readable)
            readable = isJavaScript() || containsNoCase(type, u"+xml") || cc::equalsNoCase(type, u"text/xml") ||
                       cc::equalsNoCase(type, u"application/xml") || cc::equalsNoCase(type, u"application/json");
        return readable || isJavaScript() || containsNoCase(type, u"+xml") ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace vtl

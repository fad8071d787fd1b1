// The engine's entries into steps that later subsystems fill: the HTML main loop, the
// style-sheet checker, the HTTP-header checks, the external checkers, compiled-in checks and
// spelling reports; also the media-type classes and the input-type table. Each body here does what
// the engine does while that subsystem is missing; the subsystem replaces the body.
#include "engine/ValEngineClass.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"

namespace vtl {

namespace {

bool equalsNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    return a.size() == b.size() && cc::equalIgnoreCaseN(a.data(), b.data(), a.size());
}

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
        if (const StringArrayItem *item = list->at(static_cast<uint32_t>(i)); item && equalsNoCase(item->text.view(), text))
            return true;
    return false;
}

} // namespace

// --- Checkers of document kinds (HTML main loop, link and spelling pass, JSON, robots.txt,
// cache manifest): nothing is read until they exist; the job goes on to its finish, and the
// result says that no checker read the document.

void ValEngineClass::noCheckerRead()
{
    noCheckerReadDocument = true;
    if (jobArgs.result)
        jobArgs.result->documentChecked = false;
}

int32_t ValEngineClass::validateHtml()
{
    noCheckerRead();
    return 0;
}

int32_t ValEngineClass::go_LinkOrSpellCheckHTMLAux(int mode)
{
    (void)mode;
    noCheckerRead();
    return 0;
}


// === The HTML document's handlers, in four groups by the subsystem that fills them. Until then
// a handler does the least that keeps a document moving: nothing is reported.

// --- Start-tag parsing: until the parser exists, a tag yields no nodes.
void ValEngineClass::parseStartTag(int32_t tagKind, int mode)
{
    (void)tagKind;
    (void)mode;
}
void ValEngineClass::scanTagItem(StrStoreEx &item, StrStoreEx &source, ScanResult &result, bool nameMode)
{
    (void)item;
    (void)source;
    (void)nameMode;
    result.atEnd = true;
}
void ValEngineClass::stripEmptyElementSlash() {}
bool ValEngineClass::checkTagNameItem(int mode)
{
    (void)mode;
    return true;
}
void ValEngineClass::checkSelfClosingStartTag() {}
void ValEngineClass::reportQuotedAttributeName(int32_t nodeIndex)
{
    (void)nodeIndex;
}

// --- Element checks of end tags (subsystem 9): the letter case of an end tag's name is not
// checked, and no parsing-problem note is added.
void ValEngineClass::checkEndTagName() {}
void ValEngineClass::addParsingProblemNote(const StrStoreW &text, const LocationRecord *location)
{
    (void)text;
    (void)location;
}

// --- Text, comments, declarations, document end: the steps that come with the external checkers,
// the spelling checks and the style-sheet checker.
void ValEngineClass::runNsgmlsCheck() {}
void ValEngineClass::spellCheckText(const StrStoreW &text, uint32_t mode)
{
    (void)text;
    (void)mode;
}
void ValEngineClass::checkParsedStyles() {}

// --- Element and attribute checks: no element or attribute is checked.
void ValEngineClass::applyImpliedTags(const StrStoreEx &tagName)
{
    (void)tagName;
}
void ValEngineClass::checkStartTagElement(int mode)
{
    (void)mode;
}
void ValEngineClass::addElementToTree() {}
void ValEngineClass::markTagSkipped() {}
void ValEngineClass::checkAttributes() {}
void ValEngineClass::checkAttributeValueCharacters() {}
void ValEngineClass::checkTagNameCase() {}
void ValEngineClass::copyAttributesToRootElement() {}
void ValEngineClass::runAttributeListPrograms(int table, int32_t property, int slot, const IntStoreW &ids,
                                              IntStoreW *out)
{
    (void)table;
    (void)property;
    (void)slot;
    (void)ids;
    (void)out;
}
void ValEngineClass::checkPolyglotAttributeValue(AttNodeClass &node)
{
    (void)node;
}
void ValEngineClass::checkMissingEndTags() {}
void ValEngineClass::reportKeywordDensity() {}

// --- Main loop pieces not yet built: tags pass untouched.
bool ValEngineClass::dispatchToken(bool &stop)
{
    (void)stop;
    return true;
}
bool ValEngineClass::checkEmptyMarkup()
{
    return false;
}
void ValEngineClass::processTag(bool &stop)
{
    (void)stop;
}
void ValEngineClass::parseTagNodes(int32_t tagKind, int parserFlag)
{
    (void)tagKind;
    (void)parserFlag;
}
void ValEngineClass::runStartTagPrograms() {}
void ValEngineClass::runAttributePrograms() {}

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
        return equalsNoCase(type, u"text/css") || isInList(store ? store->cssTypeList.get() : nullptr, type) ? 1 : 0;
    case 21000: {
        static constexpr std::u16string_view kNotReadable[] = {u"application/", u"audio/", u"image/",
                                                               u"multipart/", u"text/vbscript", u"video/"};
        bool readable = !type.empty();
        for (const std::u16string_view prefix : kNotReadable)
            if (type.size() >= prefix.size() && equalsNoCase(type.substr(0, prefix.size()), prefix))
                readable = false;
        if (!type.empty() && !readable)
            readable = isJavaScript() || containsNoCase(type, u"+xml") || equalsNoCase(type, u"text/xml") ||
                       equalsNoCase(type, u"application/xml") || equalsNoCase(type, u"application/json");
        return readable || isJavaScript() || containsNoCase(type, u"+xml") ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace vtl

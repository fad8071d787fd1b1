// The engine's entries into steps that later subsystems fill: the HTML main loop and the other
// document checkers, the style-sheet checker, the HTTP-header checks, the external checkers, the
// end-of-validation summary, the validation log, compiled-in checks, spelling reports, the
// configuration's compiled programs and the message post core. Each body here does what the
// engine does while that subsystem is missing; the subsystem replaces the body.
#include "engine/ValEngineClass.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

namespace vtl {

namespace {

constexpr int32_t kInvalidTypeCode = 98081404;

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
// cache manifest): nothing is read until they exist; the job goes on to its finish.

int32_t ValEngineClass::validateHtml()
{
    return 0;
}

int32_t ValEngineClass::go_LinkOrSpellCheckHTMLAux(int mode)
{
    (void)mode;
    return 0;
}


// --- Style sheets
void ValEngineClass::attachStyleLists() {}
void ValEngineClass::checkStyleSheet() {}
void ValEngineClass::checkInlineStyleAttribute(uint32_t flags)
{
    (void)flags;
}

// --- HTTP response headers
void ValEngineClass::runHttpHeaderChecks() {}

// --- External checkers: none is started, so there is nothing to import.
void ValEngineClass::startPhpSyntaxCheck() {}
void ValEngineClass::startJavaScriptLinters() {}
void ValEngineClass::importJsHintReport() {}
void ValEngineClass::importJsLintReport() {}
void ValEngineClass::importPhpReport() {}
void ValEngineClass::importTidyReport() {}

// --- End of validation
void ValEngineClass::printValidationSummary(uint32_t summaryFlags)
{
    (void)summaryFlags;
    if (stateWord & enginestate::kSummaryWritten)
        return;
    stateWord |= enginestate::kSummaryWritten;
    joinExternalCheckers();
}

bool ValEngineClass::appendLogEntry()
{
    return true;
}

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

// --- The element tree and the document-type flags

QzNodeClassW *ValEngineClass::getCurrentStructureNode() const
{
    return nullptr;
}

void ValEngineClass::setDocTypeFlags(uint32_t flags, bool fireEvent)
{
    // The HTML5 options, the polyglot adjustment and the change event come with the DOCTYPE
    // identification; the flags and their plain consequences are kept here.
    (void)fireEvent;
    docTypeFlagsWord = flags;
    xmlMode = flags & 0x20;
    xhtml = xmlMode;
    html5Family = flags & 0x940400;
}

// --- The configuration

const QzProgramStore *ValEngineClass::buildProgram(int kind)
{
    // Programs are compiled by the configuration; until it compiles on demand, a program the
    // store already holds is used.
    if (!cfg || kind < 0 || kind >= CfgStore::kProgramKinds)
        return nullptr;
    return cfg->compiledProgram[kind].get();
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

// --- Posting

int32_t ValEngineClass::postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                    std::u16string_view category, const StrStoreW &text,
                                    const LocationRecord *location)
{
    // The record of a stored finding. The priority and level filters, the promotion mode, the
    // optional text and the message boxes belong to the interpreter's post core.
    if (typeBits & 0x100)
        return 4;
    if (!(options & postoption::kPost))
        return 0;
    MsgStoreW *messages = store();
    if (!messages)
        return 0;
    int32_t type = 0, number = -1, sequence = 0;
    if (typeBits & posttype::kWarning) {
        type = msgtype::kWarning;
        sequence = messages->warningCount + 1;
    } else if (typeBits & posttype::kError) {
        type = msgtype::kError;
        sequence = messages->errorCount + 1;
    } else if (typeBits & posttype::kMessage) {
        type = msgtype::kMessage;
        sequence = messages->messageCount + 1;
    } else if (typeBits & posttype::kComment) {
        type = msgtype::kComment;
        sequence = messages->commentCount + 1;
        number = 226;
        location = nullptr;
    } else {
        if (status && !(typeBits & (0x1 | 0x2 | 0x4 | 0x80)))
            status->set(kInvalidTypeCode, u"invalid message type for Message()/MessageEx()");
        return 0;
    }
    uint32_t group = 0;
    static constexpr struct {
        uint32_t option, group;
    } kGroups[] = {{0x2, 0x1},     {0x10, 0x2},     {0x200, 0x8},     {0x800, 0x10},     {0x1000, 0x4},
                   {0x38000, 0x200}, {0x80000, 0x20}, {0x100000, 0x40}, {0x200000, 0x80}, {0x400000, 0x100},
                   {0x1000000, 0x400}};
    for (const auto &g : kGroups)
        if (options & g.option)
            group |= g.group;
    uint32_t flags = 0;
    if (options & 0x400)
        flags |= msgflag::kForced;
    if (options & (0x4 | 0x2000))
        flags |= msgflag::kSortBySequence;
    if (options & 0x4000)
        flags |= msgflag::kSortFirst;
    auto record = std::make_unique<MsgClass>();
    record->owner = messages;
    record->postFlags = options;
    const StrStoreW categoryText(category);
    record->set(location, sequence, number, type, &text, category.empty() ? nullptr : &categoryText, msgId);
    record->flags |= flags;
    record->group |= group;
    MsgClass *taken = record.release();
    return messages->add_TakesMessage(taken);
}

int32_t ValEngineClass::addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                           const LocationRecord *location)
{
    return postMessage(&programError, options, msgId, typeBits, {}, text, location);
}

int32_t ValEngineClass::addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                                   const StrStoreW &text, const LocationRecord *location)
{
    StrStoreW name;
    if (category != 0)
        getCategoryName(name, category);
    return postMessage(&programError, postOptions, msgId, typeBits, name.view(), text, location);
}

void ValEngineClass::printProgramMessage(int32_t number, const char16_t *text, int32_t msgId)
{
    // The numbered notes with their texts and option flags come with the table of program
    // messages; number 226 carries its caller's text.
    if (number != 226)
        return;
    MsgStoreW *messages = store();
    if (!messages)
        return;
    auto record = std::make_unique<MsgClass>();
    record->owner = messages;
    record->set(nullptr, messages->commentCount + 1, 226, msgtype::kComment, text ? text : u"", msgId >= 1 ? msgId : -1);
    MsgClass *taken = record.release();
    messages->add_TakesMessage(taken);
}

void ValEngineClass::onMessageAdded(MsgClass &record)
{
    // The onMessageAdded event with the record's fields comes with the message hooks.
    (void)record;
}

} // namespace vtl

// getValueString: the numbered texts about the job, the document, its DOCTYPE and the options
// that rule programs, the catalogues and the engine's own checks put into their messages.
#include "engine/values/ValueStrings.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "options/OptionSet.h"
#include "options/ProgramSettings.h"
#include "platform/files/PathProcessor.h"
#include "platform/xml/QzNodeClassW.h"
#include "validators/Vocabularies.h"

#include <utility>

namespace vtl {

namespace valuestrings {

const StrStoreW *variableText(InterpreterW &in, std::u16string_view name)
{
    SymbolRecord *record = in.symbols.find(name);
    if (!record)
        return nullptr;
    VariableStore &value = record->value;
    if (value.isString())
        return value.stringSlot();
    return value.getNumberText();
}

} // namespace valuestrings

using namespace valuestrings;

namespace {

constexpr char16_t kFramesAdvice[] =
    u"It is recommended that frames not be used because of the usability and search engine issues involved. "
    u"Furthermore, frames (except for \"iframe\") are obsolete in HTML5 and must not be used in HTML5 conforming "
    u"documents. Use frames only when you're sure that the benefits outweigh the potential problems.";

constexpr char16_t kLayoutTableNote[] =
    u" If this is a layout table, then use role=\"presentation\" (recommended) or include \"layout\" as part of the "
    u"table's \"id\" attribute value and this message will not be displayed.";

constexpr char16_t kAccesskeyNote[] =
    u"Note: There is disagreement about accesskey usefulness due to potential conflicts with pre-existing user agent "
    u"and accessibility tool shortcuts as well as inconsistent behavior and implementation.";

constexpr char16_t kCustomElementsNote[] =
    u" Support for custom elements is limited. While Chrome 33+ and Opera 20+ support custom elements, they are "
    u"currently not supported by IE, Edge, Firefox (by default), and Safari.";

bool isHtmlSpaceOnly(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// Room a scratch string keeps between uses.
constexpr uint32_t kKeptScratchUnits = 4096;

// Value numbers 13, 33 (trimmed, location of the text) and 30, 32 (as collected, also the node):
// the text of the element that the end tag of an end-tag program closes.
void closedElementText(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number)
{
    const bool trimmed = number == 13 || number == 33;
    if (trimmed)
        in.valueLocation = LocationRecord();
    else
        in.valueNode = nullptr;
    const char16_t *step = trimmed ? u"getValueString(13/33)" : u"getValueString(30/32)";
    if (!checkProgramType(in, error, progtype::kEndTag, step)) {
        out = trimmed ? u"can only use getValueString(13/33) in a tag name close program"
                      : u"can only use getValueString(30/32) in a tag name close program";
        return;
    }
    const CheckView engine = CheckView::of(in);
    if (!engine) {
        out.clear();
        return;
    }
    AttNodeListClass &nodes = engine.token()->attributes;
    if (trimmed && (nodes.tagFlags & AttNodeListClass::kClosesNothing)) {
        out.clear();
        return;
    }
    StructureStoreW *tree = engine.structure();
    StrStoreEx &endName = nodes.getAt(0)->name;
    QzNodeClassW *element = tree && tree->lastElement ? tree->lastElement->findPrecedingElement(endName, 0) : nullptr;
    if (!element)
        return;
    // Nearly every end-tag program collects a text: the engine's one string for it keeps its room
    // from element to element, where a fresh string cost an allocation or more each time.
    StrStoreEx &text = engine.collectedElementText();
    const uint32_t textFlags = (number == 13 || number == 30) ? 5 : 37;
    tree->getNodeTextContent(text, element, textFlags);

    LocationRecord where;
    bool found = false;
    if (text.hasLocationData()) {
        int index = 0;
        if (number == 13)
            while (index < text.length() && isHtmlSpaceOnly(text[index]))
                ++index;
        text.getLocation(where, index, 3);
        found = trimmed ? where.lineNum > 0 : where.lineNum >= 0;
    }
    if (!found)
        endName.getLocation(where, 0, 1);
    // A long text is handed over whole: neither the scratch nor the answer keeps room for it.
    if (static_cast<uint32_t>(text.length()) > kKeptScratchUnits) {
        out = std::move(static_cast<StrStoreW &>(text));
    } else {
        out = static_cast<const StrStoreW &>(text);
        // An answer string that took a long text before gives that room back.
        if (out.capacity() > kKeptScratchUnits)
            out.shrinkToFit();
    }
    text.clear(true);
    if (text.capacity() > kKeptScratchUnits)
        text.StrStoreW::shrinkToFit();
    if (trimmed)
        out.trim();
    in.valueLocation = where;
    if (!trimmed)
        in.valueNode = element;
}

// Value number 130: the class and id of the element the program is about.
void classAndIdOfCurrentElement(InterpreterW &in, ErrorStoreW &error, StrStoreW &out)
{
    out.clear();
    const CheckView engine = CheckView::of(in);
    StructureStoreW *tree = engine ? engine.structure() : nullptr;
    if (!tree)
        return;
    QzNodeClassW *element = nullptr;
    if (in.programType & progtype::kEndTag) {
        // The end tag has closed its element already. Its own (empty) attribute list must not be
        // copied onto the last element as if it were that element's start tag.
        element = getLastChild(tree->currentNode);
    } else {
        // Compiled-in check 21: the start tag's attributes onto its element.
        runCompiledCheck(in, &error, 21, 0);
        element = tree->lastElement;
    }
    engine.getClassIdText(out, element, 4);
}

void joinNames(const StringArrayStore &names, StrStoreW &out, uint32_t flags)
{
    out.clear();
    names.joinAsList(out, flags);
}

// The file-name part of a path: the text after the last "/", "\" or ":".
void fileNamePart(std::u16string_view path, StrStoreW &out)
{
    const size_t cut = path.find_last_of(u"/\\:");
    out = cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

void valueText(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number)
{
    const CheckView engine = CheckView::of(in);
    switch (number) {
    case 1:
        out = installFolder();
        out << u"/";
        return;
    case 2:
        // This system has no Windows folder.
        out.clear();
        return;
    case 3:
        out.clear();
        if (engine)
            out = engine.docTypeText();
        return;
    case 4: {
        const CfgStore *store =
            engine ? engine.configurationStore() : (in.validatorHandle >= 0 ? in.configStore : nullptr);
        if (engine || in.validatorHandle >= 0)
            out = store ? store->configString[1] : StrStoreW();
        return;
    }
    case 5:
    case 6: {
        out.clear();
        const char16_t *name = engine ? engine.jobString(VTL_JS_FILE_NAME) : nullptr;
        if (name && number == 5)
            out = name;
        else if (name)
            fileNamePart(name, out);
        return;
    }
    case 7:
        out.clear();
        if (engine && isExtendedMessagesEnabled(in))
            out = u" If you're using Vantrel's integrated editor, then this can be added from the 'Tags' menu or from "
                  u"the Markup Pickboard.";
        return;
    case 8: judgeDocType(in, error, out); return;
    case 9:
    case 10:
        out.clear();
        if (in.validatorObject)
            out = number == 9 ? in.validatorObject->validator.errorsOrWarningsSound
                              : in.validatorObject->validator.noErrorsOrWarningsSound;
        return;
    case 11:
    case 12:
        out.clear();
        if (engine && engine.xmlMode())
            out = number == 11 ? u" /" : u"/";
        return;
    case 13:
    case 30:
    case 32:
    case 33: closedElementText(in, error, out, number); return;
    case 14:
    case 15:
    case 19: appendDocTypeName(in, out, number); return;
    case 25: out << kFramesAdvice; return;
    case 26:
        out.clear();
        if (engine)
            joinNames(engine.styleProgramStrings(), out, StringArrayStore::kListAnd);
        return;
    case 27:
        out.clear();
        if (engine)
            engine.appendCheckNumberPrefix(out);
        return;
    case 35: {
        out.clear();
        if (!in.symbols.find(std::u16string_view(u"getvaluestring35infileext"))) {
            if (!engine)
                return;
            StrStoreW extension;
            engine.jobString(8003, extension);
            in.symbols.findOrAdd(u"getvaluestring35infileext")->value.setString(extension.view());
        }
        if (const StrStoreW *text = variableText(in, u"getvaluestring35infileext"))
            out = *text;
        return;
    }
    case 36: out = kLayoutTableNote; return;
    case 40:
        if (const StrStoreW *input = variableText(in, u"getvaluestring40input"); input && input->isNotEmpty())
            setFileExtensionOf(out, *input, 6);
        return;
    case 41: out = html5NoticeOneLine(); return;
    case 43:
        out = u"Visit ";
        out << outsidelink::kCharsetConfigurationHelp << u" for web server charset configuration help.";
        return;
    case 46: out = kAccesskeyNote; return;
    case 52:
        out.clear();
        if (engine && engine.option(optflag::kRequireLowercase))
            out = u"Note: The option to require lowercase tags and attributes is enabled.";
        return;
    case 53:
        if (engine && engine.hasHttpHeaders())
            if (const StrStoreW *type = variableText(in, u"httpheadermimetype"); type && type->isNotEmpty())
                out << u" Served using the \"" << *type << u"\" Internet media type (MIME type).";
        return;
    case 54: {
        StringArrayStore keywords;
        for (const char16_t *const *k = kSandboxKeywords; **k; ++k)
            keywords.add(StrStoreW(*k), StringArrayStore::kAppend);
        joinNames(keywords, out, StringArrayStore::kListAnd);
        return;
    }
    case 55: out = kCustomElementsNote; return;
    case 56:
        out.clear();
        if (engine && engine.jobFlag(VTL_JF_FLAGS2, VTL_JOB_PARTIAL_DOCUMENT))
            out = u"[PARTIAL] ";
        return;
    case 120:
    case 121:
    case 122:
    case 123: {
        out.clear();
        if (!engine)
            return;
        static constexpr int kKinds[] = {0, 2, 3, 4};
        StringArrayStore names;
        engine.vendorPrefixNames(names, kKinds[number - 120]);
        joinNames(names, out, 0);
        return;
    }
    case 130: classAndIdOfCurrentElement(in, error, out); return;
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 28:
    case 29:
    case 31:
    case 34:
    case 37:
    case 38:
    case 39:
    case 42:
    case 44:
    case 45:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51: getAdviceText(in, error, out, number); return;
    default: out.clear(); return;
    }
}

} // namespace

void getValueString(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number)
{
    try {
        valueText(in, error, out, number);
    } catch (...) {
        // A value that cannot be built is an empty text; the program goes on.
        out.clear();
    }
}

} // namespace vtl

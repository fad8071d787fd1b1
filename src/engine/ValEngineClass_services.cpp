// Small services of the engine for built-ins and checkers: the vendor-prefixed names met, the
// word lists of spelling and keyword density, attribute arguments, the result's element tree and
// its current element, the message-ID switch, the result's counters, message repeat counters,
// the check-number gate, the HTTPS test, internal-error and WCAG notes, the class/id text of an
// element, the multi-length test of attribute values, the document-type flags and the check of
// text that must be JSON.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/JsonCheckState.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "messages/CatalogueText.h"
#include "messages/MessageCategories.h"
#include "messages/MsgClass.h"
#include "options/OptionSet.h"
#include "platform/xml/QzNodeClassW.h"
#include "validators/ValueHelpers.h"
#include "vantrel/vtl.h"

namespace vtl {

// --- Vendor-prefixed names

bool VendorPrefixStoreW::addName(const StrStoreW &name, int kind)
{
    // The rest is the name without its leading mark and serves only to find the vendor's row:
    // "-moz-x" of kind 2 is looked up as "moz-x". Kind 1, kinds above 4 and names without the
    // expected mark are refused with false.
    const std::u16string_view text = name.view();
    std::u16string_view rest;
    if (kind == 0 && cc::startsWithNoCase(text, u"x-"))
        rest = text.substr(2);
    else if (kind >= 2 && kind <= 4 && text.starts_with(u'-'))
        rest = text.substr(1);
    else
        return false;
    // The lists form a table flattened by row, one row per vendor code and one column per kind;
    // countNames and getNames walk it with the same formula. A list is made when its first name
    // arrives.
    std::unique_ptr<StringArrayStore> &list = lists[static_cast<size_t>(kKinds * getVendorPrefixCode(rest) + kind)];
    if (!list)
        list = std::make_unique<StringArrayStore>();
    // The full name is stored, prefix included, and a repeated one is not added again.
    list->add(name, StringArrayStore::kUnique | StringArrayStore::kAppend);
    // An accepted name gives true unless the engine's state bit is set. A false result therefore
    // does not tell whether the name was stored.
    return !(engine && (engine->stateWord & enginestate::kVendorPrefixesNotSilent));
}

int VendorPrefixStoreW::countNames(int kind) const
{
    // An unknown kind would index into another row or outside the table.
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
    // Cleared before the kind is tested, so an unknown kind leaves an empty list and not the
    // caller's old entries.
    out.clear();
    if (kind < 0 || kind >= kKinds)
        return;
    for (int row = 0; row < kRows; ++row) {
        const auto &list = lists[static_cast<size_t>(kKinds * row + kind)];
        if (!list)
            continue;
        for (int32_t i = 0; i < list->inarray; ++i) {
            // Names of kind 2 are stored without their colons and get them back here: "-moz-x"
            // comes out as "::-moz-x".
            StrStoreW name(kind == 2 ? u"::" : u"");
            name << list->at(static_cast<uint32_t>(i))->text;
            out.add(name, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty);
        }
    }
}

// Frees the lists themselves; the other methods treat a null list as empty, and addName makes it
// anew.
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
    // An empty list counts as sorted.
    keywordWordsSorted = true;
    misspelledWords.reset();
    repeatedWords.reset();
    // Both counts restart at -1, which no real count can be, so they differ from a count of zero
    // words.
    misspelledCount = -1;
    repeatedCount = -1;
}

// --- Attribute arguments, elements, message IDs

int32_t ValEngineClass::resolveAttIndexArg(const InterpreterEngine &tag, const VariableStore &value)
{
    // A name is looked up ignoring case, starting at index 1. That leaves 0 free to mean not
    // found, and the attribute node at index 0 is never matched.
    if (value.isString()) {
        const std::u16string_view wanted = value.stringSlot() ? value.stringSlot()->view() : std::u16string_view();
        const int32_t count = tag.attributeNodeCount();
        for (int32_t i = 1; i < count; ++i) {
            EngineAttributeFacts node;
            if (!tag.attributeAt(i, node) || !node.name)
                continue;
            // The lengths must be equal before the comparison, since it reads that many units from
            // both strings.
            const std::u16string_view name = node.name->view();
            if (name.size() == wanted.size() && cc::equalIgnoreCaseN(name.data(), wanted.data(), name.size()))
                return i;
        }
        return 0;
    }
    // A number is only kept from being negative: -3 becomes 0, but 7 stays 7 on a tag with three
    // attributes, so the caller has to check the upper end.
    if (value.isInt())
        return value.intValue() >= 0 ? value.intValue() : 0;
    return 0;
}

std::unique_ptr<ResultElementTree> ValEngineClass::makeElementTree()
{
    auto tree = std::make_unique<StructureStoreW>(*this);
    // The engine gets only a plain pointer while the caller owns the tree, so the pointer is good
    // only as long as the caller keeps the tree.
    setElementTree(tree.get());
    return tree;
}

QzNodeClassW *ValEngineClass::getStructureNode(uint32_t flags) const
{
    QzNodeClassW *current = getCurrentStructureNode();
    if (!(flags & kLastChild))
        return current;
    // Asking for the last child of an element without children gives null, not the element itself.
    if (!current || current->childCount() == 0)
        return nullptr;
    return current->child(current->childCount() - 1);
}

int32_t &ValEngineClass::resultCounter(int32_t index)
{
    // A reference has to refer to something, so a job without a result throws instead of returning
    // 0. The index is handed on without a test here.
    if (!jobArgs.result)
        throw Exception(u"int &IntStoreW::operator[]: bad index");
    return jobArgs.result->counters[index];
}

int32_t ValEngineClass::msgIdIfEnabled(int32_t msgId) const
{
    // The ID is passed on only while the engine-wide flag is set; otherwise the caller gets -1.
    return (engineWideFlags() & kExtraMessageIds) ? msgId : -1;
}

// --- Message repeat counters

int32_t ValEngineClass::incrementMsgCount(const char16_t *name)
{
    // A null name is counted under the empty name.
    return incrementMsgCount(std::u16string_view(name ? name : u""));
}

int32_t ValEngineClass::incrementMsgCountStr(const StrStoreW &name)
{
    return incrementMsgCount(name.view());
}

int32_t ValEngineClass::incrementMsgCount(std::u16string_view name)
{
    return CatalogueEngine::incrementMsgCount(name);
}

// --- Check-number gate

bool ValEngineClass::isCheckNumberClear() const
{
    // Without a check number or an interpreter there is nothing to gate, so the answer is true.
    // With both but no options it is false; otherwise the program flag of that number decides, and
    // a set flag gives false.
    if (checkNumber <= 0 || !interpreter)
        return true;
    if (!options)
        return false;
    return !options->validator.isProgramFlagSet(static_cast<uint32_t>(checkNumber));
}

void ValEngineClass::appendCheckNumberPrefix(StrStoreW &text) const
{
    // Check number 12 puts "[12] " into the text; zero and negative numbers add nothing.
    if (checkNumber >= 1)
        text << u"[" << checkNumber << u"] ";
}

// --- Shared helpers

bool ValEngineClass::isHttpsDocument()
{
    StrStoreW address;
    // The second address is read only if the first is missing or empty.
    if (!jobString(8000, address) || address.isEmpty())
        jobString(8004, address);
    // The job flag alone is enough, whatever the address says.
    const bool https =
        cc::startsWithNoCase(address.view(), u"https:") || jobFlag(VTL_JF_FLAGS3, VTL_JOB_HTTPS_REQUESTED);
    // The answer is also kept in the engine, as 1 or 0, which is why this method is not const.
    httpsState = https ? 1 : 0;
    return https;
}

void ValEngineClass::addInternalErrorMessage(int32_t msgId, const StrStoreW &text)
{
    // An explicit empty location keeps the post core from filling in the place the running program
    // is at.
    const LocationRecord nowhere;
    postMessage(&programError, postoption::kPost | postoption::kForced, msgId, findingtype::kError, {}, text, &nowhere);
    // The stop bit is set whatever became of the post, so a dropped message still ends the work.
    stateWord |= enginestate::kStop;
}

void ValEngineClass::addCssErrorWcagNote(const MsgClass &cssError)
{
    // Both options are needed; either one being off leaves out the note.
    if (!option(optflag::kAccessibility) || !option(optflag::kWcag20))
        return;
    StrStoreW text;
    text << u"A CSS error was found that may cause ambiguities and inconsistent presentations of the page [A, 4.1.1; "
            u"G134]. Visit "
         << kWcagTechniquesAddress << u"G134 for more information. Details: " << cssError.text;
    addMessage(postbits::kLevelAPost, 2012032600, findingtype::kError, msgcat::kWcag20, text, &cssError.location);
}

void ValEngineClass::noteCssError(const MsgClass &cssError)
{
    addCssErrorWcagNote(cssError);
}

StrStoreW &ValEngineClass::getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags)
{
    // Flag 4 asks for class and id and goes before the others; flag 1 gives the class, flag 2 the
    // id. Flags 1 and 2 together give only the class.
    out.clear();
    if (!element || jobFlag(VTL_JF_FLAGS2, VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST))
        return out;
    StrStoreW collected;
    if (flags & 4) {
        appendAttributeText(collected, element, u"class");
        appendAttributeText(collected, element, u"id");
    } else if (flags & 1) {
        appendAttributeText(collected, element, u"class");
    } else if (flags & 2) {
        appendAttributeText(collected, element, u"id");
    }
    // The trailing space lets the caller put more text right behind it, as in (with class="nav",
    // id="top") followed by the next word. Without any attribute the result is empty.
    if (collected.isNotEmpty())
        out << u"(with " << collected << u") ";
    return out;
}

void ValEngineClass::appendAttributeText(StrStoreW &text, QzNodeClassW *element, std::u16string_view attributeName)
{
    if (!element)
        return;
    const StrStoreW name(attributeName);
    const StrStoreW *value = element->getAttributeValueEx(name.getString(), 0x1 | 0x2);
    // A missing or empty attribute adds nothing, not even the comma, which is set only between two
    // entries.
    if (!value || value->isEmpty())
        return;
    if (text.isNotEmpty())
        text << u", ";
    text << attributeName << u"=\"" << *value << u"\"";
}

// Accepts "*", "3*", a percentage and plain digits. A leading minus is refused at once, before the
// percentage test can see it.
bool isMultiLength(std::u16string_view text)
{
    if (text.empty() || text.front() == u'-')
        return false;
    if (text.back() == u'*') {
        if (text.size() == 1)
            return true;
        // The bound leaves out the final asterisk; all units before it must be digits, so " 3*"
        // fails although " 12" passes.
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (!cc::isAsciiDigit(text[i]))
                return false;
        return true;
    }
    if (text.back() == u'%') {
        const StrStoreW copy(text);
        return isPercentageText(copy.getString(), nullptr, 1);
    }
    size_t i = 0;
    while (i < text.size() &&
           (text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\f' || text[i] == u'\r' || text[i] == u' '))
        ++i;
    // Whitespace alone is no number. Only leading whitespace is skipped: "12 " fails in the loop
    // below.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!cc::isAsciiDigit(text[i]))
            return false;
    return true;
}

// --- Embedded JSON

bool ValEngineClass::checkEmbeddedJSON(StrStoreEx &text)
{
    if (!hasHttpHeaderLines) {
        // Only this view is shortened; the JSON check gets the text with its leading whitespace.
        std::u16string_view rest = text.view();
        while (!rest.empty() && cc::isHtmlSpace(rest.front()))
            rest.remove_prefix(1);
        // A local file's PHP block has not run on a server yet: it is not JSON until it has.
        if (rest.starts_with(u"<?php"))
            return true;
    }
    JsonCheckState check(*this, nullptr, &text);
    check.check();
    // Only a posted error makes the text fail; other findings of the check still give true.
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
    // The function may not be attached yet; then, as without an interpreter, the answer is 0.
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
        // Emptied so that the caller never reads a former value as the answer.
        out.clear();
        return;
    }
    // Errors of this lookup end in the local store and are dropped with it; they do not reach
    // programError.
    ErrorStoreW scratch;
    answer(*interpreter, scratch, out, number);
}

} // namespace vtl

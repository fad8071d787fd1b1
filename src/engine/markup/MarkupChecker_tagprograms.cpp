// The configuration's own rules for a start tag: onStartTagFirst, the start-tag programs of the
// matching tag items and the onStartTag_ hook right after parsing; the attribute programs and the
// onAttributeID_ hooks after the attribute pass.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

namespace {

// Item properties and program slots of the tag and attribute tables.
constexpr int kRunProgram = 4;
constexpr int kRecordedDefinition = 6;
constexpr int kStartTagProgramSlot = 1;
constexpr int kAttributeProgramSlot = 2;

// Hook families of the configuration.
constexpr int kStartTagHook = 1;
constexpr int kAttributeIdHook = 3;

// A program counts as present when it holds a token.
QzProgramStore *presentProgram(QzProgramStore *program) noexcept
{
    return program && program->count > 0 ? program : nullptr;
}

// The length test comes first because equalIgnoreCaseN is told to compare 4 characters. "LANG"
// matches, while xml:lang has to be written in exactly that case.
bool isLangName(std::u16string_view name) noexcept
{
    return (name.size() == 4 && cc::equalIgnoreCaseN(name.data(), u"lang", 4)) || name == u"xml:lang";
}

} // namespace

// The tag name is node 0 of the token's attribute list, so that node must exist before this is
// called. If the name was rewritten and the written form was kept, the location comes from the
// written form, which is the one that stands in the document.
void MarkupChecker::tagNameLocation(LocationRecord &out)
{
    AttNodeClass &tagName = *token->attributes.getAt(0);
    StrStoreEx &written = (tagName.nodeFlags & AttNodeClass::kNameRewritten) && tagName.nameAsWritten
                              ? *tagName.nameAsWritten
                              : tagName.name;
    written.getLocation(out, 0, 0);
}

// Shared by the start-tag and attribute programs. A run-time error is not thrown on: its text goes
// into the errorText() buffer and is printed at the tag name, even for an attribute program. The
// caller picks the message with errorNumber, and id tells which configuration item the program
// belongs to.
void MarkupChecker::runTagProgram(QzProgramStore *program, int32_t programType, int32_t errorNumber, int32_t id)
{
    interpreterObject()->executeProgram(program, programError, programType);
    if (!programError.hasError())
        return;
    programError.getErrorText(errorText());
    LocationRecord where;
    tagNameLocation(where);
    printErrorSimple(errorNumber, &where, errorText().getString(), nullptr, id, 0, nullptr);
}

// Runs in a fixed order: the one-time hook, the programs of the matching tag items, then the hook
// for this tag name. The event context is set to 2 for all of them and stays at 2 on return,
// unlike in runAttributePrograms, which puts the old value back.
void MarkupChecker::runStartTagPrograms()
{
    HtmlTokenClass &tok = *token;
    eventContext = 2;
    if (firstStartTagPending) {
        // Cleared before the call, so the hook is not started a second time if it throws or leads
        // back here.
        firstStartTagPending = false;
        runUserFunction(nullptr, StrStoreW(u"onStartTagFirst"), -1,
                        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    }
    // Stays -1 when no matching item qualifies, and that value is then stored on the element node
    // as well.
    int32_t definition = -1;
    if (cfg) {
        // Copied: a program may change the token's lists.
        const IntListCopy ids(tok.tagIds);
        for (uint32_t i = 0; i < ids.count(); ++i) {
            const int32_t id = ids.items()[i];
            // Found once for its properties and program; a program run may move the items.
            TagStoreW *item = id >= 0 ? cfg->itemAt(CfgStore::kTagNames, CfgStore::kById, id) : nullptr;
            if (!item)
                continue;
            // The first item whose property is 1 wins: with ids 12, 30 and 31, where 30 and 31
            // have it set, 30 is recorded. The test stands before the kRunProgram test, so an item
            // without a program to run can still be the recorded one.
            if (definition < 0 && item->getInt(kRecordedDefinition) == 1)
                definition = id;
            if (item->getInt(kRunProgram) != 1)
                continue;
            if (QzProgramStore *program = presentProgram(cfg->itemProgram(*item, kStartTagProgramSlot)))
                runTagProgram(program, progtype::kStartTag, errnum::kStartTagNameProgramElementGenerated, id);
        }
        // Looked up after the item programs have run, by the name that node 0 holds at that
        // moment.
        if (const StrStoreW *hook = cfg->findTagHookFunction(kStartTagHook, tok.attributes.getAt(0)->name))
            runUserFunction(nullptr, *hook, -1, StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    }
    // The option is written last, once all programs and hooks are done, so they run before the
    // node carries this tag's definition. A token without an element node skips the step.
    if (tok.elementNode)
        tok.elementNode->setInt16Option(1, static_cast<int16_t>(definition));
}

// Goes through the ids in the shared work list and runs each attribute's program, then its hook.
// Before each run it publishes the attribute's name and position in currentAttName and
// currentAttIndex.
void MarkupChecker::runAttributePrograms()
{
    IntStoreW &attributeWorkIds = attributeWorkIdList();
    HtmlTokenClass &tok = *token;
    const int32_t savedContext = eventContext;
    IntStoreW langFirst;
    const bool hasLang = cfg && (tok.flags & HtmlTokenClass::kHasLang);
    // Pass 0 picks the language attributes and pass 1 the rest. Work ids for class, lang and id
    // give lang in the first pass, then class and id in the second. Ids without a configuration
    // item are dropped here, as the main loop would skip them anyway.
    if (hasLang) {
        // lang and xml:lang programs run before all others.
        for (int pass = 0; pass < 2; ++pass)
            for (uint32_t i = 0; i < attributeWorkIds.count(); ++i) {
                const int32_t id = attributeWorkIds.items()[i];
                const TagStoreW *item = cfg->itemAt(CfgStore::kAttributes, CfgStore::kById, id);
                if (item && isLangName(item->name.view()) == (pass == 0))
                    langFirst.add(id, nullptr);
            }
    }
    // The loop walks a copy, so a program or hook that alters the work list cannot change which
    // ids are visited.
    const IntListCopy ids(hasLang ? langFirst : attributeWorkIds);
    eventContext = 4;
    for (uint32_t i = 0; cfg && i < ids.count(); ++i) {
        const int32_t id = ids.items()[i];
        TagStoreW *item = cfg->itemAt(CfgStore::kAttributes, CfgStore::kById, id);
        if (!item)
            continue;
        QzProgramStore *program = nullptr;
        if (item->getInt(kRunProgram) == 1)
            program = presentProgram(cfg->itemProgram(*item, kAttributeProgramSlot));
        const NumberHookEntry *hook = cfg->findIdHookFunction(kAttributeIdHook, id);
        if (!program && !hook)
            continue;
        currentAttName = item->name.view();
        const int32_t at = tok.attributes.findAttByName(item->name.view());
        // Position 0 is the tag name, so a result of 0 does not count as an attribute. Both 0 and
        // "not found" become -1.
        currentAttIndex = at > 0 ? at : -1;
        if (program)
            runTagProgram(program, progtype::kAttribute, errnum::kAttributeProgramAttributeGeneratedErrorWhile, id);
        if (hook)
            runUserFunction(nullptr, hook->functionName, -1,
                            StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    }
    eventContext = savedContext;
}

} // namespace vtl

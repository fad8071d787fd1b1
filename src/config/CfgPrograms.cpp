// The configuration-wide programs: their sources by kind, compiled on demand and cached, and the
// indexes of the hook functions of the functions program.
#include "config/CfgStore.h"
#include "config/CfgPreparedProgram.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "language/InterpreterW.h"
#include "platform/forms/Notifier.h"

#include <memory>
#include <string>
#include <string_view>

namespace vtl {

namespace {

bool isBlank(std::u16string_view text) noexcept
{
    for (char16_t c : text)
        if (!cc::isSpace(c))
            return false;
    return true;
}

bool isDecimal(std::u16string_view text) noexcept
{
    if (text.empty())
        return false;
    for (char16_t c : text)
        if (!cc::isAsciiDigit(c))
            return false;
    return true;
}

// Saturates like the run time's wcstol with base 10.
int32_t decimalValue(std::u16string_view digits) noexcept
{
    int64_t value = 0;
    for (char16_t c : digits) {
        value = value * 10 + (c - u'0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// Hook prefixes in the order they are tried; the first four are the tag families 1-4 (kept in
// tagHooks[family - 1]), the last three the number families 1-3.
struct HookPrefix {
    std::u16string_view prefix;
    bool tagFamily;
    int family;
};
constexpr HookPrefix kHookPrefixes[] = {
    {u"onEndTag_", true, 2},       {u"onStartTag_", true, 1},   {u"onStartTagPre_", true, 3},
    {u"onEndTagPre_", true, 4},    {u"onMessageID_", false, 1}, {u"onAttributeValueID_", false, 2},
    {u"onAttributeID_", false, 3},
};

} // namespace

void CfgStore::getProgramSource(int kind, StrStoreW &out) const
{
    out.clear();
    switch (kind) {
    case 0:
    case 1:
        out = defaultProgramText[kind];
        if (isBlank(out.view()))
            out = kind == 0 ? u"#doctypecount++;" : u"#xmldeclarationcount++;";
        return;
    case 2:
    case 3:
    case 4: out = defaultProgramText[kind]; return;
    case 5: out = configString[3]; return;
    case 6: out = configString[2]; return;
    case 7: out = configString[4]; return;
    case 8: out = configString[6]; return;
    case 9: break;
    default: throw Exception(u"CfgStore::buildProgram(): bad program kind");
    }
    if (userFunctions.getLineCount() > 0) {
        StrStoreW files;
        if (userFunctionsFile[0].isNotEmpty())
            files << u"\"" << userFunctionsFile[0] << u"\"";
        if (userFunctionsFile[1].isNotEmpty()) {
            if (files.isNotEmpty())
                files << u", ";
            files << u"\"" << userFunctionsFile[1] << u"\"";
        }
        out << u"\n/* below user functions from " << files << u" */\n\n";
        userFunctions.getText(out, 8);
        out << u"\n\n/* above user functions from " << files << u" */\n\n";
    }
    out << configString[5];
}

QzProgramStore *CfgStore::buildProgram(int kind)
{
    if (kind < 0 || kind >= kProgramKinds)
        throw Exception(u"CfgStore::buildProgram(): bad program kind");
    if (compiledProgram[kind])
        return compiledProgram[kind].get();

    StrStoreW text;
    getProgramSource(kind, text);
    // Cached before tokenizing, so a program that fails is reported once and still used.
    compiledProgram[kind] = std::make_unique<QzProgramStore>();
    QzProgramStore &program = *compiledProgram[kind];
    program.setOwnErrorObject();
    const uint32_t flags = kind == 9 ? QzProgramStore::kBuildFunctionTable : 0;
    // The function program is tokenized at every load, the load events run from it, and the item
    // programs and the other programs as pages use them: their tokens are kept prepared where the
    // settings live, for the next process that loads the same configuration. The other programs
    // are kept by their texts, as the item programs are.
    if (kind != 9 && preparedForm_) {
        auto taken = std::make_unique<QzProgramStore>();
        taken->setOwnErrorObject();
        if (preparedForm_->takeItemProgram(text, *taken)) {
            compiledProgram[kind] = std::move(taken);
            return compiledProgram[kind].get();
        }
    }
    const std::string folder = kind == 9 ? prepared::folder() : std::string();
    std::unique_ptr<prepared::Form> form;
    if (kind == 9) {
        writePreparedItems();
        preparedForm_.reset();
        preparedItemsWritten_ = false;
        if (!folder.empty())
            form = prepared::Form::open(folder, fileName.view(), text);
    }
    if (!form || !form->takeFunctions(text, program, flags)) {
        form.reset();
        StrStoreEx source(text);
        program.tokenize(source, flags);
        if (!folder.empty() && !program.hasError() && prepared::write(folder, fileName.view(), text, program))
            form = prepared::Form::open(folder, fileName.view(), text);
    }
    if (kind == 9)
        preparedForm_ = std::move(form);
    else if (preparedForm_ && program.count > 0 && !program.hasError())
        preparedForm_->keep(text, program);
    if (program.hasError())
        program.error->showMessageBox(u"Error Tokenizing a Tag Name Program", showErrorNotice);
    if (kind == 9)
        indexHookFunctions(program);
    return &program;
}

QzProgramStore *CfgStore::itemProgram(TagStoreW &item, int slot)
{
    if (!preparedForm_ || static_cast<unsigned>(slot) >= TagStoreW::kTextSlots || item.program[slot])
        return item.getProgram(slot);
    auto taken = std::make_unique<QzProgramStore>();
    taken->setOwnErrorObject();
    if (preparedForm_->takeItemProgram(item.programText[slot], *taken)) {
        item.program[slot] = std::move(taken);
        return item.program[slot].get();
    }
    QzProgramStore *built = item.getProgram(slot);
    if (built->count > 0 && !built->hasError())
        preparedForm_->keep(item.programText[slot], *built);
    return built;
}

bool CfgStore::writePreparedItems() noexcept
{
    // Losing them only costs the next load their tokenizing again.
    try {
        return preparedForm_ && preparedForm_->writeKept();
    } catch (...) {
        return false;
    }
}

void CfgStore::writePreparedItemsAfterJob() noexcept
{
    // A process that checks one page and exits never frees its store; one that checks many
    // writes the form after the first job that added to it, and the rest when the store goes.
    if (!preparedItemsWritten_)
        preparedItemsWritten_ = writePreparedItems();
}

void CfgStore::discardProgram(int kind) noexcept
{
    if (kind < 0 || kind >= kProgramKinds)
        return;
    if (kind == 9 && configInterpreter)
        configInterpreter->setUserFunctions(nullptr);
    compiledProgram[kind].reset();
}

void CfgStore::indexHookFunctions(const QzProgramStore &program)
{
    // The indexes describe the program just built: entries of an earlier build would answer
    // for functions that may be gone or renamed.
    for (auto &index : tagHooks)
        index.reset();
    for (auto &index : numberHooks)
        index.reset();
    if (!program.functions)
        return;
    for (int32_t i = 0; i < program.functions->inarray; ++i) {
        const ProgramFunctionEntry *function = program.functions->at(static_cast<uint32_t>(i));
        if (!function)
            continue;
        const std::u16string_view name = function->name.view();
        for (const HookPrefix &hook : kHookPrefixes) {
            if (name.substr(0, hook.prefix.size()) != hook.prefix)
                continue;
            const std::u16string_view key = name.substr(hook.prefix.size());
            if (hook.tagFamily) {
                auto &index = tagHooks[hook.family - 1];
                if (!index)
                    index = std::make_unique<PointerArrayManagerT<TagHookEntry>>();
                auto entry = std::make_unique<TagHookEntry>(StrStoreW(key));
                entry->setAttachedString(0, &function->name);
                index->append(entry.get());
                entry.release();
            } else {
                auto &index = numberHooks[hook.family - 1];
                if (!index)
                    index = std::make_unique<PointerArrayManagerT<NumberHookEntry>>();
                if (isDecimal(key)) {
                    auto entry = std::make_unique<NumberHookEntry>();
                    entry->functionName = function->name;
                    entry->number = decimalValue(key);
                    index->append(entry.get());
                    entry.release();
                }
            }
            break;
        }
    }
}

} // namespace vtl

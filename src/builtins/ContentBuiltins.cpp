// The built-ins that state what elements contain and where text and elements may stand:
// checkTagContents, checkTagUsed, checkTagAttributes, checkRange and checkRangeEx.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "core/StringArrayStore.h"
#include "engine/BuiltinChecks.h"
#include "engine/BuiltinCores.h"
#include "engine/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/Vocabulary.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

constexpr uint32_t kListOptions = StringArrayStore::kAppend | StringArrayStore::kNoMaximum;

// checkTagUsed flags read by the wrapper.
constexpr uint32_t kClosedSection = 0x2;
constexpr uint32_t kOneSkipName = 0x8;
constexpr uint32_t kSkipCount = 0x10;
constexpr uint32_t kPrefix = 0x40;

// checkRange's list holds at most 99 names.
constexpr size_t kMaxRangeNames = 99;
constexpr int32_t kTooManyParameters = 101061201;

// checkRangeEx flags.
constexpr uint32_t kRangePost = 0x1;
constexpr uint32_t kRangeText = 0x2;

// A name list made of string literals alone, as the element programs write them: the same list
// for every element of every document, so it is made once per call site and kept for the thread.
struct LiteralNameList {
    std::vector<std::u16string> texts;
    StringArrayStore names;
};

// Lists kept per calling token. A list is taken only when its texts are the literals now at the
// cursor, so one kept for a program since freed is never taken for another at the same address.
using LiteralNameCache = std::unordered_map<const ProgramToken *, std::shared_ptr<const LiteralNameList>>;
constexpr size_t kMaxLiteralNameLists = 512;

// The literals of a list ", "a", "b")" at the cursor, and the index of its ")"; false when
// anything but literals stands there.
bool readLiteralTexts(const QzProgramStore &program, std::vector<const ProgramToken *> &out, uint32_t &end)
{
    out.clear();
    uint32_t i = program.cursor;
    for (;; i += 2) {
        const ProgramToken *t = program.tokenAt(static_cast<int32_t>(i));
        if (!t)
            return false;
        if (t->kind == tk::kRightParen)
            break;
        const ProgramToken *text = program.tokenAt(static_cast<int32_t>(i + 1));
        if (!t->isComma() || !text || text->kind != tk::kString || !(text->opFlags & opflag::kWholeArgument))
            return false;
        out.push_back(text);
    }
    end = i;
    return !out.empty();
}

bool sameTexts(const LiteralNameList &list, const std::vector<const ProgramToken *> &tokens)
{
    if (list.texts.size() != tokens.size())
        return false;
    for (size_t k = 0; k < tokens.size(); ++k)
        if (std::u16string_view(list.texts[k]) != tokens[k]->text.view())
            return false;
    return true;
}

// The names of a literal list at the cursor, read up to its ")"; null, with nothing read, for a
// list that holds anything else. A literal is its own value, so nothing needs evaluating.
std::shared_ptr<const LiteralNameList> literalNames(const BuiltinCall &call, QzProgramStore &program)
{
    thread_local std::vector<const ProgramToken *> tokens;
    uint32_t end = 0;
    if (!readLiteralTexts(program, tokens, end))
        return nullptr;
    thread_local LiteralNameCache cache;
    const ProgramToken *key = &call.token;
    if (cache.size() >= kMaxLiteralNameLists && !cache.count(key))
        cache.clear();
    std::shared_ptr<const LiteralNameList> &slot = cache[key];
    if (!slot || !sameTexts(*slot, tokens)) {
        auto list = std::make_shared<LiteralNameList>();
        for (const ProgramToken *t : tokens) {
            list->texts.emplace_back(t->text.view());
            list->names.add(t->text, kListOptions);
        }
        slot = std::move(list);
    }
    program.setCursor(end);
    return slot;
}

int32_t tagContents(const BuiltinCall &call, BuiltinFrame &f)
{
    const int32_t mode = f.readInt();
    if (f.failed())
        return 0;
    if (mode >= 2 && mode <= 99) {
        int32_t flags = 0;
        if (f.optionalComma())
            flags = f.readInt();
        if (!f.close())
            return 0;
        return checkContentModel(f.in, f.error(), mode, flags, -1);
    }
    if (!f.comma())
        return 0;
    const int32_t flags = f.readInt();
    if (!f.comma())
        return 0;
    if (mode >= 100 && mode <= 199) {
        const int32_t number = f.readInt();
        if (!f.close())
            return 0;
        return checkContentModel(f.in, f.error(), mode, flags, number);
    }
    TagContentsArgs args;
    args.flags = static_cast<uint32_t>(flags);
    args.messageId = f.readInt();
    VariableStore category;
    if (mode == 1 && (args.flags & TagContentsArgs::kPrefix) && f.comma())
        f.readText(args.prefixText);
    if (mode == 1 && (args.flags & TagContentsArgs::kCategory) && f.comma()) {
        f.readValue(category);
        args.category = &category;
    }
    const std::shared_ptr<const LiteralNameList> literal = f.failed() ? nullptr : literalNames(call, f.program);
    StringArrayStore names;
    if (!literal) {
        while (f.optionalComma()) {
            StrStoreW name;
            f.readText(name);
            if (f.failed())
                return 0;
            // The name read is the list's own: no copy of it.
            names.add(name, kListOptions | StringArrayStore::kTakeBuffer);
        }
    }
    if (!f.close() || mode != 1)
        return 0;
    args.elementNames = literal ? &literal->names : &names;
    return checkTagContents(f.in, f.error(), args);
}

int32_t checkTagContentsBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagContents">);
    if (!f.begin())
        return 0;
    return guardBuiltin(u"2011041228: ", [&] { return tagContents(call, f); });
}

// The names checkTagUsed looks for, read from the program one at a time; the list's ")" is read
// after the last.
struct ProgramNames {
    BuiltinFrame &f;
    StrStoreW name;
    bool closed = false;

    static const char16_t *next(void *context)
    {
        auto &self = *static_cast<ProgramNames *>(context);
        if (self.f.failed() || self.closed)
            return nullptr;
        if (!self.f.optionalComma()) {
            self.closed = true;
            self.f.close();
            return nullptr;
        }
        self.f.readText(self.name);
        if (self.f.failed())
            return nullptr;
        return self.name.getString() ? self.name.getString() : u"";
    }
};

int32_t tagUsed(BuiltinFrame &f)
{
    const auto flags = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return 0;
    const bool skipping = flags & (kOneSkipName | kSkipCount);
    int32_t skipCount = 0;
    if (flags & kOneSkipName) {
        skipCount = 1;
    } else if (skipping) {
        skipCount = f.readInt();
        if (!f.comma())
            return 0;
    }
    StrStoreW prefix;
    if (flags & kPrefix) {
        f.readText(prefix);
        if (!f.comma())
            return 0;
    }
    f.readInt(); // spare
    StringArrayStore skip;
    for (int32_t k = 0; k < skipCount; ++k) {
        if (!f.comma())
            return 0;
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return 0;
        skip.add(name, kListOptions);
    }
    StrStoreW section;
    if (!(flags & kClosedSection)) {
        if (!f.comma())
            return 0;
        f.readText(section);
    }
    if (f.failed())
        return 0;
    ProgramNames names{f, StrStoreW()};
    TagUsedRequest request;
    request.flags = flags;
    request.prefix = &prefix;
    request.skipNames = skipping ? &skip : nullptr;
    request.sectionName = section.view();
    request.nextName = &ProgramNames::next;
    request.context = &names;
    const int32_t result = checkTagUsed(f.in, f.error(), request);
    // A hit, or no section: the names left are not read.
    if (!names.closed && !f.failed())
        skipToClosingParenthesis(f.program);
    return result;
}

int32_t checkTagUsedBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagUsed">);
    if (!f.begin(builtincore::kTagAndTextPrograms))
        return 0;
    return tagUsed(f);
}

int32_t tagAttributes(BuiltinFrame &f)
{
    const int32_t mode = f.readInt();
    if (!f.comma())
        return 0;
    const int32_t flags = f.readInt();
    if (f.failed())
        return 0;
    if (mode == 1 || mode == 3) {
        const bool layout = mode == 1 && (flags & 1);
        StrStoreW name;
        StrStoreW text;
        if (!f.comma())
            return 0;
        f.readText(name);
        if (!layout && f.comma())
            f.readText(text);
        if (!f.close())
            return 0;
        return checkClosedElementAttribute(f.in, mode, layout, name.view(), text.view());
    }
    if (mode != 2) {
        f.close();
        return 0;
    }
    int32_t result = 0;
    while (f.optionalComma()) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return result;
        const int32_t found = checkBlankAttribute(f.in, f.error(), name.view(), flags & 1);
        if (f.failed())
            return result;
        if (found)
            result = found;
    }
    f.close();
    return result;
}

int32_t checkTagAttributesBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagAttributes">);
    if (!f.begin())
        return 0;
    return guardBuiltin(u"2011041227: ", [&] { return tagAttributes(f); });
}

int32_t range(BuiltinFrame &f)
{
    const auto flags = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return 0;
    f.readInt(); // spare
    std::vector<StrStoreW> texts;
    if (!f.comma())
        return 0;
    do {
        StrStoreW text;
        f.readText(text);
        if (f.failed())
            return 0;
        if (texts.size() >= kMaxRangeNames) {
            f.error().set(kTooManyParameters, u"maximum number of parameters exceeded");
            return 0;
        }
        texts.push_back(std::move(text));
    } while (f.optionalComma());
    if (!f.close())
        return 0;
    std::vector<const char16_t *> list;
    for (const StrStoreW &text : texts)
        list.push_back(text.getString() ? text.getString() : u"");
    list.push_back(nullptr);
    return checkRange(f.in, f.error(), flags, list.data());
}

int32_t checkRangeBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkRange">);
    if (!f.begin())
        return 0;
    return guardBuiltin(u"2011041230: ", [&] { return range(f); });
}

int32_t rangeEx(BuiltinFrame &f)
{
    auto flags = static_cast<uint32_t>(f.readInt());
    if (f.failed())
        return 0;
    if (!(f.in.programType & progtype::kText))
        flags &= ~kRangeText;
    if (!(flags & kRangeText)) {
        skipToClosingParenthesis(f.program);
        return 0;
    }
    const StructureStoreW *tree = elementTree(f.in);
    for (int32_t k = 1; f.optionalComma(); ++k) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return 0;
        if (!tree || !findOpenElement(*tree, name.view(), 1))
            continue;
        skipToClosingParenthesis(f.program);
        if ((flags & kRangePost) && !f.failed()) {
            StrStoreW text(u"Text was found in ");
            text << getIndefiniteArticle(name.getString() ? name.getString() : u"") << u" \"" << name
                 << u"\" section. Text cannot be here.";
            addDirectMessage(f.in, false, text);
        }
        return k;
    }
    f.close();
    return 0;
}

int32_t checkRangeExBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkRangeEx">);
    if (!f.begin(builtincore::kTagAndTextPrograms))
        return 0;
    return guardBuiltin(u"2011041231: ", [&] { return rangeEx(f); });
}

} // namespace

void installContentBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_checkTagContents, &checkTagContentsBuiltin);
    table.add(tk::kw_checkTagUsed, &checkTagUsedBuiltin);
    table.add(tk::kw_checkTagAttributes, &checkTagAttributesBuiltin);
    table.add(tk::kw_checkRange, &checkRangeBuiltin);
    table.add(tk::kw_checkRangeEx, &checkRangeExBuiltin);
}

} // namespace vtl

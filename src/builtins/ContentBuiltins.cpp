// The built-ins that state what elements contain and where text and elements may stand:
// checkTagContents, checkTagUsed, checkTagAttributes, checkRange and checkRangeEx.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "core/StringArrayStore.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/Vocabulary.h"

#include <array>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <span>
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

// Name lists made of string literals alone, as the element programs write them: the same list for
// every element of every document, so each is made once and kept for the process. They are found
// by their texts, so a list serves every program that writes it and never one that does not.
class LiteralNameLists {
public:
    // The list of these names, made on the first call; null when too many lists are kept.
    const StringArrayStore *find(std::u16string_view key, std::span<const ProgramToken *const> names)
    {
        {
            const std::shared_lock lock(mutex_);
            if (const auto found = lists_.find(key); found != lists_.end())
                return &found->second;
        }
        const std::unique_lock lock(mutex_);
        if (const auto found = lists_.find(key); found != lists_.end())
            return &found->second;
        if (lists_.size() >= kMaxLists)
            return nullptr;
        const auto made = lists_.try_emplace(std::u16string(key)).first;
        try {
            for (const ProgramToken *t : names)
                made->second.add(t->text, kListOptions);
        } catch (...) {
            // A list left half made must not be found again.
            lists_.erase(made);
            throw;
        }
        return &made->second;
    }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const noexcept { return std::hash<std::u16string_view>()(key); }
    };
    static constexpr size_t kMaxLists = 4096;
    std::shared_mutex mutex_;
    // Lists are never removed: a list handed out stays valid.
    std::unordered_map<std::u16string, StringArrayStore, KeyHash, std::equal_to<>> lists_;
};

constexpr size_t kMaxLiteralNames = 64;
constexpr size_t kMaxLiteralKeyUnits = 1024;

using LiteralTokens = std::array<const ProgramToken *, kMaxLiteralNames>;

// The literals of a list ", "a", "b")" at the cursor, and the index of its ")"; false when
// anything but literals stands there.
bool readLiteralTexts(const QzProgramStore &program, LiteralTokens &out, size_t &count, uint32_t &end)
{
    count = 0;
    uint32_t i = program.cursor;
    for (;; i += 2) {
        const ProgramToken *t = program.tokenAt(static_cast<int32_t>(i));
        if (!t)
            return false;
        if (t->kind == tk::kRightParen)
            break;
        const ProgramToken *text = program.tokenAt(static_cast<int32_t>(i + 1));
        if (!t->isComma() || !text || text->kind != tk::kString || !(text->opFlags & opflag::kWholeArgument) ||
            count >= out.size())
            return false;
        out[count++] = text;
    }
    end = i;
    return count > 0;
}

// The names of a literal list at the cursor, read up to its ")"; null, with nothing read, for a
// list that holds anything else. A literal is its own value, so nothing needs evaluating.
const StringArrayStore *literalNames(QzProgramStore &program)
{
    LiteralTokens tokens;
    size_t count = 0;
    uint32_t end = 0;
    if (!readLiteralTexts(program, tokens, count, end))
        return nullptr;
    const std::span<const ProgramToken *const> names(tokens.data(), count);
    // Each name with its length in front, so that no two lists share a key.
    std::array<char16_t, kMaxLiteralKeyUnits> key;
    size_t length = 0;
    for (const ProgramToken *t : names) {
        const std::u16string_view text = t->text.view();
        if (length + 1 + text.size() > key.size())
            return nullptr;
        key[length++] = static_cast<char16_t>(text.size());
        text.copy(key.data() + length, text.size());
        length += text.size();
    }
    static LiteralNameLists lists;
    const StringArrayStore *list = lists.find(std::u16string_view(key.data(), length), names);
    if (list)
        program.setCursor(end);
    return list;
}

int32_t tagContents(BuiltinFrame &f)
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
    const StringArrayStore *literal = f.failed() ? nullptr : literalNames(f.program);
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
    args.elementNames = literal ? literal : &names;
    return checkTagContents(f.in, f.error(), args);
}

int32_t checkTagContentsBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagContents">);
    if (!f.begin())
        return 0;
    return guardBuiltin(u"2011041228: ", [&] { return tagContents(f); });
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

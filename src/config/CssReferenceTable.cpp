// The CSS reference table: its entries, the built-in rows they are made of, the lookup and the
// shared pool of module names.
#include "config/CssReferenceTable.h"

#include "config/CssReferenceRows.h"
#include "core/CharClass.h"
#include "core/LazyObject.h"
#include "core/StringArrayStore.h"
#include "language/VariableArray.h"

#include <cstring>

namespace vtl {

namespace {

// Made on first use; every table's syntax records point into it until the library is unloaded.
constinit LazyObject<SharedStringPool> g_moduleNames;

// The result points at the text inside a pool item, so records with the same module name share one
// string and none of them may free it. A null name gives null without making the pool.
const StrStoreW *pooledModule(const char16_t *module)
{
    if (!module)
        return nullptr;
    const StringArrayItem *item = StringArrayStore::findOrAddLockedText(g_moduleNames.get(), module);
    return item ? &item->text : nullptr;
}

// The test is one-sided: asked with kind 18 or 43 to 46, an entry of kind 1 fits, but asked with
// kind 1, an entry of kind 18 does not.
bool kindMatches(uint8_t requested, uint8_t entry) noexcept
{
    using namespace cssref;
    if (requested == entry || requested == kAnyKind)
        return true;
    if (requested == kMedia || requested == kSupports ||
        (requested >= kFirstGroupRuleOfToday && requested <= kLastGroupRuleOfToday))
        return entry == kStyleRule;
    // Kind 2 stands for a group: entries of kind 15 or 21 fit it, while those of kinds 1 and 20
    // are left out.
    if (requested == kAnyDescriptor)
        return entry != kStyleRule && entry != kKindTwenty;
    return false;
}

// Flags and kind are tested before the names are compared, as find may run this over the whole
// table. With both options set nothing can match: one rejects the functions, the other everything
// else.
bool matches(const CssReferenceEntry &entry, std::u16string_view name, uint8_t kind, uint32_t options) noexcept
{
    const bool function = entry.hasFlag(cssref::kFunction);
    if ((options & cssref::kFunctionsOnly) && !function)
        return false;
    if ((options & cssref::kSkipFunctions) && function)
        return false;
    if (!kindMatches(kind, entry.kind))
        return false;
    const std::u16string_view own = entry.name.view();
    return own.size() == name.size() && cc::equalsNoCase(own, name);
}

} // namespace

// ---- CssRefText

void CssRefText::release() noexcept
{
    // A borrowed text belongs to someone else and must not reach delete[]. Resetting the fields
    // afterwards lets borrow and copy be called again on the same object.
    if (owned_)
        delete[] data_;
    data_ = nullptr;
    size_ = 0;
    owned_ = false;
}

// The old text is released first, here and in copy, so the argument must not point into the buffer
// this object owns.
void CssRefText::borrow(const char16_t *text) noexcept
{
    release();
    if (text && *text) {
        data_ = text;
        size_ = static_cast<uint32_t>(std::char_traits<char16_t>::length(text));
    }
}

void CssRefText::copy(std::u16string_view text)
{
    release();
    if (text.empty())
        return;
    // The extra unit holds the zero that c_str() promises, since a view need not end in one:
    // "auto" takes 5 units, 8 bytes are copied and size_ becomes 4. The fields are set last, so if
    // new throws, the text is simply absent.
    auto *buffer = new char16_t[text.size() + 1];
    std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
    buffer[text.size()] = 0;
    data_ = buffer;
    size_ = static_cast<uint32_t>(text.size());
    owned_ = true;
}

// ---- CssReferenceEntry

CssSyntaxRecord &CssReferenceEntry::addSyntaxRecord(const StrStoreW *module)
{
    if (!syntaxList)
        syntaxList = std::make_unique<PointerArrayManagerT<CssSyntaxRecord>>();
    // The unique_ptr keeps the record until append has returned, so a throw there frees it instead
    // of leaking it.
    auto record = std::make_unique<CssSyntaxRecord>();
    record->module = module;
    syntaxList->append(record.get());
    return *record.release();
}

CssSyntaxRecord &CssReferenceEntry::addSyntax(std::u16string_view syntax, const char16_t *module)
{
    CssSyntaxRecord &record = addSyntaxRecord(pooledModule(module));
    record.syntax.copy(syntax);
    return record;
}

const CssSyntaxRecord *CssReferenceEntry::syntaxAt(uint32_t index) const noexcept
{
    return syntaxList ? syntaxList->at(index) : nullptr;
}

// The view points into the record's text and is not a copy, so it must not be kept longer than the
// entry.
std::u16string_view CssReferenceEntry::firstSyntax() const noexcept
{
    const CssSyntaxRecord *record = syntaxAt(0);
    return record ? record->syntax.view() : std::u16string_view();
}

bool CssReferenceEntry::hasCss3Value() const noexcept
{
    switch (css3Value.type()) {
    case VariableStore::kUndefined: return false;
    case VariableStore::kString: {
        const StrStoreW *text = css3Value.stringSlot();
        // The marker is compared in full and with its case: "(invalid)" counts as no value,
        // "(Invalid)" would count as one.
        return text && !text->isEmpty() && text->view() != cssref::kInvalidMarker;
    }
    case VariableStore::kInteger: return css3Value.intValue() != 0;
    // A NaN is not 0.
    case VariableStore::kDouble: return !(css3Value.doubleValue() == 0.0);
    case VariableStore::kArray: {
        const VariableArray *items = css3Value.array();
        return items && items->count() > 0;
    }
    default: return true;
    }
}

// Follows the same rules as hasCss3Value(), so a stored 0 or an empty array gives the empty text,
// not "0". A usable string is returned by reference to the stored one, without conversion.
const StrStoreW &CssReferenceEntry::getCss3ValueText()
{
    const StrStoreW &empty = StringArrayStore::sharedEmpty();
    switch (css3Value.type()) {
    case VariableStore::kUndefined: return empty;
    case VariableStore::kString: {
        const StrStoreW *text = css3Value.stringSlot();
        if (!text || text->isEmpty() || text->view() == cssref::kInvalidMarker)
            return empty;
        return *text;
    }
    case VariableStore::kInteger:
    case VariableStore::kDouble:
    case VariableStore::kArray:
        if (!hasCss3Value())
            return empty;
        break;
    default: break;
    }
    return css3Value.getText();
}

// ---- CssReferenceTable

CssReferenceEntry &CssReferenceTable::newEntry()
{
    auto entry = std::make_unique<CssReferenceEntry>();
    entries.append(entry.get());
    return *entry.release();
}

// Takes the rows from first up to, but not including, end, and borrows their texts, so a table
// costs no string copies for the built-in data.
void CssReferenceTable::appendRows(int first, int end)
{
    // One look-up in the pool per module name and table, not per record.
    const StrStoreW *modules[kCssModuleNameCount + 1] = {};
    // Slot 0 stays null, so a row whose module number is 0 gets a syntax record without a module.
    for (int m = 1; m <= kCssModuleNameCount; ++m)
        modules[m] = pooledModule(kCssModuleNames[m]);
    entries.reserve(static_cast<uint32_t>(entries.inarray + (end - first)));
    for (int i = first; i < end; ++i) {
        const CssReferenceRow &row = kCssReferenceRows[i];
        CssReferenceEntry &entry = newEntry();
        entry.name.borrow(cssReferenceText(row.name));
        entry.flags = row.flags;
        entry.kind = row.kind;
        entry.css21Value.borrow(cssReferenceText(row.css21));
        // An absent or empty text leaves css3Value undefined instead of storing an empty string.
        if (const char16_t *css3 = cssReferenceText(row.css3); css3 && *css3)
            entry.css3Value.setString(css3);
        entry.css4Value.borrow(cssReferenceText(row.css4));
        // A null text makes no record, so in a row that has only the second syntax, that one lands
        // at index 0 and is what firstSyntax() returns.
        if (const char16_t *syntax = cssReferenceText(row.syntax1))
            entry.addSyntaxRecord(modules[row.module1]).syntax.borrow(syntax);
        if (const char16_t *syntax = cssReferenceText(row.syntax2))
            entry.addSyntaxRecord(modules[row.module2]).syntax.borrow(syntax);
        entry.proprietaryValues.borrow(cssReferenceText(row.proprietaryValues));
        entry.description.borrow(cssReferenceText(row.description));
        entry.note.borrow(cssReferenceText(row.note));
    }
}

// Nothing guards against a second call, which would append the same rows again.
void CssReferenceTable::build()
{
    appendRows(0, kCssReferenceBuiltInCount);
}

void CssReferenceTable::addFunctionEntries()
{
    if (state & kFunctionEntriesAdded)
        return;
    // The bit is set before the rows go in, so a call that throws halfway is not repeated and
    // cannot add its first rows twice.
    state |= kFunctionEntriesAdded;
    appendRows(kCssReferenceBuiltInCount, kCssReferenceRowCount);
}

CssReferenceEntry &CssReferenceTable::addLevelEntry(std::u16string_view name, std::u16string_view css21,
                                                    std::u16string_view css3, std::u16string_view css4)
{
    CssReferenceEntry &entry = newEntry();
    entry.name.copy(name);
    entry.css21Value.copy(css21);
    if (!css3.empty())
        entry.css3Value.setString(css3);
    entry.css4Value.copy(css4);
    return entry;
}

CssReferenceEntry &CssReferenceTable::addFunctionEntry(std::u16string_view name, std::u16string_view syntax)
{
    CssReferenceEntry &entry = newEntry();
    entry.name.copy(name);
    entry.addSyntax(syntax, nullptr);
    entry.flags = cssref::kFunction;
    return entry;
}

// The entry is not flagged as a function, so a search with kSkipFunctions still finds it.
CssReferenceEntry &CssReferenceTable::addObsoleteEntry(std::u16string_view name, std::u16string_view syntax)
{
    CssReferenceEntry &entry = newEntry();
    entry.name.copy(name);
    entry.flags = cssref::kObsolete;
    entry.addSyntax(syntax, nullptr);
    return entry;
}

// With no syntax record and no level text, such an entry is found by getLevelValueText and
// getFirstSyntaxText, but both leave their output empty.
CssReferenceEntry &CssReferenceTable::addProprietaryEntry(std::u16string_view name, std::u16string_view values)
{
    CssReferenceEntry &entry = newEntry();
    entry.name.copy(name);
    entry.flags = cssref::kProprietary;
    entry.proprietaryValues.copy(values);
    return entry;
}

// The first match in table order wins. New entries go to the end, so a remembered hit stays the
// earliest match for its name, kind and options.
CssReferenceEntry *CssReferenceTable::find(std::u16string_view name, uint8_t kind, uint32_t options)
{
    // The cache serves only the query that filled it: an entry that merely matches could hide
    // an earlier one (the property "opacity" after the function, a descriptor after kind 2).
    if (lastHit && kind == lastKind_ && options == lastOptions_ && matches(*lastHit, name, kind, options))
        return lastHit;
    const uint32_t n = entries.walkLength();
    for (uint32_t i = 0; i < n; ++i) {
        CssReferenceEntry *entry = entries.at(i);
        // Empty slots are passed over. A search that finds nothing leaves the remembered hit as it
        // was.
        if (entry && matches(*entry, name, kind, options)) {
            lastHit = entry;
            lastKind_ = kind;
            lastOptions_ = options;
            return entry;
        }
    }
    return nullptr;
}

bool CssReferenceTable::getLevelValueText(std::u16string_view name, uint8_t kind, StrStoreW &out)
{
    out.clear();
    CssReferenceEntry *entry = find(name, kind, cssref::kSkipFunctions);
    if (!entry)
        return false;
    auto usable = [](std::u16string_view text) { return !text.empty() && text != cssref::kInvalidMarker; };
    if (entry->hasCss3Value())
        out = entry->getCss3ValueText();
    else if (usable(entry->css4Value.view()))
        out << entry->css4Value.view();
    else if (usable(entry->css21Value.view()))
        out << entry->css21Value.view();
    return true;
}

bool CssReferenceTable::getFirstSyntaxText(std::u16string_view name, StrStoreW &out)
{
    out.clear();
    // The functions must be in the table before the search. As they follow the built-in rows, a
    // property of the same name is found first.
    addFunctionEntries();
    CssReferenceEntry *entry = find(name, cssref::kAnyKind, 0);
    if (!entry)
        return false;
    out << entry->firstSyntax();
    return true;
}

SharedStringPool &cssModuleNamePool()
{
    return g_moduleNames.get();
}

void clearCssReferenceGlobals() noexcept
{
    // peek is used instead of get so that unloading does not create a pool just to empty it.
    SharedStringPool *pool = g_moduleNames.peek();
    if (!pool)
        return;
    // The function is noexcept, so an exception leaving it would end the process; release below
    // must run in either case.
    try {
        StringArrayStore::clearLocked(*pool);
    } catch (...) {
        // A mutex that cannot be locked at unload: the pool goes with the object below.
    }
    g_moduleNames.release();
}

} // namespace vtl

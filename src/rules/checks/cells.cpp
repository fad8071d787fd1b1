// Table cells and class values: the class attribute of a start tag (86), the header cells a cell's
// "headers" names (18), and the headers attributes of the cells of a table once it is closed (87),
// judged against that table's own th ids.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/MsgPost.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NestingAdvice.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

// Post bits 0x4 and 0x8 besides "show".
constexpr uint32_t kClassOptions = 13;
// Passed to addUsedClassOrId along with each class value that is not blank.
constexpr int32_t kUsedClassNames = 23;
// The limit takeMsgCount gets for the blank-class message. The text of that message ends with
// native::kShownUpTo5, so the number and that sentence have to change together.
constexpr int32_t kEmptyClassLimit = 5;

// Every cell of the table (th only, or td and th) in document order; the cells of a nested table
// belong to that table.
template <typename Visit>
void forEachCell(const QzNodeClassW &table, bool headersOnly, Visit visit)
{
    // The last argument answers false for a nested table, which keeps the walk from entering it.
    // Without it, a table would be judged with the cells and ids of the tables inside it.
    forEachDescendantElement(
        table,
        [&](QzNodeClassW &element) {
            const bool header = isElementNamed(&element, u"th");
            // A th passes in both modes; a td passes only when headersOnly is false.
            if (header || (!headersOnly && isElementNamed(&element, u"td")))
                visit(element);
        },
        [](const QzNodeClassW &element) { return !isElementNamed(&element, u"table"); });
}

// The table's th ids, trimmed, each once, in document order.
struct HeaderIds {
    // Keeps document order for the message that lists the valid ids.
    std::vector<std::u16string> list;
    // Answers the lookups and tells a repeated id from a new one. It holds the same ids as the
    // list, since collectHeaderIds fills both together.
    std::unordered_set<std::u16string> held;
};

// Adds to whatever ids already holds, so the caller passes an empty one. Ids of "a", " b " and "a"
// on three cells leave the list as a, b.
void collectHeaderIds(const QzNodeClassW &table, HeaderIds &ids)
{
    forEachCell(table, true, [&ids](const QzNodeClassW &th) {
        const StrStoreW *value = th.getAttributeValueNoCase(u"id", 2);
        // A cell without an id gives an empty view, so it is dropped by the same test as an id of
        // spaces only.
        const std::u16string_view id = value ? cc::trimmed(value->view()) : std::u16string_view();
        // The second member of emplace's result is false when the id was already held, so a
        // duplicate never reaches the list.
        if (!id.empty() && ids.held.emplace(id).second)
            ids.list.emplace_back(id);
    });
}

// "a"; "a" and "b"; "a", "b", and "c".
StrStoreW &appendIdList(StrStoreW &text, const std::vector<std::u16string> &ids)
{
    // With two ids the second is preceded by a space and "and ". With three, the second gets ", "
    // and the third gets ", " and then "and ". A single id is only quoted, and an empty list adds
    // nothing.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text << (ids.size() == 2 ? u" " : u", ");
        if (i > 0 && i + 1 == ids.size())
            text << u"and ";
        appendQuoted(text, ids[i]);
    }
    return text;
}

// Splits the value at HTML white space and posts one message for each word that is not among the
// table's th ids. A wrong name written twice is therefore reported twice, and a blank value
// reports nothing.
void checkTableCellHeaders(InterpreterW &in, ErrorStoreW *error, const QzNodeClassW &cell,
                           const NameValueRecordW &headers, std::u16string_view value, const HeaderIds &ids)
{
    const std::u16string_view name = headers.name.view();
    // The loop has no step of its own; it moves on through at = end. For "a b " it takes "a", then
    // "b", then skips the last space and meets an empty word at the end of the value.
    for (size_t at = 0; at < value.size();) {
        while (at < value.size() && cc::isHtmlSpace(value[at]))
            ++at;
        size_t end = at;
        while (end < value.size() && !cc::isHtmlSpace(value[end]))
            ++end;
        const std::u16string_view word = value.substr(at, end - at);
        at = end;
        // The set holds strings, so the view is copied for the lookup. The comparison is exact:
        // "Total" does not match an id of "total".
        if (word.empty() || ids.held.contains(std::u16string(word)))
            continue;
        StrStoreW text(u"The table header cell name ");
        appendQuoted(text, word) << u" referenced by the ";
        appendQuoted(text, name) << u" attribute has not been assigned to a header cell (\"th\") in this table. ";
        // The ids are listed only when there are some; otherwise the message says that the table
        // offers none.
        if (!ids.list.empty()) {
            appendIdList(text << u"The valid header IDs for this table include: ", ids.list) << u". ";
        } else {
            appendQuoted(text << u"This table does not appear to specify any IDs that can be used in the ", name)
                << u" attribute. ";
        }
        text << u"Perhaps the cell name is misspelled (note that it is case-sensitive)? Is the cell name assigned to a "
                u"table header cell using id=";
        appendQuoted(text, word) << u"? The ";
        appendQuoted(text, name) << u" attribute helps non-visual user agents render tables, often by speaking header "
                                    u"information before cell data.";
        // Found only once a word has failed. All messages for one cell point at the same headers
        // value, not at the single word.
        LocationRecord where;
        cell.getAttributeValueLocation(u"headers", where);
        postNative(in, error, native::kShow, 2003013004, findingtype::kError, native::kNoCategory, text, &where);
    }
}

// An empty value counts as blank too, because all_of is true for an empty range.
bool isBlankForClass(std::u16string_view value)
{
    return std::all_of(value.begin(), value.end(), cc::isSpace);
}

} // namespace

// A nonblank value is recorded as used and then tested for a style declaration; a blank one gets
// the limited message about useless attributes. One call posts at most one message.
void checkClassValue(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!error || error->hasError() || !checkProgramType(in, *error, builtincore::kTagPrograms, u"getAttIndex()"))
        return;
    // A result below 1 means the tag has no class attribute, and then nothing is counted.
    const int32_t index = getAttIndex(in, *error, u"class");
    if (error->hasError() || index < 1)
        return;
    // Counted before the value is looked at, so attributes with blank values or server-side
    // placeholders are included.
    static const CheckVariable kClassesUsed(u"classattusedcount");
    incrementMsgCount(in, kClassesUsed);
    // The tag's own records, read in place: nothing below changes the tag.
    const StrStoreW &value = getAttValue(in, *error, index);
    if (!view || error->hasError() || view.hasServerSidePlaceholder(&value, 1))
        return;
    // Takes failures of the name and location lookups, so that they do not mark the caller's
    // error.
    ErrorStoreW scratch;
    const std::u16string_view name = getAttName(in, scratch, index).view();
    // Where the value stands, found only for a message.
    const auto valueLocation = [&] {
        LocationRecord where;
        getAttLocationByIndex(in, where, scratch, index, 1, nullptr);
        return where;
    };

    if (!isBlankForClass(value.view())) {
        // Done before the style test, so a value that draws the warning below is recorded as well.
        addUsedClassOrId(in, kUsedClassNames, value.view());
        // For "color: red" the colon is at 5 and "color" is tested as a property name. A value
        // such as ":x" has nothing before its colon and is left alone.
        const size_t colon = value.view().find(u':');
        if (colon == std::u16string_view::npos || colon == 0)
            return;
        if (!view.isStylePropertyName(cc::trimmed(value.view().substr(0, colon))))
            return;
        StrStoreW text(u"It appears that style declaration(s) may be contained in the value of the ");
        appendQuoted(text, name) << u" attribute. Perhaps this ";
        appendQuoted(text, name) << u" attribute should be \"style\" instead? Style declarations should not be in ";
        appendQuoted(text, name) << u" attributes.";
        const LocationRecord where = valueLocation();
        postNative(in, error, kClassOptions, 2012013102, findingtype::kWarning, native::kNoCategory, text, &where);
        return;
    }
    static const CheckVariable kEmptyClasses(u"classattemptyoronlyspaces_msgcount");
    // Asked before the location and the text are worked out, so that work is spared when no
    // message is to be shown.
    if (!takeMsgCount(in, kEmptyClasses, kEmptyClassLimit))
        return;
    const LocationRecord where = valueLocation();
    StrStoreW text(u"The value for the ");
    appendQuoted(text, name) << (value.isEmpty() ? u" attribute is empty. " : u" attribute contains only whitespace. ");
    if (isExtendedMessagesEnabled(in))
        text << u"While this is technically allowed, it's probably useless. The value is typically a set of "
                u"space-separated tokens representing the various classes that the element belongs to. Consider "
                u"removing this attribute or using it to specify classes. ";
    text << native::kShownUpTo5;
    postNative(in, error, kClassOptions, 2012020200, findingtype::kMessage, msgcat::kPossiblyUseless, text, &where);
}

// Handles a whole table at once, taking the last child of the tree's current node as the table
// just closed. Any other element there ends the check.
void checkTableHeaders(InterpreterW &in, ErrorStoreW *error)
{
    const StructureStoreW *tree = elementTree(in);
    const QzNodeClassW *table = tree ? getLastChild(tree->currentNode) : nullptr;
    // This test also has to turn away a null table, since the pointer is dereferenced below.
    if (!isElementNamed(table, u"table"))
        return;
    // Made once a cell with headers is met.
    std::unique_ptr<HeaderIds> ids;
    forEachCell(*table, false, [&](const QzNodeClassW &cell) {
        NameValueRecordW *headers = cell.findAttributeByTextNoCase(u"headers", 1);
        const StrStoreW *value = headers ? headers->value() : nullptr;
        if (!value)
            return;
        // The ids are gathered at the first cell that needs them and reused for the rest, so a
        // table without headers attributes is walked once. Gathering covers the whole table, so a
        // th placed after the cell counts too.
        if (!ids) {
            ids = std::make_unique<HeaderIds>();
            collectHeaderIds(*table, *ids);
        }
        checkTableCellHeaders(in, error, cell, *headers, value->view(), *ids);
    });
}

// Judges one start tag against the ids held in a script variable, where checkTableHeaders works
// from the element tree. Both post under the same message number.
int32_t checkCellHeaders(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"headers");
    if (error->hasError() || index <= 0)
        return 0;
    const StrStoreW &value = getAttValue(in, *error, index);
    const StrStoreW &name = getAttName(in, *error, index);
    LocationRecord where;
    // Read once ahead of the loop, because every message of this attribute points at the same
    // value.
    getAttLocationByIndex(in, where, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"tablecellidusedarray"));
    // If the variable is missing or is not an array, ids stays null and each name in the value is
    // reported.
    const VariableStore *ids = record && record->value.isArray() ? &record->value : nullptr;

    std::u16string_view rest = value.view();
    // Each round cuts off the text before the next space. "a  b" gives "a", an empty piece that is
    // skipped, and "b"; without a further space the piece is all that remains and rest becomes
    // empty.
    while (!rest.empty()) {
        const size_t space = rest.find(u' ');
        const std::u16string_view piece = rest.substr(0, space);
        rest = space == std::u16string_view::npos ? std::u16string_view() : rest.substr(space + 1);
        if (piece.empty())
            continue;
        const StrStoreW cell(piece);
        if (ids && ids->contains(&cell, 1))
            continue;
        StrStoreW text(u"The table header cell name \"");
        text << cell << u"\" referenced by the \"" << name
             << u"\" attribute has not been assigned to a header cell. Is the cell name misspelled (note that it is "
                u"case-sensitive)? Is the cell name assigned to a table header cell using id=\""
             << cell << u"\"? The \"" << name
             << u"\" attribute helps non-visual user agents render tables, often by speaking header information "
                u"before cell data.";
        postNative(in, error, native::kShow, 2003013004, findingtype::kError, native::kNoCategory, text, &where);
    }
    return 0;
}

} // namespace vtl

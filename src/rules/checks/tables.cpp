// Table rows whose column counts differ from the first row's or pass the table's column markup
// (34), and presentational size attributes written with a CSS length unit (24).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/CheckStringEx.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/TableRowGroups.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace vtl {

namespace {

// --- 34

constexpr int32_t kRowMessagesPerTable = 10;

StrStoreW &appendCount(StrStoreW &text, int32_t n, std::u16string_view word)
{
    text << n << u" " << word;
    if (n != 1)
        text << u"s";
    return text;
}

int32_t lineOf(const QzNodeClassW *node)
{
    LocationRecord where;
    if (node)
        node->getLocation(where);
    return where.lineNum > 0 ? where.lineNum : 0;
}

void reportRow(InterpreterW &in, ErrorStoreW *error, const TableRowGroupState &model, size_t row, size_t reference)
{
    const int32_t columns = model.slots[row];
    const int32_t referenceColumns = model.slots[reference];
    StrStoreW text(u"This table row (row ");
    text << static_cast<int>(row + 1) << u") is ";
    if (columns < referenceColumns)
        text << u"only ";
    appendCount(text, columns, u"column");
    text << (columns < referenceColumns ? u" wide, which is less" : u" wide, which is more")
         << u" than the number of columns in row " << static_cast<int>(reference + 1) << u" (which is ";
    appendCount(text, referenceColumns, u"column");
    text << u"). This message is displayed up to 10 times for this table.";
    LocationRecord where;
    model.rows[row]->getLocation(where);
    postNative(in, error, native::kShow, 2019100305, native::kWarning, native::kNoCategory, text, &where);
}

void reportColumnSummary(InterpreterW &in, ErrorStoreW *error, const TableRowGroupState &model,
                         const LocationRecord &tableAt)
{
    StrStoreW text(u"This table doesn't appear to have the same number of columns in each of its ");
    text << static_cast<int>(model.slots.size())
         << u" rows. Number of columns in each row (starting with the first row): ";
    for (size_t row = 0; row < model.slots.size(); ++row) {
        if (row > 0)
            text << u", ";
        if (model.colspanZero[row])
            text << u"NA";
        else
            text << model.slots[row] << u" (line " << lineOf(model.rows[row]) << u")";
    }
    text << u".";
    if (isExtendedMessagesEnabled(in))
        text << u" Note that for the purposes of this message, a table cell with a \"colspan\" or \"rowspan\" value "
                u"greater than 1 is considered to be multiple cells.";
    postNative(in, error, native::kShow, 2005011200, native::kWarning, native::kNoCategory, text, &tableAt);
}

// A span attribute of "col" or "colgroup": 1 to 1000, 1 when missing or not a number.
int32_t spanOf(const QzNodeClassW &node)
{
    const StrStoreW *value = node.getAttributeValueNoCase(u"span", 4);
    std::u16string_view text = value ? value->view() : std::u16string_view();
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    int32_t span = 0;
    for (size_t i = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && span <= 1000; ++i)
        span = span * 10 + (text[i] - u'0');
    return span < 1 ? 1 : std::min(span, 1000);
}

// The columns that the table's "col" and "colgroup" elements establish; 0 when it has none. A
// colgroup with col children counts those, one without counts its own span.
int32_t columnMarkupCount(const QzNodeClassW &table)
{
    int32_t count = 0;
    for (int32_t i = 0; i < table.childCount(); ++i) {
        const QzNodeClassW *child = table.child(i);
        if (isElementNamed(child, u"col")) {
            count += spanOf(*child);
        } else if (isElementNamed(child, u"colgroup")) {
            int32_t cols = 0;
            bool hasCols = false;
            for (int32_t j = 0; j < child->childCount(); ++j)
                if (const QzNodeClassW *col = child->child(j); isElementNamed(col, u"col")) {
                    hasCols = true;
                    cols += spanOf(*col);
                }
            count += hasCols ? cols : spanOf(*child);
        }
    }
    return count;
}

// Today's HTML lets a row widen the table past its column markup; its cells beyond the columns
// are left out of every col and colgroup, which is rarely meant. Advice, not an error.
void reportRowsPastColumnMarkup(InterpreterW &in, ErrorStoreW *error, const TableRowGroupState &model,
                                int32_t columns)
{
    int32_t numbered = 0;
    for (size_t row = 0; row < model.slots.size() && numbered < kRowMessagesPerTable; ++row) {
        if (model.colspanZero[row] || model.slots[row] <= columns || !model.rows[row])
            continue;
        ++numbered;
        StrStoreW text(u"This table row (row ");
        text << static_cast<int>(row + 1) << u") is ";
        appendCount(text, model.slots[row], u"column") << u" wide, which is more than the ";
        appendCount(text, columns, u"column")
            << u" that the table's \"col\" and \"colgroup\" elements establish: its cells past them belong to no "
               u"column element. This message is displayed up to 10 times for this table.";
        LocationRecord where;
        model.rows[row]->getLocation(where);
        postNative(in, error, native::kShow, 2027021307, native::kWarning, native::kNoCategory, text, &where);
    }
}

void reportTableStructure(InterpreterW &in, ErrorStoreW *error, int32_t trCount, int32_t rowCount,
                          const LocationRecord &tableAt)
{
    StrStoreW text(u"This table contains ");
    text << trCount << u" \"tr\" " << (trCount == 1 ? u"element" : u"elements") << u" but has ";
    appendCount(text, rowCount, u"row");
    text << u". Something is wrong with the table structure. Perhaps \"rowspan\" was used to specify more rows than "
            u"there are \"tr\" elements, so please check the \"rowspan\" attributes.";
    postNative(in, error, native::kShow, 2005011201, native::kError, native::kNoCategory, text, &tableAt);
}

// --- 24

// The attributes examined for each element, in the order of examination.
std::span<const char16_t *const> sizeAttributesOf(std::u16string_view tag)
{
    static constexpr const char16_t *kEmbedded[] = {u"width", u"height", u"vspace", u"hspace"};
    static constexpr const char16_t *kIframe[] = {u"width", u"height", u"marginwidth", u"marginheight"};
    static constexpr const char16_t *kFrame[] = {u"marginwidth", u"marginheight"};
    static constexpr const char16_t *kRule[] = {u"width"};
    static constexpr const char16_t *kTable[] = {u"width", u"border", u"cellspacing", u"cellpadding"};
    static constexpr const char16_t *kOther[] = {u"width", u"height"};
    if (cc::equalsNoCase(tag, u"img") || cc::equalsNoCase(tag, u"object") || cc::equalsNoCase(tag, u"applet"))
        return kEmbedded;
    if (cc::equalsNoCase(tag, u"iframe"))
        return kIframe;
    if (cc::equalsNoCase(tag, u"frame"))
        return kFrame;
    if (cc::equalsNoCase(tag, u"hr"))
        return kRule;
    if (cc::equalsNoCase(tag, u"table"))
        return kTable;
    return kOther;
}

// Reports under the engine's own status, which is the one tag and attribute programs run with.
void checkAttributeForCssUnit(InterpreterW &in, const char16_t *name)
{
    ValEngineClass *engine = checkEngine(in);
    if (!engine || engine->programError.hasError())
        return;
    ErrorStoreW &status = engine->programError;
    const int32_t index = getAttIndex(in, status, name);
    if (status.hasError() || index <= 0)
        return;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes || nodes->getAt(index)->isPlaceholderValue())
        return;
    if (!checkStringExRP(in, status, 0, 14, &getAttValue(in, status, index), nullptr))
        return;
    const SymbolRecord *unit = in.symbols.find(std::u16string_view(u"checkstringex14unit"));
    StrStoreW text(u"Attribute values for the \"");
    text << getAttName(in, status, index) << u"\" attribute of the \"" << getTagName(in, status)
         << u"\" element should not contain CSS length units like \""
         << (unit && unit->value.stringSlot() ? unit->value.stringSlot()->view() : std::u16string_view())
         << u"\". CSS length units should only be used in CSS syntax, not HTML/XHTML syntax.";
    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 1, nullptr);
    postNative(in, &status, native::kShow, 2003120400, native::kError, native::kNoCategory, text, &where);
}

} // namespace

int32_t process_runProgramAux34(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    const StructureStoreW *tree = elementTree(in);
    const QzNodeClassW *table = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!isElementNamed(table, u"table"))
        return 0;

    auto isRowGroup = [](const QzNodeClassW *child) {
        return isElementNamed(child, u"thead") || isElementNamed(child, u"tbody") || isElementNamed(child, u"tfoot");
    };
    // The lists are sized for the whole table at once: growing them row by row cost more than
    // the walk.
    size_t groupRows = 0;
    for (int32_t i = 0; i < table->childCount(); ++i) {
        const QzNodeClassW *child = table->child(i);
        if (!isRowGroup(child))
            continue;
        for (int32_t j = 0; j < child->childCount(); ++j)
            if (isElementNamed(child->child(j), u"tr"))
                ++groupRows;
    }
    TableRowGroupState model;
    model.reserveRows(groupRows);
    int32_t trCount = 0;
    for (int32_t i = 0; i < table->childCount(); ++i) {
        QzNodeClassW *child = table->child(i);
        if (isRowGroup(child)) {
            model.group = child;
            checkTableRowSpans(in, model);
            trCount += model.rowCount;
        } else if (isElementNamed(child, u"tr")) {
            // Rows outside any row group: the model cannot be built.
            return 0;
        }
    }

    LocationRecord tableAt;
    table->getLocation(tableAt);
    const size_t rows = model.slots.size();
    if (rows >= 2) {
        size_t reference = 0;
        while (reference < rows && model.colspanZero[reference])
            ++reference;
        if (reference < rows) {
            bool differs = false;
            int32_t numbered = 0;
            for (size_t row = 0; row < rows; ++row) {
                if (model.colspanZero[row] || model.slots[row] == model.slots[reference])
                    continue;
                differs = true;
                if (model.rows[row] && ++numbered <= kRowMessagesPerTable)
                    reportRow(in, error, model, row, reference);
            }
            if (differs)
                reportColumnSummary(in, error, model, tableAt);
        }
    }
    if (static_cast<int32_t>(rows) != trCount)
        reportTableStructure(in, error, trCount, static_cast<int32_t>(rows), tableAt);
    if (const int32_t columns = columnMarkupCount(*table); columns > 0)
        reportRowsPastColumnMarkup(in, error, model, columns);
    return 0;
}

int32_t process_runProgramAux24(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    if (status.hasError())
        return 0;
    // A tag without attributes has nothing to look up, in a program type that may ask.
    const AttNodeListClass *nodes = currentTagNodes(in);
    if (nodes && nodes->nodeCount <= 1 && (in.programType & builtincore::kTagPrograms))
        return 0;
    for (const char16_t *name : sizeAttributesOf(tag.view()))
        checkAttributeForCssUnit(in, name);
    return 0;
}

} // namespace vtl

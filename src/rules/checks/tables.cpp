// Table rows whose column counts differ from the first row's or pass the table's column markup,
// and columns of the column markup in which no cell begins (34); presentational size attributes
// written with a CSS length unit (24).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/CheckStringEx.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/TableRowGroups.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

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
    postNative(in, error, native::kShow, 2019100305, findingtype::kWarning, native::kNoCategory, text, &where);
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
    postNative(in, error, native::kShow, 2005011200, findingtype::kWarning, native::kNoCategory, text, &tableAt);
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

// The columns that one "col" or "colgroup" establishes: [first, first + count).
struct ColumnSource {
    const QzNodeClassW *element;
    int32_t first;
    int32_t count;
};

// The columns of the table's "col" and "colgroup" elements, in order. A colgroup with col
// children counts those, one without counts its own span.
std::vector<ColumnSource> columnSources(const QzNodeClassW &table)
{
    std::vector<ColumnSource> sources;
    int32_t next = 0;
    auto add = [&](const QzNodeClassW &element) {
        const int32_t span = spanOf(element);
        sources.push_back({&element, next, span});
        next += span;
    };
    for (int32_t i = 0; i < table.childCount(); ++i) {
        const QzNodeClassW *child = table.child(i);
        if (isElementNamed(child, u"col")) {
            add(*child);
        } else if (isElementNamed(child, u"colgroup")) {
            bool hasCols = false;
            for (int32_t j = 0; j < child->childCount(); ++j)
                if (const QzNodeClassW *col = child->child(j); isElementNamed(col, u"col")) {
                    hasCols = true;
                    add(*col);
                }
            if (!hasCols)
                add(*child);
        }
    }
    return sources;
}

int32_t columnCount(const std::vector<ColumnSource> &sources)
{
    return sources.empty() ? 0 : sources.back().first + sources.back().count;
}

// Beyond this many slots (rows times the columns of the column markup) the columns of a table
// are not followed cell by cell.
constexpr int64_t kAnchorSlotBudget = 4'000'000;

// Which of the first `columns` columns have a cell beginning in them, as the table model places
// cells: each cell in the first slot of its row that no cell from a row above still covers. Row
// spans end with their row group. Empty when the table is too large to follow.
std::vector<bool> anchoredColumns(const QzNodeClassW &table, int32_t columns, size_t rows)
{
    if (static_cast<int64_t>(rows) * columns > kAnchorSlotBudget)
        return {};
    std::vector<bool> anchored(static_cast<size_t>(columns), false);
    // The row (counted over the whole table) up to which a cell above covers each column.
    std::vector<int64_t> coveredUntil(static_cast<size_t>(columns), 0);
    int64_t row = 0;
    for (int32_t i = 0; i < table.childCount(); ++i) {
        const QzNodeClassW *group = table.child(i);
        if (!isElementNamed(group, u"thead") && !isElementNamed(group, u"tbody") && !isElementNamed(group, u"tfoot"))
            continue;
        int64_t groupRows = 0;
        for (int32_t j = 0; j < group->childCount(); ++j)
            groupRows += isElementNamed(group->child(j), u"tr") ? 1 : 0;
        const int64_t groupEnd = row + groupRows;
        for (int32_t j = 0; j < group->childCount(); ++j) {
            const QzNodeClassW *tr = group->child(j);
            if (!isElementNamed(tr, u"tr"))
                continue;
            int32_t x = 0;
            for (int32_t k = 0; k < tr->childCount() && x < columns; ++k) {
                const QzNodeClassW *cell = tr->child(k);
                if (!isElementNamed(cell, u"td") && !isElementNamed(cell, u"th"))
                    continue;
                while (x < columns && coveredUntil[static_cast<size_t>(x)] > row)
                    ++x;
                if (x >= columns)
                    break;
                anchored[static_cast<size_t>(x)] = true;
                const int32_t colspan = std::clamp(cell->getAttributeInt(u"colspan", 3), 1, 1000);
                // A missing or negative rowspan is 1; 0 reaches the end of the group.
                const int32_t rowspan = cell->getAttributeInt(u"rowspan", 3);
                const int64_t until = rowspan == 0 ? groupEnd : std::min<int64_t>(row + std::max(rowspan, 1), groupEnd);
                for (int32_t c = x; c < std::min(x + colspan, columns); ++c)
                    coveredUntil[static_cast<size_t>(c)] = until;
                x += colspan;
            }
            ++row;
        }
    }
    return anchored;
}

// A column of the column markup in which no cell begins is a table model error of today's HTML;
// each run of such columns is reported at the element that establishes it.
void reportColumnsWithoutCells(InterpreterW &in, ErrorStoreW *error, const std::vector<ColumnSource> &sources,
                               const std::vector<bool> &anchored)
{
    int32_t posted = 0;
    for (const ColumnSource &source : sources) {
        for (int32_t c = source.first; c < source.first + source.count && posted < kRowMessagesPerTable; ++c) {
            if (anchored[static_cast<size_t>(c)])
                continue;
            int32_t last = c;
            while (last + 1 < source.first + source.count && !anchored[static_cast<size_t>(last) + 1])
                ++last;
            StrStoreW text(c == last ? u"Table column " : u"Table columns ");
            text << c + 1;
            if (last > c)
                text << u" to " << last + 1;
            text << u" established by this \"" << elementNameOf(source.element)
                 << (c == last ? u"\" element has no cells beginning in it."
                               : u"\" element have no cells beginning in them.")
                 << u" A table must not have a column in which no cell begins.";
            LocationRecord where;
            source.element->getLocation(where);
            postNative(in, error, native::kShow, 2026121978, findingtype::kError, native::kNoCategory, text, &where);
            ++posted;
            c = last;
        }
    }
}

// Today's HTML lets a row widen the table past its column markup; its cells beyond the columns
// are left out of every col and colgroup, which is rarely meant. Advice, not an error.
void reportRowsPastColumnMarkup(InterpreterW &in, ErrorStoreW *error, const TableRowGroupState &model, int32_t columns)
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
        postNative(in, error, native::kShow, 2027021307, findingtype::kWarning, native::kNoCategory, text, &where);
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
    postNative(in, error, native::kShow, 2005011201, findingtype::kError, native::kNoCategory, text, &tableAt);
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
void checkAttributeForCssUnit(CheckView view, InterpreterW &in, const char16_t *name)
{
    if (!view.checksDocument() || view.programError().hasError())
        return;
    ErrorStoreW &status = view.programError();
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
    postNative(in, &status, native::kShow, 2003120400, findingtype::kError, native::kNoCategory, text, &where);
}

} // namespace

int32_t checkTableColumns(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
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
            checkTableRowSpans(view, in, model);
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
    const std::vector<ColumnSource> sources = columnSources(*table);
    if (const int32_t columns = columnCount(sources); columns > 0) {
        reportRowsPastColumnMarkup(in, error, model, columns);
        if (isHtml5Document(in) && rows > 0)
            if (const std::vector<bool> anchored = anchoredColumns(*table, columns, rows); !anchored.empty())
                reportColumnsWithoutCells(in, error, sources, anchored);
    }
    return 0;
}

int32_t checkSizeUnits(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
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
        checkAttributeForCssUnit(view, in, name);
    return 0;
}

} // namespace vtl

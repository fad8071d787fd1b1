// The row walk of a table's row groups.
#include "rules/TableRowGroups.h"

#include "core/CharClass.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <algorithm>
#include <string_view>

namespace vtl {

namespace {

// Walks the rows of one table row group and records, for each row, how many column slots its own
// cells and the cells reaching down from above take up. checkTableRowSpans counts the group's
// rows, then hands each child to checkTableRowCells, which cuts spans to the group, keeps running
// sums of the open ones and stores the row's totals. Both work on one TableRowGroupState, whose
// row number carries on from group to group.
constexpr int32_t kMaxColspan = 1000;
constexpr int32_t kMaxRowspan = 65534;
constexpr int32_t kEmptyRowLimit = 5;

bool isRowGroup(const QzNodeClassW *node)
{
    return isElementNamed(node, u"thead") || isElementNamed(node, u"tbody") || isElementNamed(node, u"tfoot");
}

// Makes the list at least this long and never shortens it: a span from an earlier row may already
// have grown it past the current row, and those entries must stay.
template <typename T>
void growTo(std::vector<T> &list, size_t size)
{
    // Rows come one at a time: the usual step is one entry, which push_back takes inline.
    if (list.size() + 1 == size)
        list.push_back(T{});
    else if (list.size() < size)
        list.resize(size);
}

// The engine's own status: the walk reports under it, not under the running program's.
ErrorStoreW *engineStatus(CheckView view)
{
    return view.checksDocument() ? &view.programError() : nullptr;
}

// Runs while state.remainingRows still describes the cell's row, so remainingRows + 1, the row
// itself and those below it, is the largest span that fits.
void reportRowspanPastGroup(CheckView view, InterpreterW &in, const TableRowGroupState &state, const QzNodeClassW &cell)
{
    LocationRecord where;
    cell.getAttributeValueLocation(u"rowspan", where);
    const NameValueRecordW *record = cell.findAttributeByTextNoCase(u"rowspan", 1);
    StrStoreW text(u"The maximum value for a \"");
    text << (record ? record->name.view() : std::u16string_view(u"rowspan")) << u"\" attribute here is "
         << static_cast<int>(state.remainingRows + 1) << u".";
    if (isExtendedMessagesEnabled(in)) {
        text << u" Tables cells must not span past the end of thier row group.";
        const QzNodeClassW *group = state.row ? state.row->parent : nullptr;
        if (isRowGroup(group)) {
            if (group->flags & QzNodeClassW::kImplied) {
                text << u" This row group is established by an implicit \"" << elementNameOf(group) << u"\" element.";
            } else {
                LocationRecord start;
                group->getLocation(start);
                text << u" This row group is established by a \"" << elementNameOf(group) << u"\" element in line "
                     << static_cast<int>(std::max(start.lineNum, 0)) << u".";
            }
        }
    }
    postNative(in, engineStatus(view), native::kShow, 2019100405, findingtype::kError, native::kNoCategory, text,
               &where);
}

void reportEmptyRow(CheckView view, InterpreterW &in, TableRowGroupState &state)
{
    // The counter goes on rising after the fifth message, and the limit covers all groups that
    // share this state.
    if (++state.emptyRows > kEmptyRowLimit)
        return;
    LocationRecord where;
    state.row->getLocation(where);
    const StrStoreW text(u"This table row contains 0 cells. Should this empty table row be here? This message is "
                         u"displayed up to 5 times for this table.");
    postNative(in, engineStatus(view), native::kShow, 2019100306, findingtype::kWarning, native::kNoCategory, text,
               &where);
}

} // namespace

void TableRowGroupState::reserveRows(size_t count)
{
    slots.reserve(count);
    colspanZero.reserve(count);
    rows.reserve(count);
    // A span may end just below the last row.
    slotsEndingAt.reserve(count + 1);
    zeroMarksEndingAt.reserve(count + 1);
}

void checkTableRowSpans(CheckView view, InterpreterW &in, TableRowGroupState &state)
{
    state.rowCount = 0;
    state.remainingRows = 0;
    const QzNodeClassW *group = state.group;
    if (!group || group->childCount() == 0)
        return;
    // The rows are counted ahead of the walk because the first row's rowspans already need to know
    // how many rows follow.
    for (int32_t i = 0; i < group->childCount(); ++i)
        if (isElementNamed(group->child(i), u"tr"))
            ++state.rowCount;
    state.remainingRows = state.rowCount;
    for (int32_t i = 0; i < group->childCount(); ++i) {
        state.row = group->child(i);
        checkTableRowCells(view, in, state);
    }
}

void checkTableRowCells(CheckView view, InterpreterW &in, TableRowGroupState &state)
{
    QzNodeClassW *row = state.row;
    if (!isElementNamed(row, u"tr"))
        return;
    const int32_t r = state.rowNumber++;
    state.remainingRows = std::max(state.remainingRows - 1, 0);
    const size_t next = static_cast<size_t>(r) + 1;
    growTo(state.slots, next);
    growTo(state.colspanZero, next);
    growTo(state.rows, next);
    growTo(state.slotsEndingAt, next);
    growTo(state.zeroMarksEndingAt, next);
    state.rows[r] = row;
    // Cells of rows above whose span ended with the row before this one.
    state.spanningSlots -= state.slotsEndingAt[r];
    state.spanningZeroMarks -= state.zeroMarksEndingAt[r];

    // Once a cell with colspan 0 is met, it and every later cell of the row mark the rows they
    // cover.
    bool zeroSeen = false;
    int32_t cells = 0;
    for (int32_t i = 0; i < row->childCount(); ++i) {
        QzNodeClassW *cell = row->child(i);
        if (!isElementNamed(cell, u"td") && !isElementNamed(cell, u"th"))
            continue;
        state.cell = cell;
        const int32_t colspan = cell->getAttributeInt(u"colspan", 3);
        if (colspan == 0)
            zeroSeen = true;
        state.colspan = colspan >= 1 && colspan <= kMaxColspan ? colspan : 1;

        // After these steps rowspan is at least 1: a negative value becomes 1, and 0 means all
        // rows down to the group's end.
        int32_t rowspan = cell->getAttributeInt(u"rowspan", 3);
        if (rowspan < 0)
            rowspan = 1;
        else if (rowspan > kMaxRowspan)
            rowspan = kMaxRowspan;
        else if (rowspan == 0)
            rowspan = state.remainingRows + 1;
        // With one row left below, a rowspan of 4 gives 3 > 1, so it is cut to 2 and reported. The
        // cut also keeps the span out of the next group, whose rows go on in the same lists.
        if (rowspan - 1 > state.remainingRows) {
            rowspan = state.remainingRows + 1;
            reportRowspanPastGroup(view, in, state, *cell);
        }
        state.rowspan = rowspan;

        // Rows r to r + rowspan - 1, all inside the group.
        const size_t end = static_cast<size_t>(r) + static_cast<size_t>(rowspan);
        growTo(state.slotsEndingAt, end + 1);
        growTo(state.zeroMarksEndingAt, end + 1);
        // The width is added once here and taken off once at row end. A cell in row 0 with colspan
        // 3 and rowspan 2 adds 3 and notes 3 at entry 2, so rows 0 and 1 count its 3 slots and row
        // 2 does not. As end is at least r + 1, the entry has not been subtracted yet.
        state.spanningSlots += state.colspan;
        state.slotsEndingAt[end] += state.colspan;
        if (zeroSeen) {
            ++state.spanningZeroMarks;
            ++state.zeroMarksEndingAt[end];
        }
        ++cells;
    }
    state.slots[r] = state.spanningSlots;
    state.colspanZero[r] = state.spanningZeroMarks > 0 ? 1 : 0;
    // Cells spanning in from above do not count here: a row with no td or th of its own is
    // reported even if they fill it.
    if (cells == 0)
        reportEmptyRow(view, in, state);
}

} // namespace vtl

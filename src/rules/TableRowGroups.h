// The row model of a table, filled one row group (thead, tbody, tfoot) at a time: how many
// column slots each row's cells and the cells spanning into it from rows above occupy. The
// walk shortens rowspans that reach past their group and reports empty rows as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vtl {

class CheckView;
class InterpreterW;
class QzNodeClassW;

// One per table, zero-initialised by the caller, who sets the group before each walk; the
// lists and the empty-row count carry over from group to group.
struct TableRowGroupState {
    QzNodeClassW *group = nullptr;
    QzNodeClassW *row = nullptr;
    QzNodeClassW *cell = nullptr;
    // One entry per row of the model: the column slots occupied.
    std::vector<int32_t> slots;
    // One entry per row: 1 when a cell with colspan 0 affects the row.
    std::vector<int32_t> colspanZero;
    // The current cell's spans: colspan 1 to 1000, rowspan after correction.
    int32_t colspan = 0;
    int32_t rowspan = 0;
    // Rows examined so far (the model's rows, across groups).
    int32_t rowNumber = 0;
    // The tr children of the group being walked.
    int32_t rowCount = 0;
    // Rows of the group after the current one.
    int32_t remainingRows = 0;
    // The row elements by row number (not owned).
    std::vector<QzNodeClassW *> rows;
    // Empty rows reported for this table so far.
    int32_t emptyRows = 0;

    // Spans reaching below the current row, kept as running sums so that a cell spanning many
    // rows costs no more than one that spans one: what is added to every row now, and what
    // stops being added from a given row on.
    int32_t spanningSlots = 0;
    int32_t spanningZeroMarks = 0;
    std::vector<int32_t> slotsEndingAt;
    std::vector<int32_t> zeroMarksEndingAt;

    // Room for a table of this many rows in every list, so that no row grows them.
    void reserveRows(size_t count);
};

// Appends the group's rows to the model.
void checkTableRowSpans(CheckView view, InterpreterW &in, TableRowGroupState &state);
// One child of the group (state.row); anything but a tr element is passed over.
void checkTableRowCells(CheckView view, InterpreterW &in, TableRowGroupState &state);

} // namespace vtl

// Checks of the second series that read the element tree or keep lists of ids for the end of
// the document: progress and meter numbers, references to labelable elements, datalists and
// forms, anchors, description-list groups, figure captions, class values, header cells and
// equal siblings.
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class InterpreterW;

// --- Progress and meter numbers (NativeChecksII_meters.cpp)

// runProgram 73: the value of the progress element just closed against its max.
void process_runProgramAux73(InterpreterW &in, ErrorStoreW *error);
// runProgram 74: value, min, max, low, high and optimum of the meter element just closed.
void process_runProgramAux74(InterpreterW &in, ErrorStoreW *error);

// --- Id references between elements (NativeChecksII_idrefs.cpp)

// runProgram 70: the current (labelable) element's id goes into "labelableidarray".
void process_runProgramAux70(InterpreterW &in, ErrorStoreW *error);
// runProgram 71: the menu, command, list, for and form references of the tree that name no
// suitable element, each pass switched on by its marker variable.
void process_runProgramAux71(InterpreterW &in, ErrorStoreW *error);
// runProgram 80: "idattused" is 1 when "idattusedarray" holds "value" ignoring case.
void process_runProgramAux80(InterpreterW &in);

// --- Anchors (NativeChecksII_anchors.cpp)

// runProgram 79: publishes the anchor's attribute positions and facts, counts it, records its
// link and hands a link to a fragment of the page to runProgram 84.
void process_runProgramAux79(InterpreterW &in, ErrorStoreW *error);

// --- Description lists, figures, equal siblings (NativeChecksII_groups.cpp)

// runProgram 82: the name-value groups of the dl element just closed.
void process_runProgramAux82(InterpreterW &in, ErrorStoreW *error);
// runProgram 83: where the figcaption of the figure just closed stands.
void process_runProgramAux83(InterpreterW &in, ErrorStoreW *error);
// runProgram 89: 1 when the element just closed has an equal sibling, whose start-tag line goes
// to "rp89"["line"]; else 0.
int32_t process_runProgramAux89(InterpreterW &in);

// --- Class values and header cells (NativeChecksII_cells.cpp)

// runProgram 86: the class attribute's names are recorded as used; a value that looks like
// style declarations is warned about, an empty one advised on.
void process_runProgramAux86(InterpreterW &in, ErrorStoreW *error);
// runProgram 87: the headers of every cell of the table just closed name th ids of that table.
void process_runProgramAux87(InterpreterW &in, ErrorStoreW *error);

} // namespace vtl

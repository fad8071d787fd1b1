// The compiled-in checks that the dispatcher runs by number, one family per file
// (NativeChecks_<family>.cpp). Each takes the running program's error object (the engine's own
// when the engine runs the check) and the mode the dispatcher passes on; the result is the
// dispatcher's for the numbers that return one, 0 otherwise.
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class InterpreterW;

// Alt text of images (3, 524288, 1048576): NativeChecks_images.cpp
int32_t process_runProgramAux3(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux524288(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux1048576(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// XHTML, deprecation and nesting (25, 67, 8192, 65536, 131072, 262144): NativeChecks_xhtml.cpp
int32_t process_runProgramAux25(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux67(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux8192(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux65536(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux131072(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux262144(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Small checks (32, 81, 91, 104, 122): NativeChecks_small.cpp
int32_t process_runProgramAux32(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux81(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux91(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux104(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux122(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Text placement and block-level elements inside inline-only ones (1, 2): NativeChecks_placement.cpp
int32_t process_runProgramAux1(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux2(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Inline-only and block-only content, blocks inside inline elements, end tags of empty elements, elements without text (29, 30, 35, 36, 38): NativeChecks_content.cpp
int32_t process_runProgramAux29(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux30(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux35(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux36(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux38(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Link text alternatives and alt text (75, 4 to 7): NativeChecks_alttext.cpp
int32_t process_runProgramAux75(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux4(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux5(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux6(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux7(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// What a strict DOCTYPE forbids (8, 16): NativeChecks_strict.cpp
int32_t process_runProgramAux8(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux16(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Scripts, mouse events, style sheets, frame titles, javascript: links (9, 10, 13, 11, 12): NativeChecks_advisories.cpp
int32_t process_runProgramAux9(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux10(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux13(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux11(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux12(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Presentational elements and skipped heading levels (14, 15): NativeChecks_presentation.cpp
int32_t process_runProgramAux14(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux15(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Image-map coordinates, header cell references, accesskey values (17, 18, 19): NativeChecks_tables.cpp
int32_t process_runProgramAux17(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux18(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux19(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Form labels, robots directives, empty elements, event attributes and form names (20, 22, 94, 95, 23, 26, 27): NativeChecks_forms.cpp
int32_t process_runProgramAux20(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux22(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux94(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux95(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux23(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux26(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux27(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Common Look and Feel set-up, heading order, end-of-page notices, html language and the CLF 2.0
// page checks (28, 47, 48, 50, 45, 49): NativeChecks_clf.cpp
int32_t process_runProgramAux28(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux47(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux48(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux50(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux45(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux49(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Tab order and adjacent links (31, 33): NativeChecks_taborder.cpp
int32_t process_runProgramAux31(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux33(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Table rows with differing column counts, CSS length units in size attributes (34, 24):
// NativeChecks_tablecols.cpp
int32_t process_runProgramAux34(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux24(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Links from meta refresh and option values, links that open new windows (37, 43, 52):
// NativeChecks_links.cpp
int32_t process_runProgramAux37(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux43(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux52(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Ignored CSS properties, id values, tags inside attribute values (39, 40, 44): NativeChecks_values.cpp
int32_t process_runProgramAux39(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux40(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux44(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Image sizes and spacer images, white space around element text, body colours (41, 42, 51):
// NativeChecks_text.cpp
int32_t process_runProgramAux41(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux42(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux51(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// Elements obsolete in HTML5, heading levels in use (60, 46): NativeChecks_obsolete.cpp
int32_t process_runProgramAux60(InterpreterW &in, ErrorStoreW *error, int32_t mode);
int32_t process_runProgramAux46(InterpreterW &in, ErrorStoreW *error, int32_t mode);

} // namespace vtl

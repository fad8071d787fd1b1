// The listed findings in the order a reader of the document goes through it, for hosts that show
// them beside the document (editors, scripts): what the store's own order keeps apart (a message
// after the errors of its line, comments at the end, findings that sort first) is put in place.
#pragma once

namespace vtl {

class MsgStoreW;

// Located findings first, by line and column and otherwise as listed (stable); then the findings
// on the whole document, as listed. A finding without text is dropped, and so is an exact repeat
// (type, id and text) of a finding at the same place, the whole document being one place; the
// counts lose what is dropped.
void putInDocumentOrder(MsgStoreW &store);

} // namespace vtl

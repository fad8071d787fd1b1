// Helpers shared by the node tree's source files; not part of its interface.
#pragma once

#include "platform/files/FileStoreW.h"

#include <string_view>

namespace vtl::nodetree {

// Appends a text to a line store through its line splitting (FileStoreW::addText options).
inline void addLines(FileStoreW &store, std::u16string_view text, uint32_t options)
{
    store.addText(text, options);
}

// The store's last line still lacks its line end.
inline bool lastLineOpen(const FileStoreW &store)
{
    return store.getLineCount() > 0 && store.properties[FileStoreW::kLastLineOpen] == 1;
}

} // namespace vtl::nodetree

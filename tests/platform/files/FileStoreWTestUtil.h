// Helpers shared by the tests of the text file store.
#pragma once

#include "platform/files/FileStoreW.h"
#include "support/TestUtil.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {

using Bytes = std::vector<uint8_t>;

// The lines in UTF-8, for readable comparisons.
inline std::vector<std::string> linesOf(const FileStoreW &store)
{
    std::vector<std::string> out;
    for (int i = 0; i < store.getLineCount(); ++i)
        out.push_back(u8(*store.getLineStore(i)));
    return out;
}

// A store holding these lines as if freshly loaded: cursor on line 1.
inline void fillStore(FileStoreW &store, std::initializer_list<std::u16string_view> lines)
{
    store.clear(0);
    for (std::u16string_view line : lines)
        store.pushLine(new StrStoreW(line));
}

inline void writeBytes(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline std::string statusText(const FileStoreW &store)
{
    if (!store.errorStatus || !store.errorStatus->text())
        return "<none>";
    return u8(*store.errorStatus->text());
}

inline int statusCode(const FileStoreW &store)
{
    return store.errorStatus ? store.errorStatus->code() : 0;
}

} // namespace vtl::test

// The XML node-tree reader that reads every XML file of the system, and the writer on what it
// read (attribute values are decoded on their first use).
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/Utf.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

VANTREL_FUZZ_TARGET(xml)
{
    const std::string path = vtl::fuzz::writeInput("tree.xml", data, size);
    vtl::QzNodeClassW document;
    if (document.loadNodeTreeFromFile(vtl::fromUtf8(path).c_str(), vtl::QzNodeClassW::kReadChildren) < 0)
        return 0;
    vtl::FileStoreW written;
    document.writeToFileStore(&written, 0, 0);
    return 0;
}

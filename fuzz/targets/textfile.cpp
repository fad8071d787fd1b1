// The text-file loader: a document file read with its encoding decided from its bytes (byte-order
// mark, a declared charset, the UTF-8 test), as a job loads the file it checks, then the tests
// that tell a document's kind from its content.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/Utf.h"
#include "platform/files/FileStoreW.h"

VANTREL_FUZZ_TARGET(textfile)
{
    const std::string path = vtl::fuzz::writeInput("document", data, size);
    vtl::FileStoreW document;
    if (document.loadFile(vtl::fromUtf8(path).c_str(), "rb", -1, vtl::FileStoreW::kLoadSniffCharset) ==
        vtl::FileStoreW::kLoadFailed)
        return 0;
    int marker = 0;
    document.startsWithHtml5Doctype();
    document.looksLikeJavaScript();
    document.isLinkTextList(&marker);
    document.isRandomTextLinks(&marker);
    return 0;
}

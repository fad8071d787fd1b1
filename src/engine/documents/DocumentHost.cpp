// The findings the document readers post on whole lines.
#include "engine/documents/DocumentHost.h"

#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "platform/files/FileStoreW.h"

namespace vtl {

// Builds one location record for a whole line and posts one finding with it. A null document or an
// index outside it leaves the record at its defaults, and the finding is posted all the same.
void postLineFinding(FindingSink &findings, const FileStoreW *lines, int32_t lineIndex, int32_t msgId,
                     const StrStoreW &text, uint32_t flags)
{
    LocationRecord where;
    if (lines && lineIndex >= 0 && lineIndex < lines->getLineCount()) {
        const std::u16string_view line = lines->getLineView(lineIndex);
        where.lineNum = lineIndex + 1;
        int32_t lead = 0;
        if (!(flags & linefinding::kWhole))
            while (size_t(lead) < line.size() && (line[size_t(lead)] == u' ' || line[size_t(lead)] == u'\t'))
                ++lead;
        where.charNum = 1 + lead;
        where.charLength = int32_t(line.size()) - lead;
        // An empty line, or a blank one without kWhole, has nothing to mark: three spaces give
        // lead 3 and length 0, which becomes -1.
        if (where.charLength < 1)
            where.charLength = -1;
    }
    // kWarning is tested first, so it wins when kComment is set too.
    const uint32_t type = (flags & linefinding::kWarning)   ? findingtype::kWarning
                          : (flags & linefinding::kComment) ? findingtype::kComment
                                                            : findingtype::kError;
    findings.post(makeFinding(nullptr, postoption::kPost, msgId, type, {}, text.view(), &where));
}

} // namespace vtl

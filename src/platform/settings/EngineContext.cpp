#include "platform/settings/EngineContext.h"

#include "core/Ansi.h"
#include "core/Exception.h"
#include "core/Memory.h"
#include "core/Utf.h"
#include "platform/files/PendingRemovals.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vtl {

namespace {

EngineContext *g_context = nullptr;

const char kEmptyNarrow[1] = "";
const char16_t kEmptyWide[1] = u"";

} // namespace

EngineContext *engineContext() noexcept
{
    return g_context;
}

void setEngineContext(EngineContext *context) noexcept
{
    g_context = context;
}

void EngineContext::setTemporaryFolderBase(std::u16string_view base, bool makePrivate)
{
    temporaryFolder_ = base;
    makePrivateFolder_ = makePrivate;
}

const StrStoreW &EngineContext::temporaryFolder() const
{
    std::call_once(temporaryFolderMade_, [this] {
        if (!makePrivateFolder_)
            return;
        std::string pattern = toUtf8(temporaryFolder_.view()) + "/vantrel-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return; // the base folder itself, as when it could not be had at all
        temporaryFolder_ = std::u16string_view(fromUtf8(pattern));
        pendingSlot_ = pendingremoval::remember(pattern, true);
        ownsTemporaryFolder_.store(true);
    });
    return temporaryFolder_;
}

void EngineContext::removeTemporaryFolder() noexcept
{
    if (!ownsTemporaryFolder_.exchange(false))
        return;
    pendingremoval::forget(pendingSlot_);
    try {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(toUtf8(temporaryFolder_.view())), ec);
    } catch (...) {
        // A folder that cannot be named is left behind.
    }
}

StrStoreW &dataFolderFile(StrStoreW &out, std::u16string_view fileName)
{
    out.clear();
    if (g_context)
        out = g_context->dataFolder;
    out << u"/" << fileName;
    return out;
}

// Without the exports' side there is no spell checker.
int32_t EngineContext::checkSpelling(std::u16string_view, const std::shared_ptr<const std::vector<std::u16string>> &)
{
    return -4;
}

int32_t EngineContext::startSpellingText(std::u16string_view, uint32_t)
{
    return -1;
}

const char16_t *EngineContext::nextSpellingWord()
{
    return nullptr;
}

int32_t EngineContext::spellingWordCount(bool)
{
    return 0;
}

std::vector<std::u16string> EngineContext::mainDictionaryNames()
{
    return {};
}

EngineContext::~EngineContext()
{
    for (char *&s : narrowRing_) {
        mem::release(s);
        s = nullptr;
    }
    for (char16_t *&s : wideRing_) {
        mem::release(s);
        s = nullptr;
    }
}

const char *EngineContext::keepNarrowString(const char16_t *text)
{
    if (!text)
        return nullptr;
    if (!*text)
        return kEmptyNarrow;
    const size_t n = wideLength(text);
    std::lock_guard lock(returnedStringsLock);
    char *&slot = narrowRing_[narrowNext_];
    mem::release(slot);
    slot = static_cast<char *>(mem::allocate(n + 1));
    if (!slot)
        throw EOutOfMemoryError(u"EngineGlobalsClass::keepNarrowString()");
    for (size_t i = 0; i < n; ++i) {
        const int byte = wideToAnsi(text[i]);
        slot[i] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    slot[n] = 0;
    narrowNext_ = (narrowNext_ + 1) % kRingSize;
    return slot;
}

const char16_t *EngineContext::keepWideString(const char16_t *text)
{
    if (!text)
        return nullptr;
    if (!*text)
        return kEmptyWide;
    const size_t n = wideLength(text);
    std::lock_guard lock(returnedStringsLock);
    char16_t *&slot = wideRing_[wideNext_];
    mem::release(slot);
    slot = static_cast<char16_t *>(mem::allocate((n + 1) * sizeof(char16_t)));
    if (!slot)
        throw EOutOfMemoryError(u"EngineGlobalsClass::keepWideString()");
    std::memcpy(slot, text, (n + 1) * sizeof(char16_t));
    wideNext_ = (wideNext_ + 1) % kRingSize;
    return slot;
}

const char16_t *EngineContext::keepWideString(const StrStoreW &text)
{
    return keepWideString(text.getString());
}

} // namespace vtl

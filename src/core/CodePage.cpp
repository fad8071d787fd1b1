/*
 * Converts text between Windows code pages and UTF-16, and maps charset names to code page numbers
 * and back. Both conversion functions check their arguments, measure the input when the count is
 * -1, and turn the pseudo code pages into real numbers. Code page 1252 is then handled by a plain
 * loop, one byte per unit, while the others borrow an ICU converter from a small pool guarded by a
 * mutex. A borrowed converter keeps its earlier callbacks, so each conversion installs its own
 * before it runs. Converters left in the pool stay open until releaseCodePageConverters closes
 * them.
 */
#include "core/CodePage.h"

#include "core/Ansi.h"
#include "core/CharClass.h"
#include "core/StrStoreW.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace vtl {

namespace {

struct CodePageName {
    int codePage;
    const char *converter;
};

// Windows code pages that ICU can stand for. 1252 (and CP_ACP) never reach ICU: the engine's
// own table keeps the five undefined bytes as C1 units, as the platform did.
const CodePageName kConverters[] = {
    {437, "ibm-437"},       {720, "ibm-720"},       {737, "ibm-737"},       {775, "ibm-775"},
    {850, "ibm-850"},       {852, "ibm-852"},       {855, "ibm-855"},       {857, "ibm-857"},
    {858, "ibm-858"},       {860, "ibm-860"},       {861, "ibm-861"},       {862, "ibm-862"},
    {863, "ibm-863"},       {864, "ibm-864"},       {865, "ibm-865"},       {866, "ibm-866"},
    {869, "ibm-869"},       {874, "windows-874"},   {932, "windows-31j"},   {936, "windows-936"},
    {949, "windows-949"},   {950, "windows-950"},   {1200, "UTF-16LE"},     {1201, "UTF-16BE"},
    {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"}, {10000, "macintosh"},   {12000, "UTF-32LE"},    {12001, "UTF-32BE"},
    {20127, "US-ASCII"},    {20866, "KOI8-R"},      {20932, "EUC-JP"},      {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28600, "ISO-8859-10"}, {28601, "ISO-8859-11"}, {28603, "ISO-8859-13"},
    {28604, "ISO-8859-14"}, {28605, "ISO-8859-15"}, {28606, "ISO-8859-16"}, {50220, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"}, {51932, "EUC-JP"},      {51936, "GB2312"},      {51949, "EUC-KR"},
    {52936, "HZ-GB-2312"},  {54936, "GB18030"},     {65000, "UTF-7"},       {65001, "UTF-8"},
};

// Row order matters for the reverse lookup: 1201 reads back as "utf-16" and 932 as "shift-jis",
// because those rows come before the other spellings.
struct CharsetRow {
    const char16_t *name;
    int codePage;
};

// Searched from the top; the reverse lookup gives the first row of a code page.
const CharsetRow kCharsets[] = {
    {u"utf-8", 65001},       {u"utf-16", 1201},       {u"utf-16be", 1201},     {u"utf-16le", 1200},
    {u"iso-8859-1", 28591},  {u"us-ascii", 20127},    {u"iso-8859-2", 28592},  {u"iso-8859-3", 28593},
    {u"iso-8859-4", 28594},  {u"iso-8859-5", 28595},  {u"iso-8859-6", 28596},  {u"iso-8859-7", 28597},
    {u"iso-8859-8", 28598},  {u"iso-8859-9", 28599},  {u"iso-8859-15", 28605}, {u"shift-jis", 932},
    {u"shift_jis", 932},     {u"utf-32", 12001},      {u"utf-32be", 12001},    {u"utf-32le", 12000},
    {u"utf-7", 65000},       {u"windows-874", 874},   {u"windows-1250", 1250}, {u"windows-1251", 1251},
    {u"windows-1252", 1252}, {u"windows-1253", 1253}, {u"windows-1254", 1254}, {u"windows-1255", 1255},
    {u"windows-1256", 1256}, {u"windows-1257", 1257}, {u"windows-1258", 1258},
};
static_assert(sizeof kCharsets / sizeof kCharsets[0] == 31);

// Turns the pseudo values 0 to 3 into real code pages and passes other numbers through, so
// CP_OEMCP becomes 437. Pool keys and the tests against 1252 rely on this having run first.
int resolve(int codePage) noexcept
{
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP: return 1252;
    case CP_OEMCP: return 437;
    case CP_MACCP: return 10000;
    default: return codePage;
    }
}

// Expects a resolved code page. For these encodings the caller's default character is not used and
// a substitution is not reported.
bool isUnicodeCodePage(int codePage) noexcept
{
    switch (codePage) {
    case 1200:
    case 1201:
    case 12000:
    case 12001:
    case CP_UTF7:
    case CP_UTF8: return true;
    default: return false;
    }
}

// ICU converters are not shared between threads: a conversion borrows one from this pool, or
// opens one, and gives it back. A per-thread cache would need a thread_local with a destructor,
// which keeps the library from being unloaded.
struct PooledConverter {
    int codePage;
    UConverter *converter;
};
constexpr size_t kPoolSize = 16;
// Guards both g_pool and g_pooled. Constant initialisation makes the pool usable even from
// constructors of other static objects.
constinit std::mutex g_poolLock;
constinit PooledConverter g_pool[kPoolSize] = {};
// Entries 0 to g_pooled - 1 are idle converters owned by the pool, in no particular order; slots
// beyond that hold stale values and must not be read.
constinit size_t g_pooled = 0;

// Owns one converter from construction to destruction, so no other thread can reach it meanwhile.
// The key is compared as given, so pass a resolved code page. Two threads using the same page
// simply get two converters, and the pool may then hold both.
class BorrowedConverter {
public:
    // Null when the code page is unknown or ICU lacks its data.
    explicit BorrowedConverter(int codePage) : codePage_(codePage)
    {
        {
            std::lock_guard lock(g_poolLock);
            for (size_t i = g_pooled; i-- > 0;) {
                if (g_pool[i].codePage == codePage) {
                    converter_ = g_pool[i].converter;
                    // The last entry fills the gap, which keeps the idle entries contiguous. With
                    // three entries and a hit at index 0, entry 2 moves to 0 and the count drops
                    // to 2.
                    g_pool[i] = g_pool[--g_pooled];
                    break;
                }
            }
        }
        if (converter_) {
            // Drops any shift state or partial character left by the previous conversion. The
            // reset does not restore callbacks or substitution characters.
            ucnv_reset(converter_);
        } else if (const char *name = codePageConverterName(codePage)) {
            // Opening happens after the lock is released, so a slow load of converter data does
            // not hold up other threads.
            UErrorCode err = U_ZERO_ERROR;
            converter_ = ucnv_open(name, &err);
            if (U_FAILURE(err))
                converter_ = nullptr;
        }
    }
    // A copy would hand the same converter back twice, and two threads could then use it at once.
    BorrowedConverter(const BorrowedConverter &) = delete;
    BorrowedConverter &operator=(const BorrowedConverter &) = delete;

    ~BorrowedConverter()
    {
        if (!converter_)
            return;
        {
            std::lock_guard lock(g_poolLock);
            if (g_pooled < kPoolSize) {
                g_pool[g_pooled++] = {codePage_, converter_};
                return;
            }
        }
        // Reached only when the pool is already full; the lock has been released by then.
        ucnv_close(converter_);
    }

    UConverter *get() const noexcept { return converter_; }

private:
    int codePage_;
    UConverter *converter_ = nullptr;
};

// Substitutes like ICU's own callback and notes that it did.
void substituteAndFlag(const void *context, UConverterFromUnicodeArgs *args, const UChar *units, int32_t length,
                       UChar32 codePoint, UConverterCallbackReason reason, UErrorCode *err)
{
    // Only the unassigned, illegal and irregular reasons mean a character was replaced. Reset and
    // close notifications arrive here too, possibly after the conversion that owned the flag has
    // returned, so the context must not be touched for them.
    if (reason <= UCNV_IRREGULAR)
        *static_cast<bool *>(const_cast<void *>(context)) = true;
    // ICU reads its own callback's context as an option string, so the flag pointer must not be
    // passed on; null selects plain substitution.
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, err);
}

// The result of an ICU call in the platform's terms.
int sizeResult(int32_t n, UErrorCode err, bool sizing)
{
    // Overflow is the expected outcome of a sizing call, and n is then the full length. An output
    // filled exactly, with no room for a terminator, gives only a warning, which U_FAILURE does
    // not count as an error.
    if (sizing && err == U_BUFFER_OVERFLOW_ERROR)
        return n;
    return U_FAILURE(err) ? 0 : n;
}

} // namespace

// Accepts the pseudo code pages as well: CP_MACCP resolves to 10000 and gives "macintosh".
const char *codePageConverterName(int codePage) noexcept
{
    codePage = resolve(codePage);
    for (const CodePageName &row : kConverters)
        if (row.codePage == codePage)
            return row.converter;
    return nullptr;
}

bool isValidCodePage(int codePage) noexcept
{
    codePage = resolve(codePage);
    if (codePage == 1252)
        return true;
    // Locking the mutex can throw, which must not leave a noexcept function. A converter opened
    // for this test goes to the pool when there is room, ready for a later conversion.
    try {
        return BorrowedConverter(codePage).get() != nullptr;
    } catch (...) {
        return false;
    }
}

int multiByteToWideChar(int codePage, uint32_t flags, const char *bytes, int count, char16_t *out, int outUnits)
{
    if (!bytes || count == 0 || count < -1 || outUnits < 0)
        return 0;
    if (count == -1) {
        // The terminator is counted and converted too, so "abc" measures 4. Lengths beyond INT_MAX
        // fail before the narrowing cast.
        size_t measured = std::strlen(bytes) + 1;
        if (measured > size_t(INT_MAX))
            return 0;
        count = static_cast<int>(measured);
    }
    const bool sizing = !out || outUnits == 0;
    codePage = resolve(codePage);
    if (codePage == 1252) {
        // Each byte gives exactly one unit, so the input count is the answer. The strict flag
        // plays no part on this path.
        if (sizing)
            return count;
        // Checked before the loop, so a short output is left untouched.
        if (outUnits < count)
            return 0;
        for (int i = 0; i < count; ++i)
            out[i] = ansiToWide(static_cast<unsigned char>(bytes[i]));
        return count;
    }
    const BorrowedConverter borrowed(codePage);
    UConverter *converter = borrowed.get();
    if (!converter)
        return 0;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter,
                        (flags & MB_ERR_INVALID_CHARS) ? UCNV_TO_U_CALLBACK_STOP : UCNV_TO_U_CALLBACK_SUBSTITUTE,
                        nullptr, nullptr, nullptr, &err);
    if (U_FAILURE(err))
        return 0;
    int32_t n = ucnv_toUChars(converter, sizing ? nullptr : out, sizing ? 0 : outUnits, bytes, count, &err);
    return sizeResult(n, err, sizing);
}

int wideCharToMultiByte(int codePage, uint32_t flags, const char16_t *text, int count, char *out, int outBytes,
                        const char *defaultChar, bool *usedDefault)
{
    // Cleared before the checks, so every failing return leaves it false.
    if (usedDefault)
        *usedDefault = false;
    if (!text || count == 0 || count < -1 || outBytes < 0)
        return 0;
    if (count == -1) {
        uint64_t measured = uint64_t(wideLength(text)) + 1;
        if (measured > uint64_t(INT_MAX))
            return 0;
        count = static_cast<int>(measured);
    }
    const bool sizing = !out || outBytes == 0;
    const bool strict = flags & WC_ERR_INVALID_CHARS;
    // Only the first byte of defaultChar is used.
    const char substitute = defaultChar ? *defaultChar : '?';
    codePage = resolve(codePage);
    if (codePage == 1252) {
        if (!sizing && outBytes < count)
            return 0;
        bool used = false;
        // Runs in sizing mode as well, so strict failures and usedDefault come out the same as in
        // the real call. A strict failure midway leaves the bytes already written in the output.
        for (int i = 0; i < count; ++i) {
            int byte = wideToAnsi(text[i]);
            if (byte < 0) {
                if (strict)
                    return 0;
                used = true;
                byte = static_cast<unsigned char>(substitute);
            }
            if (!sizing)
                out[i] = static_cast<char>(byte);
        }
        if (usedDefault)
            *usedDefault = used;
        return count;
    }
    const BorrowedConverter borrowed(codePage);
    UConverter *converter = borrowed.get();
    if (!converter)
        return 0;
    UErrorCode err = U_ZERO_ERROR;
    bool used = false;
    if (strict) {
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    } else {
        if (!isUnicodeCodePage(codePage)) {
            // A separate error code keeps a refused substitute from failing the whole conversion.
            UErrorCode substErr = U_ZERO_ERROR;
            ucnv_setSubstChars(converter, &substitute, 1, &substErr); // code pages that refuse keep their own
        }
        ucnv_setFromUCallBack(converter, substituteAndFlag, &used, nullptr, nullptr, &err);
    }
    if (U_FAILURE(err))
        return 0;
    int32_t n = ucnv_fromUChars(converter, sizing ? nullptr : out, sizing ? 0 : outBytes, text, count, &err);
    int result = sizeResult(n, err, sizing);
    // A lone surrogate sent to UTF-8 does set the local flag, but the caller sees a report only
    // for non-Unicode pages and only when the conversion succeeded.
    if (usedDefault && result && !isUnicodeCodePage(codePage))
        *usedDefault = used;
    return result;
}

int getCodePageFromCharsetName(const char16_t *name)
{
    if (!name || !*name)
        return -1;
    for (const CharsetRow &row : kCharsets) {
        const char16_t *a = name;
        const char16_t *b = row.name;
        while (*a && *b && cc::equalIgnoreCase(*a, *b)) {
            ++a;
            ++b;
        }
        // Both strings must end together; otherwise "utf-16le" would match the shorter row
        // "utf-16". Surrounding spaces are not skipped.
        if (!*a && !*b)
            return row.codePage;
    }
    return -1;
}

// The number is compared as given, without resolving pseudo values, so CP_ACP yields null.
const char16_t *getCharsetNameFromCodePage(int codePage) noexcept
{
    for (const CharsetRow &row : kCharsets)
        if (row.codePage == codePage)
            return row.name;
    return nullptr;
}

// Closes only idle converters. One still borrowed returns to the pool afterwards, so call this
// once conversions have ended.
void releaseCodePageConverters() noexcept
{
    std::lock_guard lock(g_poolLock);
    while (g_pooled > 0)
        ucnv_close(g_pool[--g_pooled].converter);
}

} // namespace vtl

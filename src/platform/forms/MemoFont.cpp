/*
 * Finds out whether a font family is installed, picks a fixed-pitch font for a memo from that, and
 * fills memos with lines of text. A question goes to the replacement lookup if one is set, else to
 * the remembered answers, and last to fontconfig through pointers bound at run time. One mutex
 * guards the replacement and the answers, but is not held while either source is asked. If
 * fontconfig cannot be loaded, families count as not installed unless a replacement says
 * otherwise, and the font choice ends at its last resort.
 */
#include "platform/forms/MemoFont.h"

#include "core/Utf.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Control.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <utility>
#include <string>

namespace vtl {

namespace {

// fontconfig is loaded when a font is first asked for, not linked: every start of the library would
// pay for it and the half dozen libraries it brings. It stays loaded for the life of the process.
// Each question loads a configuration of its own and frees it: fontconfig's shared one, once made,
// keeps blocks that nothing frees.
struct FontConfigCalls {
    // decltype takes the signature from the header without using the function, so no link to the
    // library arises.
    decltype(&FcInitLoadConfigAndFonts) loadConfig = nullptr;
    decltype(&FcConfigDestroy) destroyConfig = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcObjectSetBuild) objectSetBuild = nullptr;
    decltype(&FcObjectSetDestroy) objectSetDestroy = nullptr;
    decltype(&FcFontList) fontList = nullptr;
    decltype(&FcFontSetDestroy) fontSetDestroy = nullptr;
    // True only when all nine pointers are bound; test it before calling through any of them.
    bool ready = false;
};

const FontConfigCalls &fontConfig()
{
    // Runs once, and a failure is kept as well: the library is not tried again in this process.
    static const FontConfigCalls calls = [] {
        FontConfigCalls c;
        // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded
        // later.
        void *library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return c;
        auto bind = [library](auto &slot, const char *name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(library, name));
            return slot != nullptr;
        };
        // Stops at the first missing function, leaving the later pointers null and ready false.
        c.ready = bind(c.loadConfig, "FcInitLoadConfigAndFonts") && bind(c.destroyConfig, "FcConfigDestroy") &&
                  bind(c.patternCreate, "FcPatternCreate") && bind(c.patternAddString, "FcPatternAddString") &&
                  bind(c.patternDestroy, "FcPatternDestroy") && bind(c.objectSetBuild, "FcObjectSetBuild") &&
                  bind(c.objectSetDestroy, "FcObjectSetDestroy") && bind(c.fontList, "FcFontList") &&
                  bind(c.fontSetDestroy, "FcFontSetDestroy");
        return c;
    }();
    return calls;
}

bool fontConfigHasFamily(std::u16string_view family)
{
    const FontConfigCalls &fc = fontConfig();
    if (!fc.ready)
        return false;
    const std::string name = toUtf8(family);
    FcConfig *config = fc.loadConfig();
    FcPattern *pattern = fc.patternCreate();
    // The variadic list ends at a null char pointer, so the terminator is cast to that type.
    FcObjectSet *objects = fc.objectSetBuild(FC_FAMILY, static_cast<char *>(nullptr));
    bool found = false;
    if (config && pattern && objects &&
        fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.c_str()))) {
        if (FcFontSet *fonts = fc.fontList(config, pattern, objects)) {
            // The pattern holds nothing but the family, so one listed font is enough.
            found = fonts->nfont > 0;
            fc.fontSetDestroy(fonts);
        }
    }
    // Each object is tested by itself because any of the creations may have failed while others
    // succeeded.
    if (objects)
        fc.objectSetDestroy(objects);
    if (pattern)
        fc.patternDestroy(pattern);
    if (config)
        fc.destroyConfig(config);
    return found;
}

struct Lookup {
    std::mutex mutex;
    FontLookup replaced;
    // fontconfig's answers: fonts are not installed while a process asks about them.
    std::map<std::u16string, bool, std::less<>> answers;
};

Lookup &lookup()
{
    static Lookup state;
    return state;
}

} // namespace

FontLookup setFontLookup(FontLookup replacement)
{
    std::lock_guard lock(lookup().mutex);
    // Answers from a replacement are not remembered, so taking it away brings fontconfig's own
    // answers back.
    return std::exchange(lookup().replaced, std::move(replacement));
}

bool isFontInstalled(std::u16string_view family)
{
    FontLookup replaced;
    {
        std::lock_guard lock(lookup().mutex);
        replaced = lookup().replaced;
        if (!replaced) {
            // The map's transparent comparison finds a string_view without building a string.
            const auto known = lookup().answers.find(family);
            if (known != lookup().answers.end())
                return known->second;
        }
    }
    // Called on a copy and unlocked, so the replacement may itself use these functions.
    if (replaced)
        return replaced(family);
    const bool found = fontConfigHasFamily(family);
    std::lock_guard lock(lookup().mutex);
    // Two threads may have asked about the same family at once; emplace keeps the first answer.
    lookup().answers.emplace(std::u16string(family), found);
    return found;
}

const char16_t *getMonospaceFontName()
{
    // Listed by preference; the final fallback is returned without asking whether it is installed.
    for (const char16_t *candidate : {u"Consolas", u"Noto Sans Mono", u"Ubuntu Mono", u"Noto Mono"})
        if (isFontInstalled(candidate))
            return candidate;
    return u"Courier New";
}

void setMonospaceMemoFont(Memo *memo)
{
    if (!memo)
        return;
    memo->font.name = getMonospaceFontName();
    memo->font.size = 11;
    memo->wordWrap = true;
}

void fillMemoLines(Memo *memo, const FileStoreW &lines)
{
    if (!memo)
        return;
    memo->clear();
    const int count = lines.getLineCount();
    // A negative count would turn into a huge size, so it reserves nothing; the loop then adds no
    // lines and the memo stays empty.
    memo->lines.reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        memo->lines.emplace_back(lines.getLineView(i));
}

} // namespace vtl

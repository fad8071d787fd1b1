/*
 * Builds the list of syntax and colour schemes and overlays each one with the user's values from
 * the registry. addDefaultSchemes appends a fixed table through addScheme and then runs
 * readFromRegistry, which walks the list and opens one key per scheme, named by registrySubkey. A
 * scheme must therefore be in the list before the registry is read; one added later keeps its own
 * values until another read. find searches the same list from the front, so the order of adding
 * decides between schemes that share a name or file type.
 */
#include "options/SyntaxSchemes.h"

#include "options/OptionsRegistry.h"
#include "options/ProgramSettings.h"
#include "platform/settings/RegistrySettings.h"

#include <memory>

namespace vtl {

const char16_t SyntaxScheme::kDefaultDelimiters[] = u"!{}+-*()=,:;><$[]^|'\"#";

SyntaxScheme::SyntaxScheme() : delimiters(kDefaultDelimiters) {}

// The name "CSS" without the colour bit gives "V9_SYNTAX_CSS", while "default" with it gives
// "V9_COLOR_default". Changing the bit or the name moves the scheme to another key.
StrStoreW SyntaxScheme::registrySubkey() const
{
    StrStoreW key((parserFlags & kColorScheme) ? u"V9_COLOR_" : u"V9_SYNTAX_");
    key << schemeName;
    return key;
}

SyntaxSchemeList::SyntaxSchemeList() = default;

void SyntaxSchemeList::addScheme(const char16_t *description, const char16_t *schemeName, int32_t fileType,
                                 const char16_t *fileExtensions, const char16_t *schemeFileName,
                                 const char16_t *delimiters, uint32_t addFlags)
{
    auto scheme = std::make_unique<SyntaxScheme>();
    scheme->description.setString(description);
    scheme->schemeName.setString(schemeName);
    scheme->fileType = fileType;
    scheme->fileExtensions.setString(fileExtensions);
    // Or-ed onto the constructor's defaults, so a caller can add bits but not clear them: 8 gives
    // 0x7FFF000B. This has to precede the path below, whose folder depends on the colour bit.
    scheme->parserFlags |= addFlags;
    if (schemeFileName && *schemeFileName) {
        scheme->schemeFileName.setString(schemeFileName);
        scheme->schemeFilePath = shippedDataFolder(installFolder());
        scheme->schemeFilePath << u"/ParserSchemes/"
                               << ((scheme->parserFlags & SyntaxScheme::kColorScheme) ? u"color/" : u"syntax/")
                               << schemeFileName;
    }
    if (delimiters)
        scheme->delimiters.setString(delimiters);
    // The unique_ptr keeps the scheme until append has returned, so an exception there still frees
    // it; after the release the list is the owner.
    schemes.append(scheme.get());
    scheme.release();
}

int SyntaxSchemeList::addDefaultSchemes()
{
    static constexpr struct {
        const char16_t *description;
        const char16_t *name;
        int32_t fileType;
        const char16_t *extensions;
        const char16_t *file;
        uint32_t flags;
    } builtIn[] = {
        {u"Default Color Scheme", u"default", -1, u"", u"default.xml", 8},
        {u"HTML", u"HTML", 1,
         u"htm,html,shtm,shtml,asa,asp,aspx,cfm,cfml,dwt,inc,jsp,php,php3,php4,rt,sgml,sgm,smi,smil,tpl,vtm,vtml,wml,"
         u"xhtml",
         u"HTML.xml", 4},
        {u"JavaScript", u"JavaScript", 13, u"js", u"JavaScript.xml", 0},
        {u"VBScript", u"VB", 6, u"vb,vbs", u"VB.xml", 0},
        {u"PHP", u"PHP", 33, u"", u"PHP.xml", 0},
        {u"CSS", u"CSS", 11, u"css,less,scss", u"CSS.xml", 0},
        {u"C", u"C", 2, u"c", u"C.xml", 0},
        {u"C++", u"CPP", 34, u"cpp,h,hpp", u"CPP.xml", 0},
        {u"Delphi", u"DELPHI", 3, u"pas", u"Pascal.xml", 0},
        {u"DFM Files", u"DFM", 25, u"dfm", u"DFM.xml", 0},
        {u"Lua", u"Lua", 35, u"lua", u"Lua.xml", 0},
        {u"Perl", u"Perl", 4, u"perl,pl,pls,plx,pm,cgi", u"Perl.xml", 0},
        {u"Python", u"Python", 16, u"pw,pyw", u"Python.xml", 0},
        {u"Rexx", u"Rexx", 36, u"rex", u"Rexx.xml", 0},
        {u"SQL", u"SQL", 9, u"sql", u"SQL.xml", 0},
        {u"Tcl/Tk", u"TCL", 29, u"tcl,tk", u"TCL.xml", 0},
        {u"Text File", u"TEXTFILE", 8, u"txt,bak,bat,cmd,val,appcache,json,csv,htaccess", nullptr, 4},
        {u"XML", u"XML", 22, u"manifest,xml,xsd,xsl", u"xml.xml", 0},
    };
    for (const auto &s : builtIn)
        addScheme(s.description, s.name, s.fileType, s.extensions, s.file, nullptr, s.flags);
    // The built-in schemes stay in the list when this fails, with whatever values had been read by
    // then.
    return readFromRegistry(kRegistryKey) < 0 ? -2 : 0;
}

int SyntaxSchemeList::readFromRegistry(const char16_t *keyPath)
{
    RegistrySettings *reg = engineRegistry();
    if (!reg)
        return -2;
    reg->reset(false);
    reg->registry().setRootKey(RegistryRoot::CurrentUser);
    reg->closeKeys();
    bool ok = true;
    constexpr uint32_t writeBack = RegistrySettings::kWriteBack;
    for (int32_t i = 0; i < schemes.inarray; ++i) {
        SyntaxScheme &s = *schemes.items[i];
        // The key follows the flags the scheme had before this read.
        StrStoreW path(keyPath ? keyPath : u"");
        path << u"\\" << s.registrySubkey();
        // openKey stands left of && so that it still runs after an earlier failure: one bad key
        // makes the result -2, but the later schemes are read all the same.
        ok = reg->openKey(path.getString(), true) && ok;
        int32_t flags = static_cast<int32_t>(s.parserFlags);
        reg->readInt(u"ParserFlags", &flags, writeBack);
        s.parserFlags = static_cast<uint32_t>(flags);
        reg->readInt(u"FileType", &s.fileType, writeBack);
        reg->readString(u"Delimiters", s.delimiters, writeBack);
        reg->readString(u"Description", s.description, writeBack);
        reg->readString(u"FileExtensions", s.fileExtensions, writeBack);
        // A stored path replaces the one addScheme built, while schemeFileName keeps its value, so
        // the two need not agree afterwards.
        reg->readString(u"SchemeFileV200", s.schemeFilePath, 0);
        reg->closeKeys();
    }
    reg->closeKey();
    return ok ? 0 : -2;
}

SyntaxScheme *SyntaxSchemeList::find(int kind, int32_t fileType, const char16_t *name) const
{
    // The loop below treats a kind other than kFindByFileType as a search by name, so unknown
    // kinds have to be turned away first.
    if (kind != kFindByName && kind != kFindByFileType)
        return nullptr;
    for (int32_t i = 0; i < schemes.inarray; ++i) {
        SyntaxScheme *s = schemes.items[i];
        if (kind == kFindByFileType ? s->fileType == fileType : s->schemeName.equalsNoCase(name ? name : u""))
            return s;
    }
    return nullptr;
}

} // namespace vtl

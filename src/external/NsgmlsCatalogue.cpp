// The SGML catalogue of a document's type, and the identifiers its shipped catalogue files map.
#include "external/NsgmlsCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "platform/files/FileStoreW.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vtl {

namespace {

constexpr char16_t kXmlCatalogue[] = u"validator/htdocs/sgml-lib/vtlxml.soc";

// The document types whose DOCTYPE names one of these public identifiers use the XML catalogue.
constexpr std::u16string_view kXmlPublicIds[] = {
    u"-//W3C//DTD XHTML 1.0 Strict//EN",
    u"-//W3C//DTD XHTML 1.0 Transitional//EN",
    u"-//W3C//DTD XHTML 1.0 Frameset//EN",
    u"-//W3C//DTD MathML 2.0//EN",
    u"-//W3C//DTD MathML 3.0//EN",
    u"-//W3C//DTD SMIL 1.0//EN",
    u"-//W3C//DTD SMIL 2.0//EN",
    u"-//W3C//DTD SMIL 2.0 Basic//EN",
    u"-//W3C//DTD SMIL 2.1//EN",
    u"-//W3C//DTD SMIL 3.0 Language//EN",
    u"-//W3C//DTD SMIL 3.0 Unified Mobile//EN",
    u"-//W3C//DTD SMIL 3.0 Daisy//EN",
    u"-//W3C//DTD SMIL 3.0 Tiny//EN",
    u"-//W3C//DTD SMIL 3.0 smilText//EN",
    u"-//W3C//DTD SVG 1.0//EN",
    u"-//W3C//DTD SVG 1.1//EN",
    u"-//W3C//DTD XHTML Basic 1.0//EN",
    u"-//W3C//DTD XHTML Basic 1.1//EN",
    u"-//W3C//DTD XHTML 1.1//EN",
    u"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN",
    u"-//W3C//DTD XHTML 1.1 plus MathML 2.0 plus SVG 1.1//EN",
    u"-//W3C//DTD XHTML Basic plus SVG Tiny//EN",
    u"-//W3C//DTD XHTML+ARIA 1.0//EN",
};

// The catalogue of a DOCTYPE, by the first of these found in it (case-insensitive).
struct DocTypeRule {
    std::u16string_view found;
    const char16_t *catalogue;
};
constexpr DocTypeRule kDocTypeRules[] = {
    {u" HTML 4.01", u"vtlHTML401.soc"},
    {u" HTML 4.0", u"vtlHTML4.soc"},
    {u" HTML 3.2", u"vtlHTML32.soc"},
    {u" HTML 2.0", u"vtlHTML.soc"},
};
constexpr DocTypeRule kWapRules[] = {
    {u"-//WAPFORUM//DTD WML 2.0//EN", u"wap/wml20/vtlwml20.cat"},
    {u"-//WAPFORUM//DTD WML 1.1//EN", u"wap/wml11/vtlwml11.cat"},
    {u"-//WAPFORUM//DTD WML 1.2//EN", u"wap/wml12/vtlwml12.cat"},
    {u"-//WAPFORUM//DTD WML 1.3//EN", u"wap/wml13/vtlwml13.cat"},
};

struct CatalogueId {
    uint8_t kind;  // 0 public, 1 system
    uint16_t idAt; // in kCatalogueIdTexts
    uint16_t idLength;
    uint8_t files;
};
#include "external/generated/SgmlCatalogueIds.inc"

std::u16string_view idOf(const CatalogueId &row)
{
    return {kCatalogueIdTexts + row.idAt, row.idLength};
}

bool catalogueMaps(int kind, std::u16string_view id, uint32_t files)
{
    const auto before = [](const CatalogueId &row, const std::pair<int, std::u16string_view> &key) {
        return row.kind != key.first ? row.kind < key.first : idOf(row) < key.second;
    };
    const auto *found =
        std::lower_bound(std::begin(kCatalogueIds), std::end(kCatalogueIds), std::pair(kind, id), before);
    return found != std::end(kCatalogueIds) && found->kind == kind && idOf(*found) == id && (found->files & files);
}

bool isQuote(char16_t c)
{
    return c == u'"' || c == u'\'';
}

std::u16string collapsedSpace(std::u16string_view text)
{
    std::u16string out;
    for (const char16_t c : text) {
        if (cc::isSpace(c)) {
            if (!out.empty() && out.back() != u' ')
                out += u' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == u' ')
        out.pop_back();
    return out;
}

// SGML's minimum data: what a public identifier may hold, and all that nsgmls and the catalogue
// entries read alike.
bool isMinimumData(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           std::u16string_view(u" \r\n'()+,-./:=?").find(c) != std::u16string_view::npos;
}

// Where the document's own markup starts: past the white space, processing instructions and
// comments before it that SGML and XML both read so. A comment that holds "--" before its end, or
// a processing instruction whose first ">" does not follow "?", ends the prolog here, so that what
// follows is read as markup.
size_t prologEnd(std::u16string_view text)
{
    size_t at = 0;
    for (;;) {
        while (at < text.size() && std::u16string_view(u" \t\r\n").find(text[at]) != std::u16string_view::npos)
            ++at;
        const std::u16string_view rest = text.substr(at);
        if (rest.starts_with(u"<!--")) {
            const size_t close = text.find(u"--", at + 4);
            if (close == std::u16string_view::npos || close + 2 >= text.size() || text[close + 2] != u'>')
                return at;
            at = close + 3;
        } else if (rest.starts_with(u"<?")) {
            const size_t close = text.find(u'>', at + 2);
            if (close == std::u16string_view::npos || close <= at + 2 || text[close - 1] != u'?')
                return at;
            at = close + 1;
        } else {
            return at;
        }
    }
}

constexpr std::u16string_view kDocType = u"<!DOCTYPE";

// Reads the document type declarations of a text as nsgmls would, closely enough to know what it
// would read: wherever this reading is unsure, the document is refused.
class DeclarationReader {
public:
    DeclarationReader(std::u16string_view text, uint32_t files) : text_(text), files_(files) {}

    NsgmlsDocumentCheck check()
    {
        if (cc::containsNoCase(text_, u"<!SGML"))
            return refuse(NsgmlsRefusal::SgmlDeclaration, u"<!SGML");
        // A link type declaration has a subset of its own.
        if (cc::containsNoCase(text_, u"<!LINKTYPE"))
            return refuse(NsgmlsRefusal::UnreadMarkup, u"<!LINKTYPE");
        // Declarations in the prolog's comments are not read; every other one is.
        for (size_t from = prologEnd(text_);;) {
            const size_t found = cc::findNoCase(text_.substr(from), kDocType);
            if (found == std::u16string_view::npos)
                return result_;
            at_ = from + found + kDocType.size();
            if (!readDocType())
                return result_;
            from = at_;
        }
    }

private:
    static bool isNameEnd(char16_t c)
    {
        return cc::isSpace(c) || isQuote(c) || std::u16string_view(u"[]>%<").find(c) != std::u16string_view::npos;
    }

    char16_t peek(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : u'\0'; }
    bool startsHere(std::u16string_view part) const { return text_.substr(at_, part.size()) == part; }
    void skipSpace()
    {
        while (at_ < text_.size() && cc::isSpace(text_[at_]))
            ++at_;
    }

    NsgmlsDocumentCheck refuse(NsgmlsRefusal why, std::u16string_view detail)
    {
        constexpr size_t kShown = 60;
        result_.refusal = why;
        result_.detail.assign(detail.substr(0, kShown));
        if (detail.size() > kShown)
            result_.detail += u"...";
        return result_;
    }
    bool refused(NsgmlsRefusal why, std::u16string_view detail)
    {
        refuse(why, detail);
        return false;
    }
    // The markup from here, for a refusal.
    std::u16string_view here() const { return text_.substr(at_, 24); }

    bool readName(std::u16string_view &name)
    {
        const size_t start = at_;
        while (at_ < text_.size() && !isNameEnd(text_[at_]))
            ++at_;
        name = text_.substr(start, at_ - start);
        if (peek() == u'%')
            return refused(NsgmlsRefusal::ParameterEntityReference, here());
        return !name.empty() || refused(NsgmlsRefusal::UnreadMarkup, here());
    }

    // A literal holds no markup: where nsgmls does not take a quote for a literal's, it reads on
    // in error, skipping to the next ">", and nothing that this reading passes over as a literal's
    // text may then open a declaration, refer to a parameter entity or end one.
    // An entity's text (entity given) holds no reference of any kind either.
    bool readLiteral(std::u16string_view &literal, std::u16string_view entity = {})
    {
        const char16_t quote = peek();
        const size_t close = text_.find(quote, at_ + 1);
        if (close == std::u16string_view::npos)
            return refused(NsgmlsRefusal::UnreadMarkup, here());
        literal = text_.substr(at_ + 1, close - at_ - 1);
        if (!entity.empty() && literal.find_first_of(u"&%") != std::u16string_view::npos)
            return refused(NsgmlsRefusal::ReferenceInLiteral, entity);
        if (const size_t markup = literal.find_first_of(u"<>%"); markup != std::u16string_view::npos)
            return refused(literal[markup] == u'%' ? NsgmlsRefusal::ReferenceInLiteral : NsgmlsRefusal::UnreadMarkup,
                           here());
        at_ = close + 1;
        return true;
    }

    // White space, then what a declaration may hold between its parameters; a comment or a
    // parameter entity there is not read here.
    bool skipSeparator()
    {
        skipSpace();
        if (startsHere(u"--"))
            return refused(NsgmlsRefusal::UnreadMarkup, here());
        if (peek() == u'%')
            return refused(NsgmlsRefusal::ParameterEntityReference, here());
        return true;
    }

    bool readDocType()
    {
        std::u16string_view name, keyword;
        if (!skipSeparator() || !readName(name) || !skipSeparator())
            return false;
        std::u16string_view publicId, systemId;
        bool external = false;
        if (!isQuote(peek()) && peek() != u'[' && peek() != u'>') {
            if (!readName(keyword) || !skipSeparator())
                return false;
            const bool isPublic = cc::equalsNoCase(keyword, u"PUBLIC");
            if (!isPublic && !cc::equalsNoCase(keyword, u"SYSTEM"))
                return refused(NsgmlsRefusal::UnreadMarkup, keyword);
            external = true;
            if (isPublic && (!readLiteral(publicId) || !skipSeparator()))
                return false;
            if (const auto odd = std::find_if_not(publicId.begin(), publicId.end(), isMinimumData);
                odd != publicId.end()) {
                static constexpr char16_t kHex[] = u"0123456789ABCDEF";
                std::u16string code(u"U+");
                for (int shift = 12; shift >= 0; shift -= 4)
                    code += kHex[(*odd >> shift) & 0xF];
                return refused(NsgmlsRefusal::PublicIdentifierCharacter, code);
            }
            if (isQuote(peek()) && (!readLiteral(systemId) || !skipSeparator()))
                return false;
        }
        // The document type's own DTD: a file of the shipped catalogues by its system identifier,
        // whatever the public identifier (a catalogue may take the system identifier first).
        if (external && !systemId.empty() && !catalogueMaps(1, systemId, files_))
            return refused(NsgmlsRefusal::OutsideIdentifier, systemId);
        if (peek() == u'[') {
            ++at_;
            result_.internalSubset = true;
            if (!readSubset() || !skipSeparator())
                return false;
        }
        if (peek() != u'>')
            return refused(NsgmlsRefusal::UnreadMarkup, here());
        ++at_;
        return true;
    }

    bool readSubset()
    {
        for (;;) {
            skipSpace();
            if (at_ >= text_.size())
                return refused(NsgmlsRefusal::UnreadMarkup, u"<!DOCTYPE ... [");
            if (peek() == u']') {
                ++at_;
                return true;
            }
            if (peek() == u'%')
                return refused(NsgmlsRefusal::ParameterEntityReference, here());
            if (startsHere(u"<!--")) {
                // A comment that both SGML and XML end at its first "--", which ">" follows, and
                // that holds no ">" of its own (as a literal).
                const size_t close = text_.find(u"--", at_ + 4);
                if (close == std::u16string_view::npos || close + 2 >= text_.size() || text_[close + 2] != u'>' ||
                    text_.substr(at_ + 4, close - at_ - 4).find(u'>') != std::u16string_view::npos)
                    return refused(NsgmlsRefusal::UnreadMarkup, here());
                at_ = close + 3;
                continue;
            }
            if (!startsHere(u"<!"))
                return refused(NsgmlsRefusal::UnreadMarkup, here());
            const size_t start = at_;
            at_ += 2;
            std::u16string_view keyword;
            if (isNameEnd(peek()))
                return refused(NsgmlsRefusal::UnreadMarkup, text_.substr(start, 24));
            if (!readName(keyword))
                return false;
            if (cc::equalsNoCase(keyword, u"ENTITY")) {
                if (!readEntity())
                    return false;
            } else if (cc::equalsNoCase(keyword, u"ELEMENT") || cc::equalsNoCase(keyword, u"ATTLIST") ||
                       cc::equalsNoCase(keyword, u"NOTATION")) {
                if (!readPlainDeclaration())
                    return false;
            } else {
                return refused(NsgmlsRefusal::UnreadMarkup, text_.substr(start, at_ - start));
            }
        }
    }

    // An entity of the internal subset: a name and a text (of any SGML kind), nothing else.
    bool readEntity()
    {
        std::u16string_view name, keyword, literal;
        skipSpace();
        if (peek() == u'%' && at_ + 1 < text_.size() && cc::isSpace(text_[at_ + 1]))
            ++at_; // a parameter entity's declaration
        if (!skipSeparator() || !readName(name) || !skipSeparator())
            return false;
        if (!isQuote(peek())) {
            if (!readName(keyword))
                return false;
            if (cc::equalsNoCase(keyword, u"SYSTEM") || cc::equalsNoCase(keyword, u"PUBLIC"))
                return refused(NsgmlsRefusal::ExternalEntity, name);
            static constexpr std::u16string_view kTextKinds[] = {u"CDATA",  u"SDATA", u"PI", u"STARTTAG",
                                                                 u"ENDTAG", u"MS",    u"MD"};
            if (std::none_of(std::begin(kTextKinds), std::end(kTextKinds),
                             [&](std::u16string_view kind) { return cc::equalsNoCase(keyword, kind); }))
                return refused(NsgmlsRefusal::UnreadMarkup, keyword);
            if (!skipSeparator())
                return false;
        }
        if (!isQuote(peek()))
            return refused(NsgmlsRefusal::UnreadMarkup, here());
        if (!readLiteral(literal, name))
            return false;
        if (!skipSeparator())
            return false;
        if (peek() != u'>')
            return refused(NsgmlsRefusal::UnreadMarkup, here());
        ++at_;
        return true;
    }

    // An element, attribute list or notation declaration: names, groups and literals up to its
    // ">"; no comment, parameter entity or markup inside.
    bool readPlainDeclaration()
    {
        for (;;) {
            if (!skipSeparator())
                return false;
            const char16_t c = peek();
            if (c == u'>') {
                ++at_;
                return true;
            }
            std::u16string_view literal;
            if (isQuote(c)) {
                if (!readLiteral(literal))
                    return false;
            } else if (c == u'<' || c == u'[' || c == u']' || c == u'\0') {
                return refused(NsgmlsRefusal::UnreadMarkup, here());
            } else {
                ++at_;
            }
        }
    }

    std::u16string_view text_;
    uint32_t files_;
    size_t at_ = 0;
    NsgmlsDocumentCheck result_;
};

} // namespace

uint32_t nsgmlsCatalogueFiles(const StrStoreW &catalogue)
{
    if (catalogue == kXmlCatalogue)
        return 2;
    for (const DocTypeRule &rule : kDocTypeRules)
        if (catalogue == rule.catalogue)
            return 1;
    return 0;
}

std::vector<std::string> nsgmlsCatalogueFolders(const std::string &catalogueFile)
{
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, int>> files;
    if (catalogueFile.starts_with('/'))
        files.emplace_back(catalogueFile, 0);
    // Catalogues are small; a larger file is no catalogue of ours.
    constexpr std::streamsize kLargest = std::streamsize(4) << 20;
    while (!files.empty()) {
        const auto [file, depth] = files.back();
        files.pop_back();
        // Only files named from the root: a relative name would reach into the host's folder.
        const size_t slash = file.rfind('/');
        if (!file.starts_with('/') || slash == 0)
            continue;
        const std::string folder = file.substr(0, slash);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
        if (depth >= 3)
            continue;
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : 0;
        if (size <= 0 || size > kLargest)
            continue;
        std::string text(static_cast<size_t>(size), '\0');
        in.seekg(0);
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
        // Its words: names, quoted literals and "--" comments, which are skipped.
        bool catalogueEntry = false;
        for (size_t at = 0; at < text.size();) {
            if (std::string_view(" \t\r\n").find(text[at]) != std::string_view::npos) {
                ++at;
                continue;
            }
            if (text.compare(at, 2, "--") == 0) {
                const size_t close = text.find("--", at + 2);
                at = close == std::string::npos ? text.size() : close + 2;
                continue;
            }
            size_t end;
            std::string word;
            if (text[at] == '"' || text[at] == '\'') {
                end = std::min(text.find(text[at], at + 1), text.size());
                word = text.substr(at + 1, end - at - 1);
                ++end;
            } else {
                end = std::min(text.find_first_of(" \t\r\n", at), text.size());
                word = text.substr(at, end - at);
            }
            at = end;
            if (catalogueEntry && !word.empty())
                files.emplace_back(word.front() == '/' ? word : folder + "/" + word, depth + 1);
            catalogueEntry = word.size() == 7 && std::equal(word.begin(), word.end(), "CATALOG", [](char a, char b) {
                                 return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
                             });
        }
    }
    return folders;
}

std::u16string_view nsgmlsDocTypeDeclaration(std::u16string_view text)
{
    const size_t from = prologEnd(text);
    const size_t found = cc::findNoCase(text.substr(from), kDocType);
    if (found == std::u16string_view::npos)
        return {};
    const std::u16string_view declaration = text.substr(from + found);
    const size_t close = declaration.find(u'>');
    return close == std::u16string_view::npos ? std::u16string_view() : declaration.substr(0, close + 1);
}

NsgmlsDocumentCheck checkNsgmlsDocument(std::u16string_view text, uint32_t catalogueFiles)
{
    return DeclarationReader(text, catalogueFiles).check();
}

void chooseNsgmlsCatalogue(ExternalCheckHost &host, StrStoreW &catalogue)
{
    try {
        catalogue.clear();
        FileStoreW *document = host.jobDocument();
        if (!document)
            return;
        StrStoreEx xmlDeclaration;
        if (document->findLine(u"<?xml", 2) >= 0)
            document->readToDelimiter(xmlDeclaration, u"?>", 1 | 2 | 4);
        // The declaration nsgmls takes for the document's, as the check before the run reads it.
        StrStoreW whole;
        document->getText(whole, 0);
        // Looked for in the first 50 lines, as the rest of the engine looks for it.
        const std::u16string_view declaration = nsgmlsDocTypeDeclaration(whole.view());
        std::u16string docType;
        if (!declaration.empty()) {
            const auto before = whole.view().substr(0, static_cast<size_t>(declaration.data() - whole.view().data()));
            if (std::count(before.begin(), before.end(), u'\n') < 50)
                docType = collapsedSpace(declaration);
        }
        const std::u16string_view text = docType;
        for (const DocTypeRule &rule : kDocTypeRules)
            if (cc::containsNoCase(text, rule.found)) {
                catalogue = rule.catalogue;
                return;
            }
        for (const std::u16string_view id : kXmlPublicIds)
            if (cc::containsNoCase(text, id)) {
                catalogue = kXmlCatalogue;
                return;
            }
        for (const DocTypeRule &rule : kWapRules)
            if (cc::containsNoCase(text, rule.found)) {
                catalogue = rule.catalogue;
                return;
            }
        if (text.empty() && xmlDeclaration.isNotEmpty()) {
            catalogue = kXmlCatalogue;
        } else if (text.empty()) {
            host.addMessageNamedCat(postbits::kCondition, host.msgIdIfEnabled(2019070529), findingtype::kError,
                                    StrStoreW(u"Cannot determine the document type for running nsgmls. Could not "
                                              u"find a DOCTYPE or XML declaration."));
        }
    } catch (...) {
        rethrowGuarded(u"2011041117");
    }
}

} // namespace vtl

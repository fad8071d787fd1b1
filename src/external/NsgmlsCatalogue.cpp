// The SGML catalogue of a document's type, and the identifiers its shipped catalogue files map.
#include "external/NsgmlsCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/MsgPost.h"
#include "engine/ValEngineClass.h"
#include "platform/FileStoreW.h"

#include <algorithm>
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
    int kind; // 0 public, 1 system
    std::u16string_view id;
    uint32_t files;
};
constexpr CatalogueId kCatalogueIds[] = {
#include "external/generated/SgmlCatalogueIds.inc"
};

bool catalogueMaps(int kind, std::u16string_view id, uint32_t files)
{
    const auto less = [](const CatalogueId &a, const CatalogueId &b) {
        return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
    };
    const CatalogueId key{kind, id, 0};
    const auto *found = std::lower_bound(std::begin(kCatalogueIds), std::end(kCatalogueIds), key, less);
    return found != std::end(kCatalogueIds) && found->kind == kind && found->id == id && (found->files & files);
}

bool isQuote(char16_t c)
{
    return c == u'"' || c == u'\'';
}

// Where the declaration that begins at `start` ends (after its ">", or the end of the text):
// literals, comments, processing instructions, the internal subset and its marked sections are
// stepped over. Wherever this reading and nsgmls's could differ, this one runs on longer, so that
// nothing nsgmls may read is left out.
size_t declarationEnd(std::u16string_view text, size_t start)
{
    const auto startsAt = [&](size_t i, std::u16string_view part) { return text.substr(i, part.size()) == part; };
    const auto past = [&](std::u16string_view close, size_t from) {
        const size_t at = text.find(close, from);
        return at == std::u16string_view::npos ? text.size() : at + close.size();
    };
    // The "]" that ends the internal subset is followed by ">", white space and comments between.
    const auto closesSubset = [&](size_t i) {
        for (;;) {
            while (i < text.size() && cc::isSpace(text[i]))
                ++i;
            if (!startsAt(i, u"--"))
                return i < text.size() && text[i] == u'>';
            i = past(u"--", i + 2);
        }
    };
    bool inSubset = false;
    int sections = 0;
    size_t i = start;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (isQuote(c)) {
            i = past(std::u16string_view(&text[i], 1), i + 1);
        } else if (startsAt(i, u"--")) {
            i = past(u"--", i + 2);
        } else if (startsAt(i, u"<?")) {
            // SGML ends a processing instruction at ">", XML at "?>".
            const size_t sgmlEnd = past(u">", i + 2);
            const size_t xmlClose = text.find(u"?>", i + 2);
            i = xmlClose == std::u16string_view::npos ? sgmlEnd : std::max(sgmlEnd, xmlClose + 2);
        } else if (startsAt(i, u"<![")) {
            ++sections;
            i += 3;
        } else if (sections > 0 && startsAt(i, u"]]>")) {
            --sections;
            i += 3;
        } else if (sections == 0 && c == u'[' && !inSubset) {
            inSubset = true;
            ++i;
        } else if (sections == 0 && c == u']' && inSubset && closesSubset(i + 1)) {
            inSubset = false;
            ++i;
        } else if (c == u'>' && !inSubset && sections == 0) {
            return i + 1;
        } else {
            ++i;
        }
    }
    return text.size();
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

// The "http:" at `at` begins a literal that the catalogue files map: a system identifier they
// name, or the one after a public identifier they name.
bool isMappedAt(std::u16string_view text, size_t at, uint32_t files)
{
    if (at == 0 || !isQuote(text[at - 1]))
        return false;
    const char16_t quote = text[at - 1];
    const size_t close = text.find(quote, at);
    if (close == std::u16string_view::npos)
        return false;
    if (catalogueMaps(1, text.substr(at, close - at), files))
        return true;
    size_t i = at - 1;
    while (i > 0 && cc::isSpace(text[i - 1]))
        --i;
    if (i == 0 || !isQuote(text[i - 1]) || i == at - 1)
        return false;
    const size_t publicClose = i - 1;
    if (publicClose == 0)
        return false;
    const size_t publicOpen = text.find_last_of(text[publicClose], publicClose - 1);
    if (publicOpen == std::u16string_view::npos)
        return false;
    i = publicOpen;
    while (i > 0 && cc::isSpace(text[i - 1]))
        --i;
    constexpr std::u16string_view kPublic = u"PUBLIC";
    if (i < kPublic.size() || i == publicOpen || !cc::equalsNoCase(text.substr(i - kPublic.size(), kPublic.size()), kPublic))
        return false;
    const std::u16string id = collapsedSpace(text.substr(publicOpen + 1, publicClose - publicOpen - 1));
    return catalogueMaps(0, id, files);
}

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

bool findUnmappedHttpIdentifier(std::u16string_view text, uint32_t catalogueFiles, std::u16string &literal)
{
    constexpr std::u16string_view kDocType = u"<!DOCTYPE";
    constexpr std::u16string_view kHttp = u"http:";
    for (size_t from = 0;;) {
        const size_t start = cc::findNoCase(text.substr(from), kDocType);
        if (start == std::u16string_view::npos)
            return false;
        const size_t begin = from + start;
        const size_t end = declarationEnd(text, begin + kDocType.size());
        const std::u16string_view declaration = text.substr(0, end);
        for (size_t at = begin;;) {
            const size_t found = cc::findNoCase(declaration.substr(at), kHttp);
            if (found == std::u16string_view::npos)
                break;
            at += found;
            if (!isMappedAt(text, at, catalogueFiles)) {
                size_t stop = at;
                while (stop < end && !isQuote(text[stop]) && !cc::isSpace(text[stop]) && text[stop] != u'>')
                    ++stop;
                literal.assign(text.substr(at, stop - at));
                return true;
            }
            at += kHttp.size();
        }
        from = end;
    }
}

void chooseNsgmlsCatalogue(ValEngineClass &engine, StrStoreW &catalogue)
{
    try {
        catalogue.clear();
        FileStoreW *document = engine.jobDocument();
        if (!document)
            return;
        StrStoreEx docType, xmlDeclaration;
        if (document->findLine(u"<!DOCTYPE", 2 | 4 | 8) >= 0)
            document->readToDelimiter(docType, u">", 1 | 2 | 4);
        if (document->findLine(u"<?xml", 2) >= 0)
            document->readToDelimiter(xmlDeclaration, u"?>", 1 | 2 | 4);
        const std::u16string_view text = docType.view();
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
            engine.addMessageNamedCat(postbits::kCondition, engine.msgIdIfEnabled(2019070529), postbits::MSG_ERROR,
                                      StrStoreW(u"Cannot determine the document type for running nsgmls. Could not "
                                                u"find a DOCTYPE or XML declaration."));
        }
    } catch (...) {
        rethrowGuarded(u"2011041117");
    }
}

} // namespace vtl

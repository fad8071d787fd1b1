// A fragment of a page (a table, a form, a snippet for a template) whose first start tag may not
// stand at the top of a document: the sections it belongs in are worked out from the
// configuration's context lists, entered into the element tree as implied elements, and named in
// one message, instead of reporting every element as misplaced.
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/TextSearch.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StructureStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/FindingType.h"
#include "platform/xml/QzNodeClassW.h"

#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

bool contains(std::u16string_view text, std::u16string_view word) noexcept
{
    return textsearch::findIn(text, word, 0, true) >= 0;
}

// Second flag word of an implied section: it is a section of the fragment and stays open at the
// end of the document.
constexpr uint32_t kImpliedSection = 0x804;
// The document-type flags of a fragment that was given an html section.
constexpr uint32_t kFragmentInHtml = 0x500;
constexpr int32_t kSectionsMessageId = 216;

} // namespace

bool MarkupChecker::implyDocumentSections(const IntStoreW &allowedParents)
{
    try {
        if (!cfg)
            return false;
        // A style start tag belongs in the head unless it is scoped.
        const bool headStyle =
            token->attributes.tagNameNode->name.view() == u"style" && !contains(token->text.view(), u"scoped");

        std::vector<std::u16string> chain; // innermost first
        IntStoreW parents = allowedParents;
        IntStoreW found, forbidden;
        for (;;) {
            std::u16string_view chosen, fallback;
            for (uint32_t i = 0; i < parents.count() && chosen.empty(); ++i) {
                const int32_t id = parents.items()[i];
                if (id < 0 || cfg->getItemType(CfgStore::kTagNames, CfgStore::kById, id) != 0)
                    continue;
                const std::u16string_view name = cfg->name(CfgStore::kTagNames, CfgStore::kById, id).view();
                if (fallback.empty() && !name.empty() && !cc::startsWithNoCase(name, u"cf"))
                    fallback = name;
                if ((cc::equalsNoCase(name, u"body") && !headStyle) || cc::equalsNoCase(name, u"head") ||
                    cc::equalsNoCase(name, u"form") || cc::equalsNoCase(name, u"html"))
                    chosen = name;
            }
            if (chosen.empty())
                chosen = fallback;
            if (chosen.empty())
                break;
            // Context lists may form a cycle: each section once.
            bool repeated = false;
            for (const std::u16string &name : chain)
                repeated = repeated || name == chosen;
            if (repeated)
                break;
            chain.emplace_back(chosen);
            int32_t position = -1;
            findElementDefinitions(position, found, nullptr, StrStoreW(chosen), 2);
            if (position == -1)
                break;
            IntStoreW ids;
            for (uint32_t i = 0; i < found.count() && found.items()[i] != -1; ++i)
                ids.add(found.items()[i], nullptr);
            collectContextLists(ids, parents, forbidden, true);
            if (parents.count() == 0)
                break;
        }
        if (chain.empty())
            return false;

        StructureStoreW *tree = structure();
        StrStoreW opening, closing;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            StrStoreEx name{StrStoreW(*it)};
            if (tree)
                if (QzNodeClassW *section = tree->openElement(name, true, false, 0))
                    section->addExtraFlags(kImpliedSection);
            opening << u"<" << std::u16string_view(*it) << u">";
        }
        if (cc::equalsNoCase(chain.back(), u"html"))
            setDocTypeFlags(kFragmentInHtml, true);
        for (const std::u16string &name : chain)
            closing << u"</" << std::u16string_view(name) << u">";

        StrStoreW text(u"Not a complete document. Assuming this HTML belongs in a ");
        text << opening << u" ... " << closing << u" section.";
        LocationRecord where;
        tagNameLocation(where);
        addMessageNamedCat(postoption::kPost, kSectionsMessageId, findingtype::kMessage, text, &where);
        return true;
    } catch (...) {
        rethrowGuarded(u"2011041136");
    }
}

} // namespace vtl

// What the checker gathers of a document's CSS and its later checks read: the lists of the
// declarations and selector groups it read (kept by the element tree), where their texts are kept,
// and the names the inline style sheets define in their selectors and by @namespace.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "language/VariableStore.h"

#include <string>
#include <unordered_set>

namespace vtl {

class StyleObject;
class StyleSelectorGroup;

class StyleSheetFacts {
public:
    // The first group whose selectors use the class, id or element, or null.
    StyleSelectorGroup *findSelectorGroupByClass(const StrStoreW &name) const;
    StyleSelectorGroup *findSelectorGroupById(const StrStoreW &name) const;
    StyleSelectorGroup *findSelectorGroupByElement(const StrStoreW &name) const;

    // The document's declarations and groups (not owned: the element tree keeps them).
    PointerArrayManagerT<StyleObject> *stylesarray = nullptr;
    PointerArrayManagerT<StyleSelectorGroup> *ssgarray = nullptr;
    // Where the texts of those lists are kept (see StrStoreW::settle).
    BlockSource *textStore = nullptr;
    // The style sheet's text, kept with those lists (StyleParseArgs::kept).
    StrStoreEx *sheetText = nullptr;
    // Names used in the selectors of inline style sheets.
    VariableStore declaredClassNames;
    VariableStore declaredIds;
    VariableStore declaredTypeSelectors;
    // Declared by @namespace: hashed, as a sheet may declare them by the thousand.
    std::unordered_set<std::u16string> namespacePrefixes;

private:
    template <class Search>
    StyleSelectorGroup *findSelectorGroupBy(Search &&search) const;
};

} // namespace vtl

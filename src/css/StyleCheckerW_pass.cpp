// The checks that run once a document's style sheets are read: each rule's selector checks just
// before its first declaration's, every declaration in document order, the rules without
// declarations, each rule as a whole, and last the sheet. Reaching a message limit ends the pass
// quietly.
#include "css/StyleCheckerW.h"

#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "options/OptionFlags.h"

namespace vtl {

namespace {

// The DOCTYPE names "HTML".
constexpr uint32_t kDocTypeHtml = 0x100;
constexpr int32_t kCaseSensitiveStringSet = 102;
constexpr int32_t kInvalidSelectorInGroup = 2010010500;

} // namespace

void StyleCheckerW::checkParsedStyles()
{
    try {
        if (!stylesarray || limitReached())
            return;
        if ((host->docTypeFlags() & kDocTypeHtml) && host->option(optflag::kCaseSensitiveSelectorNames))
            for (VariableStore *names : {&declaredTypeSelectors, &declaredClassNames, &declaredIds})
                if (names->type() != kCaseSensitiveStringSet)
                    names->setType(kCaseSensitiveStringSet);

        for (int32_t i = 0; i < stylesarray->inarray; ++i) {
            StyleObject *declaration = stylesarray->items[i];
            if (!declaration)
                continue;
            if (StyleSelectorGroup *group = declaration->selectorGroup;
                group && !(group->status & StyleSelectorGroup::kChecked))
                checkSelectorGroup(*group);
            checkDeclaration(*declaration);
            declaration->releaseTokens();
            if (limitReached())
                return;
        }
        // The selector checks may add groups while they run: the count is read afresh each time.
        for (int32_t i = 0; ssgarray && i < ssgarray->inarray; ++i) {
            StyleSelectorGroup *group = ssgarray->items[i];
            if (group && !(group->status & StyleSelectorGroup::kChecked))
                checkSelectorGroup(*group);
            if (limitReached())
                return;
        }
        for (int32_t i = 0; ssgarray && i < ssgarray->inarray; ++i) {
            StyleSelectorGroup *group = ssgarray->items[i];
            if (!group)
                throw Exception(u"2011093000: ssg is nullptr");
            checkRuleDeclarations(*group);
            // The tokens the rule checks made again from the sheet go with them.
            for (int32_t k = 0; k < group->declarations.inarray; ++k)
                if (StyleObject *declaration = group->declarations.items[k])
                    declaration->releaseTokens();
            if (limitReached())
                return;
        }
        if (limitReached())
            return;
        addSheetLevelNotes();
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041193");
    }
}

void StyleCheckerW::checkSelectorGroup(StyleSelectorGroup &group)
{
    try {
        group.status |= StyleSelectorGroup::kChecked;
        const SelectorGroupInHand inHand(groupInHand, group);
        if (group.isStyleAttribute())
            return;
        const int32_t selectorCount = group.selectors.inarray;
        for (int32_t i = 0; i < group.selectors.inarray; ++i) {
            StyleSelector *selector = group.selectors.items[i];
            if (!selector)
                continue;
            checkStyleSelector(group, *selector);
            if (selectorCount == 1)
                checkFontFaceWithoutAt(group);
        }
        if (group.selectors.inarray >= 2 && group.countInvalidSelectors() != 0)
            printWarning(kInvalidSelectorInGroup, locationAt(group.text, group.text.getString(), 0));
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041194");
    }
}

} // namespace vtl

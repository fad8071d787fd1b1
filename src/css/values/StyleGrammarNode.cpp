/*
 * Resets a grammar node to a single keyword leaf taken exactly once, releasing its former
 * subtrees.
 */
#include "css/checks/StyleGrammarNode.h"

namespace vtl {

void StyleGrammarNode::setKeyword(const char16_t *text)
{
    auto keyword = std::make_unique<SmallStrStoreW>();
    keyword->setString(text ? text : u"");
    payload = std::move(keyword);
    minCount = 1;
    maxCount = 1;
    left.reset();
    right.reset();
    kind = kKeyword;
}

} // namespace vtl

// A node of the small value grammars that some property values are matched against (the
// <position> keywords and lengths, for one): sequences and alternatives of keyword and value-type
// leaves, each with how often it must and may occur.
#pragma once

#include "core/SmallStrStoreW.h"

#include <cstdint>
#include <memory>

namespace vtl {

struct StyleGrammarNode {
    // Kinds.
    static constexpr uint32_t kSequence = 1;
    static constexpr uint32_t kAlternative = 2;
    // 3 and 4: the matcher's other two-child combinations; 5 and 6: a value token of one of two
    // type classes.
    static constexpr uint32_t kKeyword = 7;
    // The two-child combinations "one or both, any order" and "both, any order"; the leaves of one
    // length and of one percentage.
    static constexpr uint32_t kOneOrBoth = 3;
    static constexpr uint32_t kBoth = 4;
    static constexpr uint32_t kLengthLeaf = 5;
    static constexpr uint32_t kPercentageLeaf = 6;
    // maxCount: no limit.
    static constexpr uint32_t kUnlimited = 0xFFFFFFFF;

    StyleGrammarNode() = default;
    StyleGrammarNode(std::unique_ptr<StyleGrammarNode> leftChild, std::unique_ptr<StyleGrammarNode> rightChild,
                     uint32_t nodeKind)
        : left(std::move(leftChild)), right(std::move(rightChild)), kind(nodeKind)
    {
    }

    // Makes the node a keyword leaf occurring once; what it held before is released.
    void setKeyword(const char16_t *text);

    // The keyword of a keyword leaf; null for the other kinds.
    std::unique_ptr<SmallStrStoreW> payload;
    int32_t minCount = 1;
    // 0: it may not occur.
    uint32_t maxCount = 1;
    std::unique_ptr<StyleGrammarNode> left;
    std::unique_ptr<StyleGrammarNode> right;
    uint32_t kind = 0;
};

} // namespace vtl

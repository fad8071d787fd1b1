// The two matchers of the value grammars, over the declaration's token list and over its value
// text (through the checker's scratch token), and the three <position> grammars the checker keeps.
// Both matchers make the same choices; only how they read a token and keep a position differs.
#include "css/checks/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/checks/StyleGrammarNode.h"
#include "css/syntax/StyleObject.h"

#include <initializer_list>
#include <vector>

namespace vtl {

namespace {

using Node = StyleGrammarNode;
constexpr uint32_t kOneOrBoth = Node::kOneOrBoth;
constexpr uint32_t kBoth = Node::kBoth;
constexpr uint32_t kLengthLeaf = Node::kLengthLeaf;
constexpr uint32_t kPercentageLeaf = Node::kPercentageLeaf;

// Positions in the declaration's token list.
class TokenWalk {
public:
    using Position = uint32_t;
    explicit TokenWalk(StyleObject &declaration) : decl_(declaration) {}
    Position save() const { return decl_.tokenCursor; }
    void restore(Position p) { decl_.tokenCursor = p; }
    static uint64_t offset(Position p) { return p; }
    uint64_t here() const { return decl_.tokenCursor; }
    bool allConsumed() const { return decl_.tokenCursor >= decl_.tokenCount(); }
    // Matches one leaf against the next token and leaves the cursor past it on success. A failure
    // ends where it began: the keyword helper steps back itself, and the typed branch undoes its
    // own read below.
    bool leaf(const Node &node)
    {
        if (node.kind == Node::kKeyword)
            return matchStyleGrammarKeyword(decl_, node.payload ? node.payload->getString() : u"");
        if (!decl_.getToken_Next())
            return false;
        StyleCheckerW *checker = decl_.checker();
        const uint32_t mask = node.kind == kLengthLeaf ? valuetype::kLength : valuetype::kPercentage;
        if (checker && checker->checkValueTokenRun(decl_, nullptr, mask, 1, 1, 0x3400))
            return true;
        --decl_.tokenCursor;
        return false;
    }

private:
    StyleObject &decl_;
};

// Positions in the value text: the token lexed next (the checker's scratch token) and the text
// cursor after it.
class TextWalk {
public:
    // The text cursor alone cannot resume the walk, because one token is already lexed ahead of
    // it. The two are therefore saved and put back as a pair.
    struct Position {
        StyleTokenW next;
        uint32_t cursor = 0;
    };
    TextWalk(StyleCheckerW &checker, StyleObject &declaration) : checker_(checker), decl_(declaration) {}
    Position save() const { return Position{checker_.scratchToken, decl_.valueToken().cursor}; }
    void restore(const Position &p)
    {
        checker_.scratchToken = p.next;
        if (p.cursor <= uint32_t(decl_.valueToken().length()))
            decl_.valueToken().cursor = p.cursor;
    }
    // Doubling the cursor frees the lowest bit to say that the token lexed ahead is used up. With
    // "left" as the whole text the cursor stands at 4 both before and after the word is taken, so
    // only that bit tells 8 from 9.
    static uint64_t offset(const Position &p) { return uint64_t(p.cursor) * 2 + (p.next.isEmpty() ? 1 : 0); }
    // The offset of where the walk stands, without the copy of the token that save() makes.
    uint64_t here() const
    {
        // Must give the same number as offset(save()), because repeated() compares the two to
        // notice a repetition that took nothing.
        return uint64_t(decl_.valueToken().cursor) * 2 + (checker_.scratchToken.isEmpty() ? 1 : 0);
    }
    bool allConsumed() const { return checker_.scratchToken.isEmpty(); }
    bool leaf(const Node &node)
    {
        StyleTokenW &scratch = checker_.scratchToken;
        if (scratch.isEmpty())
            return false;
        bool accepted = false;
        if (node.kind == Node::kKeyword) {
            accepted = node.payload && cc::equalsNoCase(scratch.view(), node.payload->view());
        } else {
            // The scratch token's own matcher modes: trial, yes or no, that token.
            const uint32_t mask = node.kind == kLengthLeaf ? valuetype::kLength : valuetype::kPercentage;
            accepted = checker_.checkValueToken(decl_, nullptr, mask,
                                                matchopt::kUseScratchToken | matchopt::kUseCurrentToken |
                                                    matchopt::kBooleanResult | matchopt::kTrialMatch) != 0;
        }
        // The next token is lexed only after a match, so a refused leaf leaves the same token for
        // the next alternative to try.
        if (accepted)
            checker_.nextValueToken(scratch, decl_.valueToken(), nullptr, 1);
        return accepted;
    }

private:
    StyleCheckerW &checker_;
    StyleObject &decl_;
};

// Recursive descent over the node tree, written once for both walks. repeated() applies a node's
// counts and once() its kind; operands are entered through repeated(), so their own counts hold. A
// match may end before the input does, so a caller that wants the whole value has to test for what
// is left.
template <class Walk>
class GrammarMatch {
public:
    explicit GrammarMatch(Walk &walk) : walk_(walk) {}

    // The node between its least and most repetitions. A repetition that takes nothing ends the
    // count, so a node that matches empty cannot loop.
    bool repeated(const Node *node)
    {
        if (!node)
            return false;
        const auto start = walk_.save();
        uint32_t count = 0;
        // Takes as many repetitions as it can and does not give one back later to let a following
        // node match.
        while (node->maxCount == Node::kUnlimited || count < node->maxCount) {
            const auto before = walk_.save();
            if (!once(node)) {
                walk_.restore(before);
                break;
            }
            ++count;
            if (walk_.here() == Walk::offset(before))
                break;
        }
        // Zero repetitions are enough for an optional node: with minCount 0 a failed first try
        // still returns true, and the walk stands at its start again.
        if (int64_t(count) >= int64_t(node->minCount))
            return true;
        walk_.restore(start);
        return false;
    }

    bool once(const Node *node)
    {
        if (!node)
            return false;
        // Operators need both operands, so a half-built node fails before the walk moves. Leaves
        // go straight to the walk, and an unknown kind matches nothing.
        switch (node->kind) {
        case Node::kSequence:
        case Node::kAlternative:
        case kOneOrBoth:
        case kBoth:
            if (!node->left || !node->right)
                return false;
            break;
        case kLengthLeaf:
        case kPercentageLeaf:
        case Node::kKeyword: return walk_.leaf(*node);
        default: return false;
        }
        const auto start = walk_.save();
        switch (node->kind) {
        case Node::kSequence:
            if (repeated(node->left.get()) && repeated(node->right.get()))
                return true;
            walk_.restore(start);
            return false;
        case Node::kAlternative: return alternative(*node, start);
        default: return anyOrder(*node, start, node->kind == kBoth);
        }
    }

private:
    using Position = typename Walk::Position;

    // Prefers an alternative that uses up the input, then the one that reaches further. For the
    // tokens "left 10px" in fullPosition(), the single-value branch stops after "left" at offset 1
    // while the other branch takes both tokens, so the second is kept.
    bool alternative(const Node &node, const Position &start)
    {
        const bool first = repeated(node.left.get());
        const uint64_t firstEnd = walk_.here();
        if (first && walk_.allConsumed())
            return true;
        walk_.restore(start);
        const bool second = repeated(node.right.get());
        const uint64_t secondEnd = walk_.here();
        if (second && (!first || walk_.allConsumed() || secondEnd > firstEnd))
            return true;
        // The walk was rewound for the second try, so the first alternative has to be matched
        // again to leave the walk at its end.
        walk_.restore(start);
        // On a tie the first stands.
        return first && repeated(node.left.get());
    }

    // x, then y: required, or optional (y restores itself when it fails).
    bool inOrder(const Node *x, const Node *y, bool bothRequired, const Position &start)
    {
        if (repeated(x) && (repeated(y) || !bothRequired))
            return true;
        walk_.restore(start);
        return false;
    }

    // || (one or both, any order) and && (both, any order): the order that goes further.
    bool anyOrder(const Node &node, const Position &start, bool bothRequired)
    {
        // Each operand is first tried alone from the same start, just to learn how far it reaches.
        // The walk is then rewound and the chosen order is matched from the beginning.
        const Node *a = node.left.get();
        const Node *b = node.right.get();
        const bool first = repeated(a);
        const uint64_t firstEnd = walk_.here();
        if (first && walk_.allConsumed()) {
            if (!bothRequired)
                return true;
            // Nothing is left for the other operand.
            walk_.restore(start);
            return false;
        }
        walk_.restore(start);
        const bool second = repeated(b);
        const uint64_t secondEnd = walk_.here();
        if (second && walk_.allConsumed()) {
            if (!bothRequired)
                return true;
            walk_.restore(start);
            return false;
        }
        walk_.restore(start);
        if (!first && !second)
            return false;
        if (first && !second)
            return inOrder(a, b, bothRequired, start);
        if (second && !first)
            return inOrder(b, a, bothRequired, start);
        if (secondEnd > firstEnd)
            return inOrder(b, a, bothRequired, start);
        if (firstEnd > secondEnd)
            return inOrder(a, b, bothRequired, start);
        // A tie is settled by running both orders. In css21Position() "center left" lets either
        // keyword set take "center": horizontal first ends after that one token, while vertical
        // first goes on to take "left" and wins.
        const bool ab = inOrder(a, b, bothRequired, start);
        if (ab && walk_.allConsumed())
            return true;
        const uint64_t abEnd = walk_.here();
        walk_.restore(start);
        const bool ba = inOrder(b, a, bothRequired, start);
        if (ba && (!ab || walk_.allConsumed() || walk_.here() > abEnd))
            return true;
        // The reverse order has moved the walk, so the preferred order is matched once more to
        // restore its end position.
        walk_.restore(start);
        return ab && inOrder(a, b, bothRequired, start);
    }

    Walk &walk_;
};

// --- Building the <position> grammars

using NodePtr = std::unique_ptr<Node>;

NodePtr keyword(const char16_t *word)
{
    auto node = std::make_unique<Node>();
    node->setKeyword(word);
    return node;
}

NodePtr leaf(uint32_t kind)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

NodePtr pair(NodePtr a, NodePtr b, uint32_t kind)
{
    return std::make_unique<Node>(std::move(a), std::move(b), kind);
}

// a | b | c ...: the earlier alternative first on a tie.
NodePtr anyOf(std::initializer_list<const char16_t *> words, NodePtr (*extra)() = nullptr)
{
    // At least one word or an extra is required, since back() is read below. The extra arrives as
    // a builder function and not as a node because a node has a single owner, so every use needs a
    // subtree of its own.
    std::vector<NodePtr> items;
    if (extra)
        items.push_back(extra());
    for (const char16_t *w : words)
        items.push_back(keyword(w));
    // Folds from the right, so a, b, c become a | (b | c). For three items the last one seeds the
    // result and i then takes the values 1 and 0.
    NodePtr out = std::move(items.back());
    for (size_t i = items.size() - 1; i-- > 0;)
        out = pair(std::move(items[i]), std::move(out), Node::kAlternative);
    return out;
}

// percentage | length
NodePtr lengthPercentage()
{
    return pair(leaf(kPercentageLeaf), leaf(kLengthLeaf), Node::kAlternative);
}

NodePtr optional(NodePtr node)
{
    // Takes effect where the node is entered through repeated(), as an operand is. A root handed
    // to once() ignores its own counts.
    node->minCount = 0;
    return node;
}

// Accepts a single value, an edge pair with optional offsets in either order, or two values with
// the horizontal one first. The tokens "left 10px top 20px" need the kBoth branch: the horizontal
// part takes two tokens, the vertical part the other two, and offset 4 beats the 1 of the single
// value.
NodePtr fullPosition()
{
    NodePtr single =
        pair(leaf(kLengthLeaf),
             pair(leaf(kPercentageLeaf), anyOf({u"bottom", u"top", u"right", u"left", u"center"}), Node::kAlternative),
             Node::kAlternative);
    NodePtr horizontal =
        pair(keyword(u"center"), pair(anyOf({u"left", u"right"}), optional(lengthPercentage()), Node::kSequence),
             Node::kAlternative);
    NodePtr vertical =
        pair(keyword(u"center"), pair(anyOf({u"top", u"bottom"}), optional(lengthPercentage()), Node::kSequence),
             Node::kAlternative);
    // A length may stand here without an edge keyword, and that fixes the order: this branch takes
    // "10px top" but not "top 10px".
    NodePtr twoValues = pair(anyOf({u"left", u"center", u"right"}, lengthPercentage),
                             anyOf({u"top", u"center", u"bottom"}, lengthPercentage), Node::kSequence);
    return pair(std::move(single),
                pair(pair(std::move(horizontal), std::move(vertical), kBoth), std::move(twoValues), Node::kAlternative),
                Node::kAlternative);
}

// Lengths are tied to their place, horizontal then optional vertical, while two keywords may come
// in either order. "top left" fails in the first branch at "top" and is taken by the second.
NodePtr css21Position()
{
    NodePtr values = pair(anyOf({u"left", u"center", u"right"}, lengthPercentage),
                          optional(anyOf({u"top", u"center", u"bottom"}, lengthPercentage)), Node::kSequence);
    NodePtr keywords = pair(anyOf({u"left", u"center", u"right"}), anyOf({u"top", u"center", u"bottom"}), kOneOrBoth);
    return pair(std::move(values), std::move(keywords), Node::kAlternative);
}

// Offsets from an edge are accepted only when both axes have one, so "right 10px bottom 5px"
// matches whole. With "left 10px top" the best branch stops after two tokens and leaves "top"
// over.
NodePtr fixedFormPosition()
{
    NodePtr offsets = pair(pair(anyOf({u"left", u"right"}), lengthPercentage(), Node::kSequence),
                           pair(anyOf({u"top", u"bottom"}), lengthPercentage(), Node::kSequence), kBoth);
    NodePtr keywords = pair(anyOf({u"left", u"center", u"right"}), anyOf({u"top", u"center", u"bottom"}), kOneOrBoth);
    NodePtr lengthLast = [] {
        NodePtr h = anyOf({u"left", u"center", u"right"});
        h = pair(std::move(h), lengthPercentage(), Node::kAlternative);
        NodePtr v = anyOf({u"top", u"center", u"bottom"});
        v = pair(std::move(v), lengthPercentage(), Node::kAlternative);
        return pair(std::move(h), optional(std::move(v)), Node::kSequence);
    }();
    return pair(std::move(offsets), pair(std::move(keywords), std::move(lengthLast), Node::kAlternative),
                Node::kAlternative);
}

} // namespace

// On a match the cursor stays past the token; on a mismatch, or with a null keyword, the token
// just read is given back.
bool matchStyleGrammarKeyword(StyleObject &declaration, const char16_t *keyword)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (keyword && cc::equalsNoCase(token->view(), keyword))
        return true;
    --declaration.tokenCursor;
    return false;
}

// Starts at once(), so the root's own repetition counts are not applied, unlike those of its
// operands. A null node gives false.
bool matchStyleGrammarNode(StyleObject &declaration, const StyleGrammarNode *node)
{
    TokenWalk walk(declaration);
    return GrammarMatch<TokenWalk>(walk).once(node);
}

// The scratch token must already hold the first token of the value, because the walk tests it
// before it lexes anything. Here the root's repetition counts apply.
bool matchStyleGrammarText(StyleObject &declaration, const StyleGrammarNode *node)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker || !node)
        return false;
    TextWalk walk(*checker, declaration);
    return GrammarMatch<TextWalk>(walk).repeated(node);
}

// The same walk as matchStyleGrammarText(), but the root is matched exactly once whatever its
// counts say.
bool matchStyleGrammarTextNode(StyleObject &declaration, const StyleGrammarNode *node)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker || !node)
        return false;
    TextWalk walk(*checker, declaration);
    return GrammarMatch<TextWalk>(walk).once(node);
}

void StyleCheckerW::buildPositionGrammars()
{
    // The three slots are filled together, so testing the first one covers them all. The trees are
    // built on the first call in the process and shared afterwards; a checker holds plain pointers
    // and must neither change nor free them.
    if (valueGrammars[kFullPositionGrammar])
        return;
    // Kept to the process's end: the checkers of every job read them.
    static const StyleGrammarNode *const trees[] = {fullPosition().release(), css21Position().release(),
                                                    fixedFormPosition().release()};
    valueGrammars[kFullPositionGrammar] = trees[0];
    valueGrammars[kCss21PositionGrammar] = trees[1];
    valueGrammars[kFixedPositionGrammar] = trees[2];
}

} // namespace vtl

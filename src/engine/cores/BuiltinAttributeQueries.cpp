// The cores that test the current tag's attributes: a value against a text, whether "=" was
// written, whether the value is blank, and how many attributes the tag has.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

constexpr int32_t kHasEqualOutOfRange = 98081708;
constexpr int32_t kValueEmptyOutOfRange = 2011090200;

// The node of an attribute number below the node count, else null (a negative number is out of
// range, as an unsigned comparison makes it).
AttNodeClass *attributeNode(const InterpreterW &in, int32_t index)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    // Number 0 passes too: node 0 carries the tag's own name, so with a nodeCount of 3 the
    // accepted numbers are 0, 1 and 2.
    if (!nodes || index < 0 || static_cast<uint32_t>(index) >= nodes->nodeCount)
        return nullptr;
    return nodes->getAt(index);
}

// Compares whole words between HTML spaces: "primary" is found in "btn primary" but not in
// "btn-primary".
bool hasWordNoCase(std::u16string_view value, std::u16string_view word)
{
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && cc::isHtmlSpace(value[i]))
            ++i;
        const size_t start = i;
        while (i < value.size() && !cc::isHtmlSpace(value[i]))
            ++i;
        // After trailing spaces the last run is empty; without i > start it would equal an empty
        // word.
        if (i > start && cc::equalsNoCase(value.substr(start, i - start), word))
            return true;
    }
    return false;
}

} // namespace

bool hasAttWithStringValue(InterpreterW &in, ErrorStoreW &error, std::u16string_view name, std::u16string_view text,
                           uint32_t flags)
{
    if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"hasAttWithStringValue()"))
        return false;
    const AttNodeListClass *nodes = currentTagNodes(in);
    const int32_t index = nodes ? nodes->findAttByName(name) : 0;
    // Index 0 means not found here, so it must not reach attributeNode, which would hand back the
    // tag name's node.
    AttNodeClass *node = index > 0 ? attributeNode(in, index) : nullptr;
    // An attribute written without "=" fails even when the text asked for is empty.
    if (!node || !node->hasValue)
        return false;
    PooledString value(in.stringPool);
    getAttValueCopy(in, *value, error, index, 1);
    value->trim();
    if (!(flags & 1))
        return cc::equalsNoCase(value->view(), text);
    // The substring test is a cheap first filter; the word test decides. A text that itself
    // contains a space, such as "a b", therefore matches no word.
    return cc::containsNoCase(value->view(), text) && hasWordNoCase(value->view(), text);
}

bool hasEqual(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"hasEqual()"))
        return false;
    const AttNodeClass *node = attributeNode(in, index);
    if (!node) {
        // A tag without a node list ends here as well, so a false answer may come with an error
        // set.
        error.set(kHasEqualOutOfRange, u"attribute number out of range for hasEqual()");
        return false;
    }
    return node->hasValue;
}

bool isAttValueEmpty(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"isAttValueEmpty()") || !CheckView::of(in))
        return false;
    const AttNodeClass *node = attributeNode(in, index);
    if (!node) {
        error.set(kValueEmptyOutOfRange, u"attribute number out of range for isAttValueEmpty()");
        return false;
    }
    // A missing "=" is not an empty value, whereas alt="" is: its loop has nothing to reject and
    // the answer is true.
    if (!node->hasValue)
        return false;
    for (const char16_t c : node->valueText.view())
        if (!cc::isHtmlSpace(c))
            return false;
    return true;
}

int32_t getNumAttributes(const InterpreterW &in) noexcept
{
    const AttNodeListClass *nodes = currentTagNodes(in);
    // Node 0, the tag name, is not counted: 4 nodes give 3 attributes. The test for more than 0
    // keeps an empty list from giving -1.
    return nodes && nodes->nodeCount > 0 ? static_cast<int32_t>(nodes->nodeCount) - 1 : 0;
}

} // namespace vtl

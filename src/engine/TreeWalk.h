// A walk over the nodes below a node of the element tree, in document order. It keeps its own
// stack: the trees of documents may nest deeply.
#pragma once

#include "platform/QzNodeClassW.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vtl {

// Visits every node below root; the visit answers whether to go on into the node's children.
template <typename Visit>
void walkBelow(QzNodeClassW &root, Visit visit)
{
    std::vector<std::pair<QzNodeClassW *, int32_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        auto &[node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            continue;
        }
        QzNodeClassW *child = node->child(next++);
        if (child && visit(*child) && child->childCount() > 0)
            stack.emplace_back(child, 0);
    }
}

} // namespace vtl

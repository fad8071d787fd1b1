// Building small node trees and showing them compactly in test expectations.
#pragma once

#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include "support/TestUtil.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vtl::test {

using Attributes = std::initializer_list<std::pair<const char16_t *, const char16_t *>>;

// A child element with raw (undecoded) attribute values.
inline QzNodeClassW *addElement(QzNodeClassW &parent, const char16_t *name, Attributes attributes = {})
{
    QzNodeClassW *node = parent.addChildElement(name, 0);
    for (const auto &[key, value] : attributes)
        node->addAttributeRaw(StrStoreW(key), StrStoreW(value));
    return node;
}

inline QzNodeClassW *addText(QzNodeClassW &parent, const char16_t *text, uint32_t textFlags = 0)
{
    QzNodeClassW *node = parent.addChildElement(nullptr, 0);
    StrStoreEx t{StrStoreW(text)};
    node->setText(&t, textFlags);
    return node;
}

inline QzNodeClassW *addLines(QzNodeClassW &parent, const char16_t *text, uint32_t nodeFlags = 0)
{
    QzNodeClassW *node = parent.addChildElement(nullptr, 0);
    node->setMultiLineText(text);
    node->flags |= nodeFlags;
    return node;
}

// name(attribute=value,...)[child,...]; a text as 'text', a multi-line text as <line/line>,
// a kind-0 node as [children], a skipped node as ~. Values by the value rule; "-" for none.
inline std::string shape(const QzNodeClassW &node)
{
    std::string out;
    auto childrenOf = [&](const QzNodeClassW &n) {
        std::string s;
        for (int32_t i = 0; i < n.childCount(); ++i) {
            if (i)
                s += ",";
            s += n.child(i) ? shape(*n.child(i)) : "null";
        }
        return s;
    };
    switch (node.kind()) {
    case QzNodeClassW::kText: return "'" + (node.text() ? u8(*node.text()) : std::string()) + "'";
    case QzNodeClassW::kMultiLineText: {
        out = "<";
        const FileStoreW *store = node.lines();
        for (int i = 0; store && i < store->getLineCount(); ++i)
            out += (i ? "/" : "") + u8(*store->getLineStore(i));
        return out + ">";
    }
    case QzNodeClassW::kSkipped: return "~";
    case QzNodeClassW::kElement: {
        const ElementDataW &data = *node.element();
        out = data.tagName() ? u8(data.tagName()->name) : std::string("?");
        if (data.recordCount() > 1) {
            out += "(";
            for (int32_t i = 1; i < data.recordCount(); ++i) {
                NameValueRecordW *r = data.record(i);
                const StrStoreW *v = r->value();
                out += (i > 1 ? "," : "") + u8(r->name) + "=" + (v ? u8(*v) : std::string("-"));
            }
            out += ")";
        }
        if (node.childCount() > 0)
            out += "[" + childrenOf(node) + "]";
        return out;
    }
    default: return "[" + childrenOf(node) + "]";
    }
}

} // namespace vtl::test

// JSON text of values: the reader (plain, or with the source location of every value) and the
// writer.
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace vtl {

namespace {

const char16_t *skipSpace(const char16_t *p) noexcept
{
    while (*p && cc::isSpace(*p))
        ++p;
    return p;
}

bool isNumberPunctuation(char16_t c) noexcept
{
    return c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
}

bool matchWord(const char16_t *p, std::u16string_view word) noexcept
{
    for (size_t i = 0; i < word.size(); ++i)
        if (p[i] != word[i])
            return false;
    return true;
}

void appendGeneralText(StrStoreW &output, double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    for (const char *p = buf; p < r.ptr; ++p)
        output.appendChar(static_cast<char16_t>(*p));
}

void appendHexUnit(StrStoreW &output, char16_t c)
{
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    output += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        output.appendChar(kHex[(c >> shift) & 0xF]);
}

} // namespace

void appendJsonStringLiteral(StrStoreW &output, std::u16string_view text)
{
    output.appendChar(u'"');
    for (char16_t c : text) {
        switch (c) {
        case u'\\': output += u"\\\\"; break;
        case u'"': output += u"\\\""; break;
        case u'/': output += u"\\/"; break;
        case u'\b': output += u"\\b"; break;
        case u'\f': output += u"\\f"; break;
        case u'\n': output += u"\\n"; break;
        case u'\r': output += u"\\r"; break;
        case u'\t': output += u"\\t"; break;
        default:
            // JSON allows no raw control character in a string.
            if (c < 0x20)
                appendHexUnit(output, c);
            else
                output.appendChar(c);
            break;
        }
    }
    output.appendChar(u'"');
}

// --- Reader

int VariableStore::fromJSON(JsonCursor &cursor, uint32_t flags)
{
    return fromJSONAt(cursor, flags, 0);
}

int VariableStore::fromJSONAt(JsonCursor &c, uint32_t flags, int depth)
{
    setUndefined();
    if (!c.cursor)
        return 0;
    c.cursor = skipSpace(c.cursor);

    const bool located = !(flags & 1) && (c.flags & JsonCursor::kLocated) && c.source;
    VariableStore *target = this;
    if (located) {
        setType(kArray);
        target = getArrayElement(0);
    }

    // The value's first and last characters, for its location.
    const char16_t *first = c.cursor;
    const char16_t *last = nullptr;
    const char16_t ch = *c.cursor;

    if (ch == u'"') {
        const char16_t *end = nullptr;
        StrStoreW &text = target->resetToString();
        // Lenient: an unknown escape keeps its backslash.
        if (!StrStoreW::parseJsonString(&text, c.cursor, &end, nullptr, 0))
            return 0;
        last = end - 1;
        c.cursor = end;
    } else if (ch == u'-' || cc::isAsciiDigit(ch)) {
        const char16_t *p = c.cursor + 1;
        bool fraction = false;
        for (;;) {
            while (cc::isAsciiDigit(*p))
                ++p;
            if (!isNumberPunctuation(*p))
                break;
            fraction = true;
            ++p;
        }
        const std::u16string number(c.cursor, p);
        if (fraction)
            target->setDouble(wideToDouble(number.c_str(), nullptr));
        else
            target->setInt(wideToLong(number.c_str(), nullptr));
        last = p - 1;
        c.cursor = p;
    } else if (ch == u'[' || ch == u'{') {
        if (depth >= kMaxJsonDepth)
            return 0;
        const char16_t close = ch == u'[' ? u']' : u'}';
        target->setType(kArray);
        c.cursor = skipSpace(c.cursor + 1);
        first = c.cursor;
        while (*c.cursor != close) {
            VariableStore *element;
            if (ch == u'[') {
                element = target->getArrayElement(static_cast<int32_t>(target->array()->count()));
            } else {
                VariableStore name;
                if (!name.fromJSONAt(c, 1, depth + 1) || name.type_ != kString)
                    return 0;
                c.cursor = skipSpace(c.cursor);
                if (*c.cursor != u':')
                    return 0;
                c.cursor = skipSpace(c.cursor + 1);
                element = target->getElementByKey(name, 1);
            }
            if (!element->fromJSONAt(c, 0, depth + 1))
                return 0;
            c.cursor = skipSpace(c.cursor);
            if (*c.cursor == u',')
                c.cursor = skipSpace(c.cursor + 1);
            else if (*c.cursor != close)
                return 0;
        }
        last = c.cursor;
        ++c.cursor;
    } else if (ch == u't' && matchWord(c.cursor, u"true")) {
        target->setInt(1);
        last = c.cursor + 3;
        c.cursor += 4;
    } else if (ch == u'f' && matchWord(c.cursor, u"false")) {
        target->setInt(0);
        last = c.cursor + 4;
        c.cursor += 5;
    } else if (ch == u'n' && matchWord(c.cursor, u"null")) {
        last = c.cursor + 3;
        c.cursor += 4;
    } else {
        return 0;
    }

    if (located) {
        LocationRecord *where = getArrayElement(1)->asLocation();
        const char16_t *text = c.source->getString();
        c.source->getLocation(*where, static_cast<int>(first - text), 0);
        where->charLength = static_cast<int32_t>(last - first + 1);
    }
    return 1;
}

// --- Writer

bool VariableStore::toJSON(StrStoreW &output, bool append) const
{
    if (!append)
        output.clear();
    return writeJSON(output, 0);
}

bool VariableStore::writeJSON(StrStoreW &output, int depth) const
{
    switch (type_) {
    case kString: appendJsonStringLiteral(output, str_ ? str_->view() : std::u16string_view()); return true;
    case kInteger: appendIntegerText(output, payload_.i); return true;
    case kDouble:
        // JSON has no literal for NaN or the infinities.
        if (std::isfinite(payload_.d))
            appendGeneralText(output, payload_.d);
        else
            output += u"null";
        return true;
    case kArray: break;
    default: output += u"null"; return true;
    }

    if (depth >= kMaxJsonDepth) {
        output += u"null";
        return false;
    }
    const VariableArray &a = *payload_.array;
    bool complete = true;
    const auto writeElement = [&](uint32_t index) {
        const VariableStore *element = a.at(index);
        if (!element)
            output += u"null";
        else if (!element->writeJSON(output, depth + 1))
            complete = false;
    };

    if (!a.hasKeys()) {
        output.appendChar(u'[');
        for (uint32_t i = 0; i < a.count(); ++i) {
            if (i)
                output.appendChar(u',');
            writeElement(i);
        }
        output.appendChar(u']');
        return complete;
    }

    // An object. Elements that no key names are written under their index, so that an array
    // with both keyed and positional elements loses none of them.
    std::vector<const VariableKeyEntry *> keyOf(a.count(), nullptr);
    std::vector<const VariableKeyEntry *> extra;
    for (uint32_t k = 0; k < a.keyCount(); ++k) {
        const VariableKeyEntry *entry = a.keyAt(k);
        if (!entry)
            continue;
        if (entry->index >= 0 && static_cast<uint32_t>(entry->index) < a.count() && !keyOf[entry->index])
            keyOf[entry->index] = entry;
        else
            extra.push_back(entry);
    }
    output.appendChar(u'{');
    bool firstMember = true;
    const auto writeName = [&](std::u16string_view name) {
        if (!firstMember)
            output.appendChar(u',');
        firstMember = false;
        appendJsonStringLiteral(output, name);
        output.appendChar(u':');
    };
    StrStoreW indexText;
    for (uint32_t i = 0; i < a.count(); ++i) {
        if (keyOf[i]) {
            writeName(keyOf[i]->key.view());
        } else {
            if (!a.at(i))
                continue;
            indexText.clear();
            appendIntegerText(indexText, static_cast<int32_t>(i));
            writeName(indexText.view());
        }
        writeElement(i);
    }
    for (const VariableKeyEntry *entry : extra) {
        writeName(entry->key.view());
        if (entry->index >= 0)
            writeElement(static_cast<uint32_t>(entry->index));
        else
            output += u"null";
    }
    output.appendChar(u'}');
    return complete;
}

} // namespace vtl

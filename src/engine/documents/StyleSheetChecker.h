// The style-sheet checker as the engine reaches it. The CSS layer lies above the engine: it
// installs a StyleSheetService when the library is attached, and the engine asks that service for
// its one checker and for what it needs to know of declarations and selector groups. Without the
// service the engine keeps the base classes here, which read no CSS.
#pragma once

#include "core/StringArrayStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

class CssReferenceTable;
struct LocationRecord;
class StrStoreEx;
class StrStoreW;
class StyleObject;
class StyleSelectorGroup;
class StyleCheckHost;
class StyleTokenW;
class VariableStringSet;

// The CSS of one document: its declarations and selector groups. The element tree keeps it, so
// that it lives as long as the result does.
class StyleSheetData {
public:
    virtual ~StyleSheetData() = default;
    // Gives back spare capacity once the document is done.
    virtual void compact() = 0;
};

// One engine's checker.
class StyleSheetChecker {
public:
    virtual ~StyleSheetChecker() = default;
    // Points the checker at the current document's CSS (made on first use).
    virtual void attachStyleLists() {}
    // A style-sheet document; false when nothing read it.
    virtual bool checkStyleSheet() { return false; }
    // The text of a style element; ampRuntime: the amp-runtime style element of an AMP document.
    virtual void parseStyleElement(StrStoreEx &styles, bool ampRuntime)
    {
        (void)styles;
        (void)ampRuntime;
    }
    // A style attribute's decoded value, read into a new group for the element that carries it;
    // passed: the check was asked for with option 4. The group, or null.
    virtual StyleSelectorGroup *parseStyleAttribute(StrStoreEx &value, const StrStoreEx &elementName, bool passed)
    {
        (void)value;
        (void)elementName;
        (void)passed;
        return nullptr;
    }

    // The checks of everything parsed so far, once the document is read.
    virtual void checkParsedStyles() {}
    // Whether a presentation attribute's value (decoded, with its locations) is a valid value of
    // the CSS property; nothing is reported.
    virtual bool acceptsPropertyValue(std::u16string_view property, const StrStoreEx &value)
    {
        (void)property;
        (void)value;
        return true;
    }
    // Whether an attribute value as written, trimmed, is of a CSS value type of the attribute
    // configuration (length, percentage, angle, colour); an empty value is not checked.
    virtual bool acceptsValueOfType(int32_t valueType, const StrStoreEx &value)
    {
        (void)valueType;
        (void)value;
        return true;
    }

    // Whether a declaration's value uses var() or env() (and cannot be judged); the first answer
    // for a declaration gives the notes on those functions.
    virtual bool checkVarAndEnv(StyleObject &declaration)
    {
        (void)declaration;
        return false;
    }

    // Whether an HTML media attribute's value (decoded, with its locations) is a media query
    // list; context 0. Its findings are posted.
    virtual bool checkMediaQueryList(const StrStoreEx &text, int context)
    {
        (void)text;
        (void)context;
        return true;
    }

    // A source size list (the decoded value of sizes, imagesizes or heights, with its locations,
    // under the attribute's name): false when the value does not begin with one; otherwise what
    // follows the list is checked with the checker's own messages, and true.
    virtual bool checkSourceSizeAttribute(const StrStoreEx &name, const StrStoreEx &value)
    {
        (void)name;
        (void)value;
        return true;
    }

    // The url() values of a style attribute's decoded value, recorded as links (the link pass,
    // which does not parse CSS).
    virtual void collectUrlLinks(const StrStoreEx &styles) { (void)styles; }
    // Whether the text (decoded, with its locations) is a valid call of the CSS function ("rgb",
    // "url") under the request flags of the function check; its findings are posted.
    virtual bool checkFunctionText(std::u16string_view name, const StrStoreEx &text, uint32_t flags)
    {
        (void)name;
        (void)text;
        (void)flags;
        return true;
    }

    // The names of one kind (0 type selectors, 1 classes, 2 ids) that the selectors of the
    // document's inline style sheets use; null when none were collected.
    virtual const VariableStringSet *declaredSelectorNames(int kind) const
    {
        (void)kind;
        return nullptr;
    }
    // The location of the first rule whose selectors use the name; false when none does.
    virtual bool declaredSelectorLocation(int kind, std::u16string_view name, LocationRecord &out) const
    {
        (void)kind;
        (void)name;
        (void)out;
        return false;
    }

    // Texts the configuration's programs hand over (value string 12), each once.
    StringArrayStore programStrings;
};

// What the engine asks of the CSS layer. Each answer of this base is that of an engine without it.
class StyleSheetService {
public:
    virtual ~StyleSheetService() = default;
    virtual std::unique_ptr<StyleSheetChecker> makeChecker(StyleCheckHost &host) const;
    // A known CSS property other than "fill"; option 1: a vendor prefix may come first.
    virtual bool isPropertyName(std::u16string_view name, uint32_t options) const;
    // Index of the group's first declaration of the property (ignoring case), or -1.
    virtual int32_t findProperty(const StyleSelectorGroup &group, std::u16string_view name) const;
    // A declaration's flag word, its option word (the second flag word), its property id.
    virtual uint32_t declarationFlags(const StyleObject &declaration) const;
    virtual uint32_t declarationOptions(const StyleObject &declaration) const;
    virtual int32_t declarationPropertyId(const StyleObject &declaration) const;
    virtual std::u16string_view declarationName(const StyleObject &declaration) const;
    virtual std::u16string_view declarationValue(const StyleObject &declaration) const;
    virtual std::u16string_view tokenText(const StyleTokenW &token) const;
    // Appends the invalid-value sentence for the token (flag 2: "(or misplaced)"); result bit 1:
    // advice was given, so the text needs no syntax help.
    virtual uint32_t formatInvalidValueMessage(StyleObject &declaration, StrStoreW &out, const StyleTokenW &valueToken,
                                               uint32_t flags) const;
    // Replaces out with the reference's help for the declaration's value (the table's help
    // options); without a table, or without the CSS layer, out is emptied.
    virtual void valueHelpText(StrStoreW &out, StyleObject &declaration, CssReferenceTable *table,
                               uint32_t options) const;
};

// An SVG presentation attribute's value with every number that has no unit (a length in user
// units there) written in pixels, as a declaration needs it; empty when no number changed.
std::u16string svgLengthsInCssUnits(std::u16string_view value);

// The installed service; the base until the CSS layer installs its own.
const StyleSheetService &styleSheetService() noexcept;
void setStyleSheetService(const StyleSheetService *service) noexcept;

} // namespace vtl

// What the CSS parser calls of the checks while it reads: the at-rules (each read by its own
// handler), the selector group of each rule, whether an at-rule may stand in a style rule's
// block, and the insecure-content check of a url(). The checker implements it.
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class StrStoreEx;
class StrStoreW;
class StyleSelectorGroup;
struct StyleParseArgs;

class StyleParserChecks {
public:
    // The at-rule at the cursor of args.styles (on the '@' or on white space before it); the
    // cursor is left where reading goes on.
    virtual void parseAtRule(StyleParseArgs &args) = 0;
    // Group flags: 1 a style attribute's group, 2 a selector-list argument's, 4 a nested rule's,
    // 8 the declarations of a group rule nested in a style rule.
    virtual StyleSelectorGroup *addSelectorGroup(StyleParseArgs *args, const StrStoreEx *selectorText,
                                                 uint8_t groupFlags) = 0;
    // Whether the at-rule at '@' may stand in a style rule's block: a group rule with a block.
    virtual bool nestableAtRule(StrStoreEx &styles, const char16_t *at) = 0;
    // On a page requested over HTTPS, an http: or ftp: URL is reported (up to 5 times); the
    // message stands at the start of where.
    virtual void checkInsecureContentUrl(ErrorStoreW &status, const StrStoreW &url, StrStoreEx &where) = 0;

protected:
    ~StyleParserChecks() = default;
};

} // namespace vtl

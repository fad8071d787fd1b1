// One CSS declaration: the property or descriptor name, the value with its document locations,
// the value's tokens (made when a check first asks for them), the context the declaration stood
// in, the property id and vendor prefix of its name, and the messages the value checks hold back
// until they know whether an alternative of the value matched.
//
// The declaration parser makes one for every declaration it reads; the document's declaration
// list owns it, and its rule's selector group refers to it. The later property and value checks
// read everything through this class: the flags below, the token list (tokenize, getToken_Next,
// getValueToken), the deferred messages and the message helpers. A production that may fail
// reads the tokens inside a ParseAttempt, which puts the token cursor back unless it is kept.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "css/syntax/StyleTokenW.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vtl {

class BlockSource;
class CssReferenceTable;
class StyleCheckerW;
class StyleSelectorGroup;
class StyleCheckHost;

// Bits of StyleObject::flags.
namespace declflag {
// The value is handled: none of the deferred messages is posted.
constexpr uint32_t kValueHandled = 0x2;
constexpr uint32_t kImportant = 0x4;
// A quoted string was accepted; a recogniser met a minus sign.
constexpr uint32_t kQuotedString = 0x40;
constexpr uint32_t kNegativeValue = 0x80;
// What the accepted value needs: CSS3, only CSS 2.1 (gone in CSS3), CSS4.
constexpr uint32_t kCss3Value = 0x100;
constexpr uint32_t kCss21OnlyValue = 0x400;
// The name carried an IE-hack prefix ('_', '*' or '#') before a known name.
constexpr uint32_t kNameHack = 0x800;
// The value starts with -khtml-, -moz-, -ms-, -o- or -webkit-.
constexpr uint32_t kVendorPrefixedValue = 0x1000;
constexpr uint32_t kAbsoluteUnitUsed = 0x2000;
// The property notes: the rule's vendor variants of this property were judged; the var() and
// env() notes were given for this declaration; a companion list was judged for its rule.
constexpr uint32_t kVariantsChecked = 0x8;
constexpr uint32_t kVarNoteGiven = 0x10;
constexpr uint32_t kEnvNoteGiven = 0x20;
constexpr uint32_t kCompanionsChecked = 0x10000;
// The value is accepted whole, its rest not checked.
constexpr uint32_t kValueUnchecked = 0x20000;
// The value carried an IE hack ("\9", "\0" or "!important!").
constexpr uint32_t kValueHack = 0x40000;
constexpr uint32_t kCss4Value = 0x80000;
constexpr uint32_t kGradient = 0x100000;
// A single transition of the value was "none" (set by the single-transition item check).
constexpr uint32_t kTransitionNoneUsed = 0x200000;
// The value was taken from a located text (an HTML attribute value).
constexpr uint32_t kValueFromToken = 0x400000;
// Name and value were split from one token (a function or condition argument): messages speak
// of a function value.
constexpr uint32_t kSplitFromToken = 0x800000;
// A custom property (--name).
constexpr uint32_t kCustomProperty = 0x4000000;
constexpr uint32_t kSupportsCondition = 0x8000000;
constexpr uint32_t kMediaQueryList = 0x10000000;
} // namespace declflag

// Bits of StyleObject::options.
namespace declopt {
// overflow-x/-y took auto or scroll in a document whose type asks for it to be noted.
constexpr uint32_t kOverflowAuto = 0x1;
constexpr uint32_t kOverflowScroll = 0x2;
// The checks only probe and post nothing.
constexpr uint32_t kQuiet = 0x4;
// After the last item of a comma list another item followed without a comma.
constexpr uint32_t kMissingComma = 0x8;
// A bare number was already suggested as a time: once per declaration.
constexpr uint32_t kTimeUnitSuggested = 0x10;
// The declaration stands for a function call: its name is the function's, its value the arguments.
constexpr uint32_t kFunctionCall = 0x800000;
// The value was tested as a length or flex value.
constexpr uint32_t kLengthExpected = 0x1000000;
// The value suggestion said what to write: the reference's value texts must not follow it.
constexpr uint32_t kNoReferenceText = 0x2000000;
// The function checks: text was left after a function's accepted arguments; a function was
// dispatched (later ones of the value are checked silently); a function name carried a vendor
// prefix; a linear gradient was seen.
constexpr uint32_t kTextLeftOver = 0x40;
constexpr uint32_t kFunctionSeen = 0x200;
constexpr uint32_t kVendorFunction = 0x400;
constexpr uint32_t kLinearGradient = 0x800;
} // namespace declopt

// A message a value check holds back: a number of the error catalogue and its texts.
struct StyleDeferredMessage {
    StrStoreEx text;
    int32_t number = 0;
    // Not copied: it must outlive the record.
    const char16_t *extraText = nullptr;
};

class StyleObject {
public:
    // Options of addDeferredMessage.
    static constexpr uint32_t kEmptyQueueFirst = 0x1;
    static constexpr uint32_t kKeepAfter333 = 0x2;
    static constexpr uint32_t kEmptyUnless333 = 0x4;

    explicit StyleObject(StyleCheckHost *engine);
    // One in the store when one is given (a sheet keeps a declaration for every one it read),
    // else on the heap; the list it goes into ends it either way (PointerArrayItemRelease).
    // forRanges: it keeps its name and value as ranges of the sheet (setNameRange, setValueRange).
    static StyleObject *make(StyleCheckHost *engine, BlockSource *store, bool forRanges = false);
    StyleObject(const StyleObject &) = delete;
    StyleObject &operator=(const StyleObject &) = delete;
    ~StyleObject();

    // --- Property ids
    // The id of a name given without its vendor prefix (0 for none); id is set too.
    static int32_t lookupPropertyId(int32_t &id, std::u16string_view name, uint8_t vendorKind) noexcept;
    // A known property other than "fill"; option 1: a vendor prefix is removed first.
    static bool isPropertyName(std::u16string_view name, uint32_t options);
    // The property "fill" (any case).
    static bool isFillProperty(std::u16string_view name, uint32_t options);

    // --- Name and value
    void setPropertyName(std::u16string_view name);
    // first..last (both included) of the source, with their locations; escapes resolved.
    void setNameFromRange(StrStoreEx &source, const char16_t *first, const char16_t *last);
    // The vendor prefix and property id of the name.
    void derivePropertyInfo();
    void setValueFromToken(const StrStoreEx &text);
    // "name:value)" of a token: valueStart is just after the ':'.
    void splitNameValueToken(StyleTokenW &token, const char16_t *valueStart);
    // A lower-cased copy of the name, kept in lowerName.
    const StrStoreW &lowerCaseName();
    // The enclosing at-rule's name (option 1: with '@'; option 2: only for a descriptor).
    StrStoreW &atRuleNameText(StrStoreW &out, uint32_t options) const;
    // Read from the sheet while the name and value are kept as ranges of it.
    std::u16string_view nameText() const noexcept
    {
        if (!rangesKept)
            return texts_->name.view();
        if (work_ && work_->madeName)
            return work_->madeName->view();
        return std::u16string_view(source_->getString() + nameAt_, nameLength());
    }
    std::u16string_view valueText() const noexcept
    {
        if (!rangesKept)
            return texts_->value.view();
        if (work_ && work_->madeValue)
            return work_->madeValue->view();
        return std::u16string_view(source_->getString() + valueAt_, valueLength());
    }
    // The name after its vendor prefix (kinds -apple- to -xv-), found again from the name each
    // time: a sheet keeps every declaration, and few ask. Nothing for a name without one.
    std::optional<std::u16string_view> unprefixedName() const noexcept;
    bool isDescriptor() const noexcept;

    // --- The value's tokens
    // Reads the value into tokens (keepFunctions: a bare '(' starts a function too).
    void tokenize(bool keepFunctions = false);
    bool isTokenized() const noexcept { return tokens() != nullptr; }
    // Frees the token list and the lower-cased name once the declaration's own check is done (a
    // sheet's lists would hold some twenty times its size), keeping the count the rule checks read.
    void releaseTokens() noexcept;
    // The token count of the check, or of the list made now when none was kept.
    uint32_t checkedTokenCount();
    // Every token of the value: reads the rest of a list that tokenize() began.
    uint32_t tokenCount()
    {
        if (tokens() && !tokens()->complete)
            readTokensUpTo(~0u);
        return tokens() ? uint32_t(tokens()->inarray) : 0;
    }
    // The token at the cursor, moving the cursor on; null at the end.
    StyleTokenW *getToken_Next();
    StyleTokenW *getToken_Next_NoAdvance();
    // Token i, null past the end.
    StyleTokenW *getValueToken(uint32_t index);
    // Moves the token cursor on by one, unless it is at the end.
    void skipToken()
    {
        readTokensUpTo(tokenCursor);
        if (tokens() && tokenCursor < uint32_t(tokens()->inarray))
            ++tokenCursor;
    }
    // The value's character cursor onto the token at the token cursor (the value's end past the
    // last one).
    void alignValueCursor();
    // Reads tokens until token index exists or the value ends (~0u: to the end).
    void readTokensUpTo(uint32_t index);
    // Moves past tokens that are the single character c; unless quiet, each is reported. False
    // when a token was skipped quietly.
    bool skipExtraChars(char16_t c);
    bool hasFunction(const char16_t *name, StyleFunctionMatch *match = nullptr);
    bool hasAnyFunction(const char16_t *const *names, StyleFunctionMatch *match = nullptr);
    // Whether the value uses var() or env(), worked out once.
    bool usesVarOrEnv(bool *computedNow = nullptr);
    // The url() of the text read through the function reader.
    bool checkUrlValue(StrStoreEx &text);
    // The token as a url(...) that passes the function check (a quoted argument allowed; the URL
    // examined and recorded as a link).
    bool checkUrlToken(StyleTokenW &token);

    // --- Deferred messages
    void addDeferredMessage(int32_t number, const char16_t *text, const char16_t *extraText, uint32_t options);
    void removeDeferredMessage(int32_t number);
    void removeDeferredMessage384() { removeDeferredMessage(384); }
    // The text of record i, null past the end.
    const StrStoreW *deferredMessageText(uint32_t index) const;
    const StyleDeferredMessage *deferredMessage(uint32_t index) const;
    uint32_t deferredMessageCount() const noexcept { return deferred() ? uint32_t(deferred()->inarray) : 0; }
    void clearDeferredMessages();

    // --- Message helpers
    // "Visit ... for more information." about browser support (extended messages only).
    void appendBrowserSupportLink(StrStoreW &out) const;
    // "for the "name" property" (or descriptor), "shorthand " before the word when the table
    // (may be null) marks the name as a shorthand.
    void appendPropertyPhrase(StrStoreW &out, CssReferenceTable *table = nullptr) const;
    // Options of formatInvalidValueMessage.
    static constexpr uint32_t kWithValueHelp = 0x1;
    static constexpr uint32_t kOrMisplaced = 0x2;
    // The advice, then "The value ... is invalid." (kOrMisplaced: "(or misplaced)"), then with
    // kWithValueHelp and a table the reference's help; adviceGiven tells whether advice came first.
    void formatInvalidValueMessage(StrStoreW &out, CssReferenceTable *table, const StyleTokenW *value, uint32_t options,
                                   bool *adviceGiven = nullptr);
    // The CSS reference of the engine's configuration, or null.
    CssReferenceTable *referenceTable() const noexcept;
    // A suggested value, or the advice on a unit standing apart from its number; true when given.
    bool appendLengthUnitAdvice(StrStoreW &out);
    // "Should this be ...?" at the first unquoted value token that is the wrong word.
    void reportSpellingSuggestion(std::u16string_view wrong, std::u16string_view right, int32_t msgId);

    // --- The rule it belongs to
    bool ruleTargetsElement(const StrStoreW &element) const;
    // Any name of a list that ends with an empty text.
    bool ruleTargetsAnyElement(const char16_t *const *names) const;
    bool ruleSubjectsAreOneOf(const char16_t *const *names) const;
    bool ruleSubjectsAreSvg() const;
    // The declaration stands in a style attribute (true without a group).
    bool isInlineStyle() const;

    // Empties both tokens and the deferred texts, keeping their buffers.
    void clearKeepCapacity();
    // Texts into the store when one is given (see StrStoreW::settle), lists to their length.
    void shrinkToFit(BlockSource *store = nullptr);
    // The engine's checker.
    StyleCheckerW *checker() const;

    // The name and value as located tokens, each made from the sheet when first asked for while
    // they are kept as ranges.
    StyleTokenW &nameToken() const { return rangesKept ? madeToken(true) : texts_->name; }
    StyleTokenW &valueToken() const { return rangesKept ? madeToken(false) : texts_->value; }
    // For one made for ranges (make): the name and value as ranges of the sheet, which must outlive
    // the declaration and hold no escape in the name; their tokens are made only while a check
    // reads them (a sheet keeps a declaration for every one it read). The name goes first.
    void setNameRange(StrStoreEx &sheet, const char16_t *first, size_t length);
    void setValueRange(const char16_t *first, size_t length);
    bool keptAsRanges() const noexcept { return rangesKept; }
    // Frees the tokens made from the ranges when no check changed them; true when they went.
    bool releaseTexts() noexcept;

    StyleSelectorGroup *selectorGroup = nullptr;
    StyleCheckHost *host = nullptr;
    // The value's tokens, read as the checks ask for them: most checks look at the first one or
    // two, and a value of a million parentheses would otherwise become a million tokens.
    // The tokens lie in blocks of the list's own, each twice the last: a value of a million
    // parentheses reads a million tokens, and a heap block for each would cost a fifth more.
    struct TokenList : PointerArrayManagerT<StyleTokenW> {
        TokenList() noexcept { owns = false; }
        // A fresh token at the end of the list.
        StyleTokenW &appendNew();
        // Ends the last token, which appendNew gave.
        void dropLast() noexcept;
        // Empties the list and ends its tokens.
        void reset();

        uint64_t generation = 0;
        uint32_t readAt = 0;
        uint32_t mode = 0;
        bool complete = true;

    private:
        std::vector<std::unique_ptr<StyleTokenW[]>> blocks_;
        uint32_t blockSize_ = 0;
        uint32_t blockUsed_ = 0;
    };
    // The token list; null until tokenize.
    TokenList *tokens() const noexcept { return work_ ? work_->tokens.get() : nullptr; }
    // Takes a list read elsewhere as the value's tokens.
    void adoptTokens(std::unique_ptr<TokenList> list) { work().tokens = std::move(list); }
    uint32_t tokenCursor = 0;
    // The token count when the list was released; ~0u while it was not.
    uint32_t releasedTokenCount = ~0u;
    // The small fields share one word: a sheet keeps a declaration for every one it read.
    uint8_t contextKind = 0;
    // 255 not known yet; 1 the value uses var() or env(); 0 it does not.
    uint8_t varEnvState = 255;
    uint8_t vendorPrefixKind = 0;
    // The vendor kind of the enclosing at-rule's name (all kinds are below 16).
    uint8_t atRuleVendorKind : 4 = 0;
    // A CSS3-only keyword was met in the value (the shorthands' [610] notes).
    uint8_t css3Keyword : 1 = 0;
    // Made in the sheet's store (make): ended in place, its room going with the store.
    uint8_t inStore : 1 = 0;
    // The name and value are ranges of a kept text (setNameRange); their tokens lie in the store
    // (make).
    uint8_t rangesKept : 1 = 0;
    uint8_t textsInStore : 1 = 0;
    uint32_t flags = 0;
    uint32_t options = 0;
    int32_t propertyId = 0;

private:
    StyleObject(StyleCheckHost *engine, BlockSource &store, bool forRanges);
    struct Texts {
        StyleTokenW name;
        StyleTokenW value;
    };
    // The name's or value's token made from its range, now when it is not there.
    StyleTokenW &madeToken(bool name) const;
    // Frees a token made from the range at..length unless a check changed it; false when kept.
    bool releaseMade(std::unique_ptr<StyleTokenW> &made, uint32_t at, uint32_t &length,
                     uint8_t tokenFlags) const noexcept;
    void endTexts() noexcept;
    // The sheet (with rangesKept) or the name and value tokens; offsets of the ranges in the sheet.
    union {
        Texts *texts_ = nullptr;
        StrStoreEx *source_;
    };
    uint32_t nameAt_ = 0;
    uint32_t nameLength_ = 0;
    uint32_t valueAt_ = 0;
    uint32_t valueLength_ = 0;
    // Bit of the lengths: the token's read position was at its end when it was let go (a text is
    // shorter than 2^30 units).
    static constexpr uint32_t kCursorAtEnd = 0x80000000u;
    size_t nameLength() const noexcept { return nameLength_ & ~kCursorAtEnd; }
    size_t valueLength() const noexcept { return valueLength_ & ~kCursorAtEnd; }

    // What the checks make while they run, behind one pointer: a sheet keeps a declaration for
    // every one it read, most of them waiting unchecked.
    struct Work {
        std::unique_ptr<TokenList> tokens;
        std::unique_ptr<PointerArrayManagerT<StyleDeferredMessage>> deferred;
        // A lower-cased copy of the name (lowerCaseName).
        std::unique_ptr<StrStoreW> lowerName;
        // The tokens made from the ranges.
        std::unique_ptr<StyleTokenW> madeName;
        std::unique_ptr<StyleTokenW> madeValue;
    };
    Work &work() const
    {
        if (!work_)
            work_ = std::make_unique<Work>();
        return *work_;
    }
    PointerArrayManagerT<StyleDeferredMessage> *deferred() const noexcept
    {
        return work_ ? work_->deferred.get() : nullptr;
    }
    mutable std::unique_ptr<Work> work_;
};

template <>
inline void PointerArrayItemRelease<StyleObject>::release(StyleObject *item) noexcept
{
    if (item && item->inStore)
        item->~StyleObject();
    else
        delete item;
}

// One attempt at a production from a declaration's token cursor: unless the attempt is kept, the
// cursor goes back to where it began when the attempt ends, so a production that fails leaves the
// tokens for the next one to read.
class ParseAttempt {
public:
    explicit ParseAttempt(StyleObject &object) noexcept : object_(object), start_(object.tokenCursor) {}
    ~ParseAttempt()
    {
        if (!kept_)
            object_.tokenCursor = start_;
    }
    ParseAttempt(const ParseAttempt &) = delete;
    ParseAttempt &operator=(const ParseAttempt &) = delete;
    // The production matched: the cursor stays past it. True, for "return attempt.keep();".
    bool keep() noexcept
    {
        kept_ = true;
        return true;
    }
    // Back to the start, for the next alternative.
    void restart() noexcept { object_.tokenCursor = start_; }
    uint32_t start() const noexcept { return start_; }

private:
    StyleObject &object_;
    const uint32_t start_;
    bool kept_ = false;
};

} // namespace vtl

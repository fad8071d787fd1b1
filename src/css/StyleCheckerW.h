// The CSS checker of one checking job: one per engine, made with it. It reads style sheets, the
// contents of style elements and style attributes with its parser (StyleParser, whose calls of
// the checks it implements: the at-rules, the selector groups, the url() checks) into the
// document's declarations (StyleObject) and selector groups (StyleSelectorGroup), reporting while
// it reads what only the reading can see: at-rules and selectors here, braces, colons,
// semicolons and "!important" in the parser.
//
// The whole-sheet checks of selectors, properties and values run later over the two lists; they
// keep their working state here too (scratch texts and token, the name sets).
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "css/StyleCheckBits.h"
#include "css/checks/StyleCheckContext.h"
#include "css/parser/StyleParser.h"
#include "css/syntax/StyleSheetFacts.h"
#include "css/syntax/StyleFunctionCheck.h"
#include "css/syntax/StyleTokenW.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/PseudoNames.h"
#include "css/checks/StyleGrammarNode.h"
#include "engine/documents/StyleSheetChecker.h"
#include "language/VariableStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vtl {

class ErrorStoreW;
class StyleObject;
class StyleSelector;
struct StyleFunctionContext;
class StyleSelectorGroup;
class StyleSelectorSimple;
class StyleCheckHost;

// The working record of the pseudo-class check: the compound selector under check, and the flags
// and token of the item the check is at.
struct PseudoCheckItem {
    StyleSelectorSimple *simple = nullptr;
    uint32_t flags = 0;
    StyleTokenW *token = nullptr;
};

// A run of tokens with balanced (), [] and {} from the object's cursor, stopping before a closer
// that closes nothing of the run; false only when no token is left.
bool matchStyleAnyValue(StyleObject &object);
// An identifier, ':' and at least one balanced token up to a ')' or ';' outside brackets.
bool matchStyleDeclarationTokens(StyleObject &object);
// The declaration's value against its property's grammar of today (StyleCheckerW_grammar.cpp):
// the validator of the properties that have no check of their own.
bool matchDeclarationGrammar(StyleObject &declaration);

class StyleCheckerW final : public StyleSheetChecker, public StyleParser {
public:
    // The number of scratch texts the value checks keep.
    static constexpr int kScratchTexts = 8;

    explicit StyleCheckerW(StyleCheckHost &engine);
    ~StyleCheckerW() override;
    StyleCheckerW(const StyleCheckerW &) = delete;
    StyleCheckerW &operator=(const StyleCheckerW &) = delete;

    // --- What the engine asks (StyleCheckerW.cpp)
    void attachStyleLists() override;
    bool checkStyleSheet() override;
    void parseStyleElement(StrStoreEx &styles, bool ampRuntime) override;
    StyleSelectorGroup *parseStyleAttribute(StrStoreEx &value, const StrStoreEx &elementName, bool passed) override;

    // --- Selector groups (StyleCheckerW_selectors.cpp)
    // Group flags: 1 a style attribute's group, 2 a selector-list argument's.
    StyleSelectorGroup *addSelectorGroup(StyleParseArgs *args, const StrStoreEx *selectorText,
                                         uint8_t groupFlags) override;
    void parseStyleSelectorGroup(StyleSelectorGroup &group);
    // The selector list of text from start to end (an index), read into the group.
    void parseStyleSelectorGroup(StyleSelectorGroup &group, StrStoreEx &text, uint32_t start, uint32_t end);
    // The next compound selector of the text, or the one read already (read, its token) when given;
    // whether there was one.
    bool parseStyleSelectorGroupAux(StyleSelectorGroup &group, StyleSelector *selector, StrStoreEx &selectorText,
                                    StyleTokenW *read = nullptr);
    void parseStyleSelectorGroupAux2(StyleSelectorSimple *compound, StrStoreEx &text);
    void checkImpliedUniversalSelector(StrStoreEx &source, uint32_t position);
    void reportInvalidNamespacePrefix(StrStoreEx &prefix);
    void noteCss3Namespace(StrStoreEx &source, const char16_t *at, int mode);

    // --- The checks of a parsed rule's selectors (StyleCheckerW_selectorChecks.cpp)
    // Every compound selector of the selector; nothing in a feature value block.
    void checkStyleSelector(StyleSelectorGroup &group, StyleSelector &selector);
    // A rule written "font-face { ... }".
    void checkFontFaceWithoutAt(StyleSelectorGroup &group);
    // One compound selector: names, attribute operators, classes, ids, pseudo-names; the names
    // the document's inline style sheets use are collected.
    void checkStyleSelectorSimple(StyleSelectorSimple *simple);
    void checkKeyframeSelector(StyleSelectorSimple &simple);
    void checkPageSelector(StyleSelectorSimple &simple);
    // Whether a class or id name is an ASCII letter or '_' and then letters, digits, '-' and '_'.
    // Mode: 4 the name is the token's text (else text); 2 with 4 gives the underscore note; 8 a
    // '(' may end the name. underscores: 2 when the name holds '_', else 0.
    bool checkClassOrIdName(const StyleTokenW *token, std::u16string_view text, uint32_t mode,
                            int32_t *underscores = nullptr);
    // The same for a name (mode 4 as given) whose place is known.
    bool checkClassOrIdName(std::u16string_view name, const LocationRecord &where, uint32_t mode);
    // The pseudo-class and pseudo-element items of a compound selector; each raises its
    // pseudo-element count.
    void checkPseudoClasses(PseudoCheckItem &item);
    void checkPseudoElements(StyleSelectorSimple &simple);
    // Their parts (StyleCheckerW_pseudoClasses.cpp, _pseudoTables.cpp, _pseudoArguments.cpp,
    // _pseudoNotes.cpp; the name flags in PseudoNames.h).
    // Warning 113 (pseudo-classes) or 507 at each later repeat of a name.
    void checkRepeatedPseudoNames(PointerArrayManagerT<StyleTokenW> &list, bool pseudoElements);
    // Adds the name's PseudoNameFlags; may give the hover notes and mark the group in hand.
    void classifyPseudoName(StyleTokenW &token, const StrStoreW &name, uint32_t &flags, bool oneColon);
    // A selector list (:is(), :where(), :not() with more than a simple selector, :host(),
    // ::slotted(), ...); relative: the items may begin with a combinator (:has()).
    void checkSelectorListArgument(PseudoCheckItem &item, bool relative = false);
    // The selector list of first..last (both included) of the item's token, read in place as a
    // selector group of its own (nested at most 32 deep) and checked at once.
    void readArgumentSelectors(PseudoCheckItem &item, const char16_t *first, const char16_t *last, bool relative);
    // One or more identifiers (::part(), :state(), ::view-transition-group(), ...).
    void checkIdentifierArguments(PseudoCheckItem &item);
    void checkDirArgument(PseudoCheckItem &item);
    void checkLangArgument(PseudoCheckItem &item);
    void checkNegationArgument(PseudoCheckItem &item);
    void checkNthArgument(PseudoCheckItem &item);
    // Flag 1 posts; both callers pass it.
    void reportPseudoElementInNegation(const StyleTokenW &token, int flag);
    void noteTemplateLayout(const StyleTokenW &token);
    // True when it posted.
    bool noteFirstLineFirstLetter(const StyleTokenW &token);
    void noteFocusAccessibility(const StyleTokenW &token);
    void noteHoverOnTouch(const StyleTokenW &token);
    void noteNewCss3PseudoClass(const StyleSelectorSimple &simple, const StyleTokenW &token);
    void noteNewCss4PseudoClass(const StyleTokenW &token);
    void reportCss3PseudoElementOneColon(const StyleTokenW &token);
    void reportNewerPseudoElementOneColon(const StyleTokenW &token);
    // :link with :visited in one compound selector, at the item (index) that completes the pair.
    void checkExclusivePseudoClasses(const StyleSelectorSimple &simple, int32_t index);
    void reportExclusivePseudoClasses(const StyleTokenW &token, std::u16string_view first, std::u16string_view second,
                                      int32_t msgId);
    // The names of one kind (0 type selectors, 1 classes, 2 ids) the inline style sheets use in
    // their selectors; null when none were collected.
    const VariableStringSet *declaredSelectorNames(int kind) const override;
    // The location of the first rule whose selectors use the name; false when none does.
    bool declaredSelectorLocation(int kind, std::u16string_view name, LocationRecord &out) const override;

    // --- At-rules (StyleCheckerW_atrules.cpp); the cursor of args.styles is on the '@' or on
    // white space before it, and is left where reading goes on.
    void parseAtRule(StyleParseArgs &args) override;
    // Flags: skipat:: bits.
    void skipAtRule(StrStoreEx &styles, bool *atEnd, uint32_t flags);
    // The at-rules an AMP document may hold; name: the at-rule's name without its vendor prefix.
    void checkAtRuleAmp(std::u16string_view name, const StyleTokenW &nameToken);
    // The handlers: the at-rule's record (atRuleStart on its '@') and the resume position, just
    // after the name, which each moves to where reading goes on.
    void parseAtRulePageMargin(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind);
    // Statement rules (StyleCheckerW_atStatements.cpp). Kinds: 3 @charset, 16 @import, 19 @namespace.
    void checkAtRulePosition(StrStoreEx &styles, const char16_t *at, uint8_t contextKind);
    void parseAtRuleCharset(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleImport(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleNamespace(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRulePhoneticAlphabet(StyleParseArgs &args, const char16_t *&resume);
    // Conditional group rules (StyleCheckerW_atGroups.cpp).
    void parseAtRuleMedia(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleSupports(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleDocument(StyleParseArgs &args, const char16_t *&resume);
    // Descriptor blocks (StyleCheckerW_atDescriptors.cpp).
    void parseAtRuleFontFace(StyleParseArgs &args, const char16_t *&resume);
    StyleSelectorGroup *addFontFaceGroup(StrStoreEx &styles, const char16_t *at, const char16_t *nameEnd);
    void parseAtRuleFontFeatureValues(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleCounterStyle(StyleParseArgs &args, const char16_t *&resume);
    void parseAtRuleKeyframes(StyleParseArgs &args, const char16_t *&resume);
    // The at-rules of today (StyleCheckerW_atToday.cpp): the prelude matched with its grammar,
    // then the block (none after the statement form of @layer); their descriptors by theirs.
    void parseAtRuleOfToday(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind);
    void checkDescriptorOfToday(DeclCheckArgs &args);
    // The cascade layer and supports() condition of @import, before its media query list:
    // rest takes what follows them. False when they are invalid (reported).
    bool readImportConditions(StrStoreEx &prelude, StrStoreEx &rest);

    // --- The checks of a parsed sheet (StyleCheckerW_pass.cpp): selector groups, then every
    // declaration, then each rule as a whole, then the sheet; a message limit ends it quietly.
    void checkParsedStyles() override;
    // The rule-level checks of one group, once.
    void checkSelectorGroup(StyleSelectorGroup &group);

    // --- One declaration (StyleCheckerW_dispatch.cpp)
    // The checks of its context, then its held-back value messages, or the name checks when the
    // name is no property there.
    void checkDeclaration(StyleObject &declaration);
    void issueDeferredMessages(DeclCheckArgs &args);
    void reportProprietaryValue(DeclCheckArgs &args);
    // The per-property switch: the property's row of the generated table, else the default.
    void checkProperty(DeclCheckArgs &args);
    // A presentation attribute's value as the property's value, checked quietly.
    bool acceptsPropertyValue(std::u16string_view property, const StrStoreEx &value) override;
    bool acceptsValueOfType(int32_t valueType, const StrStoreEx &value) override;

    // --- Values of today (StyleCheckerW_grammar.cpp)
    // The types of the value's math functions (CSS Values 4), for a declaration whose value drew
    // no error: terms that cannot be combined, a result its grammar does not take there.
    void checkMathTypes(StyleObject &declaration);
    // --- The property value check frame (StyleCheckerW_frame.cpp)
    // CSS-wide keywords, the validator, leftover text, the invalid-value report and the CSS-level
    // notes. errorChoice: negative, the negated id of an invalid-value message with its own text
    // (-1: none); positive, an error of the catalogue.
    void checkPropertyValue(StyleObject &declaration, PropertyValueValidator validator, int32_t messageId,
                            int32_t errorChoice, uint32_t flags);
    // inherit, initial, unset, revert. Mode: csswide:: bits.
    bool isCssWideKeyword(StyleTokenW &token, uint32_t mode);
    // A part of a shorthand given twice. partStart: where the part begins in the value (null: the
    // current token is the part); earlierText: what set it first (null: the first part slot).
    void reportValueAlreadySet(StyleObject &declaration, const char16_t *partStart, const char16_t *earlierText,
                               const char16_t *partName);
    // Past a ',' and white space; every further comma, and one that ends the value, reported.
    bool consumeListComma(StrStoreEx &source);
    // "Extra or misplaced comma found." at the token (msgId -1: none).
    void reportExtraComma(StyleTokenW &token, int32_t msgId);

    // --- The value-token matcher (StyleCheckerW_matcher.cpp)
    // Whether one token is one of the keywords or of the mask's types (valuetype, matchopt,
    // matchresult of PropertyChecks.h); reports an invalid value when asked to.
    int32_t checkValueToken(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t options,
                            StyleNumberRange *range = nullptr);

    // --- Integer runs (StyleCheckerW_keywords.cpp): min to max integers from the start of the
    // value; the token after the run is stepped over and the value cursor put on it.
    bool checkIntegers(StyleObject &declaration, uint32_t min, uint32_t max);

    // --- Accessibility notes of text values (StyleCheckerW_textShadows.cpp)
    // justify or justify-all (the token found): up to 3 times per document.
    void noteJustifiedText(const StyleTokenW &token);
    // none, or lines without underline, in a rule for a elements: up to 3 times per document.
    void noteLinkUnderlineRemoved(StyleObject &declaration);

    // --- Value grammars (StyleGrammarNode_match.cpp). The trees in use: the three <position>
    // grammars, set together on first use, and two slots of the property checks. The trees are
    // the same for every sheet, made once for the process and never changed or freed.
    enum GrammarSlot {
        kFullPositionGrammar,
        kCss21PositionGrammar,
        kFixedPositionGrammar,
        kGrammarSlot4,
        kGrammarSlot5,
        kGrammarSlotCount
    };
    const StyleGrammarNode *valueGrammars[kGrammarSlotCount] = {};
    void buildPositionGrammars();

    // --- The function dispatcher and the function checks (StyleCheckerW_functions.cpp)
    // Function notations nest at most this deep; deeper ones are not dispatched.
    static constexpr int32_t kMaxFunctionDepth = 32;
    void dispatchStyleFunction(StyleFunctionContext &context);
    // The arguments after argumentOffset characters of the name checked by the validator;
    // emptyId -1: no empty-arguments error.
    void checkFunctionWithValidator(StyleFunctionContext &context, int32_t argumentOffset,
                                    PropertyValueValidator validator, int32_t invalidId, int32_t emptyId);
    // False, after its error, when the arguments hold no token.
    bool checkStyleFunctionHasArguments(StyleFunctionContext &context, StyleTokenW &token, int32_t msgId);
    // Kind: imagefn:: bits. False when the token is not the function.
    bool checkStyleImageFunction(StyleFunctionContext &context, const char16_t *name, int32_t nameLength,
                                 PropertyValueValidator validator, int32_t invalidId, int32_t emptyId, uint32_t kind);
    void noteExperimentalStyleFunction(StyleFunctionContext &context, StyleTokenW &token, int32_t msgId, bool limited);
    void checkStyleUrlFunction(StyleFunctionContext &context);
    void noteSvgFontFace(StyleObject &declaration, StyleTokenW &token);
    // --- calc() (StyleCheckerW_calc.cpp): the tokens from the cursor form a <calc-sum>.
    bool checkStyleCalcFunction(StyleObject &context);
    // calc() parentheses nest at most this deep.
    static constexpr int32_t kMaxCalcDepth = 64;
    // The calc() arguments' tokens, up to the "(" that opens one level too many: the expression
    // fails there and reads nothing after it. True when tokens were left out.
    bool tokenizeCalcArguments(StyleObject &context);

    // --- Value lists, token runs and leftover text (StyleCheckerW_lists.cpp)
    bool checkValueList(StyleValueListSpec &spec);
    bool matchListItem(StyleValueListSpec &spec);
    // From min to max tokens from the current one, each accepted by the matcher.
    bool checkValueTokenRun(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t min,
                            uint32_t max, uint32_t options, StyleNumberRange *range = nullptr);
    // What is left of a value (flags and results: leftover:: of PropertyChecks.h); end null: the
    // text's last character.
    int32_t checkValueRemainder(StyleObject *declaration, StrStoreEx &source, const char16_t *start,
                                const char16_t *end, uint32_t flags);
    // The leftover check from the declaration's token cursor; true when text was left.
    bool checkValueRemainderAtToken(StyleObject &declaration, uint32_t flags);
    // Leftover text that is really the next declaration: the semicolon hint appended.
    bool addMissingSemicolonHint(StrStoreW &message, const char16_t *text);
    // The function checks on one function token of the declaration; contextName: where in a
    // grammar it stands, or null.
    void checkFunctionToken(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName);
    // The same; true when the function's argument check took its arguments.
    bool runFunctionToken(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName);
    bool tokenUsesVarOrEnv(const StyleTokenW &token);

    // --- Media query lists and source-size lists (StyleCheckerW_media.cpp). The productions read
    // the object's tokens: each returns true or false, puts the token cursor back when it fails
    // and posts nothing while the object is quiet. Contexts: 0 an HTML attribute, 1 @media,
    // 4 @import.
    bool checkMediaQueryList(const StrStoreEx &text, int context) override;
    bool parseMediaQueryList(StyleObject &object);
    bool parseMediaQuery(StyleObject &object);
    bool checkMediaType(StyleObject &object);
    bool parseMediaCondition(StyleObject &object, bool withoutOr);
    bool parseMediaInParens(StyleObject &object);
    bool parseMediaFeature(StyleObject &object);
    bool parseMediaRange(StyleObject &object);
    bool parseMediaFeatureValue(StyleObject &object);
    // A sizes-style list; false when it is neither a list nor a single size. The rest is left to
    // the caller's leftover check.
    bool checkSourceSizeList(StyleObject &object);
    bool checkSourceSizeAttribute(const StrStoreEx &name, const StrStoreEx &value) override;
    bool parseSourceSize(StyleObject &object);
    bool parseSourceSizeValue(StyleObject &object);

    // --- Media features (StyleCheckerW_mediaFeatures.cpp). valueAt: where the value starts in the
    // object's value text (not read with mode 1).
    void checkMediaFeature(StyleObject &object, uint32_t valueAt, StyleTokenW &name, uint32_t mode);

    // --- @supports conditions (StyleCheckerW_supports.cpp)
    bool parseSupportsCondition(StyleObject &object);
    bool parseSupportsInParens(StyleObject &object);
    bool parseSupportsDeclaration(StyleObject &object);
    // A function token, or '(' and an identifier with anything balanced up to ')'.
    bool parseGeneralEnclosed(StyleObject &object);
    // What differs between the operator chains of media and @supports conditions.
    struct ConditionChain {
        bool (StyleCheckerW::*inParens)(StyleObject &) = nullptr;
        // A media condition without "or": a second "or" is refused.
        bool withoutOr = false;
        int32_t mixedOperatorId = 0;
        int32_t danglingOperatorId = 0;
        const char16_t *operand = nullptr;
        // A dangling operator stays unread for the caller.
        bool leaveDanglingOperator = false;
    };
    // After the first operand: "and" or "or" operands, mixed and dangling operators reported.
    bool parseConditionChain(StyleObject &object, const ConditionChain &chain);
    // The keyword test of pointer-events, a list item routine.
    bool matchPointerEventsKeyword(StyleObject &object);
    // Conditions nest at most this deep.
    static constexpr int32_t kMaxConditionDepth = 256;

    // --- Property names and the contexts with checks of their own
    // A name that is no property where it stands: one error with a hint (StyleCheckerW_names.cpp).
    void checkPropertyName(DeclCheckArgs &args);
    void getPropertyNameHint(StrStoreW &hint, DeclCheckArgs &args);
    // The property a misspelt name probably meant; empty for none. name is changed in place.
    void suggestPropertyName(std::u16string &suggestion, std::u16string &name, StyleObject &declaration);
    void checkPseudoSelectorProperty(StyleObject &declaration);
    void checkPageProperty(DeclCheckArgs &args, int marginBox);
    void checkFontFaceDescriptor(DeclCheckArgs &args);
    void checkFontFeatureValuesDeclaration(DeclCheckArgs &args);
    void checkViewportDescriptor(DeclCheckArgs &args);
    void checkObsoleteVendorPrefix(DeclCheckArgs &args);
    void reportKnownProprietaryProperty(DeclCheckArgs &args);
    void reportUnknownProprietaryProperty(DeclCheckArgs &args);
    // Whether the token of a condition value is accepted under a combined mask
    // (StyleCheckerW_supports.cpp): an unquoted keyword of the list, or, with valuetype::kLength in
    // the mask, a non-negative length (a non-negative percentage too when valueTypes has
    // valuetype::kPercentage). Posts nothing of its own.
    bool acceptsCombinedMaskToken(StyleObject &declaration, StyleTokenW &token, const char16_t *const *keywords,
                                  uint32_t valueTypes, uint32_t combinedMask);
    // --- Composite values of the classic properties by legacy number, whole or as a shorthand's
    // part (compositemode:: of PropertyChecks.h; StyleCheckerW_composite.cpp, the background lists,
    // border-image and column-rule in StyleCheckerW_layers.cpp). Above 0: matched.
    int32_t checkCompositeValue(StyleObject &declaration, int32_t legacyNumber, uint32_t mode);
    int32_t checkLayerValue(StyleObject &declaration, int32_t legacyNumber, uint32_t mode);
    void checkPartsShorthand(StyleObject &declaration, int32_t legacyNumber);
    // --- Shorthands with parts in any order (StyleCheckerW_shorthands.cpp). 3: a placeholder.
    int32_t checkStyleObjectAux(StyleObject &declaration, int32_t legacyNumber, int32_t extra);
    void checkValueCSS3_background(StyleObject &declaration);
    void checkBackgroundImageAdvice(StyleObject &declaration);
    // The matcher under one combined value-type mask; its answer unchanged.
    int32_t checkValueTokenTypes(StyleObject &declaration, const char16_t *const *keywords, uint32_t combinedMask);
    // --- Values of several tokens (StyleCheckerW_shorthandValues.cpp)
    void checkOutlineShorthand(StyleObject &declaration, int32_t mode);
    // token: what removes the outline (none or a zero width).
    void checkOutlineRemoval(StyleObject &declaration, const StyleTokenW &token);
    // result: -2 no token, 2 a lone CSS-wide keyword; flags: listflag:: bits.
    void checkBackgroundPositionList(int32_t &result, uint32_t &flags, StyleObject &declaration, uint32_t mode);
    // The further values of a box-side property; 1 when a CSS-wide keyword followed other values.
    int32_t matchRepeatedValues(StyleObject &declaration, const char16_t *const *keywords, uint32_t &lastEnd,
                                int32_t &count, int32_t maximum, int32_t typeIndex, uint32_t mode);
    // --- cursor (StyleCheckerW_cursors.cpp); flags as the position list's, 0x20 a url() was met.
    void checkCursorValue(int32_t &result, int32_t &answer, uint32_t mask, uint32_t &flags, StyleObject &declaration,
                          uint32_t mode);
    // --- float and the display/clear questions (StyleCheckerW_otherValidators.cpp)
    void reportFloatOrder(StyleObject &declaration);
    void checkDisplayAdvice(StyleObject &declaration);
    // The text a part of several tokens matched, for the calling shorthand.
    StrStoreEx matchedPartText;
    void checkRuleDeclarations(StyleSelectorGroup &group);
    void addSheetLevelNotes();
    // Whether a sheet-level note asks about the property name (any case): only those uses are
    // kept, so a sheet of many distinct names (custom properties) keeps none of them.
    static bool sheetNotesAskAbout(std::u16string_view name);
    // --- The rule and sheet checks (StyleCheckerW_ruleChecks.cpp, StyleCheckerW_sheetNotes.cpp,
    // StyleCheckerW_pageProperties.cpp, StyleCheckerW_viewport.cpp)
    // The catalogue message for each longhand (list ended by an empty text) the rule declares;
    // onlySingleValues: a longhand of two or more tokens passes.
    void checkShorthandWithLonghands(StyleSelectorGroup &group, int32_t messageNumber, const char16_t *const *longhands,
                                     const char16_t *sideText, bool onlySingleValues);
    // names: the shorthand, then its longhands; notAfter: longhands not reported after it.
    void checkFontShorthandOrder(StyleSelectorGroup &group, int32_t beforeNumber, int32_t afterNumber,
                                 const char16_t *const *names, const char16_t *const *notAfter, const char16_t *text2);
    void checkRuleContrast(StyleSelectorGroup &group);
    void checkColourPairing(StyleSelectorGroup &group);
    void checkRepeatedProperties(StyleSelectorGroup &group);
    // The ratio with two decimals, a trailing "0", "0" and "." dropped in turn.
    static std::u16string formatContrastRatio(float ratio);
    // True when the value uses var() or env(): then taken unchecked, its notes given once
    // (StyleCheckerW_varenv.cpp, with the next three).
    bool checkVarAndEnv(StyleObject &declaration) override;
    // A custom property (--name): its brackets, and the note on custom properties.
    void checkCustomProperty(DeclCheckArgs &args);
    void addTouchActionNotes(StyleObject &declaration, bool unsupportedInSafari, bool panDirectionValue);
    void checkFontFamilyToken(StyleObject &declaration, StyleTokenW &token, int kind, uint32_t options);
    // The comma-separated family names of the font-family property (kind 44) or of the @font-face
    // descriptor (kind 79); result and flags as the composite checks give them.
    void checkFontFamilyList(int32_t &result, uint32_t &flags, StyleObject &declaration, int32_t kind, uint32_t mode);
    // The font shorthand; mask is added to the value types of the system font keyword test.
    void checkFontShorthand(int32_t &result, uint32_t &flags, StyleObject &declaration, uint32_t mask, uint32_t mode);
    // --- Font features and thin weights (StyleCheckerW_fontFeatures.cpp): the value check and the
    // low-level-feature advice; the accessibility advice on a font-weight of 100 or 200.
    void checkFontFeatureSettings(DeclCheckArgs &args);
    void checkFontVariationSettings(DeclCheckArgs &args);
    void checkThinFontWeight(StyleObject &declaration);
    // The value-type recognisers (StyleCheckerW_numbers.cpp): true when the token is one; scan
    // flags (scanflag::) out.
    // A calc(), var() or env() function token standing for a number.
    bool isCalcVarOrEnv(StyleObject *declaration, StyleTokenW &token);
    bool isStylePercentage(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t *scan,
                           uint32_t options);
    bool isStyleLength(StyleObject *declaration, StyleTokenW &token, const char16_t *text, int32_t *error,
                       uint32_t *scan, uint32_t options);
    bool isStyleFlex(StyleObject *declaration, StyleTokenW &token, const char16_t *text, int32_t *error, uint32_t *scan,
                     uint32_t options);
    bool isStyleAngle(StyleObject *declaration, StyleTokenW &token, const char16_t *text, int32_t *error,
                      uint32_t options);
    bool isStyleNumber(StyleObject *declaration, StyleTokenW &token, double *value, int32_t *error, uint32_t *scan,
                       uint32_t options);
    // The low byte is 1 for a colour (StyleCheckerW_colours.cpp); with it the notation bits below.
    static constexpr uint32_t kColourFound = 0xFF;
    static constexpr uint32_t kSystemColour = 0x400;
    static constexpr uint32_t kAlphaHexNotation = 0x800;
    uint32_t isStyleColor(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options);
    // The length of the table's keyword that begins the text (case-insensitive): the first one not
    // followed by a letter, else the longest; 0 for none, also when excludeSystemColours is set
    // and a system colour is longer.
    static size_t matchKeywordPrefix(std::span<const std::u16string_view> table, std::u16string_view text,
                                     bool excludeSystemColours);
    // The last valid colour function: 0xRRGGBB, -1 when a component was calc().
    int32_t lastColorRgb = -1;

    // --- url() values (StyleCheckerW_urls.cpp; the advice of the function reader is the parser's)
    void checkInsecureContentUrl(ErrorStoreW &status, const StrStoreW &url, StrStoreEx &where) override;
    // The url() values of a style attribute's text, recorded as links without running the checks.
    void collectUrlLinks(const StrStoreEx &styles) override;
    void splitUrlScanTokens(PointerArrayManagerT<StyleTokenW> &tokens, StrStoreEx &text);
    bool readUrlScanToken(StyleTokenW &token, StrStoreEx &text);
    // "rgb(...)" or "url(...)" of an attribute value, checked as the CSS function.
    bool checkFunctionText(std::u16string_view name, const StrStoreEx &text, uint32_t flags) override;

    // --- Colour functions (StyleCheckerW_colourFunctions.cpp)
    // The function token of the dispatcher when it is the named colour function; its findings
    // are posted. False when the token is not that function.
    bool checkStyleColorFunctionToken(StyleFunctionContext &context, const char16_t *name, int32_t nameLength);
    bool isStyleTime(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options,
                     bool negativeAllowed);
    bool isStyleFrequency(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options);
    // The message of a number outside its range; empty when there is none to give.
    void formatNumberRangeMessage(const StyleNumberRange &range, StrStoreW &out, const StyleTokenW &token);

    // --- Property notes: compatibility and advice (StyleCheckerW_propertyNotes.cpp). Option bits
    // of the variant checks: propnote::kAlsoSvg, kSofterWording, kAsMessage; masks: vendorform::.
    void checkVendorVariants(StyleObject &declaration, uint32_t expectedMask, int32_t msgId, const char16_t *extra,
                             uint32_t options);
    void reportMissingCompanions(StyleObject &declaration, int32_t msgId, const char16_t *extra,
                                 const StringArrayStore &missing, uint32_t options);
    void reportObsoletePrefixedProperty(StyleObject &declaration, int32_t msgId, const char16_t *extra);
    void reportNoEffectProperty(StyleObject &declaration, uint32_t effectiveMask, int32_t msgId);
    // Options: propnote::kSkipPrefixed (outside standards-compliant mode), kNoKnownBrowser,
    // kDropped.
    void reportPropertySupport(StyleObject &declaration, int32_t msgId, int32_t standardsId, uint32_t options);
    void reportFlexboxCompat(StyleObject &declaration);
    void checkAllProperty(StyleObject &declaration);
    void reportSeizureRisk(StyleObject &declaration);
    void reportMaxWidthTip(StyleObject &declaration);
    void reportPointerEventsSupport(StyleObject &declaration);
    void reportShapesSupport(StyleObject &declaration);
    void reportCSS4PropertyNote(StyleObject &declaration, int32_t msgId);
    void reportHiddenContent(StyleObject &declaration);
    void reportPositionReadingOrder(StyleObject &declaration, const StyleTokenW &keyword);
    bool reportEnvFunction(StyleObject &declaration, const StyleTokenW &function);
    void reportVarFunction(StyleObject &declaration, const StyleTokenW &function);
    void reportAbsoluteUnitSize(StyleObject &declaration);
    // True when the accessibility advice is on (the caller then gives no message of its own).
    bool reportFocusOutlineRemoval(const StyleTokenW &token);
    // --- New and obsolete properties (StyleCheckerW_newPropertyNotes.cpp)
    void reportCSS3PropertyNote(StyleObject &declaration, int32_t msgId);
    void reportNewPropertyNote(StyleObject &declaration, int32_t msgId);
    // --- Doubtful standing (StyleCheckerW_standingNotes.cpp; the experimental note in
    // ExperimentalNotes.cpp). Flags: propnote::kSkipPrefixed, kProductionSitesClause
    // (non-standard), kUpToThreeTimes (warning), kAlsoSvg (companions).
    void reportDeprecatedProperty(StyleObject &declaration, int32_t msgId, int32_t standardsId, const char16_t *extra,
                                  uint32_t flags);
    void reportNonStandardProperty(StyleObject &declaration, int32_t msgId, int32_t standardsId, const char16_t *extra,
                                   uint32_t flags);
    void reportPropertyWarning(StyleObject &declaration, int32_t msgId, int32_t standardsId, int32_t category,
                               const char16_t *text, uint32_t flags);
    // names: ended by an empty text.
    void checkVendorCompanions(StyleObject &declaration, const char16_t *const *names, int32_t msgId,
                               const char16_t *extra, uint32_t flags);
    void reportAmpBannedProperty(StyleObject &declaration, int32_t msgId);
    void checkBackgroundRepeatXY(DeclCheckArgs &args);
    void reportFontSmoothing(StyleObject &declaration);
    // --- Time and line-height advice (StyleCheckerW_animations.cpp, StyleCheckerW_sizing.cpp)
    // A bare number where a time (mask 0x40 or 0x20000) is wanted: "Should this be a time value
    // like ...", once per declaration.
    void suggestTimeUnit(StyleObject &declaration, const StyleTokenW *token, uint32_t mask, int32_t msgId);
    // The accessibility warning on a unitless line height below 1.5.
    void reportLineHeightTooSmall(const StyleTokenW &token);

    // A copy of a style element's or attribute's text kept with those lists (StyleParseArgs::kept);
    // null without lists.
    StrStoreEx *keepText(const StrStoreEx &text);
    // The selector group being read or checked (SelectorGroupInHand): the group of the compound
    // selectors in hand, which keep no pointer to it.
    StyleSelectorGroup *groupInHand = nullptr;
    StrStoreW scratchTexts[kScratchTexts];
    StrStoreEx scratchLocated[2];
    StrStoreEx commentText;

private:
    // checkClassOrIdName on the name; the underscore note goes to where, else to the token.
    bool checkClassOrIdText(std::u16string_view name, uint32_t mode, int32_t *underscores, const StyleTokenW *token,
                            const LocationRecord *where);
    void notePseudoClass(PseudoCheckItem &item);
    void notePseudoElement(const StyleTokenW &token, uint32_t flags);
    void reportPseudoElementOneColon(const StyleTokenW &token, std::u16string_view why, int32_t msgId,
                                     int32_t category);
    // The character warning (of that number) of a name the selector-name test refuses.
    void checkPseudoNameCharacters(StyleTokenW &token, uint32_t mode, int32_t warning);
    void reportUnknownPseudoName(const StyleSelectorSimple &simple, StyleTokenW &token, const StrStoreW &itemName,
                                 uint32_t flags, bool oneColon);
    void reportStrayPseudoText(StyleTokenW &token, const StrStoreW &strayText);
    uint32_t recogniseColour(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options);
    // The CSS4 note on #RGBA and #RRGGBBAA with its suggestion; the digits after the '#'.
    void noteAlphaHexColour(const StyleTokenW &token, const char16_t *digits, int count);
    // The CSS3 note on a token that is exactly transparent or currentColor.
    void noteCss3ColourKeyword(const StyleTokenW &token, std::u16string_view keyword);
    // Whether the at-rule at '@' may stand in a style rule's block: a group rule with a block.
    bool nestableAtRule(StrStoreEx &styles, const char16_t *at) override;
    void parseSelectorGroupSteps(StyleSelectorGroup &group, StrStoreEx &text, uint32_t start, uint32_t end);
    void parseCompoundSteps(StyleSelectorSimple &compound, StrStoreEx &text);
    void parseAttributeSelector(StyleSelectorSimple &compound, StrStoreEx &text);
    // A selector of a rule that is not nested may not begin with a combinator.
    void checkLeadingCombinator(StrStoreEx &selectorText);
    void impliedUniversalRule(StyleSelectorSimple &compound, StrStoreEx &text, uint32_t position);
    void checkNamespacePrefix(StrStoreEx &prefix);
    // The at-rule's block read under its kind from the resume position, which moves past it.
    void parseAtRuleBlock(StyleParseArgs &args, const char16_t *&resume, uint8_t contextKind);
    // The comma-separated items between an at-rule's name and its '{', read from the resume
    // position as values; a '{' or the end of the text ends them. item takes each token that is
    // no comma (true: an item was given); missing reports where one was expected (null: at the
    // resume position).
    void scanAtRuleItems(StrStoreEx &styles, const char16_t *&resume, const std::function<bool(StyleTokenW &)> &item,
                         const std::function<void(const StyleTokenW *)> &missing);
    // Raises the at-rule's usage counter; the first time in the document, posts the note (text, then
    // "This message is displayed only once.") at the '@' with that length.
    void noteAtRuleFirstUse(const StyleParseArgs &args, const char16_t *counter, uint32_t type, int32_t category,
                            int32_t msgId, std::u16string_view text, int32_t length);
    // The at-rule's name where no handler takes it: reported, and the rule skipped.
    void reportUnknownAtRule(StrStoreEx &styles, const char16_t *at, const char16_t *nameEnd);
    // Nested condition parentheses (media, @supports); the too-deep error once a text.
    friend class ConditionDepthGuard;
    int32_t conditionDepth_ = 0;
    bool conditionDepthReported_ = false;
    // A new text of conditions begins: its too-deep error may be given again.
    void beginConditionText() noexcept
    {
        if (conditionDepth_ == 0)
            conditionDepthReported_ = false;
    }
    int32_t functionDepth_ = 0;
    // The text the function levels under way keep copies of, and how much they may keep.
    uint64_t functionTextHeld_ = 0;
    uint64_t functionTextBudget_ = 0;
    void dispatchCalc(StyleFunctionContext &context);
    void dispatchLinearGradient(StyleFunctionContext &context, bool repeating);
};

} // namespace vtl

// The vocabulary of the rule language: token kinds of operators, punctuation and literals, and
// the words (statements, built-ins, read-only variables, named constants) with their kinds.
// Names are compared exactly, letter case included.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

namespace tk {

// Kinds of words outside the vocabulary, operators, punctuation, literals and sigils.
enum : int32_t {
    kWord = 1, // variable, user-function and parameter names; every token starts as one
    kAssign = 2,
    kAndAssign = 3,
    kShiftLeftAssign = 4,
    kOrAssign = 5,
    kShiftRightAssign = 6,
    kXorAssign = 7,
    kDivideAssign = 8,
    kMinusAssign = 9,
    kModuloAssign = 10,
    kTimesAssign = 11,
    kPlusAssign = 12,
    kTimes = 13,
    kBitAnd = 14,
    kShiftLeft = 15,
    kBitOr = 16,
    kShiftRight = 17,
    kBitXor = 18,
    kComma = 19,
    kDecrement = 20,
    kEquals = 21,
    kArrow = 22,
    kNot = 23,
    kFloat = 24,
    kDivide = 25,
    kGreater = 26,
    kGreaterOrEqual = 27,
    kIdentical = 28,
    kNotIdentical = 29,
    kIncrement = 30,
    kNotEquals = 31, // "!=" and "<>"
    kInteger = 32,   // integer literal or named constant
    kLeftBrace = 33,
    kLeftParen = 34,
    kLeftBracket = 35,
    kLess = 36,
    kLessOrEqual = 37,
    kLogicalAnd = 38,
    kLogicalOr = 39,
    kMinus = 40,
    kModulo = 41,
    kDot = 42,
    kMethodDot = 43, // "." before a called name
    kPlus = 44,
    kString = 45,
    kRightBrace = 46,
    kRightParen = 47,
    kRightBracket = 48,
    kSemicolon = 49,
    kSigil = 50,        // "$" or "#"; the variable's name is the next token
    kSimpleRead = 51,   // a sigil before a plain name and ",", "{", ")" or ";"
    kSimpleAssign = 52, // a sigil before a plain name and "="
};

// Words, one row each: kind, spelling. The enumerators are kw_ and the spelling.
#define VTL_ZAVA_STATEMENTS_AND_BUILTINS(X) \
    X(53, ShellExecute) \
    X(54, addValue) \
    X(55, array) \
    X(56, array_search) \
    X(57, arrayLength) \
    X(58, beginsWithCase) \
    X(59, beginsWithNoCase) \
    X(60, checkArray) \
    X(61, checkArrayKeys) \
    X(62, checkString) \
    X(63, checkStringEx) \
    X(64, checkVersion) \
    X(65, clearCookies) \
    X(66, convertString) \
    X(67, convertStringEx) \
    X(68, countStringsNoCase) \
    X(69, date) \
    X(70, decodeUrl) \
    X(71, deleteFile) \
    X(72, dissect) \
    X(73, do) \
    X(74, else) \
    X(75, elseif) \
    X(76, encodeUrl) \
    X(77, endsWithCase) \
    X(78, endsWithNoCase) \
    X(79, eval) \
    X(80, existsFile) \
    X(81, existsFolder) \
    X(82, for) \
    X(83, function) \
    X(84, getAttIndex) \
    X(85, getFileInfo) \
    X(86, getHashString) \
    X(87, getMidString) \
    X(88, getSourceLine) \
    X(89, getStringBetween) \
    X(90, getValueFloat) \
    X(91, getValueInt) \
    X(92, getValueString) \
    X(93, hasValue) \
    X(94, hasValueNoCase) \
    X(95, htmlspecialchars) \
    X(96, if) \
    X(97, insert) \
    X(98, isArray) \
    X(99, isCustomElementsEnabled) \
    X(100, isDefined) \
    X(101, isDestructiveFunctionsEnabled) \
    X(102, isEmpty) \
    X(103, isEmpty2) \
    X(104, isInt) \
    X(105, isNotEmpty) \
    X(106, isNotSet) \
    X(107, isSet) \
    X(108, isSetAny) \
    X(109, isString) \
    X(110, isValueInArray) \
    X(111, isZero) \
    X(112, json_decode) \
    X(113, json_encode) \
    X(114, lastIndex) \
    X(115, ltrim) \
    X(116, matchCase) \
    X(117, matchNoCase) \
    X(118, matchNumber) \
    X(119, matchRegEx) \
    X(120, playSound) \
    X(121, pluralize) \
    X(122, random) \
    X(123, readFile) \
    X(124, replaceRegEx) \
    X(125, replaceStringCase) \
    X(126, replaceStringNoCase) \
    X(127, reset) \
    X(128, resetArray) \
    X(129, resetInt) \
    X(130, resetLinkCache) \
    X(131, resetStringSetCase) \
    X(132, resetStringSetNoCase) \
    X(133, resetString) \
    X(134, return) \
    X(135, rtrim) \
    X(136, setFlag) \
    X(137, setInt) \
    X(138, setPriority) \
    X(139, setToVar) \
    X(140, sleep) \
    X(141, strcmp) \
    X(142, stricmp) \
    X(143, stringLength) \
    X(144, stripos) \
    X(145, strlen) \
    X(146, strncmp) \
    X(147, strnicmp) \
    X(148, strpos) \
    X(149, time) \
    X(150, toFloat) \
    X(151, toInt) \
    X(152, toLower) \
    X(153, toString) \
    X(154, toStringF) \
    X(155, toUpper) \
    X(156, trim) \
    X(157, unDefine) \
    X(158, unset) \
    X(159, while) \
    X(160, writeFile)

#define VTL_ZAVA_READONLY_VARIABLES(X) \
    X(10001, VTLJOBSUBTYPE) \
    X(10002, VTLJOBSUBTYPESTRING) \
    X(10003, CurrentAttHasEqual) \
    X(10004, CurrentAttIndex) \
    X(10005, CurrentAttName) \
    X(10006, CurrentAttValue) \
    X(10007, CurrentAttValue2) \
    X(10008, CurrentElementNode) \
    X(10009, CurrentParentTagName) \
    X(10010, CurrentParentTagNameLine) \
    X(10011, CurrentParentTagNameLineEx) \
    X(10012, CurrentParentTagRequiresExplicitEndTag) \
    X(10013, CurrentTagCategory) \
    X(10014, CurrentTagFlags) \
    X(10015, CurrentTagName) \
    X(10016, DocSourceFlags) \
    X(10017, DocTypeFlags)

#define VTL_ZAVA_VALIDATOR_BUILTINS(X) \
    X(10018, Message) \
    X(10019, MessageEx) \
    X(10020, abortValidation) \
    X(10021, activateCategory) \
    X(10022, activateCategories) \
    X(10023, addLink) \
    X(10024, checkAttributes) \
    X(10025, checkAttributeValue) \
    X(10026, checkJSON) \
    X(10027, checkRange) \
    X(10028, checkRangeEx) \
    X(10029, checkTagAttributes) \
    X(10030, checkTagLocation) \
    X(10031, checkTagUsed) \
    X(10032, checkStyle) \
    X(10033, checkTagContents) \
    X(10034, clearMessages) \
    X(10035, containsCollapsed) \
    X(10036, endCurrentElement) \
    X(10037, getAttIndexForStartTag) \
    X(10038, getAttLocationForStartTag) \
    X(10039, getAttName) \
    X(10040, getAttLocation) \
    X(10041, getAttValue) \
    X(10042, getAttValueEx) \
    X(10043, getAttValueForStartTag) \
    X(10044, getAttValueLocation) \
    X(10045, getAttValueLocationForStartTag) \
    X(10046, getCurrentNodePath) \
    X(10047, getHTTPHeaderValue) \
    X(10048, getLocation) \
    X(10049, getMessageCategory) \
    X(10050, getNumAncestorElements) \
    X(10051, getNumAttributes) \
    X(10052, getNumChildElements) \
    X(10053, getTagName) \
    X(10054, hasAtt) \
    X(10055, hasAttForStartTag) \
    X(10056, hasAttWithStringValue) \
    X(10057, hasChildElement) \
    X(10058, hasCSSProperty) \
    X(10059, hasDescendentElement) \
    X(10060, hasDocType) \
    X(10061, hasEqual) \
    X(10062, hasHTTPHeader) \
    X(10063, hasHTTPHeaders) \
    X(10064, hasNoDocType) \
    X(10065, hasNoValue) \
    X(10066, hasSiblingElement) \
    X(10067, isAccAndWCAG10Enabled) \
    X(10068, isAccAndWCAG20Enabled) \
    X(10069, isAccAndWCAG21Enabled) \
    X(10070, isAccEnabled) \
    X(10071, isAccEnabledMessageFlag) \
    X(10072, isAMPHTMLTypeDoc) \
    X(10073, isAngularJSEnabled) \
    X(10074, isAttributeValueQuoted) \
    X(10075, isAttValueEmpty) \
    X(10076, isCFMLTypeDocument) \
    X(10077, isCLF20Enabled) \
    X(10078, isCatActive) \
    X(10079, isChildOf) \
    X(10080, isCSSEnabled) \
    X(10081, isCurrentParentTagAMPElement) \
    X(10082, isCurrentParentTagImplied) \
    X(10083, isCurrentParentTagNotAMPElement) \
    X(10084, isDescendentOf) \
    X(10085, isExtendedMessagesEnabled) \
    X(10086, isFlagSet) \
    X(10087, isFullDoc) \
    X(10090, isMessageCommentTypeEnabled) \
    X(10091, isMessageMessageTypeEnabled) \
    X(10092, isMessageWarningTypeEnabled) \
    X(10093, isMobileEnabled) \
    X(10094, isHTMLOrXHTMLTypeDoc) \
    X(10095, isHTML5TypeDoc) \
    X(10096, isHTML51TypeDoc) \
    X(10097, isHTML52TypeDoc) \
    X(10098, isHTML53TypeDoc) \
    X(10099, isHTML5OrHigherTypeDoc) \
    X(10100, isHTML51OrHigherTypeDoc) \
    X(10101, isHTML52OrHigherTypeDoc) \
    X(10102, isHTML53OrHigherTypeDoc) \
    X(10103, isHTML5OrHigherTypeDocWithAssume) \
    X(10104, isHTML4TypeDoc) \
    X(10105, isHTML4OrHigherTypeDocWithAssume) \
    X(10106, isHTTPSRequested) \
    X(10107, isInVTLMainEditor) \
    X(10108, isInForeignContent) \
    X(10109, isInRangeEx) \
    X(10110, isInSVG) \
    X(10111, isLegacyEnabled) \
    X(10112, isLegacyEnabled18) \
    X(10113, isMessageCombineEnabled) \
    X(10114, isNChildTag) \
    X(10115, isPartialDoc) \
    X(10116, isPolyglotTypeDoc) \
    X(10117, isRootJob) \
    X(10118, isSearchEngineEnabled) \
    X(10119, isSection508Enabled) \
    X(10120, isSecurityEnabled) \
    X(10121, isSpellCheckingEnabled) \
    X(10122, isStandardsCompliantMode) \
    X(10123, isTagExplicit) \
    X(10124, isValidationAborted) \
    X(10125, isWCAG10Enabled) \
    X(10126, isWCAG10P1Enabled) \
    X(10127, isWCAG10P2Enabled) \
    X(10128, isWCAG10P3Enabled) \
    X(10129, isWCAG20Enabled) \
    X(10130, isWCAG20AEnabled) \
    X(10131, isWCAG20AAEnabled) \
    X(10132, isWCAG20AAAEnabled) \
    X(10133, isWCAG21Enabled) \
    X(10134, isWebApp) \
    X(10135, isXHTMLTypeDoc) \
    X(10136, isXHTML10TypeDoc) \
    X(10137, isXHTML11TypeDoc) \
    X(10138, isXMLTypeDoc) \
    X(10139, numAttributes) \
    X(10140, popActiveCategories) \
    X(10141, pushActiveCategories) \
    X(10142, requireAllAttributes) \
    X(10143, requireMutuallyExclusiveAttributes) \
    X(10144, requireOneAttribute) \
    X(10145, runLinkCheckProgramForTags) \
    X(10146, runProgram) \
    X(10147, setClosed) \
    X(10148, setFlagEx) \
    X(10149, setTagProperty) \
    X(10150, setValidated) \
    X(10151, setValueInt) \
    X(10152, setValueString) \
    X(10153, setValueStringEx) \
    X(10154, spellCheckOp)

#define VTL_ZAVA_SECOND_SPELLINGS(X) \
    X(stripos, getStringStartIndex) \
    X(DocTypeFlags, DoctypeFlags) \
    X(hasAttForStartTag, hasAttStartTag) \
    X(hasDocType, hasDoctype) \
    X(hasNoDocType, hasNoDoctype) \
    X(isDescendentOf, isInRange)

#define VTL_ZAVA_KIND(n, name) kw_##name = n,
enum : int32_t {
    VTL_ZAVA_STATEMENTS_AND_BUILTINS(VTL_ZAVA_KIND)
    VTL_ZAVA_READONLY_VARIABLES(VTL_ZAVA_KIND)
    VTL_ZAVA_VALIDATOR_BUILTINS(VTL_ZAVA_KIND)
};
#undef VTL_ZAVA_KIND

constexpr int32_t kFirstStatementKind = 53;
constexpr int32_t kLastStatementKind = 160;
constexpr int32_t kFirstReadOnlyKind = 10001;
constexpr int32_t kLastReadOnlyKind = 10017;
constexpr int32_t kFirstValidatorKind = 10018;
constexpr int32_t kLastValidatorKind = 10154;

// A statement, built-in, read-only variable or validator built-in: reached through the built-in
// tables.
constexpr bool isBuiltinKind(int32_t kind) noexcept
{
    return (kind >= kFirstStatementKind && kind <= kLastStatementKind) ||
           (kind >= kFirstReadOnlyKind && kind <= kLastValidatorKind);
}

} // namespace tk

// What a word of the vocabulary stands for.
struct VocabularyWord {
    int32_t kind;
    // Named constants (kind 32) carry their value.
    int32_t value;
    bool constant;
};

// The entry of a word, or null for a word outside the vocabulary.
const VocabularyWord *findVocabularyWord(std::u16string_view word) noexcept;

// An operator or punctuation spelling: its kind and the operator flags classification gives it.
struct OperatorSpelling {
    std::u16string_view text;
    int32_t kind;
    uint32_t flags;
    // Flagged as a binary operator once the tokens are classified ("+" only when not folded).
    bool binary;
};

// The row of an operator or punctuation token, or null.
const OperatorSpelling *findOperatorSpelling(std::u16string_view text) noexcept;
// True for the kinds that tokenize flags as binary operators.
bool isBinaryOperatorKind(int32_t kind) noexcept;

// How a number token (first character a digit) is taken: kind 32 with its value, kind 24 with
// its floating-point value, or kind 1 when it is neither.
struct NumberJudgement {
    int32_t kind;
    int32_t value;
    double number;
};
NumberJudgement judgeNumber(const char16_t *text) noexcept;

// The run time's wide-text conversion to double, independent of the process locale: the longest
// prefix that reads as a decimal number (0.0 when there is none).
double wideToDouble(const char16_t *text) noexcept;

} // namespace vtl

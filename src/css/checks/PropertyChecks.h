// What the property and value checks share: the record every per-declaration check receives, the
// flag words of the value-token matcher, the property value check frame and the leftover check,
// the request records of the list matcher and of the function checks, and the table of the
// per-property switch (generated from data/css/property-checks.txt).
#pragma once

#include "css/syntax/StyleObject.h"
#include "css/syntax/generated/PropertyIds.h"

#include <cstdint>

namespace vtl {

class StyleCheckerW;

// The record the dispatcher makes for one declaration and hands to every check it runs.
struct DeclCheckArgs {
    StyleTokenW *valueToken = nullptr;
    StyleObject *declaration = nullptr;
    // A check clears it when the name is no property or descriptor of the declaration's context.
    uint8_t propertyKnown = 1;
};

// A property's value check: true when it accepts the declaration's value. It reads the tokens
// itself and never reports a rejected value; one that accepts a valid beginning leaves the value
// cursor on the first character it did not take, for the frame's leftover check.
using PropertyValueValidator = bool (*)(StyleObject &declaration);
// One item of a list at the declaration's token cursor: true, with the cursor past it, when it
// matched; false with the cursor where it was.
using StyleItemCheck = bool (*)(StyleObject &declaration);

// Bits of the value-token matcher's type mask: what a value may be.
namespace valuetype {
constexpr uint32_t kLength = 0x1;
constexpr uint32_t kPercentage = 0x2;
constexpr uint32_t kNumber = 0x4;
constexpr uint32_t kColor = 0x8;
constexpr uint32_t kUrl = 0x10;
constexpr uint32_t kAngle = 0x20;
constexpr uint32_t kTime = 0x40;
constexpr uint32_t kFrequency = 0x80;
// A keyword of the list that is also a CSS-wide keyword does not count.
constexpr uint32_t kListSkipsCssWide = 0x100;
constexpr uint32_t kString = 0x200;
constexpr uint32_t kAbsoluteSize = 0x400;
constexpr uint32_t kRelativeSize = 0x800;
constexpr uint32_t kCssWide = 0x1000;
constexpr uint32_t kAttr = 0x2000;
constexpr uint32_t kMinmax = 0x4000;
// A CSS-wide keyword is an error here.
constexpr uint32_t kRejectCssWide = 0x8000;
constexpr uint32_t kImage = 0x10000;
constexpr uint32_t kSignedTime = 0x20000;
constexpr uint32_t kInteger = 0x40000;
constexpr uint32_t kFlex = 0x80000;
} // namespace valuetype

// Bits of the value-token matcher's options.
namespace matchopt {
constexpr uint32_t kReportInvalid = 0x1;
// Texts say "descriptor" instead of "property".
constexpr uint32_t kDescriptorValue = 0x2;
constexpr uint32_t kNoNegativeNumber = 0x4;
// No effect on the declaration, nothing reported.
constexpr uint32_t kTrialMatch = 0x400;
constexpr uint32_t kUseScratchToken = 0x800;
constexpr uint32_t kBooleanResult = 0x1000;
constexpr uint32_t kUseCurrentToken = 0x2000;
constexpr uint32_t kNoNegative = 0x20000;
constexpr uint32_t kUnitIntervalNote = 0x40000;
constexpr uint32_t kClfWidthNote = 0x80000;
constexpr uint32_t kColorForeground = 0x100000;
constexpr uint32_t kColorBackground = 0x200000;
constexpr uint32_t kColorTransparentNote = 0x400000;
constexpr uint32_t kNonNegativeOnly = 0x1000000;
constexpr uint32_t kNoZero = 0x8000000;
constexpr uint32_t kSingleCharString = 0x10000000;
constexpr uint32_t kSkipSignChecks = 0x20000000;
} // namespace matchopt

// What the value-token matcher answers (without kBooleanResult).
namespace matchresult {
constexpr int32_t kMatched = 1;
constexpr int32_t kNoMatch = 2;
constexpr int32_t kAlreadyAccepted = 3;
constexpr int32_t kTemplatePlaceholder = 4;
constexpr int32_t kServerSidePlaceholder = 5;
} // namespace matchresult

// Options of the value-type recognisers, and the flags they hand back.
namespace recogopt {
// Queue the failure on the declaration; mark its value accepted on success.
constexpr uint32_t kQueueMessage = 0x1;
constexpr uint32_t kRecordForeground = 0x100000;
constexpr uint32_t kRecordBackground = 0x200000;
constexpr uint32_t kNoteTransparent = 0x400000;
constexpr uint32_t kNoteCurrentColor = 0x800000;
constexpr uint32_t kNoteNewSyntax = 0x1000000;
} // namespace recogopt
namespace scanflag {
constexpr uint32_t kMinus = 0x2;
constexpr uint32_t kDecimalPoint = 0x8;
constexpr uint32_t kZero = 0x800;
constexpr uint32_t kOutsideUnitInterval = 0x1000;
constexpr uint32_t kAbove760 = 0x2000;
constexpr uint32_t kTextAfterUnit = 0x40000;
constexpr uint32_t kPixels = 0x800000;
} // namespace scanflag

// Bits of the property value check frame's flags.
namespace frameflag {
constexpr uint32_t kNoCssWideKeywords = 0x4;
// Set by the frame when the name carries a vendor prefix.
constexpr uint32_t kVendorPrefixedName = 0x10;
constexpr uint32_t kValueLevelNotes = 0x20;
constexpr uint32_t kQuotedStringTokens = 0x40;
constexpr uint32_t kGenericInvalidReport = 0x80;
constexpr uint32_t kNoPropertyNote = 0x100;
constexpr uint32_t kExperimentalProperty = 0x200;
constexpr uint32_t kCss4Property = 0x800;
} // namespace frameflag

// Mode bits of the composite-value check.
namespace compositemode {
// The token is the checker's current one: a shorthand asks about one part, quietly.
constexpr uint32_t kPartOfShorthand = 0x1;
constexpr uint32_t kNoFailureReport = 0x2;
constexpr uint32_t kNoCssWideKeywords = 0x4;
constexpr uint32_t kSingleLayer = 0x8;
constexpr uint32_t kVendorPrefixedName = 0x10;
// Kinds 28 and 31 take exactly one value.
constexpr uint32_t kSingleBoxValue = 0x8000;
// A shorthand's part, asked quietly, without CSS-wide keywords; and of one background layer.
constexpr uint32_t kQuietPart = kPartOfShorthand | kNoFailureReport | kNoCssWideKeywords;
constexpr uint32_t kQuietLayerPart = kQuietPart | kSingleLayer;
constexpr uint32_t kQuietBoxPart = kQuietPart | kSingleBoxValue;
} // namespace compositemode

// Bits of the leftover check's flags.
namespace leftover {
// The text starts at the source's cursor; needed for a message.
constexpr uint32_t kFromSourceCursor = 0x1;
constexpr uint32_t kBoolResult = 0x2;
// Error 390 instead of 383.
constexpr uint32_t kPointAtStop = 0x4;
constexpr uint32_t kSkipLeadingSpace = 0x8;
// Message 2018041903 instead of 383 or 390.
constexpr uint32_t kPartInvalid = 0x20;
constexpr uint32_t kNoVarCheck = 0x40;
constexpr uint32_t kNoReport = 0x80;
// What it answers without kBoolResult.
constexpr int32_t kNothingLeft = 0;
constexpr int32_t kNoText = 1;
constexpr int32_t kEmptyRange = 2;
constexpr int32_t kFound = 3;
constexpr int32_t kVarFollows = 4;
} // namespace leftover

// A number range for the matcher.
struct StyleNumberRange {
    static constexpr uint32_t kHasLow = 0x1;
    static constexpr uint32_t kHasHigh = 0x2;
    // The message says "an integer or floating point number".
    static constexpr uint32_t kIntegerOrFloat = 0x4;
    // Set by the matcher: a length it matched was zero.
    static constexpr uint32_t kZeroLength = 0x8;
    uint32_t flags = 0;
    int32_t msgId = -1;
    double low = 0;
    double high = 0;
};

// The request of the list matcher.
struct StyleValueListSpec {
    // Modes: items by check, comma-separated or one after another; items by type, likewise.
    static constexpr int kCheckCommas = 1;
    static constexpr int kCheckRun = 2;
    static constexpr int kTypeCommas = 3;
    static constexpr int kTypeRun = 4;
    // failFlags: on failure the cursor stays where the list stopped and count gets the items found.
    static constexpr uint8_t kKeepPartial = 0x1;
    StyleObject *decl = nullptr;
    int mode = 0;
    uint32_t min = 0;
    // 0: no limit.
    uint32_t max = 0;
    uint32_t *count = nullptr;
    StyleItemCheck itemCheck = nullptr;
    uint32_t mask = 0;
    uint32_t options = 0;
    uint8_t failFlags = 0;
    const char16_t *const *keywords = nullptr;
};

// The declaration that stands for the arguments of one function token while its check runs.
struct StyleFunctionContext : StyleObject {
    explicit StyleFunctionContext(StyleCheckHost *engine) : StyleObject(engine) {}
    // The declaration whose value holds the function.
    StyleObject *outer = nullptr;
    StyleTokenW *functionToken = nullptr;
    // The name after any vendor prefix, in the token's text.
    const char16_t *functionName = nullptr;
    uint8_t vendorCode = 0;
    // Where in a grammar the function stands ("grid-track-size"), or null.
    const char16_t *contextName = nullptr;
    // The argument check took the arguments (or they use var() or env()).
    bool accepted = false;
};

// --- The table of the per-property switch

enum class PropertyCheckOp : uint8_t {
    // The frame with a validator: args id, error choice, frame flags; name the validator's property.
    kValidator,
    // The value-token matcher: keywords, args mask and options.
    kToken,
    // The composite-value check: args legacy number and mode.
    kComposite,
    // The shorthand declaration check: args legacy number and second argument.
    kShorthand,
    // The combined-mask check: keywords, args the mask.
    kTokenTypes,
    // A note or check of the registry, by name.
    kNote,
    // Raises the counter of that name.
    kCount,
    // The frame with the property's grammar of today as its validator: args id, frame flags.
    kGrammar,
};

enum class CheckCondition : uint8_t {
    kNamePrefix,
    kNamePrefixed,
    kCheckNumberClear,
    kAbsoluteUnit,
    kValue,
    kIeHack,
    kVariable,
};

struct PropertyCheckCondition {
    CheckCondition kind = CheckCondition::kNamePrefixed;
    bool negated = false;
    uint8_t vendorKind = 0;
    const char16_t *word = nullptr;
};

// An argument: a number, a text or a word list.
struct PropertyCheckArg {
    int32_t number = 0;
    const char16_t *text = nullptr;
    const char16_t *const *words = nullptr;
    // The number becomes -1 when the name carries a vendor prefix.
    bool orMinusOne = false;
};

struct PropertyCheckStep {
    PropertyCheckOp op = PropertyCheckOp::kNote;
    const char16_t *name = nullptr;
    const char16_t *const *keywords = nullptr;
    const PropertyCheckArg *args = nullptr;
    uint8_t argCount = 0;
    const PropertyCheckCondition *conditions = nullptr;
    uint8_t conditionCount = 0;

    // Argument i as a number (0 when missing); "or -1" resolved for the declaration.
    int32_t number(uint8_t i, const StyleObject &declaration) const noexcept;
    // Argument i as a text or a word list; null when missing or not one.
    const char16_t *text(uint8_t i) const noexcept { return i < argCount ? args[i].text : nullptr; }
    const char16_t *const *words(uint8_t i) const noexcept { return i < argCount ? args[i].words : nullptr; }
};

// One property's checks; not listed: the switch's default.
struct PropertyCheckRow {
    const PropertyCheckStep *steps = nullptr;
    uint16_t stepCount = 0;
    bool listed = false;
};

extern const PropertyCheckRow kPropertyCheckRows[kPropertyIdCount];

} // namespace vtl

// One declaration: the checks of its context, then the value messages its recognisers held back
// (or the name checks when the name is no property there); the per-property switch, which runs
// the property's row of the generated table; and the quiet check of a presentation attribute.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"
#include "messages/MsgStoreW.h"

#include "core/CharClass.h"
#include "css/CssCheckRegistry.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"

#include <algorithm>
#include <optional>

namespace vtl {

namespace {

// One of these bits on the selector group is enough to send the declaration through
// checkPseudoSelectorProperty.
constexpr uint8_t kPseudoSelectorKinds = StyleSelectorGroup::kUsesFirstLetter | StyleSelectorGroup::kUsesFirstLine |
                                         StyleSelectorGroup::kUsesVisited | StyleSelectorGroup::kUsesSelection;

// The @counter-style descriptors, which have no value check.
constexpr int32_t kCounterStyleDescriptors[] = {
    2,   // additive-symbols
    185, // fallback
    397, // negative
    431, // pad
    467, // prefix
    475, // range
    553, // speak-as
    572, // suffix
    573, // symbols
    574, // system
};

// The queued numbers the catalogue words, and whether their text goes along as text 2.
// kValuePart: the catalogue's text names the invalid part and reads the whole value for its
// missing-semicolon hint; the others name the property.
enum class Queued { kUnknown, kWithText, kWithoutText, kValuePart };

// Decides which texts issueDeferredMessages passes along with a number. A number that is queued
// but not listed here is printed as an internal error instead of its own message. 129 and 342 are
// absent because the caller deals with them before asking.
Queued queuedKind(int32_t number)
{
    switch (number) {
    case 328:
    case 338:
    case 343:
    case 364:
    case 369:
    case 375:
    case 405: return Queued::kValuePart;
    case 325:
    case 361:
    case 366:
    case 372:
    case 371:
    case 377: return Queued::kWithText;
    case 326:
    case 362:
    case 367:
    case 373:
    case 332:
    case 333:
    case 335:
    case 344:
    case 345:
    case 384:
    case 404:
    case 330:
    case 365:
    case 370:
    case 376: return Queued::kWithoutText;
    default: return Queued::kUnknown;
    }
}

// Handed to ruleTargetsAnyElement for warning 129, which is told whether the rule targets one of
// these elements.
constexpr const char16_t *kFormControls[] = {u"button", u"fieldset", u"form",   u"input",    u"label",
                                             u"legend", u"option",   u"select", u"textarea", u""};

// A rule-language value that counts as true: a non-empty text, a non-zero number, a non-empty
// array, or a value of another type.
bool isTrue(const VariableStore *v)
{
    // A variable that was never set counts as false, so conditionHolds can pass on the result of
    // findVariable unchecked.
    if (!v)
        return false;
    switch (v->type()) {
    case VariableStore::kUndefined: return false;
    // Only emptiness counts for a text, so the string "0" is true while the integer 0 is false.
    case VariableStore::kString: return v->stringSlot() && v->stringSlot()->isNotEmpty();
    case VariableStore::kInteger: return v->intValue() != 0;
    case VariableStore::kDouble: return v->doubleValue() != 0;
    case VariableStore::kArray: return v->array() && v->array()->count() > 0;
    default: return true;
    }
}

} // namespace

int32_t PropertyCheckStep::number(uint8_t i, const StyleObject &declaration) const noexcept
{
    // A table row may give fewer arguments than its operation reads; the rest count as 0.
    if (i >= argCount)
        return 0;
    // The && binds before the ?:, so both the mark and a vendor prefix are needed for -1. An
    // argument of 5 marked orMinusOne gives 5 for an unprefixed name and -1 for a prefixed one.
    // Where checkProperty casts the result to uint32_t, that -1 becomes a mask with all bits set.
    return args[i].orMinusOne && declaration.vendorPrefixKind != vendorkind::kNone ? -1 : args[i].number;
}

// --- The dispatcher

void StyleCheckerW::checkDeclaration(StyleObject &declaration)
{
    // The order below matters: state left by the previous declaration is reset, the value is
    // marked, the branch for the context runs its checks, and only then are queued messages issued
    // or the name reported. A branch that does not know the name clears args.propertyKnown, which
    // picks between those two endings.
    try {
        if (declaration.selectorGroup && (declaration.selectorGroup->flags & kPseudoSelectorKinds))
            checkPseudoSelectorProperty(declaration);
        DeclCheckArgs args;
        args.valueToken = &declaration.valueToken();
        args.declaration = &declaration;
        currentStyle = &declaration;
        // Must come before the first ValueGateScope, so that nothing kept from an earlier
        // declaration takes part in this one.
        forgetValueGate();

        // Recorded for every kind of context and before the name is judged, but only for names the
        // sheet notes ask about.
        if (StructureStoreW *tree = host->structure();
            tree && !declaration.nameText().empty() && sheetNotesAskAbout(declaration.nameText()))
            tree->addCssPropertyUse(&declaration.nameToken(), declaration.contextKind);

        static constexpr const char16_t *kValuePrefixes[] = {u"-khtml-", u"-moz-", u"-ms-", u"-o-", u"-webkit-", u""};
        const std::u16string_view value = declaration.valueText();
        for (const char16_t *const *prefix = kValuePrefixes; **prefix; ++prefix)
            if (cc::startsWithNoCase(value, *prefix)) {
                // Only the start of the value is looked at: "-webkit-box" sets the flag, "1px
                // -moz-x" does not. It is set ahead of the checks, and issueDeferredMessages reads
                // it afterwards.
                declaration.flags |= declflag::kVendorPrefixedValue;
                break;
            }

        const MsgStoreW *store = host->store();
        // Taken after the pseudo-selector check, so errors from that check do not suppress the
        // math check at the end. Without a store the count is 0 and the math check is skipped.
        const int32_t errorsBefore = store ? store->errorCount : 0;
        // The chain below tests two ranges of kinds, kAnnotation to kSwash and kTopLeftCorner to
        // kFootnote. A new stylectx value placed inside either range would be routed to that
        // branch, and one outside every test falls through to checkProperty.
        const uint8_t kind = declaration.contextKind;
        if (kind == stylectx::kCounterStyle) {
            // These descriptors have no value check, so the id alone decides: 185 stays known,
            // while an id not in the table leads to checkPropertyName.
            if (std::find(std::begin(kCounterStyleDescriptors), std::end(kCounterStyleDescriptors),
                          declaration.propertyId) == std::end(kCounterStyleDescriptors))
                args.propertyKnown = 0;
        } else if (kind == stylectx::kFontFeatureValues ||
                   (kind >= stylectx::kAnnotation && kind <= stylectx::kSwash)) {
            checkFontFeatureValuesDeclaration(args);
        } else if (kind == stylectx::kFontFace) {
            checkFontFaceDescriptor(args);
        } else if (kind == stylectx::kPage) {
            checkPageProperty(args, 0);
        } else if (kind >= stylectx::kTopLeftCorner && kind <= stylectx::kFootnote) {
            checkPageProperty(args, 1);
        } else if (kind == stylectx::kViewport) {
            checkViewportDescriptor(args);
        } else if (stylectx::isDescriptorRuleOfToday(kind)) {
            checkDescriptorOfToday(args);
        } else {
            checkProperty(args);
        }

        if (args.propertyKnown) {
            // Comes before the comparison of error counts on purpose: an error printed from the
            // queue raises the count and so holds back the math check.
            issueDeferredMessages(args);
            // The types of math functions, where nothing else was found wrong with the value.
            if (store && store->errorCount == errorsBefore)
                checkMathTypes(declaration);
        } else {
            // Messages queued for the value are not issued on this path; only the name is
            // reported.
            checkPropertyName(args);
        }
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041190");
    }
}

void StyleCheckerW::issueDeferredMessages(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    // Stands outside the loop and does not look at kValueHandled, so an accepted value is reported
    // as well.
    if (declaration.flags & declflag::kVendorPrefixedValue)
        reportProprietaryValue(args);
    const uint32_t count = declaration.deferredMessageCount();
    // Set by a value check that took the whole value, as checkCursorValue does. It overrules the
    // messages queued against that value.
    const bool accepted = declaration.flags & declflag::kValueHandled;
    const StrStoreW valueText(declaration.valueText());
    const StrStoreW nameText(declaration.nameText());
    for (uint32_t i = 0; i < count; ++i) {
        const StyleDeferredMessage *message = declaration.deferredMessage(i);
        const int32_t number = message ? message->number : 0;
        // This number is dropped in every case, whether or not the value was accepted.
        if (number == 342)
            continue;
        // Handled ahead of the acceptance test because it is a warning about a valid value; placed
        // after that test, it would be lost for accepted ones.
        if (number == 129) {
            printWarning(warnnum::kFontSizesMayApplyTextBased, locationOfToken(declaration.valueToken()),
                         valueText.getString(), StrStoreW(declaration.nameText()).getString(),
                         declaration.ruleTargetsAnyElement(kFormControls));
            continue;
        }
        // The queued complaints hold only if neither a property check nor the grammar takes the
        // value.
        if (accepted || grammarTakesValue(declaration))
            continue;
        // A null entry has number 0 and becomes kUnknown, so everything after the kUnknown branch
        // can use message without another test.
        const Queued kind = message ? queuedKind(number) : Queued::kUnknown;
        if (kind == Queued::kUnknown) {
            printError(errnum::kInternalErrorBadMessageNumberProperty, locationOfToken(declaration.nameToken()),
                       StrStoreW(declaration.nameText()).getString());
            continue;
        }
        host->messageLocationRecord() = locationOfToken(declaration.valueToken());
        // Returning rather than continuing also drops the messages still in the queue.
        if (limitReached())
            return;
        // Number 328 sends the whole value and the queued text, 325 the property name and the
        // queued text, and 326 the property name with an empty second text.
        host->printErrorSimple(number, &host->messageLocationRecord(),
                               kind == Queued::kValuePart ? valueText.getString() : nameText.getString(),
                               kind == Queued::kWithoutText ? u"" : message->text.getString(), 0, 0, u"");
    }
}

void StyleCheckerW::reportProprietaryValue(DeclCheckArgs &args)
{
    // Outside standards mode a prefixed value passes without remark.
    if (!standardsMode())
        return;
    post(findingtype::kError, msgcat::kNotStandardsCompliant, 2013020511,
         StrStoreW(u"This value is (or contains) a proprietary value and therefore is not standards-compliant "
                   u"(standards-compliant mode is on)."),
         locationOfToken(args.declaration->valueToken()));
}

// --- The per-property switch

namespace {

// A null word is read as an empty text, so kValue without a word holds only for an empty value.
bool conditionHolds(StyleCheckContext &checker, const StyleObject &declaration, const PropertyCheckCondition &c)
{
    bool holds = false;
    switch (c.kind) {
    case CheckCondition::kNamePrefix: holds = declaration.vendorPrefixKind == c.vendorKind; break;
    case CheckCondition::kNamePrefixed: holds = declaration.vendorPrefixKind != vendorkind::kNone; break;
    case CheckCondition::kCheckNumberClear: holds = checker.host->isCheckNumberClear(); break;
    case CheckCondition::kAbsoluteUnit: holds = declaration.flags & declflag::kAbsoluteUnitUsed; break;
    case CheckCondition::kValue: holds = cc::equalsNoCase(declaration.valueText(), c.word ? c.word : u""); break;
    case CheckCondition::kIeHack: holds = declaration.flags & declflag::kNameHack; break;
    case CheckCondition::kVariable: holds = isTrue(checker.host->findVariable(c.word ? c.word : u"")); break;
    }
    // The comparison flips the outcome when the condition is negated: a negated kNamePrefixed on
    // "color" gives false != true, which holds. A kind with no case above leaves holds false and
    // so passes only when negated.
    return holds != c.negated;
}

} // namespace

void StyleCheckerW::checkProperty(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    // Called from two places that exclude each other: at once for a recognised vendor prefix, or
    // later for a name that merely starts with a hyphen. The name is therefore reported at most
    // once.
    auto nameChecks = [&] {
        checkObsoleteVendorPrefix(args);
        if (declaration.propertyId != 0)
            reportKnownProprietaryProperty(args);
        else
            reportUnknownProprietaryProperty(args);
    };
    if (declaration.vendorPrefixKind != vendorkind::kNone)
        nameChecks();

    const int32_t id = declaration.propertyId;
    // The id is range-checked before it indexes the table; 0, the id of an unrecognised name,
    // gives no row.
    const PropertyCheckRow *row = id > 0 && id < kPropertyIdCount ? &kPropertyCheckRows[id] : nullptr;
    if (!row || !row->listed) {
        // A hyphenated name without a listed row keeps propertyKnown, so checkDeclaration still
        // issues its queued messages. A plain one clears it and goes to checkPropertyName.
        if (declaration.nameText().starts_with(u'-')) {
            if (declaration.vendorPrefixKind == vendorkind::kNone)
                nameChecks();
        } else {
            args.propertyKnown = 0;
        }
        return;
    }

    // Every step is considered in table order, and a failed one does not stop the rest. Conditions
    // are evaluated just before their own step, so a flag set by an earlier step, such as
    // kAbsoluteUnitUsed, can switch a later one on or off. Reordering a row can change its
    // outcome.
    for (uint16_t s = 0; s < row->stepCount; ++s) {
        const PropertyCheckStep &step = row->steps[s];
        bool run = true;
        // All conditions must hold, and the first that fails ends the test. A step without
        // conditions runs unconditionally.
        for (uint8_t c = 0; run && c < step.conditionCount; ++c)
            run = conditionHolds(*this, declaration, step.conditions[c]);
        if (!run)
            continue;
        // The value checks run under the gate; the notes do not.
        std::optional<ValueGateScope> gate;
        // The optional is declared inside the loop body, so each value step opens its own scope
        // and closes it before the next step begins.
        if (step.op != PropertyCheckOp::kNote && step.op != PropertyCheckOp::kCount)
            gate.emplace(*this, declaration);
        switch (step.op) {
        case PropertyCheckOp::kGrammar:
            // The fourth parameter is fixed at 0 here, so argument 1 of a grammar step fills the
            // fifth. For kValidator argument 1 is the fourth and argument 2 the fifth; changing a
            // row from one operation to the other means shifting its arguments.
            checkPropertyValue(declaration, matchDeclarationGrammar, step.number(0, declaration), 0,
                               uint32_t(step.number(1, declaration)));
            break;
        case PropertyCheckOp::kValidator:
            checkPropertyValue(declaration, findPropertyValidator(step.name ? step.name : u""),
                               step.number(0, declaration), step.number(1, declaration),
                               uint32_t(step.number(2, declaration)));
            break;
        case PropertyCheckOp::kToken:
            checkValueToken(declaration, step.keywords, uint32_t(step.number(0, declaration)),
                            uint32_t(step.number(1, declaration)));
            break;
        case PropertyCheckOp::kComposite:
            checkCompositeValue(declaration, step.number(0, declaration), uint32_t(step.number(1, declaration)));
            break;
        case PropertyCheckOp::kShorthand:
            checkStyleObjectAux(declaration, step.number(0, declaration), step.number(1, declaration));
            break;
        case PropertyCheckOp::kTokenTypes:
            checkValueTokenTypes(declaration, step.keywords, uint32_t(step.number(0, declaration)));
            break;
        case PropertyCheckOp::kNote:
            // A name for which no note is found is passed over silently. A note receives the step
            // itself, so it can read its own arguments from it.
            if (const PropertyNote note = findPropertyNote(step.name ? step.name : u""))
                note(*this, args, step);
            break;
        case PropertyCheckOp::kCount: host->incrementMsgCount(std::u16string_view(step.name ? step.name : u"")); break;
        }
    }
}

bool StyleCheckerW::acceptsPropertyValue(std::u16string_view property, const StrStoreEx &value)
{
    // The scratch declaration below is checked on its own, so the gate starts empty, as it does in
    // checkDeclaration.
    forgetValueGate();
    StyleObject declaration(host);
    declaration.setPropertyName(property);
    // A property whose checks are not in the table yet takes any value, as before it had checks.
    const int32_t id = declaration.propertyId;
    // Also covers a name that is not recognised at all: its id is 0 and the answer is true without
    // a look at the value.
    if (id <= 0 || id >= kPropertyIdCount || !kPropertyCheckRows[id].listed)
        return true;
    declaration.setValueFromToken(value);
    // Has to be set before checkProperty runs, since value checks such as checkCursorValue ask
    // whether the declaration is quiet before they post.
    declaration.options |= declopt::kQuiet;
    DeclCheckArgs args;
    args.valueToken = &declaration.valueToken();
    args.declaration = &declaration;
    // Called directly rather than through checkDeclaration, so the context branches do not run and
    // messages queued on the scratch declaration are never issued.
    checkProperty(args);
    // The answer is yes only if some step set the flag; a value that no step marked as handled
    // counts as refused.
    return declaration.flags & declflag::kValueHandled;
}

} // namespace vtl

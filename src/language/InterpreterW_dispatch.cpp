// The operands that are built-ins, statements, read-only variables and predicates: handlers are
// reached by token kind through the built-in tables; the read-only variables, the predicates
// and the pre-parsed attribute tests are answered here from the facts of the bound engine.
#include "core/CharClass.h"
#include "core/DocTypeFlags.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"

#include <variant>

namespace vtl {

namespace {

// Turns a built-in operand token into a value in out. The evaluator's runBuiltinOperand calls
// dispatchBuiltin when it has no direct handler for the kind, and answeredBeforeHandlers then
// picks the route: an answer worked out here, or the handler table with answerPredicate as the
// fallback. Dispatch::Value means the operand is finished, while Dispatch::NotOperand sends the
// evaluator on to a user function call or a bad token error. Answers are read through facts(),
// which stands in for a missing engine; where no engine needs an answer of its own, the code tests
// the engine pointer itself.
constexpr int32_t kWrongProgramTypeCode = 2013070200;
constexpr const char16_t *kWrongProgramTypeFormat = u"cannot do this or use this function in this program type: %s";

// The facts of an interpreter without an engine.
constinit const InterpreterEngine kNoEngine{};

// n must stay in 0 to 31, since a wider shift of a 32-bit word is undefined. For example
// bit(0x200, 9) is true and bit(0x200, 8) is false.
bool bit(uint32_t word, int n) noexcept
{
    return (word >> n) & 1;
}

} // namespace

// Gives a usable reference even with no engine bound, so callers need no null check. It cannot
// tell them which of the two they got; that takes a look at engine.
const InterpreterEngine &InterpreterW::facts() const noexcept
{
    return engine ? *engine : kNoEngine;
}

// True sends a kind to the switch of dispatchBuiltin, false to the handler table first. A kind
// added to that switch must also be accepted here, or its case is never reached.
bool InterpreterW::answeredBeforeHandlers(int32_t kind) noexcept
{
    switch (kind) {
    case tk::kw_isCustomElementsEnabled:
    case tk::kw_isDestructiveFunctionsEnabled:
    case tk::kw_getAttIndex:
    case tk::kw_getAttIndexForStartTag:
    case tk::kw_hasAtt:
    case tk::kw_hasAttForStartTag:
    case tk::kw_hasValue: return true;
    // Read-only by its number, but reached through the tables like a built-in.
    case tk::kw_CurrentParentTagNameLineEx: return false;
    // Both ends of the range count as read-only variables. One that answerReadOnlyVariable does
    // not know ends as NotOperand, with no table lookup after it.
    default: return kind >= tk::kFirstReadOnlyKind && kind <= tk::kLastReadOnlyKind;
    }
}

// A NotOperand result leaves out untouched, so the caller can go on to treat the token as
// something else.
InterpreterW::Dispatch InterpreterW::dispatchBuiltin(VariableStore &out, QzProgramStore &program,
                                                     const ProgramToken &token, bool valueWanted)
{
    const int32_t kind = token.kind;
    if (!answeredBeforeHandlers(kind)) {
        // No table takes a handler for a predicate, so the handlers, the common case, are
        // looked for first.
        if (const BuiltinEntry *entry = findBuiltin(kind))
            return runHandler(*entry, out, program, token, valueWanted);
        // Also the end for a kind that nobody knows: answerPredicate then returns false without
        // writing out.
        return answerPredicate(kind, out) ? Dispatch::Value : Dispatch::NotOperand;
    }
    switch (kind) {
    case tk::kw_isCustomElementsEnabled:
        out.setInt(optionFlag(optflag::kCustomElements) ? 1 : 0);
        return Dispatch::Value;
    case tk::kw_isDestructiveFunctionsEnabled:
        out.setInt(isDestructiveFunctionsEnabled() ? 1 : 0);
        return Dispatch::Value;
    case tk::kw_getAttIndex:
    case tk::kw_getAttIndexForStartTag:
    case tk::kw_hasAtt:
    case tk::kw_hasAttForStartTag:
        // Both flags must be set, not just one, and the sub-token must exist, because its text is
        // the attribute name that answerFastPath looks for. Otherwise the break leads to the
        // ordinary handler below the switch.
        if ((token.opFlags & (opflag::kArgsFolded | opflag::kStringArg)) ==
                (opflag::kArgsFolded | opflag::kStringArg) &&
            token.subToken) {
            answerFastPath(out, program, token);
            return Dispatch::Value;
        }
        break;
    case tk::kw_hasValue: {
        // The handler of hasNoValue, answer inverted.
        const BuiltinEntry *entry = findBuiltin(tk::kw_hasNoValue);
        // get_if gives null when the entry holds another kind of handler, so a changed table entry
        // ends as NotOperand instead of a wrong call.
        const auto *handler = entry ? std::get_if<builtin::TruthHandler>(&entry->handler) : nullptr;
        if (!handler)
            return Dispatch::NotOperand;
        // The mode comes from the entry of hasNoValue, but the token is still that of hasValue, so
        // the handler reads the arguments written for this call.
        const BuiltinCall call{*this, program, token, entry->mode, valueWanted};
        out.setInt((*handler)(call) ? 0 : 1);
        return Dispatch::Value;
    }
    default: return answerReadOnlyVariable(kind, out) ? Dispatch::Value : Dispatch::NotOperand;
    }
    // Reached by the four attribute tests alone, when their argument was not folded into the
    // token; every other case above has returned.
    if (const BuiltinEntry *entry = findBuiltin(kind))
        return runHandler(*entry, out, program, token, valueWanted);
    return Dispatch::NotOperand;
}

// Needs a token with a sub-token, which dispatchBuiltin has checked. Every path sets out to an
// integer and returns true, even after a reported error.
bool InterpreterW::answerFastPath(VariableStore &out, QzProgramStore &program, const ProgramToken &token)
{
    const std::u16string_view name = token.subToken->text.view();
    const InterpreterEngine &f = facts();
    // The program type must share at least one bit with the mask. A type of 0x100 passes 0x531 for
    // getAttIndex but fails 0x421 for hasAtt.
    int32_t mask = 0;
    const char16_t *label = u"";
    switch (token.kind) {
    case tk::kw_getAttIndex: mask = 0x531, label = u"getAttIndex()"; break;
    case tk::kw_getAttIndexForStartTag: mask = 0x531, label = u"getAttIndex(ForStartTag)"; break;
    case tk::kw_hasAtt: mask = 0x421, label = u"hasAtt()"; break;
    // This is hasAttForStartTag, the one kind left. It has no program type check and takes its
    // answer straight from the engine, or 0 without one.
    default: {
        // Takes the errors of a program that has no error store; they are dropped on return.
        ErrorStoreW scratch;
        ErrorStoreW &error = program.error ? *program.error : scratch;
        out.setInt(engine && engine->hasAttStartTag(error, name) ? 1 : 0);
        return true;
    }
    }
    // Set before the checks, so a wrong program type and an attribute that is not found both read
    // as 0. No match can give 0, as the search starts at 1.
    out.setInt(0);
    if (!(programType & mask)) {
        // An error already set is kept, so the first one is what gets reported.
        if (program.error && !program.hasError())
            program.error->setf(kWrongProgramTypeCode, kWrongProgramTypeFormat, label);
        return true;
    }
    // An end tag program asks for the attributes of the start tag being closed; the loop below
    // would walk the nodes at hand instead.
    if (token.kind == tk::kw_getAttIndexForStartTag && (programType & progtype::kEndTag)) {
        out.setInt(f.closedStartTagAttributeIndex(name));
        return true;
    }
    const int32_t nodes = f.attributeNodeCount();
    // Node 0 is not an attribute, in line with numAttributes, which is the count less one: with 4
    // nodes the indexes are 1 to 3. With a repeated name the lowest index wins.
    for (int32_t i = 1; i < nodes; ++i) {
        EngineAttributeFacts attribute;
        if (f.attributeAt(i, attribute) && attribute.name &&
            attribute.name->equalsNoCase(name.data(), int(name.size()))) {
            out.setInt(i);
            break;
        }
    }
    return true;
}

bool InterpreterW::answerReadOnlyVariable(int32_t kind, VariableStore &out)
{
    const InterpreterEngine &f = facts();
    // A negative index means that there is no current attribute; attributeAt is then not called
    // and attribute keeps its initial state.
    const int32_t attributeIndex = engine ? engine->currentAttributeIndex() : -1;
    EngineAttributeFacts attribute;
    const bool haveAttribute = attributeIndex >= 0 && f.attributeAt(attributeIndex, attribute);
    switch (kind) {
    case tk::kw_VTLJOBSUBTYPE: out.setInt(f.jobInteger(5004)); return true;
    case tk::kw_VTLJOBSUBTYPESTRING: {
        StrStoreW text;
        // A failed lookup gives an empty string, whatever the call left in text, and not an
        // undefined value.
        if (!f.jobString(8011, text))
            text.clear();
        out.setString(text.view());
        return true;
    }
    case tk::kw_CurrentAttHasEqual: out.setInt(haveAttribute && attribute.hasEqual ? 1 : 0); return true;
    // 0 without an engine, but a negative index from a bound engine is passed on as it is.
    case tk::kw_CurrentAttIndex: out.setInt(engine ? attributeIndex : 0); return true;
    case tk::kw_CurrentAttName:
        if (!engine)
            out.setUndefined();
        else
            out.setString(engine->currentAttributeName());
        return true;
    case tk::kw_CurrentAttValue:
    case tk::kw_CurrentAttValue2:
        if (!engine || attributeIndex < 0) {
            out.setUndefined();
            return true;
        }
        out.setString(attribute.value);
        if (kind == tk::kw_CurrentAttValue2)
            out.slot().trimWhitespace(0);
        return true;
    case tk::kw_CurrentElementNode:
        out.setNode(engine ? engine->currentElementNode(programType & progtype::kEndTag) : nullptr);
        return true;
    case tk::kw_CurrentParentTagName:
    case tk::kw_CurrentParentTagNameLine:
    case tk::kw_CurrentParentTagRequiresExplicitEndTag: {
        // Three kinds share this lookup. The name and the line need the parent to be an element;
        // the end tag answer needs just that it exists.
        const EngineElementFacts parent = f.parentElement(programType & progtype::kParentIsCurrentNode);
        const bool element = parent.exists && parent.isElement;
        if (kind == tk::kw_CurrentParentTagName)
            out.setString(element ? parent.name : nullptr);
        else if (kind == tk::kw_CurrentParentTagNameLine)
            out.setInt(element && parent.nameLine > 0 ? parent.nameLine : 0);
        else
            out.setInt(parent.exists && parent.requiresExplicitEndTag ? 1 : 0);
        return true;
    }
    case tk::kw_CurrentTagCategory: out.setInt(f.currentTagCategory()); return true;
    case tk::kw_CurrentTagFlags: out.setInt(static_cast<int32_t>(f.currentTagFlags())); return true;
    case tk::kw_CurrentTagName:
        if (!engine)
            out.setUndefined();
        else
            out.setString(engine->currentTagName());
        return true;
    case tk::kw_DocSourceFlags: out.setInt(f.jobInteger(5012)); return true;
    case tk::kw_DocTypeFlags: out.setInt(static_cast<int32_t>(f.docTypeFlags())); return true;
    default: return false;
    }
}

// Computes one integer and stores it at the end. An unknown kind returns false before out is
// written, which dispatchBuiltin relies on.
bool InterpreterW::answerPredicate(int32_t kind, VariableStore &out)
{
    const InterpreterEngine &f = facts();
    // Read only by the predicates that need it: most kinds that pass through here are none.
    auto doc = [&f] { return f.docTypeFlags(); };
    auto opt = [&](OptionFlag flag) { return optionFlag(flag); };
    auto ampParent = [&] {
        const EngineElementFacts parent = f.parentElement(programType & progtype::kParentIsCurrentNode);
        // The length is checked before four characters are compared, so a name of "amp" is refused
        // and "amp-img" accepted. No parent counts as not AMP, so the negated predicate then
        // answers 1.
        return parent.exists && parent.isElement && parent.name && parent.name->length() >= 4 &&
               cc::equalIgnoreCaseN(parent.name->getString(), u"amp-", 4);
    };
    // Has no initial value: each case must assign it before its break.
    int32_t answer;
    switch (kind) {
    case tk::kw_hasDocType: answer = !(doc() & doctype::kNoDoctype); break;
    case tk::kw_hasHTTPHeaders: answer = f.hasHttpHeaders(); break;
    case tk::kw_hasNoDocType: answer = (doc() & doctype::kNoDoctype) != 0; break;
    case tk::kw_isAccAndWCAG10Enabled: answer = opt(optflag::kAccessibility) && opt(optflag::kWcag10); break;
    case tk::kw_isAccAndWCAG20Enabled: answer = opt(optflag::kAccessibility) && opt(optflag::kWcag20); break;
    case tk::kw_isAccAndWCAG21Enabled:
        answer = opt(optflag::kAccessibility) && opt(optflag::kWcag21) && opt(optflag::kWcag20);
        break;
    case tk::kw_isAccEnabled: answer = opt(optflag::kAccessibility); break;
    // Yields 16, not 1, when the option is on, so a program must not compare it with 1.
    case tk::kw_isAccEnabledMessageFlag: answer = opt(optflag::kAccessibility) ? 16 : 0; break;
    case tk::kw_isAMPHTMLTypeDoc: answer = (doc() & doctype::kAmp) != 0; break;
    case tk::kw_isAngularJSEnabled: answer = opt(optflag::kAngularJs); break;
    case tk::kw_isAttributeValueQuoted: {
        answer = 0;
        const int32_t index = engine ? engine->currentAttributeIndex() : -1;
        EngineAttributeFacts attribute;
        // Outside a program run on an attribute, or with no attribute to read, the answer stays 0.
        if ((programType & progtype::kOnAttribute) && index >= 0 && f.attributeAt(index, attribute))
            answer = attribute.hasValue && (attribute.quoteKind == 1 || attribute.quoteKind == 2);
        break;
    }
    case tk::kw_isCFMLTypeDocument: answer = bit(f.validatorOptionWord(), 21); break;
    case tk::kw_isCLF20Enabled: answer = opt(optflag::kClf20); break;
    case tk::kw_isCSSEnabled: answer = opt(optflag::kCssInHtml); break;
    case tk::kw_isCurrentParentTagAMPElement: answer = ampParent(); break;
    case tk::kw_isCurrentParentTagImplied:
        answer = f.parentElement(programType & progtype::kParentIsCurrentNode).implied;
        break;
    case tk::kw_isCurrentParentTagNotAMPElement: answer = !ampParent(); break;
    case tk::kw_isExtendedMessagesEnabled: answer = opt(optflag::kExtendedMessages); break;
    case tk::kw_isFullDoc: answer = !bit(f.jobFlagWord(), 9); break;
    case tk::kw_isMessageCommentTypeEnabled: answer = opt(optflag::kShowComments); break;
    case tk::kw_isMessageMessageTypeEnabled: answer = opt(optflag::kShowMessages); break;
    case tk::kw_isMessageWarningTypeEnabled: answer = opt(optflag::kShowWarnings); break;
    case tk::kw_isMobileEnabled: answer = opt(optflag::kMobileAdvice); break;
    case tk::kw_isHTMLOrXHTMLTypeDoc: answer = (doc() & doctype::kHtml) != 0; break;
    // Equality, not a test for nonzero: another bit of the mask set beside kHtml5 makes this 0,
    // while isHTML5OrHigherTypeDoc still answers 1.
    case tk::kw_isHTML5TypeDoc: answer = (doc() & doctype::kAnyHtml5) == doctype::kHtml5; break;
    case tk::kw_isHTML51TypeDoc: answer = (doc() & doctype::kHtml51Or52) == doctype::kHtml51; break;
    case tk::kw_isHTML52TypeDoc:
    case tk::kw_isHTML52OrHigherTypeDoc: answer = (doc() & doctype::kHtml52) != 0; break;
    case tk::kw_isHTML53TypeDoc:
    case tk::kw_isHTML53OrHigherTypeDoc: answer = (doc() & doctype::kHtml53) != 0; break;
    case tk::kw_isHTML5OrHigherTypeDoc: answer = (doc() & doctype::kAnyHtml5) != 0; break;
    case tk::kw_isHTML51OrHigherTypeDoc: answer = (doc() & doctype::kHtml51Or52) != 0; break;
    case tk::kw_isHTML5OrHigherTypeDocWithAssume: answer = (doc() & doctype::kHtml5OrNone) != 0; break;
    case tk::kw_isHTML4TypeDoc: answer = (doc() & doctype::kHtml40) != 0; break;
    case tk::kw_isHTML4OrHigherTypeDocWithAssume:
        answer = (doc() & (doctype::kHtml5OrNone | doctype::kHtml40)) != 0;
        break;
    case tk::kw_isHTTPSRequested:
        // -1 means that the flag gives no answer, and the document itself is asked. Any other
        // value is returned unchanged.
        if (f.httpsFlag() != -1)
            answer = f.httpsFlag();
        else
            answer = engine && engine->isHttpsDocument();
        break;
    case tk::kw_isInVTLMainEditor: answer = bit(f.jobFlagWord(), 5); break;
    case tk::kw_isInForeignContent: answer = f.isInsideMathOrSvg(); break;
    case tk::kw_isInSVG: answer = f.isInSvg(); break;
    case tk::kw_isLegacyEnabled:
    case tk::kw_isLegacyEnabled18: answer = f.isCheckNumberClear(); break;
    case tk::kw_isMessageCombineEnabled: answer = bit(f.messageStoreFlags(), 0); break;
    case tk::kw_isPartialDoc: answer = bit(f.jobFlagWord(), 9); break;
    case tk::kw_isPolyglotTypeDoc: answer = f.isPolyglotDocument(); break;
    case tk::kw_isRootJob: answer = f.isRootJob(); break;
    case tk::kw_isSearchEngineEnabled: answer = opt(optflag::kSearchEngineAdvice); break;
    case tk::kw_isSection508Enabled: answer = opt(optflag::kSection508); break;
    case tk::kw_isSecurityEnabled: answer = opt(optflag::kSecurityAdvice); break;
    case tk::kw_isSpellCheckingEnabled: answer = f.hasSpellChecker() && bit(f.validatorOptionWord(), 25); break;
    case tk::kw_isStandardsCompliantMode: answer = bit(f.modeWord(), 0); break;
    // The engine test matters because the flag is negated: without it, a flag word lacking the
    // implied bit would read as an explicit tag when there is no engine.
    case tk::kw_isTagExplicit: answer = engine && !(f.currentTagFlags() & InterpreterEngine::kImpliedStartTag); break;
    case tk::kw_isValidationAborted: answer = f.messageLimitReached() || bit(f.abortByte(), 0); break;
    case tk::kw_isWCAG10Enabled: answer = opt(optflag::kWcag10); break;
    case tk::kw_isWCAG10P1Enabled: answer = opt(optflag::kWcag10Priority1); break;
    case tk::kw_isWCAG10P2Enabled: answer = opt(optflag::kWcag10Priority2); break;
    case tk::kw_isWCAG10P3Enabled: answer = opt(optflag::kWcag10Priority3); break;
    case tk::kw_isWCAG20Enabled: answer = opt(optflag::kWcag20); break;
    case tk::kw_isWCAG20AEnabled: answer = opt(optflag::kWcag20LevelA); break;
    case tk::kw_isWCAG20AAEnabled: answer = opt(optflag::kWcag20LevelAA); break;
    case tk::kw_isWCAG20AAAEnabled: answer = opt(optflag::kWcag20LevelAAA); break;
    // The 2.1 option counts only together with the 2.0 option, as in isAccAndWCAG21Enabled.
    case tk::kw_isWCAG21Enabled: answer = opt(optflag::kWcag21) && opt(optflag::kWcag20); break;
    case tk::kw_isWebApp: answer = bit(f.modeWord(), 22); break;
    case tk::kw_isXHTMLTypeDoc: answer = f.isXhtmlDocument(); break;
    case tk::kw_isXHTML10TypeDoc: answer = (doc() & doctype::kXhtml10) != 0; break;
    case tk::kw_isXHTML11TypeDoc: answer = (doc() & doctype::kXhtml11) != 0; break;
    case tk::kw_isXMLTypeDoc: answer = f.isXhtmlDocument() || f.documentCounter(5) > 0; break;
    // -1 tells a missing engine apart from a tag without attributes, where a count of 1 gives 0.
    case tk::kw_numAttributes: answer = engine ? f.attributeNodeCount() - 1 : -1; break;
    default: return false;
    }
    out.setInt(answer);
    return true;
}

} // namespace vtl

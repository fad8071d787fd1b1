// The calls written after a value: "(" and ")" call a function value, and ".name(...)" runs a
// method. Modifier methods change the value in place and may be chained; query methods and
// the methods with argument lists give a result and end the chain.
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "language/BuiltinArgs.h"
#include "language/BuiltinServices.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"

namespace vtl {

namespace {

constexpr int32_t kUnknownMethodCode = 2012101000;

// The next link of a chain: "(" (consumed) or a method name after its dot (both consumed).
const ProgramToken *acceptMethodCall(QzProgramStore &program)
{
    const ProgramToken *t = program.tokenAtCursor();
    if (!t)
        return nullptr;
    if (t->kind == tk::kLeftParen) {
        ++program.cursor;
        return t;
    }
    const ProgramToken *name = program.tokenAt(static_cast<int32_t>(program.cursor) + 1);
    if (t->kind != tk::kMethodDot || !name || !name->callMark)
        return nullptr;
    program.cursor += 2;
    return name;
}

// The parentheses of a method without arguments: a following list is passed over whole.
void skipArgumentList(QzProgramStore &program)
{
    const ProgramToken *t = program.tokenAtCursor();
    if (!t || t->kind != tk::kLeftParen)
        return;
    ++program.cursor;
    if ((t->opFlags & opflag::kLinked) && t->value + 1 <= program.count)
        program.cursor = static_cast<uint32_t>(t->value + 1);
    else
        skipToClosingParenthesis(program);
}

// After a method whose "(" tokenize removed: its ")".
void consumeRightParen(QzProgramStore &program)
{
    const ProgramToken *t = program.tokenAtCursor();
    if (t && t->kind == tk::kRightParen)
        ++program.cursor;
}

bool isEmptyValue(const VariableStore &value, bool blankStrings)
{
    switch (value.type()) {
    case VariableStore::kUndefined: return true;
    case VariableStore::kString: {
        const StrStoreW *text = value.stringSlot();
        if (!text || text->isEmpty())
            return true;
        if (!blankStrings)
            return false;
        for (char16_t c : text->view())
            if (!cc::isSpace(c) && c != 0x00A0)
                return false;
        return true;
    }
    case VariableStore::kInteger: return value.intValue() == 0;
    case VariableStore::kDouble: return value.doubleValue() == 0.0;
    case VariableStore::kArray: return value.array()->count() == 0;
    default: return false;
    }
}

int32_t stringLengthOf(const VariableStore &value)
{
    const StrStoreW *text = value.isString() ? value.stringSlot() : nullptr;
    return text ? text->length() : 0;
}

// The methods that answer with an integer; false for a kind that is none of them.
bool queryMethod(InterpreterW &in, int32_t kind, const VariableStore &value, int32_t &answer)
{
    const VariableArray *array = value.array();
    switch (kind) {
    case tk::kw_arrayLength: answer = array ? static_cast<int32_t>(array->count()) : 0; return true;
    case tk::kw_lastIndex: answer = array ? static_cast<int32_t>(array->count()) - 1 : -1; return true;
    case tk::kw_stringLength: answer = stringLengthOf(value); return true;
    case tk::kw_isArray: answer = value.isArray(); return true;
    case tk::kw_isInt: answer = value.isInt(); return true;
    case tk::kw_isString: answer = value.isString(); return true;
    case tk::kw_isSet: answer = value.isDefined(); return true;
    case tk::kw_isNotSet: answer = !value.isDefined(); return true;
    case tk::kw_isEmpty: answer = isEmptyValue(value, false); return true;
    case tk::kw_isEmpty2: answer = isEmptyValue(value, true); return true;
    case tk::kw_isNotEmpty: answer = !isEmptyValue(value, false); return true;
    case tk::kw_isZero:
        switch (value.type()) {
        case VariableStore::kDouble: answer = value.doubleValue() == 0.0; break;
        case VariableStore::kInteger: answer = value.intValue() == 0; break;
        case VariableStore::kString:
            answer = isZeroText(value.stringSlot() ? value.stringSlot()->getString() : u"", 1);
            break;
        default: answer = 0; break;
        }
        return true;
    case tk::kw_containsCollapsed: {
        const BuiltinServices &services = builtinServices();
        answer = value.isString() && value.stringSlot() && services.hasServerSidePlaceholder &&
                 services.hasServerSidePlaceholder(in, *value.stringSlot());
        return true;
    }
    default: return false;
    }
}

// Text mostly ASCII: its letters are mapped here, the rest by the general mapping.
char16_t mappedCase(char16_t c, bool upper) noexcept
{
    if (c < 0x80)
        return upper ? cc::asciiUpper(c) : cc::asciiLower(c);
    return upper ? cc::toUpper(c) : cc::toLower(c);
}

// Text already in the case is left untouched, its block not written to.
void mapCaseInPlace(StrStoreW &text, bool upper)
{
    const char16_t *read = text.getString();
    const int length = text.length();
    int i = 0;
    while (i < length && mappedCase(read[i], upper) == read[i])
        ++i;
    if (i == length)
        return;
    char16_t *p = text.data();
    for (; i < length; ++i)
        p[i] = mappedCase(p[i], upper);
}

// The methods that change the value in place; false for a kind that is none of them.
bool modifierMethod(int32_t kind, VariableStore &value)
{
    switch (kind) {
    case tk::kw_ltrim:
        if (value.isString())
            value.slot().trimHtmlWhitespace(1);
        return true;
    case tk::kw_rtrim:
        if (value.isString())
            value.slot().trimRightHtmlWhitespace();
        return true;
    case tk::kw_trim:
        if (value.isString())
            value.slot().trimHtmlWhitespace(0);
        else
            value.trimArrayStrings(2);
        return true;
    case tk::kw_reset:
    case tk::kw_unset: value.setUndefined(); return true;
    case tk::kw_resetArray:
        value.setUndefined();
        value.setType(VariableStore::kArray);
        return true;
    case tk::kw_resetInt: value.setInt(0); return true;
    case tk::kw_resetString: value.resetToString(); return true;
    case tk::kw_resetStringSetCase:
        value.setUndefined();
        value.setType(VariableStore::kSetCase);
        return true;
    case tk::kw_resetStringSetNoCase:
        value.setUndefined();
        value.setType(VariableStore::kSetNoCase);
        return true;
    case tk::kw_toFloat: value.convertToDouble(); return true;
    case tk::kw_toInt: value.convertToInt(); return true;
    case tk::kw_toLower:
    case tk::kw_toUpper:
        if (value.isString() && value.stringSlot())
            mapCaseInPlace(*value.stringSlot(), kind == tk::kw_toUpper);
        return true;
    default: return false;
    }
}

// --- The methods with argument lists

// Walks the arguments of a method: a literal argument is taken as its text; any other is
// evaluated. `visit` gets the text (null for an evaluated non-string) and says whether to stop;
// then the rest of the list is passed over. False after an error.
template <class Visit>
bool walkArguments(InterpreterW &in, QzProgramStore &program, const ProgramToken &method, const char16_t *openSuffix,
                   const char16_t *closeSuffix, Visit &&visit)
{
    if (program.hasError())
        return false;
    // A single literal that tokenize folded into the method's token.
    if ((method.opFlags & (opflag::kArgsFolded | opflag::kStringArg)) == (opflag::kArgsFolded | opflag::kStringArg) &&
        method.subToken) {
        visit(&method.subToken->text);
        return true;
    }
    if (!program.expectLeftParenthesis(openSuffix))
        return false;
    for (;;) {
        bool stop;
        if (const ProgramToken *literal = program.acceptTokenWithFlags(opflag::kWholeArgument)) {
            stop = visit(&literal->text);
        } else {
            PooledValue argument(in.valuePool);
            argument->setUndefined();
            in.evaluateExpression(*argument, program, true);
            if (program.hasError())
                return false;
            stop = visit(argument->isString() ? &argument->slot() : nullptr);
        }
        if (stop) {
            skipToClosingParenthesis(program);
            return !program.hasError();
        }
        if (!program.acceptComma())
            return program.expectRightParenthesis(closeSuffix);
    }
}

int32_t countMatchesNoCase(const VariableStore &value, const StrStoreW &text)
{
    switch (value.type()) {
    case VariableStore::kString: return value.stringSlot() && value.stringSlot()->equalsNoCase(text) ? 1 : 0;
    case VariableStore::kArray: return value.countArrayValue(text.view(), 0, 0);
    case VariableStore::kSetCase:
    case VariableStore::kSetNoCase: return value.setContains(text.view()) ? 1 : 0;
    default: return 0;
    }
}

int32_t processMethod_countStringsNoCase(InterpreterW &in, const VariableStore &value, QzProgramStore &program,
                                         const ProgramToken &method)
{
    const int32_t limit = value.isArray() ? static_cast<int32_t>(value.array()->count()) : 1;
    int32_t total = 0;
    const bool ok = walkArguments(in, program, method, u" for countStringsNoCase()", u" for countStringsNoCase",
                                  [&](const StrStoreW *text) {
                                      if (text)
                                          total += countMatchesNoCase(value, *text);
                                      return total >= limit;
                                  });
    return ok ? total : 0;
}

int32_t processMethod_hasValue(InterpreterW &in, const VariableStore &value, QzProgramStore &program,
                               const ProgramToken &method, bool ignoreCase)
{
    int32_t position = 0;
    int32_t found = 0;
    const bool ok = walkArguments(in, program, method, ignoreCase ? u" for hasValueNoCase()" : u" for hasValue()",
                                  ignoreCase ? u" for hasValueNoCase" : u" for hasValue", [&](const StrStoreW *text) {
                                      ++position;
                                      if (text && value.contains(text, ignoreCase ? 0 : 1))
                                          found = position;
                                      return found != 0;
                                  });
    return ok ? found : 0;
}

void processMethod_insert(InterpreterW &in, VariableStore &value, QzProgramStore &program)
{
    if (program.hasError() || !program.expectLeftParenthesis(u" for insert()"))
        return;
    // A lone string variable is read in place; anything else is evaluated into a pooled value.
    const VariableStore *argument = in.takeLoneVariable(program, VariableStore::kString);
    PooledValue evaluated(in.valuePool);
    if (!argument) {
        evaluated->setUndefined();
        in.evaluateExpression(*evaluated, program, true);
        if (program.hasError())
            return;
        argument = &*evaluated;
    }
    if (value.isStringSet() && argument->isString())
        value.addStringToSet(argument->stringSlot() ? argument->stringSlot()->view() : std::u16string_view());
    program.expectRightParenthesis(u" for insert");
}

void processMethod_setToVar(InterpreterW &in, VariableStore &value, QzProgramStore &program)
{
    if (program.hasError() || !program.expectLeftParenthesis(u" for setToVar()"))
        return;
    {
        PooledString name(in.stringPool);
        VariableStore *source = in.resolveVariableReference(*name, program, 1);
        if (program.hasError())
            return;
        if (source && source != &value) {
            // Copied first: the source may be an element of the value itself.
            const VariableStore copy(*source);
            value = copy;
            in.countCopyWork(program, value);
        }
    }
    program.expectRightParenthesis(u" for setToVar");
}

// Runs the chain from its first selecting token; true when it ended with a result.
bool processMethodCalls(InterpreterW &in, VariableStore &out, QzProgramStore &program, VariableStore &value,
                        const ProgramToken &first)
{
    const ProgramToken *token = &first;
    while (token) {
        // Each method of a chain works through the value in place.
        if (program.hasError() || !in.countValueWork(program, value))
            return true;
        if (token->kind == tk::kLeftParen) {
            in.callFunctionValue(out, program, value);
            return true;
        }
        const int32_t kind = token->kind;
        int32_t answer = 0;
        switch (kind) {
        case tk::kw_countStringsNoCase:
            answer = processMethod_countStringsNoCase(in, value, program, *token);
            out.setInt(answer);
            return true;
        case tk::kw_hasValue:
        case tk::kw_hasValueNoCase:
            answer = processMethod_hasValue(in, value, program, *token, kind == tk::kw_hasValueNoCase);
            out.setInt(answer);
            return true;
        case tk::kw_insert: processMethod_insert(in, value, program); return true;
        case tk::kw_setToVar: processMethod_setToVar(in, value, program); break;
        default:
            if (queryMethod(in, kind, value, answer)) {
                if (kind == tk::kw_isSet)
                    consumeRightParen(program);
                else
                    skipArgumentList(program);
                out.setInt(answer);
                return true;
            }
            if (modifierMethod(kind, value)) {
                if (kind == tk::kw_toFloat || kind == tk::kw_toInt || kind == tk::kw_toLower || kind == tk::kw_toUpper)
                    consumeRightParen(program);
                else
                    skipArgumentList(program);
                break;
            }
            // An unknown name: a function value under that key of an array, or an error.
            if (const VariableArray *array = value.array()) {
                int32_t index = 0;
                const VariableStore *element =
                    array->findKey(token->text, index) ? array->at(static_cast<uint32_t>(index)) : nullptr;
                const ProgramToken *paren = program.tokenAtCursor();
                if (element && element->type() == VariableStore::kProgram && paren && paren->kind == tk::kLeftParen) {
                    ++program.cursor;
                    const VariableStore function(*element);
                    in.callFunctionValue(out, program, function);
                    return true;
                }
            }
            StrStoreW text(u"found unknown function '");
            text << token->text << u"()'";
            program.reportError(kUnknownMethodCode, text);
            skipArgumentList(program);
            break;
        }
        token = acceptMethodCall(program);
    }
    // A chain that leaves a variable undefined (reset, unset, setToVar of a missing variable)
    // ends its statement here: the read that follows would report the variable as undefined.
    if (&out != &value && !value.isDefined() && !program.hasError()) {
        out.setUndefined();
        return true;
    }
    return false;
}

bool valueMethods(InterpreterW &in, VariableStore &out, QzProgramStore &program, VariableStore &value,
                  const ProgramToken &token)
{
    return guardBuiltin(u"2013090906: ", [&] { return processMethodCalls(in, out, program, value, token); });
}

} // namespace

void installValueMethods(BuiltinTable &table)
{
    table.setValueMethods(&valueMethods);
}

} // namespace vtl

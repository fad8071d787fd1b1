// Variable references ("$" or "#", a name or a computed name, then "[" index "]" and "." key
// steps) and the variable statement that reads, assigns, updates or steps what they name.
#include "language/InterpreterW.h"
#include "language/VariableArray.h"

#include <vector>

namespace vtl {

namespace {

constexpr int32_t kEmptyNameCode = 2012051702;
// An undefined variable is reported under two codes: this one when a statement reads it,
// kUndefinedUpdateCode when a compound assignment finds it undefined.
constexpr int32_t kUndefinedReadCode = 2012051705;
constexpr int32_t kUndefinedUpdateCode = 2012070400;
constexpr int32_t kBadIndexTypeCode = 2012052800;
constexpr int32_t kBadIndexCode = 2012052900;
constexpr int32_t kBadKeyCode = 2012053000;
constexpr int32_t kMissingBracketCode = 99072001;
constexpr int32_t kNotSteppableCode = 2026121315;

// Throws a new Exception with the prefix in front of the caught text, so the type of the caught
// exception is lost on the way up. An exception from an index step of a variable statement passes
// here twice and ends with the processVariable prefix outermost.
[[noreturn]] void rethrowWithPrefix(const char16_t *prefix, const std::exception &e)
{
    StrStoreW text(prefix);
    text.appendException(e);
    throw Exception(text.view());
}

// A range test: it holds only while the compound kinds stay contiguous between these two
// constants. A kind inside the range that applyCompoundAssignment does not list would still
// evaluate its right side and then change nothing.
bool isCompoundAssignment(int32_t kind) noexcept
{
    return kind >= tk::kAndAssign && kind <= tk::kPlusAssign;
}

// What "++" and "--" cannot step, named for the program's author; null for what they can.
const char16_t *unsteppableKind(const VariableStore &value) noexcept
{
    // Undefined, string and array values pass this test and go on to addInt. A type added to
    // VariableStore without a case here is refused as "a shared object".
    switch (value.type()) {
    case VariableStore::kUndefined:
    case VariableStore::kString:
    case VariableStore::kInteger:
    case VariableStore::kArray: return nullptr;
    case VariableStore::kDouble: return u"a decimal number";
    case VariableStore::kNode: return u"a node";
    case VariableStore::kSetCase:
    case VariableStore::kSetNoCase: return u"a string set";
    case VariableStore::kLocation: return u"a location";
    default: return u"a shared object";
    }
}

} // namespace

// What a reference named, step by step, so that it can be found again after a right side ran:
// that side may have removed the variable or replaced the array that held the element.
struct InterpreterW::ReferencePath {
    // isKey decides which of the other two members counts; for a position step the key stays
    // empty.
    struct Step {
        bool isKey = false;
        int32_t position = 0;
        StrStoreW key{StrStoreW::Capacity{0}};
    };
    std::vector<Step> steps;
    // The symbol cache slot of the base name (ProgramToken::kNoNameSlot: not known).
    uint32_t nameSlot = ProgramToken::kNoNameSlot;
    // The base name when a token of the program spells it; then the caller's name is not filled.
    const StrStoreW *tokenName = nullptr;
    // The base variable's value as first found, and the table's generation then.
    VariableStore *base = nullptr;
    uint64_t generation = 0;
};

// --- References

bool InterpreterW::acceptVariableToken(QzProgramStore &program)
{
    const uint32_t before = program.cursor;
    const ProgramToken *t = program.getNextToken();
    if (t && (t->kind == tk::kSigil || t->kind == tk::kSimpleRead))
        return true;
    // The token goes back only if reading moved the cursor. When nothing was taken, ungetToken
    // would step back over a token that was read earlier.
    if (program.cursor != before)
        program.ungetToken();
    return false;
}

void InterpreterW::reportUndefinedVariable(QzProgramStore &program)
{
    StrStoreW source;
    program.getStatementSource(source);
    StrStoreW text(u"undefined variable '$");
    text << source << u"'";
    program.reportError(kUndefinedUpdateCode, text);
}

// Reads the base name as one token or as "(" expression ")", and leaves it in name. With create an
// unknown name is added to the symbol table; without it the result is null and the table is
// unchanged. The returned pointer points into the symbol record, so it is good only as long as
// that record exists.
VariableStore *InterpreterW::findBaseVariable(StrStoreW &name, QzProgramStore &program, int create)
{
    const ProgramToken *t = program.getNextToken();
    name.clear();
    if (t)
        name = t->text;
    if (program.hasError() || !t)
        return nullptr;
    if (t->kind == tk::kLeftParen) {
        evaluateString(name, program);
        if (name.isEmpty()) {
            program.reportSyntaxError(kEmptyNameCode, u"empty or missing variable name found", nullptr, 2);
            return nullptr;
        }
        if (program.hasError() || !program.expectRightParenthesis(u" for variable"))
            return nullptr;
    }
    // A computed name has no token of its own to know its slot.
    const uint32_t slot = t->kind == tk::kLeftParen ? ProgramToken::kNoNameSlot : t->nameSlot;
    SymbolRecord *record = create ? symbols.findOrAddInSlot(name.view(), slot) : symbols.findInSlot(name.view(), slot);
    return record ? &record->value : nullptr;
}

VariableStore *InterpreterW::resolveVariableReference(StrStoreW &name, QzProgramStore &program, int create)
{
    VariableStore *value = resolveReference(name, program, create, nullptr);
    // The built-in that asked works through the value in place.
    if (value)
        countValueWork(program, *value);
    return value;
}

// Finds the base, then follows index steps until a token that is neither "[" nor ".". With a path
// it also records what findReferenceAgain needs, and name is filled only for a computed name. For
// $a.k[2] the base is a, and the path receives the key "k" and then the position 2.
VariableStore *InterpreterW::resolveReference(StrStoreW &name, QzProgramStore &program, int create, ReferencePath *path)
{
    const ProgramToken *first = nullptr;
    // Looks at the token without taking it, so that a "(" is still there for findBaseVariable to
    // read.
    if (path && static_cast<int64_t>(program.cursor) < program.count)
        first = program.tokenAt(static_cast<int32_t>(program.cursor));
    VariableStore *current = nullptr;
    if (first && first->kind != tk::kLeftParen) {
        // A statement's own variable is named by its token: no copy of the name is made.
        path->nameSlot = first->nameSlot;
        path->tokenName = &first->text;
        ++program.cursor;
        // Tested before the lookup, so that a program already in error adds no symbol.
        if (program.hasError())
            return nullptr;
        SymbolRecord *record = create ? symbols.findOrAddInSlot(first->text.view(), first->nameSlot)
                                      : symbols.findInSlot(first->text.view(), first->nameSlot);
        current = record ? &record->value : nullptr;
    } else {
        current = findBaseVariable(name, program, create);
    }
    if (program.hasError())
        return nullptr;
    if (path) {
        // Recorded before the index expressions run. findReferenceAgain relies on this pair only
        // when the path has no steps; otherwise it walks from the name again.
        path->base = current;
        path->generation = symbols.generation();
    }
    // A reference may end the program.
    while (static_cast<int64_t>(program.cursor) < program.count) {
        // The token that ends the reference is put back because the caller decides by it: in $a[1]
        // = 5 the "[" is followed, while the "=" must be next again for the statement.
        const ProgramToken *t = program.getNextToken();
        if (!t || (t->kind != tk::kLeftBracket && t->kind != tk::kDot)) {
            program.ungetToken();
            break;
        }
        // Without create, current may be null here when a variable or element is missing, and the
        // walk still goes on. The remaining keys and index expressions have to be read so that the
        // cursor ends behind the whole reference; the null is passed through to the result.
        current = processIndexStep(current, t->kind, program, create, path);
        if (program.hasError())
            return nullptr;
    }
    return current;
}

VariableStore *InterpreterW::processVariable_ProcessIndex(VariableStore *container, int32_t kind,
                                                          QzProgramStore &program, int create)
{
    return processIndexStep(container, kind, program, create, nullptr);
}

VariableStore *InterpreterW::processIndexStep(VariableStore *container, int32_t kind, QzProgramStore &program,
                                              int create, ReferencePath *path)
{
    try {
        // The "." or "[" has already been taken by the caller. A kind other than "." is read as a
        // bracket step.
        if (kind == tk::kDot)
            return processKeyStep(container, program, create, path);
        return processBracketStep(container, program, create, path);
    } catch (const std::exception &e) {
        rethrowWithPrefix(u"2012052505 in InterpreterW::processVariable_ProcessIndex(): ", e);
    }
}

// The text of the token after the "." is the key itself and is not evaluated: $a.b looks up "b",
// whatever a variable named b holds.
VariableStore *InterpreterW::processKeyStep(VariableStore *container, QzProgramStore &program, int create,
                                            ReferencePath *path)
{
    const ProgramToken *keyToken = program.getNextToken();
    if (program.hasError() || !keyToken)
        return nullptr;
    const StrStoreW &key = keyToken->text;
    auto reportBadKey = [&] {
        StrStoreW text(u"bad array index .");
        text << key;
        program.reportError(kBadKeyCode, text);
    };
    // With create, a missing container is an error. Without it, the key has been consumed and the
    // null simply goes on to the next step.
    if (!container) {
        if (create)
            reportBadKey();
        return nullptr;
    }
    if (!create) {
        int32_t index = 0;
        // A lookup leaves the container's type alone: a value that has no array gives null, as
        // does a key that is not there.
        const VariableArray *a = container->array();
        return a && a->findKey(key, index) ? a->at(static_cast<uint32_t>(index)) : nullptr;
    }
    // With create, a container of another type becomes an array, so assigning to $s.k changes a
    // variable s that held a string.
    if (!container->isArray())
        container->setType(VariableStore::kArray);
    const int32_t index = container->array()->findOrAddKey(key);
    VariableStore *element = index >= 0 ? container->array()->at(static_cast<uint32_t>(index)) : nullptr;
    if (!element)
        reportBadKey();
    else if (path)
        path->steps.push_back({true, 0, StrStoreW(key)});
    return element;
}

// The type of the evaluated index selects the access: a string is a key even when it consists of
// digits, an integer is a position, and undefined means "[]". Several error exits return the
// container instead of null, so a caller has to test program.hasError() before it uses the result.
VariableStore *InterpreterW::processBracketStep(VariableStore *container, QzProgramStore &program, int create,
                                                ReferencePath *path)
{
    PooledValue pooledIndex(valuePool);
    VariableStore &index = *pooledIndex;
    // Must be undefined before the evaluation, because an index that is still undefined afterwards
    // is taken for "[]"; a leftover value would be taken for an index.
    index.setUndefined();
    evaluateExpression(index, program, true);
    bool isKey = false;
    int32_t position = 0;
    switch (index.type()) {
    case VariableStore::kString: isKey = true; break;
    case VariableStore::kInteger: position = index.intValue(); break;
    case VariableStore::kUndefined:
        // "[]": the place after the last element.
        if (container) {
            if (!container->isArray())
                container->setType(VariableStore::kArray);
            // With three elements the position is 3. With create that asks for a new last element;
            // without create it fails the bound test below and the step gives null.
            position = static_cast<int32_t>(container->array()->count());
        }
        break;
    default:
        program.reportError(kBadIndexTypeCode, StrStoreW(u"bad array index; must be an integer or a string"));
        return container;
    }
    if (program.hasError())
        return container;
    const uint32_t before = program.cursor;
    const ProgramToken *close = program.getNextToken();
    if (!close || close->kind != tk::kRightBracket) {
        // As in acceptVariableToken, a token is put back only if one was taken; the program may
        // end before the bracket.
        if (program.cursor != before)
            program.ungetToken();
        program.reportSyntaxError(kMissingBracketCode, u" for array index", u"end bracket", 1);
        return container;
    }
    static const StrStoreW kNoKey{StrStoreW::Capacity{0}};
    // Refers to the string inside the pooled index without copying it, so the index must stay
    // alive and unchanged while key is in use. The recorded step takes its own copy.
    const StrStoreW &key = isKey && index.stringSlot() ? *index.stringSlot() : kNoKey;
    VariableStore *element = nullptr;
    if (container && !create) {
        if (const VariableArray *a = container->array()) {
            int32_t found = 0;
            if (isKey)
                element = a->findKey(key, found) ? a->at(static_cast<uint32_t>(found)) : nullptr;
            else if (position >= 0 && static_cast<uint32_t>(position) < a->count())
                element = a->at(static_cast<uint32_t>(position));
        }
    } else if (container) {
        if (isKey) {
            if (!container->isArray())
                container->setType(VariableStore::kArray);
            const int32_t found = container->array()->findOrAddKey(key);
            element = found >= 0 ? container->array()->at(static_cast<uint32_t>(found)) : nullptr;
        } else {
            // A container without an array counts as empty. The sum is formed in 64 bits, so it
            // cannot overflow for a large count. With 10 elements the highest position accepted is
            // 10 + kMaxIndexGap.
            const int64_t count = container->array() ? container->array()->count() : 0;
            if (position >= 0 && int64_t(position) > count + kMaxIndexGap) {
                // Every slot up to the position would be allocated.
                StrStoreW text(u"bad array index ");
                text << position << u"; more than " << static_cast<int>(kMaxIndexGap)
                     << u" positions beyond the end of the array";
                program.reportError(kIndexTooFarCode, text);
                // Leaves at once, so that the general index error below is not reported on top of
                // this one.
                return nullptr;
            }
            // A negative position passes the gap test and arrives here; a null answer is turned
            // into the bad index error below.
            element = container->getArrayElement(position);
        }
    }
    // Without create a missing element is no error: the null result tells the caller.
    if (!element && create) {
        StrStoreW text(u"bad array index ");
        index.appendDebugText(text);
        text << u"; must be an integer (>=0) or a string";
        program.reportError(kBadIndexCode, text);
    } else if (element && path) {
        // The position is stored as a number even for "[]". After $a[] took place 3, finding the
        // reference again asks for place 3 and does not append a second element.
        path->steps.push_back({isKey, position, isKey ? StrStoreW(key) : StrStoreW(StrStoreW::Capacity{0})});
    }
    return element;
}

// Repeats the recorded steps with their stored keys and positions, so index expressions and their
// side effects run once per statement. Parts that the right side removed or gave another type are
// made again; null means that a step could not be made.
VariableStore *InterpreterW::findReferenceAgain(const StrStoreW &name, const ReferencePath &path)
{
    // A plain variable is the record found before while no record was freed since.
    if (path.steps.empty() && path.base && symbols.generation() == path.generation)
        return path.base;
    // When a token spells the name, the caller's name was left unfilled and must not be used for
    // the lookup.
    const StrStoreW &baseName = path.tokenName ? *path.tokenName : name;
    VariableStore *current = &symbols.findOrAddInSlot(baseName.view(), path.nameSlot)->value;
    for (const ReferencePath::Step &step : path.steps) {
        if (step.isKey) {
            if (!current->isArray())
                current->setType(VariableStore::kArray);
            const int32_t index = current->array()->findOrAddKey(step.key);
            current = index >= 0 ? current->array()->at(static_cast<uint32_t>(index)) : nullptr;
        } else {
            current = current->getArrayElement(step.position);
        }
        if (!current)
            return nullptr;
    }
    return current;
}

// --- The variable statement

void InterpreterW::processVariable(VariableStore &out, QzProgramStore &program, bool valueWanted)
{
    // This covers exceptions alone. Errors in the program itself are kept in the program object,
    // and the method returns normally with them set.
    try {
        processVariableStatement(out, program, valueWanted);
    } catch (const std::exception &e) {
        rethrowWithPrefix(u"2012051706 in InterpreterW::processVariable(): ", e);
    }
}

// Resolves the reference first and then acts on the token behind it: a method call, "=", a
// compound assignment, "++" or "--", or otherwise a read. The reference is resolved with create
// before the operator is known, so an unknown name gets its record even in a plain read, and the
// read is refused because the value is undefined.
void InterpreterW::processVariableStatement(VariableStore &out, QzProgramStore &program, bool valueWanted)
{
    PooledString name(stringPool);
    ReferencePath path;
    VariableStore *variable = nullptr;
    const int32_t at = static_cast<int32_t>(program.cursor);
    const ProgramToken *first = program.tokenAt(at);
    const ProgramToken *second = program.tokenAt(at + 1);
    const bool steps = second && (second->kind == tk::kLeftBracket || second->kind == tk::kDot);
    if (first && first->kind != tk::kLeftParen && !steps && !program.hasError()) {
        // A plain name, the usual statement: resolveReference's result without its general walk.
        path.nameSlot = first->nameSlot;
        path.tokenName = &first->text;
        program.cursor = static_cast<uint32_t>(at + 1);
        SymbolRecord *record = symbols.findOrAddInSlot(first->text.view(), first->nameSlot);
        variable = record ? &record->value : nullptr;
        path.base = variable;
        path.generation = symbols.generation();
    } else {
        variable = resolveReference(*name, program, 1, &path);
    }
    if (program.hasError() || !variable) {
        out.setUndefined();
        return;
    }
    // A call that callValueMethod does not take falls through to the operator tests below.
    if (const ProgramToken *call = peekValueCall(program)) {
        if (callValueMethod(out, program, *variable, *call))
            return;
    }
    const ProgramToken *op = program.tokenAt(static_cast<int32_t>(program.cursor));
    const int32_t kind = op ? op->kind : 0;
    if (kind == tk::kAssign) {
        ++program.cursor;
        // When the value is wanted, as for the inner part of $a = $b = 5, it is evaluated into out
        // and copied to the target, so that out keeps it for the caller. Otherwise a scratch value
        // is moved into the target, which saves the copy.
        if (valueWanted) {
            out.setUndefined();
            evaluateExpression(out, program, true);
            if (!program.hasError())
                if (VariableStore *target = findReferenceAgain(*name, path))
                    *target = out;
        } else {
            PooledValue scratch(valuePool);
            scratch->setUndefined();
            evaluateExpression(*scratch, program, true);
            // The target is looked up after the evaluation, since the right side may have freed
            // the record that variable points to. Evaluating into scratch also lets the right side
            // read the old value, as in $a = $a + 1.
            if (VariableStore *target = findReferenceAgain(*name, path))
                target->move(*scratch);
        }
        return;
    }
    if (isCompoundAssignment(kind)) {
        ++program.cursor;
        // Tested before the right side is evaluated, so its side effects do not happen for an
        // undefined variable.
        if (!variable->isDefined()) {
            reportUndefinedVariable(program);
            return;
        }
        PooledValue scratch(valuePool);
        scratch->setUndefined();
        evaluateExpression(*scratch, program, true);
        if (program.hasError())
            return;
        // From here on target replaces variable, which may no longer be valid once the right side
        // has run.
        VariableStore *target = findReferenceAgain(*name, path);
        if (!target)
            return;
        applyCompoundAssignment(*target, *scratch, kind, program);
        if (valueWanted && !program.hasError())
            out = *target;
        return;
    }
    if (kind == tk::kIncrement || kind == tk::kDecrement) {
        if (const char16_t *what = unsteppableKind(*variable)) {
            StrStoreW source;
            program.getStatementSource(source);
            StrStoreW text(kind == tk::kIncrement ? u"'++'" : u"'--'");
            text << u" needs an integer, but '$" << source << u"' holds " << what;
            ++program.cursor;
            program.reportError(kNotSteppableCode, text);
            return;
        }
        ++program.cursor;
        // There is no right side that could have moved the value, so variable is used directly and
        // not looked up again.
        const int32_t value = variable->addInt(kind == tk::kIncrement ? 1 : -1);
        if (valueWanted)
            out.setInt(value);
        return;
    }
    // A read; the token after the reference is the caller's.
    if (!variable->isDefined()) {
        StrStoreW source;
        program.getStatementSource(source);
        StrStoreW text(u"undefined variable '$");
        text << source << u"'";
        program.reportError(kUndefinedReadCode, text);
        if (valueWanted)
            out = *variable;
        return;
    }
    // Comes after the test for undefined, so a reference whose value nobody wants still reports an
    // undefined variable.
    if (!valueWanted)
        return;
    // "$name == 'text'" before ")" or "{": the caller would apply the folded comparison to a
    // copy of the value next; it reads the variable in place instead.
    const ProgramToken *after = op ? program.tokenAt(static_cast<int32_t>(program.cursor) + 1) : nullptr;
    if (after && (after->kind == tk::kRightParen || after->kind == tk::kLeftBrace) && op->subToken &&
        (op->opFlags & opflag::kBinary) && (op->opFlags & opflag::kStringArg) &&
        (kind == tk::kEquals || kind == tk::kNotEquals) && !program.hasError()) {
        // The literal is held in the operator's subToken, so one step passes both: in ($m == 'x')
        // the cursor then stands at ")". The result is 1 or 0, and no copy of the variable is made
        // or counted.
        ++program.cursor;
        out.setInt(variable->comparesToConstant(op->subToken->text, kind == tk::kNotEquals) ? 1 : 0);
        return;
    }
    out = *variable;
    countCopyWork(program, out);
}

// The caller passes a separately evaluated right value, so in $a += $a the two operands are
// different objects. "+=" goes through concatenate, which receives the program; of the other
// operators only division and modulo are given the error object, so the caller checks for an error
// before it hands on the result.
void InterpreterW::applyCompoundAssignment(VariableStore &target, const VariableStore &right, int32_t kind,
                                           QzProgramStore &program)
{
    switch (kind) {
    case tk::kPlusAssign: concatenate(target, right, program); break;
    case tk::kMinusAssign: target.subtractAssign(right); break;
    case tk::kTimesAssign: target.multiplyAssign(right); break;
    case tk::kDivideAssign: target.divide(right, program.error); break;
    case tk::kModuloAssign: target.modulo(right, program.error); break;
    case tk::kAndAssign: target.andAssign(right); break;
    case tk::kOrAssign: target.orAssign(right); break;
    case tk::kXorAssign: target.xorAssign(right); break;
    case tk::kShiftLeftAssign: target.shiftLeftAssign(right); break;
    case tk::kShiftRightAssign: target.shiftRightAssign(right); break;
    default: break;
    }
}

} // namespace vtl

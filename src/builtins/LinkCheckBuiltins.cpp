// The built-in runLinkCheckProgramForTags: on its first run of a validation the link-check
// program names the tags it is to run for from then on.
#include "builtins/ValidatorBuiltins.h"

#include "core/StringArrayStore.h"
#include "language/BuiltinArgs.h"
#include "language/InterpreterEngine.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

constexpr int32_t kWrongProgramTypeCode = 2013070200;

void runLinkCheckProgramForTags(const BuiltinCall &call)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    if (!(in.programType & progtype::kLinkCheck)) {
        if (program.error && !program.hasError())
            program.error->setf(kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
                                u"runLinkCheckProgramForTags()");
        return;
    }
    BuiltinArgs args(call, u" for runLinkCheckProgramForTags()");
    if (!args.open())
        return;
    // Only the first call of a validation counts: later ones are not even evaluated.
    if (!in.engine || in.engine->linkCheckTagList(false)) {
        skipToClosingParenthesis(program);
        return;
    }
    // Made before the first argument, so that a failing one leaves the names read so far.
    StringArrayStore &names = *in.engine->linkCheckTagList(true);
    if (args.nextIs(tk::kRightParen)) {
        args.close();
        return;
    }
    do {
        StrStoreW name;
        args.readText(name);
        if (args.failed())
            return;
        names.add(name.getString(), StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty |
                                        StringArrayStore::kNoMaximum);
    } while (args.optionalComma());
    args.close();
}

} // namespace

void installLinkCheckBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_runLinkCheckProgramForTags, &runLinkCheckProgramForTags);
}

} // namespace vtl

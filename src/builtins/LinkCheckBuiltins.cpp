// The built-in runLinkCheckProgramForTags: on its first run of a validation the link-check
// program names the tags it is to run for from then on.
#include "builtins/BuiltinFrame.h"
#include "builtins/ValidatorBuiltins.h"

#include "core/StringArrayStore.h"
#include "language/InterpreterEngine.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

void runLinkCheckProgramForTags(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"runLinkCheckProgramForTags">);
    if (!f.begin(progtype::kLinkCheck))
        return;
    InterpreterEngine *engine = f.in.engine;
    // Only the first call of a validation counts: later ones are not even evaluated.
    if (!engine || engine->linkCheckTagList(false)) {
        skipToClosingParenthesis(f.program);
        return;
    }
    // Made before the first argument, so that a failing one leaves the names read so far.
    StringArrayStore &names = *engine->linkCheckTagList(true);
    if (f.nextIs(tk::kRightParen)) {
        f.close();
        return;
    }
    do {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return;
        names.add(name.getString(),
                  StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty | StringArrayStore::kNoMaximum);
    } while (f.optionalComma());
    f.close();
}

} // namespace

void installLinkCheckBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_runLinkCheckProgramForTags, &runLinkCheckProgramForTags);
}

} // namespace vtl

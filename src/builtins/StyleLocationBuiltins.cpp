// checkStyle and checkTagLocation: thin readers of their arguments over the style and
// tag-location cores, which make their own program-type tests.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "engine/cores/BuiltinCores.h"
#include "language/BuiltinTable.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// The core runs only once the number and the closing parenthesis have both been read, so a syntax
// error checks no style.
void process_checkStyle(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkStyle">);
    if (!f.begin())
        return;
    const int32_t what = f.readInt();
    if (f.failed() || !f.close())
        return;
    checkStyle(f.in, f.error(), static_cast<uint32_t>(what));
}

int32_t process_checkTagLocation(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"checkTagLocation">);
    // Failures give two results: a frame that has failed on construction gives 0, while a refusal
    // by begin or a bad argument list gives -1.
    if (f.failed())
        return 0;
    if (!f.begin())
        return -1;
    const int32_t mode = f.readInt();
    int32_t flags = 0;
    // Without a second argument flags stays 0. After a failed first read no comma is looked for.
    if (!f.failed() && f.optionalComma())
        flags = f.readInt();
    if (f.failed() || !f.close())
        return -1;
    return checkTagLocation(f.in, f.error(), mode, static_cast<uint32_t>(flags));
}

} // namespace

void installStyleLocationBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_checkStyle, &process_checkStyle);
    table.add(tk::kw_checkTagLocation, &process_checkTagLocation);
}

} // namespace vtl

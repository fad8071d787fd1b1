// spellCheckOp: a start-tag or attribute program switches the dictionaries that spell the text
// that follows (typically by a lang attribute); the element's end brings the former set back.
#include "builtins/BuiltinFrame.h"
#include "builtins/ValidatorBuiltins.h"

#include "engine/base/CheckView.h"
#include "engine/reports/DocumentReports.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// Start tag, attribute value, attribute.
constexpr int32_t kSpellCheckOpPrograms = 0x421;
enum : int32_t { kReset = 1, kAdd = 2, kResetAndAdd = 3, kEnglish = 4 };

// Op 2: the names that follow, then (when one was taken) the product's own dictionaries.
void addNamedDictionaries(BuiltinFrame &f, const CheckView &engine)
{
    bool added = false;
    while (f.optionalComma()) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return;
        added = engine.addSpellDictionary(name.view()) || added;
    }
    if (!added)
        return;
    engine.addSpellDictionary(DocumentReports::kProductDictionary);
    engine.addSpellDictionary(DocumentReports::kAddedWordsDictionary);
}

void spellCheckOp(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"spellCheckOp">);
    if (!f.begin(kSpellCheckOpPrograms))
        return;
    const int32_t op = f.readInt();
    CheckView engine = f.requireEngine();
    if (!engine)
        return;
    switch (op) {
    case kReset: engine.resetSpellDictionaries(); break;
    case kResetAndAdd:
        engine.resetSpellDictionaries();
        addNamedDictionaries(f, engine);
        break;
    case kAdd: addNamedDictionaries(f, engine); break;
    case kEnglish:
        engine.resetSpellDictionaries();
        engine.restoreEnglishSpellDictionaries();
        break;
    default: break;
    }
    f.close();
}

} // namespace

void installSpellCheckBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_spellCheckOp, &spellCheckOp);
}

} // namespace vtl

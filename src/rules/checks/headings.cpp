// Heading levels: which levels are open in the outline and the configuration's heading-order
// message once a level is skipped (46), and the accessibility advice on skipped levels (15), once
// per document. Today's HTML makes the order a requirement: in its documents each heading that
// goes more than one level deeper than the heading before it is an error.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/MsgPost.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <array>
#include <string_view>

namespace vtl {

namespace {

constexpr std::array<const char16_t *, 6> kLevelUsed = {u"h1tagused", u"h2tagused", u"h3tagused",
                                                        u"h4tagused", u"h5tagused", u"h6tagused"};

const char16_t *levelUsed(int level)
{
    return kLevelUsed[static_cast<size_t>(level - 1)];
}

int32_t addOne(InterpreterW &in, const char16_t *name)
{
    return in.symbols.findOrAdd(name)->value.addInt(1);
}

bool exists(InterpreterW &in, const char16_t *name)
{
    return in.symbols.find(std::u16string_view(name)) != nullptr;
}

// The level of the heading before this one in the document; 0 for the first.
int32_t takeLeadLevel(InterpreterW &in, int level)
{
    VariableStore &lead = in.symbols.findOrAdd(u"headingleadlevel")->value;
    const int32_t before = lead.isInt() ? lead.intValue() : 0;
    lead.setInt(level);
    return before;
}

void postHeadingOrder(InterpreterW &in, ErrorStoreW *error, uint32_t type, int32_t category)
{
    // A configuration without the message text gets no empty finding.
    const StrStoreW *message = valuestrings::variableText(in, u"headingordermessage");
    if (message && !message->isEmpty())
        postNative(in, error, native::kShow, 2003013000, type, category, *message);
}

// Levels deeper than the heading close: the next section starts afresh.
void closeLevelsBelow(InterpreterW &in, int level)
{
    for (int deeper = level + 1; deeper <= 6; ++deeper)
        in.symbols.removeValue(levelUsed(deeper));
}

} // namespace

int32_t checkHeadingOrder(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ErrorStoreW own;
    const StrStoreW &tagName = getTagName(in, error ? *error : own);
    const std::u16string_view name = tagName.view();
    if (name.size() != 2 || name[1] < u'1' || name[1] > u'6')
        return 0;
    const int level = name[1] - u'0';
    const bool html5 = isHtml5Document(in);
    const int32_t lead = takeLeadLevel(in, level);
    if (html5 && lead > 0 && level > lead + 1 && isProgramFlagSet(in, 7))
        postHeadingOrder(in, error, findingtype::kError, native::kNoCategory);

    const int32_t headings = addOne(in, u"numheadingused");
    if (level == 1) {
        addOne(in, u"h1tagused");
        addOne(in, u"h1tagcount");
        closeLevelsBelow(in, 1);
        return 0;
    }
    if (level == 2)
        addOne(in, u"h2tagcount");

    bool ranCheck47 = false;
    // A first heading below h1 counts the levels above it as used; check 47 judges such a start.
    if (headings == 1) {
        for (int above = 1; above < level; ++above)
            in.symbols.setIntValue(levelUsed(above), 1);
        checkClfHeadingOrder(view, in, error, 0);
        ranCheck47 = true;
    }
    addOne(in, levelUsed(level));
    closeLevelsBelow(in, level);

    bool skipped = false;
    for (int above = 1; above < level; ++above)
        skipped = skipped || !exists(in, levelUsed(above));
    if (!skipped || exists(in, u"hxstylemessage"))
        return 0;

    if (!html5 && isProgramFlagSet(in, 7))
        postHeadingOrder(in, error, findingtype::kMessage, msgcat::kStyle);
    checkSkippedHeadingAdvice(in, error, 0);
    if (!ranCheck47)
        checkClfHeadingOrder(view, in, error, 0);
    addOne(in, u"hxstylemessage");
    return 0;
}

int32_t checkSkippedHeadingAdvice(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError() || !isAccessibilityOn(in))
        return 0;
    const bool wcag10 = isWcag10On(in);
    const bool wcag20 = isWcag20On(in);
    if (!wcag10 && !wcag20)
        return 0;
    if (incrementMsgCount(in, u"headingorderaccessibility_msgcount") != 1)
        return 0;
    const StrStoreW &tagName = getTagName(in, *error);
    LocationRecord where;
    if (!error->hasError())
        getAttLocationByIndex(in, where, *error, 0, 0, nullptr);

    if (wcag10 && in.optionFlag(optflag::kWcag10Priority2)) {
        StrStoreW text(u"Heading elements should be used to convey structure and should be used according to "
                       u"specification [P2, 3.5]. Order heading elements properly and avoid skipping levels. For "
                       u"example, \"h2\" should be used after \"h1\" and \"h5\" should be used after \"h4\". The \"");
        text << tagName << u"\" level was used without first using the prior level. " << native::kShownOnce;
        postNative(in, error, native::kAccessP2, 2003013001, findingtype::kWarning, native::kWcag10, text, &where);
    }
    if (wcag20 && in.optionFlag(optflag::kWcag20LevelA)) {
        StrStoreW text(u"Avoid skipping heading levels [A, 1.3.1]. For example, \"h2\" should be used after \"h1\" "
                       u"and \"h5\" should be used after \"h4\". The \"");
        text << tagName
             << u"\" level was used without first using the prior level. Note: Don't use heading elements for only "
                u"presentational effect [A, 1.3.1; F43]. ";
        appendVisitTechnique(text, u"F43")
            << u" Do use a heading element to begin each section of content [A, 2.4.1; H69]. ";
        appendVisitTechnique(text, u"H69") << u" " << native::kShownOnce;
        postNative(in, error, native::kAccessA, 2009101401, findingtype::kWarning, native::kWcag20, text, &where);
    }
    return 0;
}

} // namespace vtl

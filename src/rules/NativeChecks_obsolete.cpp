// Elements that HTML5 made obsolete (60) and heading levels in use (46): which heading levels are
// open in the outline, and the configuration's heading-order message once a level is skipped.
#include "rules/NativeCheckSupport.h"
#include "rules/NativeChecks.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"

#include <array>
#include <string_view>

namespace vtl {

namespace {

// Entry 0 belongs to h1. A level counts as open when its variable exists; the number stored in it
// is not consulted in this code.
constexpr std::array<const char16_t *, 6> kLevelUsed = {u"h1tagused", u"h2tagused", u"h3tagused",
                                                        u"h4tagused", u"h5tagused", u"h6tagused"};

// The level must be 1 to 6, as the index is not checked: level 3 reads entry 2, "h3tagused".
const char16_t *levelUsed(int level)
{
    return kLevelUsed[static_cast<size_t>(level - 1)];
}

int32_t addOne(InterpreterW &in, const char16_t *name)
{
    return in.symbols.findOrAdd(name)->value.addInt(1);
}

// Uses find and not findOrAdd, because a lookup that created the variable would make the level
// look open from then on.
bool exists(InterpreterW &in, const char16_t *name)
{
    return in.symbols.find(std::u16string_view(name)) != nullptr;
}

// Levels deeper than the heading close: the next section starts afresh.
void closeLevelsBelow(InterpreterW &in, int level)
{
    // After an h2 this removes h3 to h6, so an h4 that follows directly is seen to lack an h3. For
    // level 6 the loop does not run.
    for (int deeper = level + 1; deeper <= 6; ++deeper)
        in.symbols.removeValue(levelUsed(deeper));
}

} // namespace

// An h1 opens its level, drops the deeper ones and returns, since nothing above it can be missing.
// Other levels are tested for gaps: in h1, h2, h4 the h4 finds h1 and h2 but no h3, so a level was
// skipped.
int32_t process_runProgramAux46(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Stands in when the caller passes no error object, because getTagName needs a reference. The
    // later calls still receive the caller's pointer, null or not.
    ErrorStoreW own;
    const StrStoreW &tagName = getTagName(in, error ? *error : own);
    const std::u16string_view name = tagName.view();
    if (name.size() != 2 || name[1] < u'1' || name[1] > u'6')
        return 0;
    const int level = name[1] - u'0';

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
        // If the first heading is an h3, h1 and h2 are set to 1 here, so that start is not also
        // taken for a skipped level further down.
        for (int above = 1; above < level; ++above)
            in.symbols.setIntValue(levelUsed(above), 1);
        process_runProgramAux47(in, error, 0);
        ranCheck47 = true;
    }
    addOne(in, levelUsed(level));
    closeLevelsBelow(in, level);

    bool skipped = false;
    for (int above = 1; above < level; ++above)
        skipped = skipped || !exists(in, levelUsed(above));
    // Once "hxstylemessage" exists, later gaps end here, so the message and the two checks below
    // are not repeated.
    if (!skipped || exists(in, u"hxstylemessage"))
        return 0;

    // The flag governs only the message. Checks 15 and 47 and the marker at the end follow without
    // it.
    if (isProgramFlagSet(in, 7)) {
        // A configuration without the message text gets no empty finding.
        const StrStoreW *message = valuestrings::variableText(in, u"headingordermessage");
        if (message && !message->isEmpty())
            postNative(in, error, native::kShow, 2003013000, native::kMessage, msgcat::kStyle, *message);
    }
    process_runProgramAux15(in, error, 0);
    if (!ranCheck47)
        process_runProgramAux47(in, error, 0);
    addOne(in, u"hxstylemessage");
    return 0;
}

int32_t process_runProgramAux60(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error) || !(docTypeFlags(in) & doctype::kHtml))
        return 0;
    // A refused tag name still counts; the post is then held back by the error.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tagName = getTagName(in, status);
    const std::u16string_view tag = tagName.view();

    const bool html5 = isHtml5Document(in);
    // The tag name is part of the counter's name, so each obsolete element has its own allowance:
    // 5 messages in an HTML5 document, 1 elsewhere.
    StrStoreW counter(u"html5obsoletemessagefor");
    counter << tag << u"tag_msgcount";
    if (!takeMsgCount(in, counter.view(), html5 ? 5 : 1))
        return 0;

    StrStoreW text;
    if (!html5 && !startNumberedText(in, text, 121))
        return 0;
    text << u"The \"" << tag << u"\" element is entirely obsolete in HTML5.";
    if (hasHtml5Doctype(in))
        text << u" It must not be used in HTML5 documents.";
    else if (html5)
        text << u" It should not be used anymore.";
    else
        text << u" Consider not using this element for better future compatibility.";

    // The value -1 means that the advice call chose no id, and a fallback is then fetched. The
    // call is made even when extended messages are off, because the id comes from it as well as
    // the text.
    int32_t msgId = -1;
    StrStoreW advice;
    getObsoleteElementAdvice(in, advice, tag, &msgId, 1);
    if (isExtendedMessagesEnabled(in))
        text.appendStoreWithSpace(advice);
    // The number shown to the reader must match the limit given to takeMsgCount above.
    if (html5)
        appendShownUpTo(text, 5);
    else
        text.appendWithSpace(native::kShownOnce);
    if (msgId == -1)
        msgId = extraMessageId(in, 2019070904);

    LocationRecord where;
    getAttLocationByIndex(in, where, status, 0, 0, nullptr);
    postNative(in, &status, native::kShow, msgId, html5 ? native::kError : native::kMessage,
               html5 ? msgcat::kObsolete : msgcat::kNotHtml5Compat, text, &where);
    return 0;
}

} // namespace vtl

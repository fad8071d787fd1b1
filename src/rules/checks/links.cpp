// Links that no href or src attribute holds: the target of a meta refresh (37) and option values
// that are absolute addresses (43) go into the links table; links that open new windows get
// accessibility advice (52); in-page link targets are counted and listed once each (32). Recording
// a link fetches nothing.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkTargetIndex.h"
#include "engine/base/LinkRecords.h"
#include "engine/base/MsgPost.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "platform/url/LinkSchemes.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

namespace {

// In-page link targets are unique, so a page with many of them made a linear search of the
// array per link quadratic. The engine's index (one per document) mirrors the array while it
// holds only texts and has not changed since it was read: same body, same count, same last
// text; otherwise it is read again. A hit is checked against the element it names.
std::u16string_view elementString(const VariableArray &a, uint32_t i)
{
    const VariableStore *element = a.at(i);
    const StrStoreW *slot = element ? element->stringSlot() : nullptr;
    return slot ? slot->view() : std::u16string_view();
}

bool mirrors(const LinkTargetIndex &index, const VariableArray &a)
{
    return index.body == &a && index.count == a.count() && index.count > 0 &&
           elementString(a, index.count - 1) == index.last;
}

// False when the array holds something other than texts; the caller then searches it.
bool readLinkTargets(LinkTargetIndex &index, const VariableArray &a)
{
    index = LinkTargetIndex();
    for (uint32_t i = 0; i < a.count(); ++i) {
        const VariableStore *element = a.at(i);
        if (!element || !element->isString())
            return false;
        index.at.emplace(std::u16string(elementString(a, i)), i);
    }
    index.body = &a;
    index.count = a.count();
    if (index.count > 0)
        index.last = std::u16string(elementString(a, index.count - 1));
    return true;
}

bool linkTargetKnown(LinkTargetIndex &index, const VariableStore &names, std::u16string_view fragment)
{
    const VariableArray *a = names.array();
    if (!a || a->count() == 0) {
        index = LinkTargetIndex();
        return false;
    }
    if (!mirrors(index, *a) && !readLinkTargets(index, *a)) {
        index = LinkTargetIndex();
        return names.findArrayValue(fragment, 0, 1) >= 0;
    }
    const auto hit = index.at.find(std::u16string(fragment));
    return hit != index.at.end() && hit->second < a->count() && elementString(*a, hit->second) == fragment;
}

void noteLinkTargetAdded(LinkTargetIndex &index, const VariableStore &names, std::u16string_view fragment)
{
    const VariableArray *a = names.array();
    const bool followed = a && ((index.body == a && index.count + 1 == a->count()) || (!index.body && a->count() == 1));
    if (!followed || !a->at(a->count() - 1) || !a->at(a->count() - 1)->isString()) {
        index = LinkTargetIndex();
        return;
    }
    index.body = a;
    index.count = a->count();
    index.last = std::u16string(fragment);
    index.at.emplace(index.last, index.count - 1);
}

// Phrases that tell the user a link opens a new window.
const char16_t *const kNewWindowPhrases[] = {u"new window", u"neuem Fenster", u"neues Fenster", nullptr};
const char16_t *const kForeignRoots[] = {u"math", u"svg", nullptr};

// WCAG 2 level AAA messages on (option 1035 mask 8).
constexpr int32_t kWcag20Group = 1035;
constexpr uint32_t kWcag20LevelAaa = 0x8;

// Show, sort by sequence, accessibility, WCAG 1.0 priority 2.
constexpr uint32_t kNewWindowWcag10Options = 0x55;
// Show, sort by sequence, accessibility, WCAG 2 level AAA.
constexpr uint32_t kNewWindowWcag20Options = 0x20015;

void trimHtmlSpace(std::u16string_view text, size_t &begin, size_t &end) noexcept
{
    while (begin < end && cc::isHtmlSpace(text[begin]))
        ++begin;
    while (end > begin && cc::isHtmlSpace(text[end - 1]))
        --end;
}

// The address after "url=": white space, then one pair of matching quotes and the white space
// inside them, come off; a quoted address would otherwise never resolve.
void refreshAddressRange(std::u16string_view value, size_t &begin, size_t &end) noexcept
{
    trimHtmlSpace(value, begin, end);
    if (end - begin >= 2 && (value[begin] == u'\'' || value[begin] == u'"') && value[end - 1] == value[begin]) {
        ++begin;
        --end;
        trimHtmlSpace(value, begin, end);
    }
}

bool startsWithOptionLinkScheme(std::u16string_view value) noexcept
{
    size_t i = 0;
    while (i < value.size() && cc::isHtmlSpace(value[i]))
        ++i;
    return startsWithLinkScheme(value.substr(i));
}

void recordLink(CheckView view, const StrStoreW &address, std::u16string_view kind, const LocationRecord *location)
{
    AddLinkArgsClass record;
    record.link = &address;
    record.linkType = StrStoreW(kind);
    if (location)
        record.location = std::make_unique<LocationRecord>(*location);
    view.addLink(record);
}

bool informsAboutNewWindow(QzNodeClassW &link)
{
    const StrStoreW *title = link.getAttributeValueNoCase(u"title", 5);
    if (title && title->isNotEmpty() && title->containsAnyNoCase(kNewWindowPhrases))
        return true;
    StrStoreEx text;
    link.getTextContent(&text, QzNodeClassW::kTextTake | QzNodeClassW::kTextSkipComments);
    return text.containsAnyNoCase(kNewWindowPhrases);
}

StrStoreW newWindowOpening(const StrStoreW &target)
{
    StrStoreW text(u"Until user agents allow users to turn off spawned windows, do not cause pop-ups or other windows "
                   u"to appear and do not change the current window without informing the user [P2, 10.1]. Avoid "
                   u"using target=\"");
    text << target << u"\" because opening a new window can be confusing and disorienting to the user.";
    return text;
}

} // namespace

int32_t checkRefreshLink(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Emptied on every run, so a program never reads the address of an earlier refresh.
    in.symbols.findOrAdd(u"runprogram37url")->value.setString(u"");
    if (!noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    int32_t index = getAttIndex(in, status, u"http-equiv");
    if (status.hasError())
        return 0;
    if (index <= 0)
        index = getAttIndex(in, status, u"name");
    if (index <= 0)
        return 0;
    const StrStoreW &kind = getAttValue(in, status, index);
    if (status.hasError() || !cc::equalsNoCase(kind.view(), u"refresh"))
        return 0;
    const int32_t content = getAttIndex(in, status, u"content");
    AttNodeListClass *nodes = currentTagNodes(in);
    if (status.hasError() || content <= 0 || !view || !nodes)
        return 0;

    StrStoreEx value(nodes->getAt(content)->getDecodedValue());
    const std::u16string_view text = value.view();
    const size_t marker = cc::findNoCase(text, u"url=");
    if (marker == std::u16string_view::npos)
        return 0;
    size_t begin = marker + 4;
    size_t end = text.size();
    refreshAddressRange(text, begin, end);
    const StrStoreW address(text.substr(begin, end - begin));
    LocationRecord where;
    value.getLocation(where, static_cast<int>(begin), 0);
    if (where.lineNum >= 0)
        where.charLength = static_cast<int32_t>(address.length());

    recordLink(view, address, u"meta refresh", &where);
    in.symbols.findOrAdd(u"runprogram37url")->value.setString(address.view());
    return 0;
}

int32_t checkOptionLink(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t index = getAttIndex(in, status, u"value");
    if (status.hasError() || index <= 0)
        return 0;
    StrStoreW address(getAttValue(in, status, index));
    if (status.hasError() || !view || !startsWithOptionLinkScheme(address.view()))
        return 0;
    // "~window:" names the frame a jump menu opens the page in; it is not part of the address.
    const size_t frame = cc::findNoCase(address.view(), u"~window:");
    if (frame != std::u16string_view::npos && frame > 0)
        address = StrStoreW(address.view().substr(0, frame));
    address.trimWhitespace(0);
    recordLink(view, address, u"option value", nullptr);
    return 0;
}

int32_t checkNewWindowLink(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (messageLimitReached(in))
        return 0;
    StructureStoreW *tree = elementTree(in);
    if (!tree || !isAccessibilityOn(in))
        return 0;
    const bool wcag10 = isWcag10On(in);
    const bool wcag20 = isWcag20On(in) && optionOn(in, kWcag20Group, kWcag20LevelAaa);
    if (!wcag10 && !wcag20)
        return 0;

    for (QzNodeClassW *link = tree->findNextElement(tree, u"a", kForeignRoots, 0); link;
         link = link->findNextElement(tree, u"a", kForeignRoots, 0)) {
        if (!noError(error))
            return 0;
        NameValueRecordW *targetRecord = link->findAttributeNoCase(u"target", 6, 1);
        if (!targetRecord)
            continue;
        const StrStoreW *value = targetRecord->value();
        const StrStoreW target = value ? *value : StrStoreW();
        LocationRecord where;
        targetRecord->getLocation(where);

        if (informsAboutNewWindow(*link)) {
            if (!wcag10 || incrementMsgCount(in, u"targetattspawnaccessibilitynowarn_msgcount") != 1)
                continue;
            StrStoreW text = newWindowOpening(target);
            text << u" The text \"new window\" was found to inform the user about the new window (good). "
                 << native::kShownOnce;
            postNative(in, error, kNewWindowWcag10Options, 2006082500, findingtype::kMessage, native::kWcag10, text,
                       &where);
            continue;
        }
        if (!takeMsgCount(in, u"targetattspawnaccessibilitywarn_msgcount", 3))
            continue;
        if (wcag10) {
            StrStoreW text = newWindowOpening(target);
            text << u" If a new window must be opened, then this should be indicated by using something like "
                    u"\"(opens new window)\" in the link text. ";
            appendVisitTechnique(text, u"H83") << u" " << native::kShownUpTo3;
            postNative(in, error, kNewWindowWcag10Options, 2006082501, findingtype::kWarning, native::kWcag10, text,
                       &where);
        }
        if (wcag20) {
            StrStoreW text(u"Changes of context should be initiated only by user request and should be expected by the "
                           u"user in order to avoid confusion [AAA, 3.2.5; H83]. The link text should indicate when a "
                           u"new window will be opened (such as when using the \"target\" attribute). For example, use "
                           u"something like \"(opens new window)\" in the link text to avoid confusing and "
                           u"disorienting the user when a new window suddenly appears. ");
            appendVisitTechnique(text, u"H83") << u" " << native::kShownUpTo3;
            postNative(in, error, kNewWindowWcag20Options, 2009090103, findingtype::kWarning, native::kWcag20, text,
                       &where);
        }
    }
    return 0;
}

int32_t checkLinkTarget(CheckView view, InterpreterW &in, ErrorStoreW *, int32_t)
{
    SymbolRecord *value = in.symbols.find(std::u16string_view(u"value"));
    if (!value)
        return 0;
    // Read in place: nothing changes the variable before the fragment is copied out of it.
    std::u16string_view text;
    if (value->value.isString())
        text = value->value.stringSlot() ? value->value.stringSlot()->view() : std::u16string_view();
    else if (value->value.isInt() || value->value.type() == VariableStore::kDouble)
        text = value->value.getStringPtr().view();
    else
        return 0;
    const size_t hash = text.find(u'#');
    if (hash == std::u16string_view::npos)
        return 0;
    PooledString fragmentItem(in.stringPool);
    StrStoreW &fragment = *fragmentItem;
    fragment = text.substr(hash + 1);
    // Without an engine there is no document state to keep an index in: the array is searched.
    SymbolRecord *names = in.symbols.find(std::u16string_view(u"internallinksarray"));
    if (names && names->value.isArray() &&
        (view ? linkTargetKnown(view.linkTargets(), names->value, fragment.view())
              : names->value.findArrayValue(fragment.view(), 0, 1) >= 0))
        return 0;
    if (!names)
        names = in.symbols.findOrAdd(u"internallinksarray");
    names->value.appendArrayString(fragment);
    if (view)
        noteLinkTargetAdded(view.linkTargets(), names->value, fragment.view());
    in.symbols.findOrAdd(u"numinternallinks")->value.addInt(1);
    return 0;
}

} // namespace vtl

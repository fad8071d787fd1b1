// Values the document carries: the summary of CSS properties the style checks ignored (39), id
// values checked and recorded for the end-of-document report (40), and tags written inside
// attribute values (44).
#include "rules/NativeChecks.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/documents/StyleSheetChecker.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "rules/NativeCheckSupport.h"

#include <algorithm>
#include <string_view>

namespace vtl {

namespace {

constexpr int32_t kIgnoredPropertiesText = 26;
constexpr int32_t kCurrentAttribute = 21;
constexpr int32_t kUsedIds = 24;
constexpr int32_t kAsWritten = 2;
// Show and CSS finding.
constexpr uint32_t kIgnoredPropertiesOptions = 3;

// The first name after a "<" (past white space and one "/") that the configuration knows as a
// tag; empty when there is none. Linear in the value: a candidate runs to the next white space
// or ">", and one that reaches the end of the value ends the search, since every later one
// would too. A candidate holding another "<" is no name; the "<" inside is tried on its own.
std::u16string_view findTagInValue(const CfgStore &cfg, std::u16string_view value)
{
    size_t at = value.find(u'<');
    while (at != std::u16string_view::npos) {
        size_t start = at + 1;
        while (start < value.size() && cc::isSpace(value[start]))
            ++start;
        if (start < value.size() && value[start] == u'/')
            ++start;
        size_t end = start;
        while (end < value.size() && !cc::isSpace(value[end]) && value[end] != u'>' && value[end] != u'<')
            ++end;
        if (end == value.size())
            return {};
        const size_t next = value.find(u'<', at + 1);
        if (value[end] != u'<') {
            const std::u16string_view name = value.substr(start, end - start);
            if (!name.empty() && cfg.findFirstByName(CfgStore::kTagNames, name) >= 0)
                return name;
        }
        at = next;
    }
    return {};
}

int32_t tagInValueMessageId(std::u16string_view attribute) noexcept
{
    if (cc::equalsNoCase(attribute, u"title"))
        return 2008121501;
    if (cc::equalsNoCase(attribute, u"summary"))
        return 2008121502;
    return 2008121500;
}

} // namespace

int32_t checkIgnoredProperties(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    const int32_t count = view ? view.styleChecker().programStrings.inarray : -1;
    if (view && count <= 0)
        return 0;
    ErrorStoreW local;
    StrStoreW names;
    getValueString(in, local, names, kIgnoredPropertiesText);
    StrStoreW text(count == 1 ? u"The following CSS property was ignored: "
                              : u"The following CSS properties were ignored: ");
    text << names << u".";
    const LocationRecord nowhere;
    postNative(in, error, kIgnoredPropertiesOptions, 2006053000, findingtype::kComment, native::kGeneral, text,
               &nowhere);
    return 0;
}

int32_t checkIdAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t index = getAttIndex(in, status, u"id");
    if (status.hasError() || index <= 0)
        return 0;
    PooledString valueItem(in.stringPool);
    StrStoreW &value = *valueItem;
    value = getAttValue(in, status, index);
    const std::u16string_view text = value.view();
    if (status.hasError() || std::all_of(text.begin(), text.end(), cc::isHtmlSpace))
        return 0;
    if (view && view.serverSidePlaceholderCount() != 0 && view.hasServerSidePlaceholder(&value, 1))
        return 0;
    if (!checkIdValue(in, error, value, index) || !noError(error))
        return 0;
    addUsedClassOrId(in, kUsedIds, value.view());
    return 0;
}

int32_t checkTagsInValues(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t index = getValueInt(in, status, kCurrentAttribute);
    if (status.hasError() || index <= 0)
        return 0;
    if (!hasEqual(in, status, index) || status.hasError())
        return 0;
    // Nearly every value holds no "<": only one that does is copied for the search below.
    const StrStoreW &asWritten = getAttValueEx(in, status, index, kAsWritten);
    if (status.hasError() || asWritten.view().find(u'<') == std::u16string_view::npos)
        return 0;
    const StrStoreW written(asWritten);
    const CfgStore *cfg = view ? view.configurationStore() : nullptr;
    if (!cfg)
        return 0;
    const std::u16string_view tag = findTagInValue(*cfg, written.view());
    if (tag.empty())
        return 0;

    const StrStoreW name(getAttName(in, status, index));
    AttNodeListClass *nodes = currentTagNodes(in);
    if (status.hasError() || !nodes)
        return 0;
    StrStoreEx located(nodes->getAt(index)->getDecodedValue());
    LocationRecord where;
    located.getLocation(where, 0, 0);
    StrStoreW text(u"The value for the \"");
    text << name << u"\" attribute appears to contain one or more tags (such as a \"" << tag
         << u"\" tag). Using tags here may cause problems and may not produce the desired effect.";
    postNative(in, error, native::kShow, tagInValueMessageId(name.view()), findingtype::kWarning, native::kNoCategory,
               text, &where);
    return 0;
}

} // namespace vtl

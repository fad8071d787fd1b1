// The checks of font-family lists: fonts outside the configuration's web-safe list, fonts that
// may not comply with the Common Look and Feel 2.0 fonts, typefaces of several families and
// typefaces not recognised. The interpreter's two font sets carry what a document has shown
// already, so that each font is reported once per document.
#include "engine/values/CheckStringEx.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/CheckView.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "validators/FontNames.h"

#include <array>

namespace vtl::checkstringex {

namespace {

constexpr int32_t kMsgWarning = 8;
constexpr int32_t kMsgMessage = 64;

// Null stands for no engine or no configuration. The checks that ask for it take null as nothing
// to judge against and answer 1.
const CfgStore *configuration(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    return engine ? engine.configurationStore() : nullptr;
}

// The family names: the caller's parsed list with kCallerList, else the text split at commas outside
// quotes, each trimmed and unquoted.
void takeNames(const CheckCall &call, StringArrayStore &names)
{
    // The flag alone is not enough: without a list the text is still split. A call with a list but
    // neither flag nor text leaves names empty, which checks 20, 21 and 25 treat as a pass.
    if ((call.flags & kCallerList) && call.list)
        names.copyFrom(*call.list, 0);
    else if (call.text)
        names.splitQuoted(call.text->getString(), u',', 0);
}

void append(StringArrayStore &names, const StrStoreW &name)
{
    // kAppend keeps the names in the order written. FamilyList::add leaves it out and so gets the
    // reverse order.
    names.add(name, StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
}

template <typename Each>
void forEachName(const StringArrayStore &names, Each each)
{
    // The count is taken afresh on each round and empty slots are skipped, so a callback always
    // gets a real name. Callbacks here append to other arrays, not to the one being walked.
    for (uint32_t i = 0; i < static_cast<uint32_t>(names.inarray); ++i)
        if (const StringArrayItem *item = names.at(i))
            each(item->text);
}

StrStoreW joined(const StringArrayStore &names)
{
    StrStoreW text;
    names.joinAsList(text, 0);
    return text;
}

void setJoined(InterpreterW &in, std::u16string_view name, const StringArrayStore &names)
{
    const StrStoreW text = joined(names);
    setStringValue(in, name, &text);
}

// Check 19: a name of the web-safe list (every name is, when the list is missing or empty).
int32_t checkWebSafeName(const CheckCall &call)
{
    const CfgStore *cfg = configuration(call.in);
    if (!cfg || cfg->webSafeFontNames.inarray == 0)
        return 1;
    // Once a list exists, a null text fails, while a missing list lets even a null text pass.
    return call.text && cfg->webSafeFontNames.contains(*call.text, 0) ? 1 : 0;
}

// Check 20: the fonts outside the web-safe list, each listed once per document.
int32_t checkWebSafeFonts(const CheckCall &call)
{
    InterpreterW &in = call.in;
    const CfgStore *cfg = configuration(in);
    if (!cfg || cfg->webSafeFontNames.inarray == 0)
        return 1;
    StringArrayStore names;
    takeNames(call, names);
    // Counts the web-safe names that are real typefaces. A generic family on the list is neither
    // counted nor kept: with Arial and sans-serif on the list, "Arial, Foo, sans-serif" gives
    // webSafe 1 and kept holding Foo.
    int32_t webSafe = 0;
    StringArrayStore kept;
    forEachName(names, [&](const StrStoreW &name) {
        if (cfg->webSafeFontNames.contains(name, 0)) {
            if (!isGenericFontFamily(name.view()))
                ++webSafe;
        } else if (!in.seenFontNames.contains(name.view())) {
            // This check only reads seenFontNames; check 25 fills it. A font that check 25 has
            // already met is therefore left out here, and the order in which the two checks run
            // changes the result.
            append(kept, name);
        }
    });
    // Returning here leaves the checkstringex20 variables as an earlier call set them, so they
    // describe this call only when the code below is reached.
    if (kept.inarray == 0)
        return 1;
    setJoined(in, u"checkstringex20list2", kept);
    setIntValue(in, u"checkstringex20list2num", kept.inarray);
    setIntValue(in, u"checkstringex20numwebsafe", webSafe);
    StrStoreW notes;
    getFontNotes(notes, kept);
    setStringValue(in, u"checkstringex20extrainfo", &notes);

    // Two separate questions are asked of the kept names: unknown collects those that are no known
    // font name at all, perhaps misspelt, and unreported those not yet entered in
    // reportedFontNames. A name can be in both.
    StringArrayStore unknown;
    StringArrayStore unreported;
    forEachName(kept, [&](const StrStoreW &name) {
        if (!isKnownFontFamilyName(name.view(), 0))
            append(unknown, name);
        if (!in.reportedFontNames.contains(name.view()))
            append(unreported, name);
    });
    // The hints go into the joined text only. The number left below comes from the array, so added
    // hints cannot change it.
    StrStoreW unknownText = joined(unknown);
    addFontSpellingHints(unknownText);
    setStringValue(in, u"checkstringex20unknownlist", &unknownText);
    setIntValue(in, u"checkstringex20unknownlistnum", unknown.inarray);

    // A list that names a web-safe font as well is listed again until one without does.
    if (webSafe == 0)
        forEachName(unreported, [&](const StrStoreW &name) { in.reportedFontNames.add(name.view()); });
    // unreported was collected before its names were entered in reportedFontNames, so this call
    // still lists them and only later calls find them reported.
    setJoined(in, u"checkstringex20list", unreported);
    setIntValue(in, u"checkstringex20listnum", unreported.inarray);
    // For "Foo, Bar" with neither web-safe, the first call lists 2 and answers 0; a second call
    // finds both reported, lists 0 and answers 1 unless kDetailsOnly is set. With Arial as a
    // web-safe name in the same list, nothing is entered and each call lists both again.
    return unreported.inarray == 0 && !(call.flags & kDetailsOnly) ? 1 : 0;
}

// Check 25: fonts not known to comply with CLF 2.0, each reported once per document.
int32_t checkClfFonts(const CheckCall &call)
{
    InterpreterW &in = call.in;
    // The check applies only with the CLF 2.0 option on; otherwise it passes before seenFontNames
    // is touched.
    if (!configuration(in) || !in.optionFlag(optflag::kClf20))
        return 1;
    StringArrayStore names;
    takeNames(call, names);
    // Judged on the first name as written, before names already seen are dropped, so a repeated
    // Verdana in front still softens the message.
    bool defaultFirst = false;
    if (const StringArrayItem *first = names.inarray > 0 ? names.at(0) : nullptr)
        defaultFirst = first->text.equalsNoCase(u"verdana") || first->text.equalsNoCase(u"times new roman") ||
                       first->text.equalsNoCase(u"arial");
    StringArrayStore kept;
    forEachName(names, [&](const StrStoreW &name) {
        // The add both records the name and tells whether it was new, so "Foo, Foo" is kept once.
        // Each name of the list is recorded, which also silences it in checks 20 and 21 from then
        // on.
        if (in.seenFontNames.add(name.view()))
            append(kept, name);
    });
    if (kept.inarray == 0)
        return 1;
    StrStoreW message(u"A font family was used other than those known to comply with any CLF requirement. "
                      u"Encountered new fonts that may not comply with CLF: ");
    message << joined(kept)
            << u". The default font for text elements in the content area and side menu(s) is Verdana [Part 3, "
               u"R2.5]. The same is true for the required navigation path [Part 3, R7.1], left menu [Part 3, R8.1], "
               u"right menu [Part 3, R9], content date indicator [Part 3, R13.2], top of page link [Part 3, R13.3], "
               u"and important notices link [Part 3, R13.4]. \"New Times Roman\" is the default font for Part 3, "
               u"4.4.1.1 and \"Arial\" is the default font for Part 3, 4.4.2.1.";
    setStringValue(in, u"checkstringex25msg", &message);
    setIntValue(in, u"checkstringex25numunrec", kept.inarray);
    // "Verdana, Foo" leaves type 64 with id 2009081004, while "Foo, Verdana" leaves type 8 with id
    // 2009080501. Type and id are chosen by the same condition and must stay paired.
    setIntValue(in, u"checkstringex25msgtype", defaultFirst ? kMsgMessage : kMsgWarning);
    setIntValue(in, u"checkstringex25msgid", defaultFirst ? 2009081004 : 2009080501);
    return 0;
}

// Check 21's families, in the order of its message.
enum Family { kSerif, kSansSerif, kCursive, kFantasy, kMonospace, kOther, kFamilies };

// The names of one family with their number. Names should go in through add(), since the verdict
// and the message read count and not the array's own size.
struct FamilyList {
    StringArrayStore names;
    int32_t count = 0;
    void add(const StrStoreW &name)
    {
        // At the front: a family names its members last first.
        names.add(name, StringArrayStore::kNoMaximum);
        ++count;
    }
};

// The first of the families whose test the name passes, or -1.
int familyOf(const StrStoreW &name, std::initializer_list<std::pair<Family, bool (*)(std::u16string_view)>> tests)
{
    // The order of the tests decides: a name that would pass several is given to the first family
    // listed, so reordering a caller's table can move names between families.
    for (const auto &[family, test] : tests)
        if (test(name.view()))
            return family;
    return -1;
}

// The table of familyOf holds pointers to functions of exactly this one-parameter form, which this
// wrapper and the next provide.
bool isMonospace(std::u16string_view name)
{
    return isMonospaceFontName(name);
}
bool isFantasy(std::u16string_view name)
{
    return isFantasyFontName(name);
}

// Check 21: typefaces from several families, and typefaces not recognised.
int32_t checkFontFamilyMix(const CheckCall &call)
{
    InterpreterW &in = call.in;
    const CfgStore *cfg = configuration(in);
    if (!cfg)
        return 1;
    StringArrayStore names;
    takeNames(call, names);
    std::array<FamilyList, kFamilies> families;
    StringArrayStore rest;
    forEachName(names, [&](const StrStoreW &written) {
        // The suffixes are stripped in place, so a copy is needed: the names passed in are const.
        // The stripped form is what gets classified, stored and shown in the message.
        StrStoreW name(written);
        stripFontStyleSuffixes(&name);
        // Fantasy and other known fonts are not tested yet. They stay in rest with the unknown
        // names, because the size of rest decides below whether the check goes on.
        const int family = familyOf(name, {{kSerif, &isSerifFontName},
                                           {kSansSerif, &isSansSerifFontName},
                                           {kMonospace, &isMonospace},
                                           {kCursive, &isCursiveFontName}});
        if (family >= 0)
            families[static_cast<size_t>(family)].add(name);
        else
            append(rest, name);
    });
    // Taken before the second pass, so it tells only whether a serif, sans-serif, monospace or
    // cursive typeface was found. Each exit from here on leaves it in checkstringex21recgenlast.
    const bool generalFamily =
        families[kSerif].count || families[kSansSerif].count || families[kMonospace].count || families[kCursive].count;
    // Fewer than two unplaced names end the check as a pass, whatever mixture the four families
    // hold. Only recgenlast is set; the message variables keep their earlier values.
    if (rest.inarray < 2) {
        setIntValue(in, u"checkstringex21recgenlast", generalFamily ? 1 : 0);
        return 1;
    }
    StringArrayStore unrecognized;
    // Second pass, over the unplaced names only. A name that the configuration recognises, or that
    // is a system font, a generic family or already seen, is dropped without a trace: it counts
    // for no family and is not reported.
    forEachName(rest, [&](const StrStoreW &name) {
        const int family = familyOf(name, {{kFantasy, &isFantasy}, {kOther, &isOtherKnownFontName}});
        if (family >= 0)
            families[static_cast<size_t>(family)].add(name);
        else if (!cfg->recognizedFontNames.contains(name, 0) && !isSystemFontName(name.view()) &&
                 !isGenericFontFamily(name.view()) && !in.seenFontNames.contains(name.view()))
            append(unrecognized, name);
    });
    // Counts the families that have members, not the typefaces: three serif names and one fantasy
    // name make 2.
    int familyCount = 0;
    for (const FamilyList &family : families)
        familyCount += family.count ? 1 : 0;

    StrStoreW unrecognizedText;
    if (unrecognized.inarray > 0) {
        // The hints are added to the bare list before the sentence is put around it, so the
        // closing full stop comes after them.
        StrStoreW list = joined(unrecognized);
        addFontSpellingHints(list);
        unrecognizedText << (unrecognized.inarray == 1
                                 ? u"The following typeface was not recognized (check spelling): "
                                 : u"The following typefaces were not recognized (check spelling): ")
                         << list << u".";
    }
    StrStoreW message;
    if (familyCount >= 2) {
        // Indexed by Family, so the labels must keep the order of the enum. The first one also
        // carries the opening sentences.
        static constexpr const char16_t *kLabels[kFamilies] = {
            u"Typefaces from more than one family were given. Typically, for a consistent look, the typefaces should "
            u"all be from the same font family. Number of serif family typefaces: ",
            u", sans-serif: ",
            u", cursive: ",
            u", fantasy: ",
            u", monospace: ",
            u", other: "};
        // Empty families are printed too, but without brackets: one with 2 serif and 1 fantasy
        // names reads "2 (...), sans-serif: 0, cursive: 0, fantasy: 1 (...)" and so on to other.
        for (size_t f = 0; f < kFamilies; ++f) {
            message << kLabels[f] << families[f].count;
            if (families[f].count)
                message << u" (" << joined(families[f].names) << u")";
        }
        message << u".";
        if (unrecognizedText.isNotEmpty())
            message << u" " << unrecognizedText;
        if (families[kOther].count)
            message << u" Typefaces classified as \"other\" do not belong in any one of the other families. This "
                       u"could be because using the typeface could result in different typefaces from different "
                       u"families being used, depending on what's on the user's system. Consider using a more "
                       u"specific typeface to avoid this issue (like \"lucida sans\" instead of \"lucida\").";
    } else if (unrecognizedText.isNotEmpty()) {
        message = unrecognizedText;
    } else {
        // At most one family has members and no name is unrecognised, so there is nothing to
        // report.
        setIntValue(in, u"checkstringex21recgenlast", generalFamily ? 1 : 0);
        return 1;
    }
    // An unrecognised name outweighs a mixture: even when the message starts with the family
    // counts, it goes out as type 8 with id 2008122900. A mixture alone is type 64 with id
    // 2006051900.
    const bool unknown = unrecognized.inarray > 0;
    setStringValue(in, u"checkstringex21msg", &message);
    setIntValue(in, u"checkstringex21numunrec", unrecognized.inarray);
    setIntValue(in, u"checkstringex21msgtype", unknown ? kMsgWarning : kMsgMessage);
    setIntValue(in, u"checkstringex21msgid", unknown ? 2008122900 : 2006051900);
    setIntValue(in, u"checkstringex21recgenlast", generalFamily ? 1 : 0);
    return 0;
}

} // namespace

std::optional<int32_t> checkFontFamilies(const CheckCall &call, uint32_t number)
{
    switch (number) {
    case 19: return checkWebSafeName(call);
    case 20: return checkWebSafeFonts(call);
    case 21: return checkFontFamilyMix(call);
    // Here the whole flags word goes to the font name test as its options, so the flag bits named
    // for other checks have no meaning for 24.
    case 24: return call.text && isKnownFontFamilyName(call.text->view(), static_cast<uint32_t>(call.flags)) ? 1 : 0;
    case 25: return checkClfFonts(call);
    default: return std::nullopt;
    }
}

} // namespace vtl::checkstringex

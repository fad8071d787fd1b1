/*
 * Lets the user choose the spell checker's main dictionaries and the kinds of words it skips. Two
 * constant tables drive both directions: the constructor makes one check box per row and ticks it
 * from the checker's state, and apply() finds each box again by its name and writes the
 * differences back. Nothing reaches the checker before OK, so Cancel needs no undoing. The form
 * holds a reference to the checker, which therefore has to outlive it.
 */
#include "ui/options/SpellingSetupForm.h"

#include "api/EngineServices.h"
#include "api/HelpDisplay.h"
#include "platform/spelling/SpellingService.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

namespace {

// The main dictionaries that stand for hunspell dictionaries, with the package that installs each.
struct DictionaryChoice {
    // The control's name, which apply() uses to find the box again.
    const char16_t *box;
    const char16_t *name;
    // Null when the dictionary has one name only.
    const char16_t *alias; // another name of the same dictionary, dropped with it
    const char16_t *caption;
    // Shown in the caption when the dictionary is not installed; nothing is installed from here.
    const char16_t *package;
};
constexpr DictionaryChoice kDictionaries[] = {
    {u"AmericanEnglishBox", u"american.adm", nullptr, u"&American English (en_US)", u"hunspell-en-us"},
    {u"BritishEnglishBox", u"british.adm", nullptr, u"&British English (en_GB)", u"hunspell-en-gb"},
    {u"AustralianEnglishBox", u"australian.adm", u"aussie.adm", u"A&ustralian English (en_AU)", u"hunspell-en-au"},
};

struct IgnoreChoice {
    const char16_t *box;
    const char16_t *caption;
    // The bits this box sets or clears in the checker's ignore word.
    uint32_t mask;
};
constexpr IgnoreChoice kIgnored[] = {
    {u"IgnoreNumbersBox", u"Words with &digits", SpellingService::kIgnoreNumbers},
    {u"IgnoreUpperCaseBox", u"Words in upper &case", SpellingService::kIgnoreUpcase},
    {u"IgnoreInternetBox", u"&Web and e-mail addresses", SpellingService::kIgnoreInternet},
    {u"IgnoreHtmlBox", u"&Tags and character references", SpellingService::kIgnoreHtml},
};

// Either name counts as chosen, so a list that holds "aussie.adm" ticks the Australian box.
bool inList(const SpellingService &checker, const DictionaryChoice &d)
{
    return checker.hasMainDictionary(d.name) || (d.alias && checker.hasMainDictionary(d.alias));
}

} // namespace

SpellingSetupForm::SpellingSetupForm(SpellingService &checker)
    : Form(nullptr, u"SpellingSetupForm"),
      DictionariesGroup(add<GroupBox>(u"DictionariesGroup")),
      IgnoreGroup(add<GroupBox>(u"IgnoreGroup")),
      OKBtn(add<Button>(u"OKBtn")),
      CancelBtn(add<Button>(u"CancelBtn")),
      checker_(checker)
{
    setText(u"Spelling Options");
    position = FormPosition::OwnerFormCenter;
    DictionariesGroup.setText(u"Dictionaries");
    for (const DictionaryChoice &d : kDictionaries) {
        auto &box = add<CheckBox>(d.box, &DictionariesGroup);
        const bool installed = checker.hunspellDictionaryInstalled(d.name);
        const bool chosen = inList(checker, d);
        box.setChecked(chosen);
        // One that is not installed cannot be chosen, but one chosen before can be dropped.
        box.enabled = installed || chosen;
        box.setText(installed ? std::u16string(d.caption)
                              : std::u16string(d.caption) + u" - not installed (Debian package " + d.package + u")");
    }
    add<Label>(u"DictionariesNote", &DictionariesGroup)
        .setText(u"The dictionaries are hunspell's, in /usr/share/hunspell. A word that one of the chosen "
                 u"dictionaries knows is spelled right; the word lists of Vantrel's own stay in use.");
    IgnoreGroup.setText(u"Do not check");
    for (const IgnoreChoice &i : kIgnored) {
        auto &box = add<CheckBox>(i.box, &IgnoreGroup);
        box.setText(i.caption);
        box.setChecked((checker.ignoreOptions() & i.mask) != 0);
    }
    // The spell checker keeps these settings itself, for every validator: OK stores them at once,
    // and the window says so, since Cancel of the options dialog under it does not take them back.
    add<Label>(u"SavedAtOnceNote")
        .setText(u"OK stores these spelling settings at once, for every check: Cancel in the options dialog does "
                 u"not take them back.");
    OKBtn.setText(u"OK"), OKBtn.isDefault = true, OKBtn.modalResult = kModalOk;
    // The button's modalResult ends the dialog, while this handler does the storing; Cancel has no
    // handler and so changes nothing.
    OKBtn.onClick = [this](Control &) { apply(); };
    CancelBtn.setText(u"Cancel"), CancelBtn.isCancel = true, CancelBtn.modalResult = kModalCancel;
    onHelp = [](Control &) { showHelpTopic(u"engine_spell_checking_node.htm"); };
    applyUIFont(*this);
}

// Goes through the dictionaries first, then the ignore bits, and saves once at the end, so that
// the stored configuration holds both parts. Dictionaries without a row in the table are neither
// added nor removed.
void SpellingSetupForm::apply()
{
    for (const DictionaryChoice &d : kDictionaries) {
        const bool wanted = get<CheckBox>(d.box).checked();
        // A dictionary already listed under its alias is left as it is. Adding the main name too
        // would list the same dictionary twice.
        if (wanted && !inList(checker_, d)) {
            checker_.addMainDictionary(d.name);
        } else if (!wanted) {
            // Both names are removed, or a remaining alias would tick the box again the next time
            // the dialog opens.
            checker_.removeMainDictionary(d.name);
            if (d.alias)
                checker_.removeMainDictionary(d.alias);
        }
    }
    // Starting from the current word keeps the bits that have no box here. With a word of 0x9 and
    // a mask of 0x1, clearing the box gives 0x8.
    uint32_t ignore = checker_.ignoreOptions();
    for (const IgnoreChoice &i : kIgnored)
        ignore = get<CheckBox>(i.box).checked() ? ignore | i.mask : ignore & ~i.mask;
    checker_.setIgnoreOptions(ignore);
    saveSpellCheckerConfiguration(checker_);
}

int32_t runSpellingSetup(SpellingService &checker)
{
    // Tested before the form is made, so that a caller without a display gets -1 and can tell it
    // from a Cancel.
    if (!formsBackEnd().canShowForms())
        return -1;
    SpellingSetupForm form(checker);
    return form.showModal() == kModalOk ? 1 : 0;
}

} // namespace vtl

// checkArray() check 11 in start-tag programs: autocomplete detail tokens against the control.
#include "TagProgramJobTestUtil.h"

namespace vtl::test {

namespace {

// A start-tag program splits the autocomplete value into tokens and passes them to check 11 of
// checkArray, which judges them against the control that carries them. The fixture gives this
// program to four elements once, then runs each document as a job and joins three variables of the
// result into one string. The table compares that string, so verdict, explanation and narrow-field
// flag are tested together.
constexpr std::u16string_view kAutofillProgram = u"$ok = checkArray(0, 11, dissect(2, getAttValue(\"autocomplete\")));";

class AutofillTokensTest : public TagProgramJobTest {
protected:
    // The verdict, the details and the narrow-field flag after the document's one control.
    std::string judge(std::u16string_view line)
    {
        // The programs stay with the fixture between calls, so only the first call registers them.
        // The test calls judge once for each line of its table.
        if (!tagsGiven) {
            // div is included as an element that takes no autofill at all. input gets 2 as its end
            // kind because it is written without an end tag.
            for (const char16_t *name : {u"input", u"select", u"textarea", u"div"})
                tag(name, kAutofillProgram, name == std::u16string_view(u"input") ? 2 : 0);
            tagsGiven = true;
        }
        const int32_t result = run({.lines = {line}});
        return textVariable(result, u"ok") + "|" + textVariable(result, u"checkarray11details") + "|" +
               textVariable(result, u"checkarray11narrowfield");
    }

    std::string textVariable(int32_t result, std::u16string_view name)
    {
        // A dash stands for a variable without text in this run, which keeps "never set" apart
        // from a stored 0.
        const StrStoreW *text = engineOf(result)->variableText(name);
        return text ? u8(*text) : "-";
    }

    bool tagsGiven = false;
};

TEST_F(AutofillTokensTest, TokensAgainstTheirControl)
{
    // The accepted order is an optional section, then shipping or billing, then a contact word
    // such as home or work, then the field, then webauthn. A contact word suits email or tel but
    // not name, so "home name" is a bad token. Tokens ignore case, as WebAuthn shows. The flag is
    // a dash whenever the token sequence itself is wrong, and 0 or 1 when only the control is in
    // question. An unknown type such as foo behaves like a text field, and a hidden input accepts
    // street-address, which a plain one refuses.
    const struct {
        std::u16string_view line;
        // Verdict, details and narrow-field flag, divided by bars. "1|-|0" means accepted, with no
        // details, and not narrow. Where both the control and the tokens are wrong, as in "bday x"
        // on a checkbox, the details hold both complaints joined by a semicolon.
        std::string expected;
    } cases[] = {
        {u"<input type=\"checkbox\" autocomplete=\"bday\">",
         "0|\"bday\" is not valid for \"input\" elements with type=\"checkbox\"|0"},
        {u"<input type=\"email\" autocomplete=\"email tel\">",
         "0|too many autofill tokens starting with token \"tel\"|-"},
        {u"<textarea autocomplete=\"section-blue shipping street-address\"></textarea>", "1|-|0"},
        {u"<input autocomplete=\"billing given-name\">", "1|-|1"},
        {u"<input type=\"email\" autocomplete=\"home email\">", "1|-|0"},
        {u"<input type=\"email\" autocomplete=\"home name\">", "0|bad token \"name\"|-"},
        // Any token that begins with "section-" names a section.
        {u"<input autocomplete=\"section- email\">", "1|-|0"},
        {u"<input autocomplete=\"one-time-code\">", "1|-|0"},
        {u"<input type=\"password\" autocomplete=\"one-time-code\">", "1|-|0"},
        {u"<input type=\"number\" autocomplete=\"one-time-code\">",
         "0|\"one-time-code\" is not valid for \"input\" elements with type=\"number\"|0"},
        {u"<input type=\"email\" autocomplete=\"username\">", "1|-|0"},
        {u"<input type=\"password\" autocomplete=\"username\">",
         "0|\"username\" is not valid for \"input\" elements with type=\"password\"|0"},
        {u"<input autocomplete=\"username webauthn\">", "1|-|0"},
        {u"<input type=\"tel\" autocomplete=\"section-a shipping work tel WebAuthn\">", "1|-|0"},
        {u"<input autocomplete=\"billing given-name webauthn\">", "1|-|1"},
        {u"<textarea autocomplete=\"street-address webauthn\"></textarea>", "1|-|0"},
        {u"<select autocomplete=\"country webauthn\"></select>",
         "0|\"webauthn\" is not valid for \"select\" elements|0"},
        {u"<input autocomplete=\"webauthn\">", "0|bad token \"webauthn\"|-"},
        {u"<input autocomplete=\"email webauthn webauthn\">",
         "0|too many autofill tokens starting with token \"webauthn\"|-"},
        {u"<input autocomplete=\"webauthn email\">", "0|bad token \"webauthn\"|-"},
        {u"<input autocomplete=\"section-blue\">", "0|missing or bad token after \"section-blue\"|-"},
        {u"<input autocomplete=\"work\">", "0|missing or bad token after \"work\"|-"},
        {u"<input autocomplete=\"street-address\">",
         "0|\"street-address\" is not valid for \"input\" elements of this type|0"},
        {u"<input type=hidden autocomplete=\"street-address\">", "1|-|0"},
        {u"<input type=\"foo\" autocomplete=\"cc-exp\">", "1|-|0"},
        {u"<div autocomplete=\"email\"></div>", "0|\"email\" is not valid for this control type|0"},
        {u"<input type=\"checkbox\" autocomplete=\"bday x\">",
         "0|\"bday\" is not valid for \"input\" elements with type=\"checkbox\"; too many autofill tokens starting "
         "with token \"x\"|-"},
        {u"<input autocomplete=\"\">", "0|no autofill detail tokens|-"},
    };
    // The fixture is not rebuilt between cases. Each document is a new run whose variables start
    // unset, so a dash can follow a case that stored a value.
    for (const auto &c : cases) {
        EXPECT_EQ(judge(c.line), c.expected) << u8(StrStoreW(c.line));
    }
}

} // namespace

} // namespace vtl::test

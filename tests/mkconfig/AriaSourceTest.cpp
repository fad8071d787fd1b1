// The generated WAI-ARIA source (data/config/generated/aria-*.txt) against the engine it drives:
// each role value hands the role check the number that the engine's role table gives that role.
#include "ConfigSource.h"
#include "TestPaths.h"

#include "core/StrStoreEx.h"
#include "core/Utf.h"
#include "engine/html/HtmlTokenClass.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <regex>

namespace vtl::mkconfig::test {
namespace {

// The scan does not stop at the first group with the key, so a member is found even if the key
// occurs in several groups; the first match in reading order wins. The result points into
// `source`, so it is valid only while the groups stay unchanged, and it is null when nothing
// matches.
const GroupMember *ariaGroupMember(const ConfigSource &source, const std::string &name)
{
    for (const GroupSource &group : source.groups) {
        if (group.key != "(ARIA attributes)")
            continue;
        for (const GroupMember &member : group.members)
            if (member.name == name)
                return &member;
    }
    return nullptr;
}

// The role the engine gives a div that names `role`: its number in the role table, else 0.
int32_t engineRoleOfDiv(const std::string &role)
{
    // Node 0 stands for the tag name and node 1 for its one attribute, both filled in by hand so
    // that no parser takes part.
    AttNodeListClass list(nullptr);
    list.getAt(0)->name = StrStoreEx(StrStoreW(u"div"));
    AttNodeClass *attribute = list.getAt(1);
    attribute->resetForTag();
    attribute->name = StrStoreEx(StrStoreW(u"role"));
    attribute->valueText = StrStoreW(fromUtf8(role));
    attribute->hasValue = true;
    list.nodeCount = 2;
    return list.elementRole();
}

class AriaSource : public testing::Test {
protected:
    void SetUp() override
    {
        Errors errors;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // `roles` having been read. The checks on `role` come before the dereferences they guard.
        ASSERT_TRUE(readConfigSource(VANTREL_SOURCE_DIR "/data/config", source, errors));
        const GroupMember *role = ariaGroupMember(source, "role");
        ASSERT_NE(role, nullptr);
        ASSERT_TRUE(role->fields.values.has_value());
        roles = *role->fields.values;
        // The pattern must match the generated text to the space: "$roletype = 12; $rolename =
        // \"\"; runProgram(102);" records 12 for that value. A program worded otherwise leaves no
        // entry, which the tests read as "no role check".
        const std::regex roleCheck(R"(\$roletype = (\d+); \$rolename = ""; runProgram\(102\);)");
        for (const ValueSource &value : source.values) {
            std::smatch number;
            if (std::regex_search(value.program, number, roleCheck))
                checkedNumbers[value.name] = std::stoi(number[1]);
        }
    }

    ConfigSource source;
    std::vector<std::string> roles;
    std::map<std::string, int32_t> checkedNumbers;
};

TEST_F(AriaSource, RoleValuesAreTheConcreteRolesWithDpubAndGraphicsOnes)
{
    EXPECT_THAT(roles, testing::IsSupersetOf({"navigation", "search", "main", "banner", "contentinfo", "button", "none",
                                              "doc-noteref", "doc-backlink", "graphics-document"}));
    // These are abstract roles of WAI-ARIA, which classify other roles and are not for use in
    // markup.
    for (const char *notAValue : {"widget", "landmark", "roletype", "structure", "command", "input"})
        EXPECT_THAT(roles, testing::Not(testing::Contains(notAValue))) << notAValue;
}

TEST_F(AriaSource, EachRoleValueChecksWithTheEngineRoleNumber)
{
    // Every role that the engine knows runs the check, with the engine's number for it.
    for (const std::string &role : roles) {
        const int32_t engineNumber = engineRoleOfDiv(role);
        const auto checked = checkedNumbers.find(role);
        // Zero means the engine has no such role, so a check would compare against a number that
        // cannot occur; a known role needs an entry with the same number.
        if (engineNumber == 0) {
            EXPECT_EQ(checked, checkedNumbers.end()) << role << " is checked though the engine does not know it";
        } else if (checked == checkedNumbers.end()) {
            ADD_FAILURE() << role << " runs no role check";
        } else {
            EXPECT_EQ(checked->second, engineNumber) << role;
        }
    }
    // The loop above starts from `roles` and cannot notice a check on a value that is no role; the
    // count and the reverse lookup close that gap.
    EXPECT_EQ(checkedNumbers.size(), 69u) << "the engine's roles less \"text\", which is no WAI-ARIA role";
    // Only role values carry the check.
    for (const auto &[name, number] : checkedNumbers)
        EXPECT_NE(std::find(roles.begin(), roles.end(), name), roles.end()) << name;
}

// The program runs only for the role attribute: other attributes share its literal values.
TEST_F(AriaSource, TheRoleCheckAsksForTheRoleAttribute)
{
    for (const ValueSource &value : source.values) {
        if (checkedNumbers.count(value.name)) {
            // rfind with position 0 can match only at the very start, so the condition has to open
            // the program and enclose what follows.
            EXPECT_EQ(value.program.rfind("if (getValueInt(21) == getAttIndex(\"role\")) {", 0), 0u) << value.program;
        }
    }
}

TEST_F(AriaSource, StatesAndPropertiesTakeTheValuesOfTheirTypes)
{
    // Names in parentheses are value types, the others literal values.
    const struct {
        const char *name;
        std::vector<std::string> values;
    } cases[] = {
        {"aria-hidden", {"true", "false", "undefined"}},
        {"aria-atomic", {"true", "false"}},
        {"aria-checked", {"true", "false", "mixed", "undefined"}},
        {"aria-live", {"assertive", "off", "polite"}},
        {"aria-activedescendant", {"(ID ref-single)"}},
        {"aria-controls", {"(ID ref-multi)"}},
        {"aria-level", {"(int-html5)"}},
        {"aria-valuenow", {"(float-html5)"}},
        {"aria-label", {"(ignore value)", "(no value)"}},
        {"aria-grabbed", {"true", "false", "undefined"}},
    };
    for (const auto &c : cases) {
        const GroupMember *member = ariaGroupMember(source, c.name);
        ASSERT_NE(member, nullptr) << c.name;
        ASSERT_TRUE(member->fields.values.has_value()) << c.name;
        // Vector equality makes the order and the number of values count, not just their presence.
        EXPECT_EQ(*member->fields.values, c.values) << c.name;
    }
    // This attribute takes a list of tokens, so the combinations are values of their own, in
    // differing orders. "all" already includes "text", hence no "all text".
    const GroupMember *relevant = ariaGroupMember(source, "aria-relevant");
    ASSERT_NE(relevant, nullptr);
    EXPECT_THAT(*relevant->fields.values, testing::IsSupersetOf({"all", "additions text", "text removals additions"}));
    EXPECT_THAT(*relevant->fields.values, testing::Not(testing::Contains("all text")));
}

} // namespace
} // namespace vtl::mkconfig::test

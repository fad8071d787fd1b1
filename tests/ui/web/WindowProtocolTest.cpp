#include "api/ConfigClass.h"
#include "platform/forms/FormsBackEnd.h"
#include "support/TestUtil.h"
#include "ui/options/TValOptionsForm.h"
#include "ui/web/WindowProtocol.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using nlohmann::json;

class ProtocolForm : public Form {
public:
    ProtocolForm() : Form(nullptr, u"ProtocolForm")
    {
        setText(u"Protocol");
        visible = true; // as while it runs modally
        add<Edit>(u"NameEdit").setText(u"<b>plain</b>");
        Edit &secret = add<Edit>(u"SecretEdit");
        secret.password = true, secret.setText(u"s3cret");
        CheckBox &box = add<CheckBox>(u"OnBox");
        box.onClick = [this](Control &) { ++clicks; };
        add<Button>(u"OffBtn").enabled = false;
        ComboBox &combo = add<ComboBox>(u"Choice");
        combo.items = {u"one", u"two"}, combo.setItemIndex(1);
        add<HtmlLabel>(u"Note").setText(u"see <a href=\"https://example.org/\">the site</a>");
        TreeView &tree = add<TreeView>(u"Tree");
        tree.addRoot(u"A").add(u"A1");
        tree.addRoot(u"B");
    }
    int clicks = 0;
};

const json &control(const json &form, const std::string &name)
{
    for (const json &item : form["controls"])
        if (item["name"] == name)
            return item;
    throw std::runtime_error("no control " + name);
}

TEST(WindowProtocol, FormStateCarriesTextsAsTextAndNeverAPassword)
{
    ProtocolForm form;
    const json state = windowsState({OpenWindow{&form, nullptr, nullptr}}, 7);
    EXPECT_EQ(state["version"], 7);
    ASSERT_EQ(state["windows"].size(), 1u);
    const json &window = state["windows"][0];
    EXPECT_EQ(window["caption"], "Protocol");
    EXPECT_EQ(control(window, "NameEdit")["text"], "<b>plain</b>");
    EXPECT_EQ(control(window, "SecretEdit")["empty"], false);
    EXPECT_FALSE(control(window, "SecretEdit").contains("text"));
    EXPECT_EQ(state.dump().find("s3cret"), std::string::npos);
    EXPECT_EQ(control(window, "Choice")["selected"], 1);
    EXPECT_EQ(control(window, "OffBtn")["enabled"], false);
    const json &runs = control(window, "Note")["runs"];
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1]["href"], "https://example.org/");
    EXPECT_EQ(control(window, "Tree")["nodes"][0]["children"][0]["text"], "A1");
}

TEST(WindowProtocol, EventsActAsTheUserAndRefuseWhatTheUserCannotDo)
{
    ProtocolForm form;
    struct Case {
        const char *event;
        int status;
    };
    const Case cases[] = {
        {R"({"control":"OnBox","action":"check","value":true})", 200},
        {R"({"control":"NameEdit","action":"set","value":"new"})", 200},
        {R"({"control":"Tree","action":"select","value":[0,0]})", 200},
        {R"({"control":"OffBtn","action":"click"})", 409},
        {R"({"control":"Tree","action":"select","value":[5]})", 400},
        {R"({"control":"Missing","action":"click"})", 404},
        {R"({"control":"NameEdit","action":"set","value":3})", 400},
        {R"({"action":7})", 400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyFormEvent(form, json::parse(c.event)).status, c.status) << c.event;
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(u8(form.get<Edit>(u"NameEdit").text()), "new");
    ASSERT_NE(form.get<TreeView>(u"Tree").selected(), nullptr);
    EXPECT_EQ(u8(form.get<TreeView>(u"Tree").selected()->text), "A1");
}

TEST(WindowProtocol, AKeyIsPressedWithTheFocusInItsControl)
{
    // The edit makes its own button the default one while it has the focus, so Enter there
    // presses that button and not the form's.
    ProtocolForm form;
    Button &ok = form.add<Button>(u"OkBtn"), &add = form.add<Button>(u"AddBtn");
    ok.isDefault = true;
    int added = 0, closed = 0;
    add.onClick = [&](Control &) { ++added; };
    ok.onClick = [&](Control &) { ++closed; };
    Edit &name = form.get<Edit>(u"NameEdit");
    name.onEnter = [&](Control &) { ok.isDefault = false, add.isDefault = true; };
    name.onExit = [&](Control &) { ok.isDefault = true, add.isDefault = false; };
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"NameEdit","action":"key","value":{"key":13}})")).status,
              200);
    EXPECT_EQ(form.activeControl(), &name);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"Choice","action":"key","value":{"key":13}})")).status,
              200);
    EXPECT_EQ(closed, 1);
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(control(state, "OkBtn")["default"], true);
}

TEST(WindowProtocol, TheOptionsDialogShowsItsTreeAndKeepsTheProxyPassword)
{
    ConfigClass config;
    config.http.proxyPassword = u"s3cret";
    TValOptionsForm form(config);
    form.workingCopy.http.proxyPassword = config.http.proxyPassword;
    // The engine's own proxy, so that its edits are enabled.
    form.workingCopy.http.flags = static_cast<decltype(form.workingCopy.http.flags)>(0x1);
    form.loadOptionsToControls();
    form.visible = true;
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(state.dump().find("s3cret"), std::string::npos);
    size_t nodes = 0;
    std::function<void(const json &)> count = [&](const json &list) {
        for (const json &node : list)
            ++nodes, count(node["children"]);
    };
    count(control(state, "ValidatorOptionsTreeView")["nodes"]);
    EXPECT_EQ(nodes, 37u);
    // A typed password reaches the edit like any text.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"ProxyPasswordEdit","action":"set","value":"n3w"})")).status,
              200);
    form.applyControlsToOptions();
    EXPECT_EQ(u8(form.workingCopy.http.proxyPassword), "n3w");
}

} // namespace
} // namespace vtl::test

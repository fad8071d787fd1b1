// The attribute checks' part driven alone, through a recording host: the base URL of relative
// URL values, and the references that are judged once the document is read.
#include "engine/attributes/RecordingAttributeHost.h"

#include "engine/DocTypeFlags.h"
#include "engine/MsgPost.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace vtl::test {
namespace {

class AttributeCheckerTest : public ::testing::Test {
protected:
    RecordingAttributeHost host;
    AttributeChecker checks{host};
    // Records outlive the checks' lists of them, as the element tree's do.
    std::deque<NameValueRecordW> records;

    NameValueRecordW &record(std::u16string_view name, std::u16string_view value)
    {
        NameValueRecordW &r = records.emplace_back();
        r.name = StrStoreW(name);
        r.rawValue = new StrStoreEx(StrStoreW(value));
        return r;
    }

    std::string base(const UrlStoreW *url)
    {
        StrStoreW out;
        return url ? u8(url->serialize(out, 0, nullptr)) : "null";
    }

    void declareIds(std::initializer_list<std::u16string_view> ids)
    {
        VariableStore &list = host.variables[u"idattusedarray"];
        int32_t i = 0;
        for (std::u16string_view id : ids)
            list.getArrayElement(i++)->setString(id);
    }

    std::string ids()
    {
        std::string out;
        for (const RecordingAttributeHost::Finding &f : host.findings)
            out += (out.empty() ? "" : " ") + std::to_string(f.id) +
                   (f.type == postbits::MSG_WARNING ? "w"
                    : f.type == postbits::MSG_ERROR ? "e"
                                                    : "?");
        return out;
    }
};

TEST_F(AttributeCheckerTest, DocumentAddressComesFromTheHostThenTheFileThenAStandIn)
{
    struct Case {
        const char *what;
        const char16_t *variable;
        const char16_t *jobString;
        const char16_t *file;
        const char *expected;
    };
    const Case cases[] = {
        {"the job variable first", u"https://given.example/a/b?q#f", u"https://job.example/", u"file:///tmp/x.html",
         "https://given.example/"},
        {"then job string 8004", nullptr, u"https://job.example/dir/page.html", u"file:///tmp/x.html",
         "https://job.example/"},
        {"an address without a relative scheme is passed over", u"mailto:someone@example.org", nullptr,
         u"http://file.example/p/q.html", "http://file.example/"},
        {"then the file's own URL", nullptr, nullptr, u"http://file.example/p/q.html", "http://file.example/"},
        {"else the stand-in", nullptr, nullptr, nullptr, "http://localhost/"},
    };
    for (const Case &c : cases) {
        RecordingAttributeHost h;
        if (c.variable)
            h.variables[u"documentaddress"].setString(c.variable);
        if (c.jobString)
            h.jobStrings[8004] = c.jobString;
        if (c.file)
            h.setDocumentUrl(c.file);
        AttributeChecker part(h);
        EXPECT_EQ(base(part.documentAddressBase()), c.expected) << c.what;
        EXPECT_EQ(part.valueUrlBase(), part.documentAddressBase()) << c.what << ": no base element yet";
    }
}

TEST_F(AttributeCheckerTest, TheFirstBaseElementSetsTheBaseAndAFailedOneLeavesTheAddress)
{
    host.jobStrings[8004] = u"https://site.example/docs/page.html";
    checks.takeBaseElementHref(u"  //cdn.example/assets/  ");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://cdn.example/") << "resolved against the address, trimmed";
    checks.takeBaseElementHref(u"https://later.example/");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://cdn.example/") << "only the first base element counts";
    EXPECT_EQ(base(checks.documentAddressBase()), "https://site.example/");

    checks.resetDocument();
    host.jobStrings[8004] = u"https://next.example/";
    checks.takeBaseElementHref(u"http://[broken");
    EXPECT_EQ(base(checks.valueUrlBase()), "https://next.example/") << "a failed href leaves the address";
}

TEST_F(AttributeCheckerTest, EachReferenceIsListedOnceWhateverTheNumber)
{
    std::vector<NameValueRecordW *> expected;
    for (int i = 0; i < 300; ++i) {
        NameValueRecordW &r = record(u"for", u"x");
        checks.addIdReference(r);
        checks.addIdReference(r);
        expected.push_back(&r);
    }
    // Once more after the slots have grown several times.
    for (NameValueRecordW *r : expected)
        checks.addIdReference(*r);
    EXPECT_EQ(checks.idReferences(), expected);
    checks.resetDocument();
    EXPECT_FALSE(checks.hasIdReferences());
}

TEST_F(AttributeCheckerTest, ReferencesWithoutATargetArePostedAndTheirLinksMarked)
{
    host.docTypeWord = doctype::kHtml5OrNone;
    declareIds({u"main", u"Nav"});
    checks.addIdReference(record(u"for", u"main nav  missing"));
    checks.addIdReference(record(u"aria-labelledby", u"gone"));
    checks.addIdReference(record(u"href", u"#main"));
    checks.addIdReference(record(u"href", u"page.html#absent"));
    checks.addIdReference(record(u"href", u"#/route"));
    host.fragmentLinks.append(new StrStoreEx(StrStoreW(u"#lost")));

    checks.checkIdReferences();

    // "for" ids stay errors; ARIA ids and fragments are advice in HTML5; a router path is none.
    EXPECT_EQ(ids(), "2014060400e 2014060400e 2014060400w 2014060400w 2018062501w");
    ASSERT_EQ(host.findings.size(), 5u);
    EXPECT_EQ(host.findings[0].text, "Bad reference. The value for the \"for\" attribute appears to reference a "
                                     "nonexistent element with an ID of \"nav\". Note: A case-insensitive match "
                                     "with \"Nav\" was found, but IDs should match case-sensitively.");
    EXPECT_EQ(host.findings[2].category, msgcat::kWaiAria);
    EXPECT_EQ(host.findings[3].text, "Bad reference. Does this document contain an element with an ID of \"absent\"?");
    std::string marked;
    for (const RecordingAttributeHost::LinkUpdate &u : host.linkUpdates)
        marked += (marked.empty() ? "" : " ") + u.link + "=" + u.status;
    EXPECT_EQ(marked, "nav=not found in document missing=not found in document gone=not found in document "
                      "absent=not found in document lost=not found in document");
    EXPECT_TRUE(host.updatedInBatch);
    EXPECT_FALSE(host.rowIndex.batch) << "the batch ends with the check";
}

TEST_F(AttributeCheckerTest, MapReferencesGetTheirIdOnlyWithTheExtraMessageIds)
{
    VariableStore &names = host.variables[u"mapnameset"];
    names.setType(VariableStore::kSetNoCase);
    names.addStringToSet(u"nav");
    checks.mapReferences().push_back(&record(u"usemap", u"#NAV"));
    checks.mapReferences().push_back(&record(u"usemap", u"#missing"));
    checks.checkMapReferences();
    EXPECT_EQ(ids(), "-1e");
    ASSERT_EQ(host.linkUpdates.size(), 1u);
    EXPECT_EQ(host.linkUpdates[0].link, "missing");
    EXPECT_EQ(host.linkUpdates[0].status, "map not found");

    host.findings.clear();
    host.engineWideWord = 0x2000;
    checks.checkMapReferences();
    EXPECT_EQ(ids(), "2019070535e");
}

} // namespace
} // namespace vtl::test

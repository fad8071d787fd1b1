// Tables in whole documents run as jobs: the element tree keeps every start tag's attributes (as
// the table checks read them there) and the table's end-tag program runs runProgram(34).
#pragma once

#include "rules/AttributeCheckJobTestUtil.h"

#include "config/CfgStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {

// The findings with these ids as "id type line:column text" (type 1 error, 2 warning), in store
// order.
inline std::vector<std::string> seen(int32_t result, const std::vector<int32_t> &ids, size_t chars = std::string::npos)
{
    std::vector<std::string> out;
    for (const ListedFinding &f : findings(result))
        if (std::find(ids.begin(), ids.end(), f.id) != ids.end())
            out.push_back(std::to_string(f.id) + " " + std::to_string(f.type) + " " + std::to_string(f.line) + ":" +
                          std::to_string(f.column) + " " + f.text.substr(0, chars));
    return out;
}

using Seen = std::vector<std::string>;

class TableColumnsTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
        // The element tree keeps every start tag's attributes, as the table walk reads them there.
        giveProgram(5, u"setValueInt(6, 131072);");
        for (const char16_t *name : {u"thead", u"tbody", u"tfoot", u"tr", u"td", u"th", u"caption"})
            tag(name);
        tag(u"table");
        endProgram(u"table", u"runProgram(34);");
    }

    void endProgram(std::u16string_view name, std::u16string_view source)
    {
        CfgStore &cfg = store();
        const int32_t position = cfg.findFirstByName(CfgStore::kTagNames, name);
        ASSERT_GE(position, 0);
        cfg.setTagInt(CfgStore::kTagNames, CfgStore::kByPosition, position, 6, 1);
        cfg.SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, position, 2, std::u16string(source).c_str());
    }

    static constexpr std::u16string_view kOpen = u"<!DOCTYPE html><html><head><title>t</title></head><body>";
    static constexpr std::u16string_view kClose = u"</body></html>";

    // The ids of check 34 and of the row walk.
    inline static const std::vector<int32_t> kIds = {2019100305, 2005011200, 2005011201, 2019100405, 2019100306};
};

} // namespace vtl::test

// Documents run as jobs whose configuration runs compiled-in checks from start-tag and attribute
// programs, with the accessibility options a test switches on; the checks' findings read back by
// id.
#pragma once

#include "builtins/TagProgramJobTestUtil.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace vtl::test {

class AttributeCheckJobTest : public TagProgramJobTest {
protected:
    void option(int32_t group, uint32_t mask, bool on = true) { VTLSetFlag(validator, group, mask, on ? 1 : 0); }

    // Search-engine advice, on by default, is off unless a test turns it on.
    void SetUp() override
    {
        TagProgramJobTest::SetUp();
        option(1034, 0x20000, false);
    }

    // Accessibility checks with the WCAG 2 level A messages shown; wcag20 also WCAG 2 mode.
    void accessibility(bool wcag20 = false)
    {
        option(1021, 0x100000);
        option(1035, 0x2);
        option(1035, 0x1, wcag20);
    }

    // WCAG 1.0 checks with their priority 1 and 2 messages.
    void wcag10()
    {
        option(1021, 0x200000);
        option(1021, 0x800000);
        option(1021, 0x1000000);
    }

    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }

    // A document of one body line.
    int32_t runBody(std::u16string_view body, std::u16string_view doctype = u"<!DOCTYPE html>")
    {
        return run({.lines = {doctype, u"<html><head><title>t</title></head><body>", body, u"</body></html>"}});
    }

    // The findings whose id is one of the ids, in store order.
    static std::vector<ListedFinding> withIds(int32_t result, std::initializer_list<int32_t> ids)
    {
        std::vector<ListedFinding> out;
        for (const ListedFinding &f : findings(result))
            if (std::find(ids.begin(), ids.end(), f.id) != ids.end())
                out.push_back(f);
        return out;
    }

    // Those findings' ids in ascending order (the store sorts by place), separated by spaces.
    static std::string idList(int32_t result, std::initializer_list<int32_t> ids)
    {
        std::vector<int32_t> found;
        for (const ListedFinding &f : withIds(result, ids))
            found.push_back(f.id);
        std::sort(found.begin(), found.end());
        std::string out;
        for (const int32_t id : found)
            out += (out.empty() ? "" : " ") + std::to_string(id);
        return out;
    }

    // The findings on the document's lines that keep(finding) accepts, as "id:t" (t: e, w, c or
    // m), in store order.
    template <class Keep>
    static std::string idTypes(int32_t result, Keep keep)
    {
        std::string out;
        for (const ListedFinding &f : findings(result))
            if (f.line >= 1 && keep(f))
                out += (out.empty() ? "" : " ") + std::to_string(f.id) + ":" + "?ewcm"[f.type & 7];
        return out;
    }

    // The text of the first finding that holds the part; "missing" without one.
    static std::string firstTextWith(int32_t result, const std::string &part)
    {
        for (const ListedFinding &f : findings(result))
            if (f.text.find(part) != std::string::npos)
                return f.text;
        return "missing";
    }

    // The category name of the first stored record whose text holds the part; "none" when it has
    // none, "missing" without such a record.
    static std::string categoryOfText(int32_t result, const std::string &part)
    {
        const MsgStoreW &messages = *engineOf(result)->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (u8(messages.at(i)->text).find(part) != std::string::npos)
                return messages.at(i)->categoryText().empty() ? "none" : u8(messages.at(i)->categoryText());
        return "missing";
    }

    // The category name of the first finding with the id; "none" when it has none or is missing.
    static std::string categoryOf(int32_t result, int32_t id)
    {
        const MsgClass *m = messageWithId(result, id);
        return m && !m->categoryText().empty() ? u8(m->categoryText()) : "none";
    }
};

} // namespace vtl::test

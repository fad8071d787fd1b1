// Jobs in tests: a validator whose configuration knows a user-defined tag name, jobs over a text
// document, the findings of a result in readable form, and the engine a result holds.
#pragma once

#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "engine/base/JobClass.h"
#include "engine/ValEngineClass.h"
#include "language/VariableArray.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "support/TestUtil.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace vtl::test {

inline ConfigClass *validatorObject(int32_t handle)
{
    return static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
}

inline JobClass *jobObject(int32_t handle)
{
    return static_cast<JobClass *>(findHandle(handle, ValidatorBaseClass::kJob));
}

inline ResultClass *resultObject(int32_t handle)
{
    return static_cast<ResultClass *>(findHandle(handle, ValidatorBaseClass::kResult));
}

inline ValEngineClass *engineOf(int32_t result)
{
    ResultClass *object = resultObject(result);
    return object ? static_cast<ValEngineClass *>(object->getEngine()) : nullptr;
}

// A validator whose configuration has one tag name that a user defined.
inline int32_t newCheckingValidator()
{
    const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ConfigClass *config = validatorObject(handle);
    config->ensureCfgStore();
    CfgStore &store = *config->cfgStore;
    NewItemRecord category;
    category.setName(u"always");
    category.set(0, CfgStore::kAlwaysActiveCategoryType, -1, -1, -1, -1);
    const int32_t active = store.addItem(CfgStore::kCategories, category);
    // The any-context marker: p may stand anywhere.
    NewItemRecord everywhere;
    everywhere.setName(u"(everywhere)");
    everywhere.set(active, 1, -1, -1, -1, -1);
    const int32_t marker = store.addItem(CfgStore::kTagNames, everywhere);
    NewItemRecord item;
    item.setName(u"p");
    item.set(active, 0, -1, -1, -1, -1);
    const int32_t p = store.addItem(CfgStore::kTagNames, item);
    store.itemAt(CfgStore::kTagNames, CfgStore::kById, p)->intList[0].add(marker, nullptr);
    return handle;
}

// A job of a type whose document is the lines given.
inline int32_t newTextJob(int32_t type, std::initializer_list<std::u16string_view> lines)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, type);
    for (std::u16string_view line : lines)
        VTLSetStringW(job, VTL_JS_APPEND_TEXT, std::u16string(line).c_str());
    return job;
}

struct ListedFinding {
    int32_t type = 0;
    int32_t id = 0;
    std::string text;
    bool forced = false;
    int32_t line = -1;
    int32_t column = -1;
    int32_t length = -1;
};

// The listed findings of a result, in store order.
inline std::vector<ListedFinding> findings(int32_t result)
{
    std::vector<ListedFinding> list;
    ResultClass *object = resultObject(result);
    if (!object || !object->messages)
        return list;
    for (int32_t i = 0; i < object->messages->count(); ++i) {
        const MsgClass *m = object->messages->at(i);
        list.push_back({m->type, m->msgId, u8(m->text), m->hasFlag(msgflag::kForced), m->location.lineNum,
                        m->location.charNum, m->location.charLength});
    }
    return list;
}

// The findings with IDs from first to last, except those skipped, as "id@line" ("w" after a
// warning), sorted by line, then ID: the store's order within a line is not a checker's.
inline std::string lineFindings(int32_t result, int32_t first, int32_t last, std::initializer_list<int32_t> skipped)
{
    std::vector<ListedFinding> listed = findings(result);
    std::stable_sort(listed.begin(), listed.end(), [](const ListedFinding &a, const ListedFinding &b) {
        return a.line != b.line ? a.line < b.line : a.id < b.id;
    });
    std::string out;
    for (const ListedFinding &f : listed) {
        if (f.id < first || f.id > last || std::find(skipped.begin(), skipped.end(), f.id) != skipped.end())
            continue;
        out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.line) +
               (f.type == msgtype::kWarning ? "w" : "");
    }
    return out;
}

// The finding with a message ID; an empty one (type 0) when there is none.
inline ListedFinding findingWithId(int32_t result, int32_t id)
{
    for (const ListedFinding &f : findings(result))
        if (f.id == id)
            return f;
    return {};
}

inline int countWithId(int32_t result, int32_t id)
{
    int n = 0;
    for (const ListedFinding &f : findings(result))
        n += f.id == id;
    return n;
}

} // namespace vtl::test

// The Analyze reports of the configuration editor's pages, which point out loose ends of the
// configuration and change nothing, and the size limit of its tables.
#pragma once

#include <cstdint>

namespace vtl {

class CfgStore;

// Every table holds at most one item per four-digit ID.
constexpr int32_t kTableEntryLimit = 9999;

// The Tag Names page: three reports in a row (undefined categories, no valid range, no attributes).
void analyzeTagNames(void *owner, CfgStore &store);
// The Attributes page; attributeId is the attribute being configured, -1 for none.
void analyzeAttributes(void *owner, CfgStore &store, int32_t attributeId);
// The Attribute Values page.
void analyzeAttributeValues(void *owner, CfgStore &store);
// True when count is below limit; otherwise reports that the table is full.
bool checkTableLimit(void *owner, int32_t count, int32_t limit);

} // namespace vtl

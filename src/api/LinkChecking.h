// The exports' side of the link checker: starting a link-check job, stopping and waiting for it,
// and the link lookups and texts the link exports share.
#pragma once

#include <cstdint>

namespace vtl {

class ConfigClass;
class EngineGlobalsClass;
class LinkClass;
class StrStoreW;

// Starts a link-check job, which takes the job handle over: 0 started (with flag 1: and ended),
// 1 a check already runs or none could be started in time (the job handle is released), -1 the
// validator or the job is missing.
int32_t startLinkCheckJob(ConfigClass &validator, int32_t jobHandle, uint32_t flags);
// Returns when no link check runs (the count of running checks, below 1 then).
int32_t waitForLinkChecks(EngineGlobalsClass &state);
// At unload: stops a running check and waits for its thread, whatever flag word 26000 says.
void stopLinkChecksForUnload(EngineGlobalsClass &state) noexcept;
// At attach: the value checks judge data: URLs with the link checker's check.
void installDataUrlService();

} // namespace vtl

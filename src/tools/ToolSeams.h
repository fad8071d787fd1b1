// The tools that are not built yet. Each refuses with kToolNotAvailable and says so in the
// job's error status until the code that carries it out takes its place.
#pragma once

#include <cstdint>

namespace vtl {

struct JobArgsClass;

constexpr int32_t kToolNotAvailable = -5;

// HTML Tidy as a tool (job 12 with its window, 13 without): 0 done, 1 nothing to write back,
// negative on failure.
int32_t runTidyToolJob(JobArgsClass &args);

} // namespace vtl

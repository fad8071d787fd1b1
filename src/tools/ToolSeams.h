// HTML Tidy as an editing tool. Job 13 runs HTML Tidy once; job 12, with its window, refuses with
// kToolNotAvailable and says so in the job's error status until the window exists.
#pragma once

#include <cstdint>

namespace vtl {

struct JobArgsClass;

constexpr int32_t kToolNotAvailable = -5;

// HTML Tidy as a tool (job 12 with its window, 13 without): 0 done, 1 nothing to write back,
// -2 no job, -3 another job type, -5 the run failed.
int32_t runTidyToolJob(JobArgsClass &args);

} // namespace vtl

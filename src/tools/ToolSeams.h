// HTML Tidy as an editing tool. Job 13 runs HTML Tidy once; job 12 runs the tool window, which the
// dialog layer installs as a service; without it job 12 refuses with kToolNotAvailable and says so
// in the job's error status.
#pragma once

#include <cstdint>

namespace vtl {

struct JobArgsClass;

constexpr int32_t kToolNotAvailable = -5;

// HTML Tidy as a tool (job 12 with its window, 13 without): 0 done, 1 nothing to write back,
// -2 no job, -3 another job type, -5 the run failed.
int32_t runTidyToolJob(JobArgsClass &args);

// Job 12's window: 0 the window's output became the processed document, 1 nothing written back.
using TidyToolWindowRunner = int32_t (*)(JobArgsClass &args);
void setTidyToolWindowRunner(TidyToolWindowRunner runner) noexcept;

} // namespace vtl

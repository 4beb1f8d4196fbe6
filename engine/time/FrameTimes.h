// The spread of a run's frame times as runs print it: "frame times over N frames: mean M ms,
// median A, p90 B, p99 C, max D" (milliseconds), or "frame times: none".
#pragma once
#include <string>
#include <vector>

namespace engine {

std::string FrameTimeSummary(std::vector<double> frameMs);

}  // namespace engine

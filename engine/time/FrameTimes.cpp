/*
 * Sorts its own copy of the times, then formats mean, percentiles and maximum into one line.
 */
#include "engine/time/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string FrameTimeSummary(std::vector<double> v) {
    if (v.empty()) return "frame times: none";
    std::sort(v.begin(), v.end());
    // Rounds to the nearest index: for 10 values, p90 gives 0.9 * 9 + 0.5 = 8.6, element 8.
    auto pct = [&](double p) { return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))]; };
    double sum = 0;
    for (double d : v) sum += d;
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "frame times over %zu frames: mean %.2f ms, median %.2f, p90 %.2f, p99 %.2f, max %.2f", v.size(),
                  sum / static_cast<double>(v.size()), pct(0.5), pct(0.9), pct(0.99), v.back());
    return buf;
}

}  // namespace engine

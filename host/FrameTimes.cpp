/*
 * Collects frame times in milliseconds and reduces them to one line for the end of a run.
 */
#include "host/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

void FrameTimes::add(double milliseconds) { m_times.push_back(milliseconds); }

void FrameTimes::add(Clock::time_point start, Clock::time_point end) {
    add(std::chrono::duration<double, std::milli>(end - start).count());
}

double FrameTimes::worst() const { return m_times.empty() ? 0.0 : *std::max_element(m_times.begin(), m_times.end()); }

double FrameTimes::percentile99() const {
    if (m_times.empty()) return 0.0;
    // A copy, because nth_element reorders its range and m_times keeps the drawing order.
    std::vector<double> sorted = m_times;
    // With 912 frames 0.99 * 912 is 902.88, so the rank is 903 and the answer sits at index 902.
    const size_t rank = size_t(std::ceil(0.99 * double(sorted.size())));  // 1-based, at least 1
    std::nth_element(sorted.begin(), sorted.begin() + long(rank - 1), sorted.end());
    return sorted[rank - 1];
}

std::string FrameTimes::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "zarvelle: %zu frames drawn, worst %.1f ms, 99th percentile %.1f ms", count(),
                  worst(), percentile99());
    return line;
}

}  // namespace host

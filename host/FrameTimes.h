#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace host {

// The wall time of every frame drawn, for the one line a run ends with:
//   "zarvelle: 912 frames drawn, worst 21.4 ms, 99th percentile 17.9 ms"
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void add(double milliseconds);
    void add(Clock::time_point start, Clock::time_point end);

    size_t count() const { return m_times.size(); }
    double worst() const;         // 0 without frames
    double percentile99() const;  // the nearest-rank 99th percentile; 0 without frames
    std::string summary() const;

private:
    std::vector<double> m_times;  // milliseconds, in the order drawn
};

}  // namespace host

#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace nb::bench {

// The clock time of several runs of one piece of work, and its processor time, which
// other work on a busy machine stretches much less than the clock.
struct RunTimes {
    double medianMs = 0;
    double fastestMs = 0;
    double processorMedianMs = 0;
};

inline double threadProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline RunTimes timeRuns(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpuStart = threadProcessorMs();
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(threadProcessorMs() - cpuStart);
    }
    return {medianOf(ms), *std::min_element(ms.begin(), ms.end()), medianOf(cpu)};
}

} // namespace nb::bench

#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::bench
{

// The middle value (the upper one of an even count).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where a module benchmark runs on both engines side by side (RunOnEachEngine), a timing waits
// here for its turn: the two engines' timings then follow each other seconds apart and never
// overlap. Elsewhere it returns at once.
inline void Turn()
{
    static const bool turns = std::getenv("QUORVANE_BENCH_TURNS") != nullptr;
    if (!turns)
        return;
    std::fputs("turn?\n", stdout);
    std::fflush(stdout);
    char answer[16];
    // At the end of the input, the program that gave the turns is gone: the timings go on alone.
    if (!std::fgets(answer, sizeof answer, stdin))
        std::clearerr(stdin);
}

// The median and the fastest of several timings, in milliseconds.
struct Timings {
    double median = 0;
    double minimum = 0;
    std::string text() const
    {
        char out[64];
        std::snprintf(out, sizeof out, "median %.2f ms, minimum %.2f ms", median, minimum);
        return out;
    }
};

// The median and the fastest of `runs` calls of f, taken in one turn.
inline Timings TimingsOf(int runs, const std::function<void()>& f)
{
    Turn();
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return {Median(times), *std::min_element(times.begin(), times.end())};
}

// The median wall time of `runs` calls of f, in milliseconds: steadier than the mean when a
// run now and then waits on the disk or the scheduler.
inline double MedianMs(int runs, const std::function<void()>& f)
{
    return TimingsOf(runs, f).median;
}

// A road's timings against its reference's, taken in turns.
struct Interleaved {
    Timings road;
    Timings reference;
    double ratio() const { return reference.median > 0 ? road.median / reference.median : 0.0; }
};

// Calls road and reference alternately, `rounds` times each after one untimed call of each, so
// that both meet the same caches and the same load on a busy machine; `between`, when given,
// runs untimed after each call (to undo what a write did). Without `warm` the caller has warmed
// both up already.
inline Interleaved Interleave(int rounds, const std::function<void()>& road,
                              const std::function<void()>& reference,
                              const std::function<void()>& between = {}, bool warm = true)
{
    const auto timed = [&between](const std::function<void()>& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (between)
            between();
        return ms;
    };
    Turn();
    if (warm) {
        timed(road);
        timed(reference);
    }
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(timed(road));
        b.push_back(timed(reference));
    }
    Interleaved out;
    out.road = {Median(a), *std::min_element(a.begin(), a.end())};
    out.reference = {Median(b), *std::min_element(b.begin(), b.end())};
    return out;
}

} // namespace quorvane::bench

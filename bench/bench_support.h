#pragma once
// What the benchmark programs share. A project call and its baseline are measured in turns, in an
// order drawn anew for every repetition, so that both meet the same load on the machine, under the
// allocator settings a host runs with (glibc's defaults: a plug-in cannot choose others). Each call
// is measured for its time, its page faults and the peak memory it adds; the report gives the
// medians, and the median and the minimum of the per-repetition ratio project / baseline.
// Before each call, outside its measurement, the C library hands the memory that earlier calls
// freed back to the system (malloc_trim): glibc keeps freed heap memory resident, so a call after
// a call of the same size would reuse it without a fault and without raising the resident set,
// and its page faults and peak would show only what it maps anew (for an export, the text alone:
// project and baseline then report the same figures). Trimmed, each call starts as in a process
// that has not just run it, and pays for and reports all the memory it touches.
// `--smoke` runs only the smallest size, once: CI does so on every landing, so that each
// program's own check that project and baseline agree runs there.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace QuilletBench {

// What one call cost.
struct Call {
    double seconds = 0;
    double faults = 0;        // page faults (minor and major)
    double peakMegabytes = 0; // the most memory the process held during the call, above what it held before
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where there is none.
inline long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

inline double Faults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

inline Call Measure(const std::function<void()>& call)
{
    malloc_trim(0);
    // Resets the peak of the resident set to the present one (Linux's clear_refs, value 5).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS");
    const double faults = Faults();
    const auto start = std::chrono::steady_clock::now();
    call();
    Call measured;
    measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.faults = Faults() - faults;
    measured.peakMegabytes = static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
    return measured;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One repetition per iteration of `state`: the project and the baseline once each, in random
// order. The iteration's time is the project's. `units` (triangles, objects) gives the time per
// unit. `between`, when given, runs after each call outside its measurement (to release what the
// call made, say).
inline void RunInterleaved(benchmark::State& state, double units, const std::function<void()>& project,
                           const std::function<void()>& baseline, const std::function<void()>& between = {})
{
    const auto measure = [&between](const std::function<void()>& call) {
        const Call measured = Measure(call);
        if (between) {
            between();
        }
        return measured;
    };
    std::mt19937 random(static_cast<unsigned>(state.range(0)));
    std::vector<Call> projects, baselines;
    for (auto _ : state) {
        Call p, b;
        if (random() % 2 == 0) {
            p = measure(project);
            b = measure(baseline);
        } else {
            b = measure(baseline);
            p = measure(project);
        }
        state.SetIterationTime(p.seconds);
        projects.push_back(p);
        baselines.push_back(b);
    }
    const auto median = [](const std::vector<Call>& calls, double Call::*field) {
        std::vector<double> values;
        for (const Call& call : calls) {
            values.push_back(call.*field);
        }
        return Median(values);
    };
    std::vector<double> ratios;
    for (std::size_t i = 0; i < projects.size(); ++i) {
        ratios.push_back(projects[i].seconds / baselines[i].seconds);
    }
    state.counters["ratio_median"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["project_ms"] = median(projects, &Call::seconds) * 1e3;
    state.counters["baseline_ms"] = median(baselines, &Call::seconds) * 1e3;
    state.counters["per_unit_ns"] = median(projects, &Call::seconds) * 1e9 / units;
    state.counters["project_faults"] = median(projects, &Call::faults);
    state.counters["baseline_faults"] = median(baselines, &Call::faults);
    state.counters["project_peak_MB"] = median(projects, &Call::peakMegabytes);
    state.counters["baseline_peak_MB"] = median(baselines, &Call::peakMegabytes);
}

// RunInterleaved's medians of peak memory as kB per unit (counters "project_peak_KB_per_<unit>"
// and "baseline_peak_KB_per_<unit>").
inline void ReportPeakPerUnit(benchmark::State& state, double units, const std::string& unit)
{
    state.counters["project_peak_KB_per_" + unit] = state.counters["project_peak_MB"] * 1024.0 / units;
    state.counters["baseline_peak_KB_per_" + unit] = state.counters["baseline_peak_MB"] * 1024.0 / units;
}

// The sizes to measure: all of them, or the smallest alone with --smoke, which is taken out of
// the arguments.
struct Plan {
    std::vector<int> sizes;
    bool smoke = false;
};

inline Plan PlanOf(int& argc, char** argv, std::vector<int> sizes)
{
    Plan plan{std::move(sizes), false};
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            plan.smoke = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (plan.smoke) {
        plan.sizes.resize(1);
    }
    return plan;
}

// Registers `run` for one size with that many repetitions (one in a smoke run).
inline void Register(const std::string& name, int size, int repetitions, const Plan& plan,
                     const std::function<void(benchmark::State&)>& run)
{
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->Arg(size)
        ->Iterations(plan.smoke ? 1 : repetitions)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Ends the program with a failure when a check of the program's own does not hold: a benchmark
// of a project that gives other output than its baseline measures nothing.
inline void Require(bool holds, const std::string& what)
{
    if (!holds) {
        std::fprintf(stderr, "benchmark check failed: %s\n", what.c_str());
        std::exit(1);
    }
}

inline int RunAll(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace QuilletBench

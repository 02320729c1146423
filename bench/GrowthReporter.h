#pragma once
// A benchmark reporter that keeps the time of every run of a step at a small
// and a large size and prints, per step, how much longer the large size took.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GrowthReporter : public benchmark::ConsoleReporter {
public:
    // What is counted ("blocks", "units") and the growth allowed, as printed.
    GrowthReporter(int smallSize, int largeSize, std::string counted, std::string target)
        : smallSize_(smallSize), largeSize_(largeSize), counted_(std::move(counted)), target_(std::move(target))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            const std::string name = run.benchmark_name();
            const std::size_t slash = name.find('/');
            if (slash != std::string::npos && run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth from %d to %d %s (linear: 10.0, %s):\n", smallSize_, largeSize_, counted_.c_str(),
                    target_.c_str());
        for (const auto& [step, bySize] : times_)
            if (bySize.count(smallSize_) && bySize.count(largeSize_))
                std::printf("  %-14s %5.2f\n", step.c_str(), bySize.at(largeSize_) / bySize.at(smallSize_));
    }

    // The time of a step at a size, or a negative one when it did not run.
    double time(const std::string& step, int size) const
    {
        const auto found = times_.find(step);
        return found != times_.end() && found->second.count(size) ? found->second.at(size) : -1;
    }
    // A run stopped on an error.
    bool failed() const { return failed_; }

private:
    int smallSize_;
    int largeSize_;
    std::string counted_;
    std::string target_;
    std::map<std::string, std::map<int, double>> times_;
    bool failed_ = false;
};

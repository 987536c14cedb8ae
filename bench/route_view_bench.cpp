// Route windows of 1,000 to 10,000 sections, each with a two-line description, in a window
// of 1000 x 800: opening one until it has painted, selecting a form, "Добавить", "Вставить"
// before the first section, "Удалить", and one scroll step of 40 pixels with its repaint.
// Prints the median of each at every size and its growth exponent over the sizes (the slope
// of a least-squares line on log-log axes: linear work gives 1.0, fixed work 0).
//
// The sizes take turns within every round, after a warm-up round, so that a change in the
// machine's load falls on all of them alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "bench/bench_app.h"
#include "bench/growth.h"
#include "bench/route_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;
const std::vector<int> kSizes = {1000, 2000, 5000, 10000};

// Padded to a width in characters, not bytes.
void PrintName(const char* name, int width) {
    std::printf("%s%*s", name, std::max(0, width - static_cast<int>(QString::fromUtf8(name).size())), "");
}

}  // namespace

int main() {
    BenchApp();
    std::vector<std::unique_ptr<CRouteSubject>> subjects;
    for (const int n : kSizes) subjects.push_back(std::make_unique<CRouteSubject>(n));

    std::printf("route windows of n sections: median of %d rounds after a warm-up, ms\n", kRounds);
    PrintName("operation", 32);
    for (const int n : kSizes) std::printf(" %10d", n);
    std::printf(" %9s\n", "exponent");
    for (const CRouteOperation& operation : RouteOperations()) {
        std::vector<std::vector<double>> samples(kSizes.size());
        for (int round = -1; round < kRounds; ++round) {
            for (std::size_t i = 0; i < subjects.size(); ++i) {
                CRouteSubject& subject = *subjects[i];
                subject.SelectFirst();
                const auto start = Clock::now();
                operation.run(subject);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                operation.after(subject);
                if (round >= 0) samples[i].push_back(ms);
            }
        }
        std::vector<double> medians;
        PrintName(operation.name, 32);
        for (const auto& each : samples) {
            medians.push_back(Median(each));
            std::printf(" %10.2f", medians.back());
        }
        std::printf(" %9.2f\n", GrowthExponent(kSizes, medians));
        std::fflush(stdout);
    }
    return 0;
}

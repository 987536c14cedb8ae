#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// How a time grows with the size of the work: the slope of the least-squares line through
// (log size, log time). Linear work gives 1.0, fixed work 0, quadratic 2.
inline double GrowthExponent(const std::vector<int>& sizes, const std::vector<double>& times) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const auto n = static_cast<double>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const double x = std::log(sizes[i]);
        const double y = std::log(times[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

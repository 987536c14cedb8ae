/*
 * Finds the neighbouring zoom by binary search, which needs kSteps in ascending order.
 */
#include "ui/map/zoom_steps.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr std::array kSteps{kZoomMin, 25, 50, 75, 100, 150, 200, 300, 400, 600, kZoomMax};

}  // namespace

int ZoomStepIn(int percent) {
    // Strictly above: both 100 and 110 give 150.
    const auto above = std::upper_bound(kSteps.begin(), kSteps.end(), percent);
    return above == kSteps.end() ? kZoomMax : *above;
}

int ZoomStepOut(int percent) {
    // 100 finds itself and steps back to 75; 110 finds 150 and steps back to 100.
    const auto atOrAbove = std::lower_bound(kSteps.begin(), kSteps.end(), percent);
    return atOrAbove == kSteps.begin() ? kZoomMin : *std::prev(atOrAbove);
}

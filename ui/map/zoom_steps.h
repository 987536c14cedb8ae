#pragma once

// The zooms a map view steps through, in percent: 10, 25, 50, 75, 100, 150, 200, 300,
// 400, 600, 800.
inline constexpr int kZoomMin = 10;
inline constexpr int kZoomMax = 800;

// The step above percent (or below it), or the limit when there is none.
int ZoomStepIn(int percent);
int ZoomStepOut(int percent);

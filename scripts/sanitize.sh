#!/usr/bin/env bash
# Builds the editing tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# <project>/build-sanitize and runs those that change documents at random and replay
# their history, those that read travels or write pictures on several threads and those that draw
# objects at the edges of the numbers. Needs what
# scripts/build.sh installs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DITX_SANITIZE=ON "$@" >/dev/null
cmake --build "$root/build-sanitize" --parallel "$(nproc)" --target core_tests image_tests model_tests ui_map_tests ui_route_tests
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$root/build-sanitize/tests/core/core_tests" --gtest_filter='RunTasks*'
"$root/build-sanitize/tests/image/image_tests" --gtest_filter='PngWriter*'
# Whole stacks, so that the font engines of the label helpers are told apart (tests/lsan.supp).
ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "$root/build-sanitize/tests/model/model_tests" --gtest_filter='*History*:MapOps*:*Route*:SplitReading*:DocPictures*:MapDrawing*:PixelBox*'
"$root/build-sanitize/tests/ui/ui_map_tests"
"$root/build-sanitize/tests/ui/ui_route_tests" --gtest_filter='RouteMends*:RouteRandom*'

#!/usr/bin/env bash
# Builds the tests of the thread runner, the PNG writer, the model and XML with
# ThreadSanitizer in <project>/build-tsan and runs them: reading a travel in parts and
# writing a picture in bands on several threads must hold no data race. Needs what
# scripts/build.sh installs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DITX_TSAN=ON "$@" >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)" --target core_tests image_tests model_tests xml_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=1${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
"$root/build-tsan/tests/core/core_tests"
"$root/build-tsan/tests/image/image_tests" --gtest_filter='PngWriter*'
"$root/build-tsan/tests/xml/xml_tests"
# The schema check starts xmllint through QProcess, whose child runs on this process's
# memory until it execs: the sanitizer then takes later accesses to the main thread's stack
# for races. The check holds no thread of its own; the plain and ASan runs keep it.
# Labels laid out on helpers share FreeType faces behind Qt's own lock, a futex the
# sanitizer cannot see in an uninstrumented Qt; the plain and ASan runs keep that test.
"$root/build-tsan/tests/model/model_tests" \
    --gtest_filter='-RoundTrip.RandomDocumentsMeetTheTravelSchema:MapDrawingTest.LabelsLaidOutWhileDrawingShowAsLaidOutAlone'

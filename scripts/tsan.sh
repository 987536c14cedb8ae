#!/usr/bin/env bash
# Builds the model and XML tests with ThreadSanitizer in <project>/build-tsan and runs them:
# reading a travel in parts on several threads must hold no data race. Needs what
# scripts/build.sh installs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DITX_TSAN=ON "$@" >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)" --target model_tests xml_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=1${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
"$root/build-tsan/tests/xml/xml_tests"
"$root/build-tsan/tests/model/model_tests"

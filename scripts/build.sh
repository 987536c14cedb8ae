#!/usr/bin/env bash
# Configures and builds the project in <project>/build, benchmarks included. Extra
# arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/configure.sh" "$@"
cmake --build "$root/build" --parallel "$(nproc)"

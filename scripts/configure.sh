#!/usr/bin/env bash
# Installs what is missing and configures the project in <project>/build, benchmarks
# included. Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The package check runs again only when its list has changed since it last passed here.
stamp="$root/build/.deps-checked"
if [[ ! "$stamp" -nt "$root/scripts/install-deps.sh" ]]; then
  "$root/scripts/install-deps.sh"
  mkdir -p "$root/build"
  touch "$stamp"
fi
cmake -S "$root" -B "$root/build" -G Ninja -DITX_BUILD_BENCHMARKS=ON "$@" >/dev/null

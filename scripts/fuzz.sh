#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in <project>/build-fuzz and runs one of them.
# Usage: fuzz.sh <target> [seconds]     e.g. fuzz.sh fuzz_xml 300
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:?usage: fuzz.sh <target> [seconds]}
seconds=${2:-300}
"$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DITX_BUILD_FUZZERS=ON -DITX_BUILD_TESTS=OFF -DITX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-fuzz" --target "$target"
corpus="$root/build-fuzz/corpus-$target"
mkdir -p "$corpus"
# Travel files of the project start the travel-file target off with real structure.
seeds=()
if [[ $target == fuzz_travel_file ]]; then
  seeds=("$root/build-fuzz/seeds-$target")
  mkdir -p "${seeds[0]}"
  cp "$root"/examples/*.trv "$root"/tests/model/data/*.trv "${seeds[0]}/"
fi
# A fragment as copying writes it starts the paste target off.
if [[ $target == fuzz_fragment ]]; then seeds=("$root/fuzz/fragment-seeds"); fi
# The drawing target starts from the sample and from sheets at the edges of the numbers.
if [[ $target == fuzz_drawing ]]; then
  seeds=("$root/build-fuzz/seeds-$target")
  mkdir -p "${seeds[0]}"
  cp "$root"/examples/*.trv "$root"/fuzz/drawing-seeds/*.trv "${seeds[0]}/"
fi
# Travel files may be large; the other targets keep libFuzzer's own limit.
options=()
if [[ $target == fuzz_travel_file ]]; then options=(-max_len=1048576); fi
# Leaks inside system libraries (the fonts a drawing loads) are not findings.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" "$corpus" "${seeds[@]}"

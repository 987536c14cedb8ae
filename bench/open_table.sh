#!/usr/bin/env bash
# open_table.sh BEFORE AFTER CPUS: the opening table of two release builds (their build
# folders), on the CPUs given (a taskset list, the same for every run): generated travels
# of 1, 10 and 50 MB in both shapes, opened in process (BM_Open, with BM_PugiParse of the
# same bytes interleaved at random in the same process) and as whole processes
# (`itinerix-tool check` against `pugi_parse`, alternately, after a warm-up). Medians.
set -euo pipefail
before=$1 after=$2 cpus=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
uptime
in_process() {  # build filter
    taskset -c "$cpus" "$1/bench/bench_travel_file" --benchmark_filter="$2" --benchmark_repetitions=9 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_min_time=0.1 2>/dev/null | awk '/_median/ {printf "%-50s %9s ms\n", $1, $2}'
}
for mb in 1 10 50; do
    for shape in many one; do
        file="$data/$mb-$shape.trv"
        "$after/bench/make_travel" "$mb" "$shape" "$file"
        one=$([ "$shape" = one ] && echo 1 || echo 0)
        echo "== $mb MB, shape $shape"
        echo "in process, before:"
        in_process "$before" "BM_(Open|PugiParse)/one_sheet:$one/MB:$mb/"
        echo "in process, after:"
        in_process "$after" "BM_(Open|PugiParse)/one_sheet:$one/MB:$mb/"
        echo "whole process, before against after, then after against pugixml:"
        taskset -c "$cpus" "$here/pair_run.py" -- "$before/tool/itinerix-tool" check "$file" -- "$after/tool/itinerix-tool" check "$file"
        taskset -c "$cpus" "$here/pair_run.py" -- "$after/tool/itinerix-tool" check "$file" -- "$after/bench/pugi_parse" "$file"
    done
done
uptime

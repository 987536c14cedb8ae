#!/usr/bin/env bash
# Whole processes compared as a pair: one warm-up run of each command, then ROUNDS rounds in
# which the two take turns, the order swapping every round; prints each one's median wall
# time and the ratio of the first to the second. Both run on the CPUs this shell may use.
#   bench/alternate.sh 9 'build/tool/itinerix-tool check /tmp/t.trv' 'build/bench/pugi_parse /tmp/t.trv'
set -euo pipefail
if [[ $# -ne 3 || ! $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 ROUNDS 'COMMAND A' 'COMMAND B'" >&2
    exit 2
fi
rounds=$1
commands=("$2" "$3")
times=("" "")

run() {  # prints the wall time of one run of command $1 in microseconds
    local start end
    start=$(date +%s%N)
    bash -c "${commands[$1]}" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run 0 >/dev/null
run 1 >/dev/null
for ((round = 0; round < rounds; ++round)); do
    for member in $((round % 2)) $((1 - round % 2)); do
        times[member]+=" $(run "$member")"
    done
done
a=$(median <<<"${times[0]}")
b=$(median <<<"${times[1]}")
echo "median of $rounds alternating rounds after a warm-up, on $(nproc) CPUs"
awk -v a="$a" -v b="$b" -v ca="${commands[0]}" -v cb="${commands[1]}" \
    'BEGIN { printf "%10.1f ms  %s\n%10.1f ms  %s\nratio %.2f\n", a / 1000, ca, b / 1000, cb, a / b }'

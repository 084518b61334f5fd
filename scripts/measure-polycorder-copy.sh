#!/usr/bin/env bash
# Measures the fast copy from the Polycorder against polycorder-sim on a
# pseudo-terminal at 9600 baud:
#   1. the rate during transmission: the characters of one file over the
#      time from the simulator queueing its lines to the PC's
#      acknowledgement, less the protocol's own 1.0 s of silence that ends
#      a file, as a share of the line rate (960 characters a second);
#   2. the processor share of vel72krt over its whole run (utime + stime of
#      the process over its elapsed time, from bash's `time`), which
#      includes start-up and the protocol's fixed waits.
#
#   measure-polycorder-copy.sh [BUILD_DIR] [LINES]   (default build/dev, 800)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/dev}" && pwd)
lines=${2:-800}
apps=$build/apps
work=$(mktemp -d /tmp/measure-polycorder.XXXXXX)
simpid=""
cleanup() {
  [ -n "$simpid" ] && kill "$simpid" 2>/dev/null || true
  exec 3>&- 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# One long line of readings: a 13-character record each.
mkdir -p "$work/poly"
{
  printf '$SRT72K V1.0\r\nB\r\nV\r\n1\r\nMEASURE\r\nA\r\n 0.5\r\nLBIG\r\n010195\r\n09:00:00\r\nN\r\n0\r\nI1\r\n'
  for ((i = 0; i < lines; i++)); do printf 'Tc%5d%5d \r\n' $((i % 999)) $((-i % 999)); done
  printf 'E\r\n'
} >"$work/poly/BIG"

cd "$work"
exec 3> >("$apps/polycorder-sim" --link "$work/com1" --folder "$work/poly" >"$work/sim.out" \
  2>"$work/sim.log")
simpid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.05; done

keys='Right Enter Enter Enter Enter "BIG" Enter Down Down Down Down Enter Down Enter'
keys+=' Down Down Down Down Down Down Down Enter'
TIMEFORMAT='%R %U %S'
times=$({ time "$apps/vel72krt" --headless --clock real --com1 "$work/com1" \
  --keys <(echo "$keys") >"$work/vel.out" 2>&1; } 2>&1)
read -r real user sys <<<"$times"

start=$(awk '/ lines /{print $1; exit}' "$work/sim.log")
acked=$(awk '/ acknowledged/{print $1; exit}' "$work/sim.log")
chars=$(sed -n 's/.* lines [0-9]* (\([0-9]*\) characters).*/\1/p' "$work/sim.log" | head -1)
[ -n "$start" ] && [ -n "$acked" ] || { echo "no transfer in the simulator's log" >&2; exit 1; }
[ -s "$work/BIG.K72" ] || { echo "BIG.K72 was not made" >&2; exit 1; }
awk -v s="$start" -v a="$acked" -v c="$chars" -v r="$real" -v u="$user" -v y="$sys" 'BEGIN {
  t = a - s - 1.0
  printf "file: %d characters; transmission %.2f s (less the 1.0 s end silence)\n", c, t
  printf "rate: %.0f characters/s = %.1f %% of the 9600 baud line rate\n", c / t, 100 * c / t / 960
  printf "vel72krt: %.2f s elapsed, %.3f s processor = %.2f %% processor share\n", r, u + y,
         100 * (u + y) / r
}'

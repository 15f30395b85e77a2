#!/usr/bin/env bash
# Measures how much of one core the game's window takes, under a virtual X server with SDL's
# software renderer, as the share of CPU time (user + system) the process used over a span.
#
#   scripts/measure_window_cpu.sh [-s SECONDS] [-w WARMUP] [-l LIMIT%] ZENTRIX [GAME ARGS...]
#
#   bash scripts/measure_window_cpu.sh build/default/zentrix
#   bash scripts/measure_window_cpu.sh -l 5 build/default/zentrix --size 540x960
#
# Waits WARMUP seconds (default 8, past the loading screen), then measures SECONDS (default 10).
# Prints "cpu N.N% of one core over S s"; with -l, exits 1 when the share is above the limit.
# Needs Xvfb (scripts/install-deps.sh installs it).
set -euo pipefail

seconds=10
warmup=8  # past the five-second loading screen
limit=""
while getopts "s:w:l:" opt; do
  case "$opt" in
    s) seconds="$OPTARG" ;;
    w) warmup="$OPTARG" ;;
    l) limit="$OPTARG" ;;
    *) sed -n '4,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '4,12p' "$0" >&2; exit 2; }
game="$1"
shift
[ -x "$game" ] || { echo "measure: not a program: $game" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "measure: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

mkdir -p "$work/data"
DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  ZENTRIX_DATA_DIR="$work/data" ZENTRIX_LOG_QUIET=1 \
  "$game" "$@" >"$work/game.log" 2>&1 &
game_pid=$!

# utime + stime of the process, in clock ticks (fields 14 and 15 of /proc/PID/stat, counted
# after the command name, which may hold spaces).
ticks() {
  local stat
  stat="$(cat "/proc/$game_pid/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  set -- $stat
  echo $(( ${12} + ${13} ))
}

sleep "$warmup"
t0="$(ticks)" || { echo "measure: the game ended early" >&2; cat "$work/game.log" >&2; exit 1; }
s0="$(date +%s.%N)"
sleep "$seconds"
t1="$(ticks)" || { echo "measure: the game ended during the measure" >&2; cat "$work/game.log" >&2; exit 1; }
s1="$(date +%s.%N)"

hz="$(getconf CLK_TCK)"
share="$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" \
  'BEGIN { printf "%.1f", 100 * (b - a) / hz / (s1 - s0) }')"
span="$(awk -v s0="$s0" -v s1="$s1" 'BEGIN { printf "%.1f", s1 - s0 }')"
echo "cpu ${share}% of one core over ${span} s"
if [ -n "$limit" ] && awk -v a="$share" -v l="$limit" 'BEGIN { exit !(a > l) }'; then
  echo "measure: above the limit of ${limit}%" >&2
  exit 1
fi

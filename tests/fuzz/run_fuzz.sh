#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a copy of its seed corpus.
#   run_fuzz.sh TARGET SEEDS WORK SECONDS [DICT]
# WORK gets the corpus the run grows from a fresh copy of SEEDS (corpus/), its log (fuzz.log),
# the summary line (runs.txt) and, when the target finds a fault, the input that shows it
# (crash-*, leak-*, timeout-*, oom-*; kept across runs). A finding fails the run and prints how
# to replay it.
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4 dict=${5:-}
name=$(basename "$target")

rm -rf "$work/corpus" "$work/runs.txt"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
touch "$work/started"

args=(-max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -artifact_prefix="$work/")
if [ -n "$dict" ]; then args+=(-dict="$dict"); fi
status=0
"$target" "${args[@]}" "$work/corpus" >"$work/fuzz.log" 2>&1 || status=$?

# libFuzzer's last word: "Done 123456 runs in 20 second(s)".
done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$work/fuzz.log" | tail -n 1 || true)
if [ -n "$done_line" ]; then
  read -r _ runs _ _ secs _ <<<"$done_line"
  echo "$name: $runs runs in $secs s" | tee "$work/runs.txt"
fi

found=$(find "$work" -maxdepth 1 -newer "$work/started" \( -name 'crash-*' -o -name 'leak-*' \
         -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
  tail -n 60 "$work/fuzz.log"
  echo "$name: the run failed (exit $status); full log: $work/fuzz.log"
  for f in $found; do echo "replay: $target $f"; done
  exit 1
fi

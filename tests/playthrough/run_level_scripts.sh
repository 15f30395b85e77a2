#!/usr/bin/env bash
# Plays every level script under tests/playthrough/scripts through the headless runner:
#   zentrix --headless --level S --script FILE
# where S is the store level whose mapping row shows the script's canvas dev level. Each script
# ends in an expectation, so a run that does not reach it exits non-zero.
set -u
zentrix=${1:?usage: run_level_scripts.sh PATH-TO-ZENTRIX}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
failed=0
count=0
for script in "$here"/scripts/*.play; do
    [ -e "$script" ] || continue
    base=$(basename "$script")
    dev=${base%%.*}
    dev=${dev#Level}
    store=$(awk -F, -v d="$dev" 'NR > 1 && $2 + 0 == d && tolower($3) ~ /true/ { print $1; exit }' \
        "$root/resources/LevelMapping.csv")
    if [ -z "$store" ]; then
        echo "FAIL $base: no canvas row for dev level $dev"
        failed=1
        continue
    fi
    count=$((count + 1))
    if out=$(ZENTRIX_ROOT="$root" "$zentrix" --headless --seed 1 --level "$store" --script "$script" \
            --max-seconds 300 2>&1); then
        echo "ok   $base (store level $store)"
    else
        echo "FAIL $base (store level $store):"
        echo "$out" | tail -n 20
        failed=1
    fi
done
echo "$count scripts played"
exit $failed

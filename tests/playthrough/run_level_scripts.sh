#!/usr/bin/env bash
# Plays every level script under tests/playthrough/scripts through the headless runner:
#   zentrix --headless --level S --script FILE
# where S is the store level whose mapping row shows the script's canvas dev level. A level's
# second design (LevelNB.win.play: a letter after the number) is played through the development
# road at the same store level: --level S --level-object LevelData/LevelNB; so is a canvas level
# that no row shows, at store level 200 (the test fixture's kDevelopmentStore). The scripts
# under scripts/Korvane/ and scripts/V3/ play the world-space levels, at the store level whose
# row shows the dev level with IsCanvas False and IsV3 False (Korvane) or True (V3). Each script ends in an expectation, so a run that
# does not reach it exits non-zero. Then one script again with its level object named by
# --level-object, and a --level-object path that does not load.
set -u
zentrix=${1:?usage: run_level_scripts.sh PATH-TO-ZENTRIX}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
failed=0
count=0

# play LABEL SCRIPT ARGS...: one run of the program, reported as ok or FAIL with its last lines.
play() {
    local label=$1 script=$2
    shift 2
    count=$((count + 1))
    local out
    if out=$(ZENTRIX_ROOT="$root" "$zentrix" --headless --seed 1 "$@" --script "$script" \
            --max-seconds 300 2>&1); then
        echo "ok   $label"
    else
        echo "FAIL $label:"
        echo "$out" | tail -n 20
        failed=1
    fi
}

for script in "$here"/scripts/*.play; do
    [ -e "$script" ] || continue
    base=$(basename "$script")
    object=${base%%.*}
    dev=${object#Level}
    design=${dev##*[0-9]}
    dev=${dev%"$design"}
    store=$(awk -F, -v d="$dev" 'NR > 1 && $2 + 0 == d && tolower($3) ~ /true/ { print $1; exit }' \
        "$root/resources/LevelMapping.csv")
    if [ -z "$store" ] && [ -z "$design" ]; then
        play "$base (no row: store level 200, by its path)" "$script" --level 200 \
            --level-object "LevelData/$object"
        continue
    fi
    if [ -z "$store" ]; then
        echo "FAIL $base: no canvas row for dev level $dev"
        failed=1
        continue
    fi
    if [ -n "$design" ]; then
        play "$base (store level $store, design $design)" "$script" --level "$store" \
            --level-object "LevelData/$object"
    else
        play "$base (store level $store)" "$script" --level "$store"
    fi
done

# play_series FOLDER V3: the scripts of a world-space series, at the store level whose row shows
# the dev level with IsCanvas False and IsV3 as given.
play_series() {
    local folder=$1 v3=$2 script base object dev store
    for script in "$here/scripts/$folder"/*.play; do
        [ -e "$script" ] || continue
        base=$(basename "$script")
        object=${base%%.*}
        dev=${object#Level}
        store=$(awk -F, -v d="$dev" -v v="$v3" \
            'NR > 1 && $2 + 0 == d && tolower($3) ~ /false/ && tolower($4) ~ v { print $1; exit }' \
            "$root/resources/LevelMapping.csv")
        if [ -z "$store" ]; then
            echo "FAIL $folder/$base: no $folder row for dev level $dev"
            failed=1
            continue
        fi
        play "$folder/$base (store level $store)" "$script" --level "$store"
    done
}
play_series Korvane false
play_series V3 true

# The development road (--level-object): a level object played by its path at a store level
# whose row names another object, and a path that does not load, which the log must name.
if [ -e "$here/scripts/Level1.win.play" ]; then
    play "Level1.win.play by its path (store level 219)" "$here/scripts/Level1.win.play" \
        --level 219 --level-object LevelData/Level1
fi
missing="Cann't load level: LevelData/NoSuchLevel in resource file"
if out=$(ZENTRIX_ROOT="$root" "$zentrix" --headless --level-object LevelData/NoSuchLevel \
        --max-seconds 6 --events - 2>&1) && grep -qF "$missing" <<<"$out"; then
    echo "ok   a missing level object is logged"
else
    echo "FAIL a missing level object: no \"$missing\" line, or a failed run:"
    echo "$out" | tail -n 20
    failed=1
fi
echo "$count scripts played"
exit $failed

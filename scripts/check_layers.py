#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The game's layers, lowest first:

    engine < base < services < ui < shell < toolkit < levels < game < app

and inside engine/ its folders:

    time < core < data < {anim assets audio input physics render sdk store tween ui} < app
    < the engine's own type list (files directly in engine/)

Folders of one rank may include each other. A level folder (levels/<Name>/, levels/<Frame>/<Name>/)
may include the engine, the toolkit, the game-wide tween service, the level helpers that stand
directly in levels/ and the frame folder it sits in, and nothing else of the game.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
Prints one line a bad include ("path:line: includes X: reason") and exits 1 when there is any.
"""

import os
import re
import sys

GAME_LAYERS = ["engine", "base", "services", "ui", "shell", "toolkit", "levels", "game", "app"]
ENGINE_RANKS = {
    "time": 0,
    "core": 1,
    "data": 2,
    **{d: 3 for d in ["anim", "assets", "audio", "input", "physics", "render", "sdk", "store",
                      "tween", "ui"]},
    "app": 4,
}
ENGINE_TOP_RANK = 5
# The headers of lower layers that a level may name besides the engine and the toolkit.
LEVEL_ALLOWED_BELOW = {"base/TweenControl.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def engine_rank(parts):
    """Rank of a path inside engine/ (parts without the leading 'engine')."""
    if len(parts) == 1:
        return ENGINE_TOP_RANK
    return ENGINE_RANKS.get(parts[0])


def level_folder(parts):
    """The level folder a levels/ path sits in ('levels/X' or 'levels/F/X'), else None."""
    if parts[0] != "levels" or len(parts) < 3:
        return None
    return "/".join(parts[:-1])


def check_level_include(src_parts, inc, inc_parts):
    """Why a level file may not include inc, or None when it may."""
    top = inc_parts[0]
    if top in ("engine", "toolkit") or inc in LEVEL_ALLOWED_BELOW:
        return None
    if top != "levels":
        return "a level includes only the engine, the toolkit, the level helpers and its frame"
    if len(inc_parts) == 2:
        return None  # a helper directly in levels/
    folder = "/".join(src_parts[:-1])
    inc_folder = "/".join(inc_parts[:-1])
    # Its own folder, or the frame folder it sits in (levels/F/ for levels/F/X/).
    if folder == inc_folder or folder.startswith(inc_folder + "/"):
        return None
    return "a level does not include another level"


def check_include(src, inc):
    src_parts = src.split("/")
    inc_parts = inc.split("/")
    if src_parts[0] not in GAME_LAYERS or inc_parts[0] not in GAME_LAYERS:
        return None
    src_layer = GAME_LAYERS.index(src_parts[0])
    inc_layer = GAME_LAYERS.index(inc_parts[0])
    if inc_layer > src_layer:
        return "%s is a higher layer than %s" % (inc_parts[0], src_parts[0])
    if src_parts[0] == "engine" and inc_parts[0] == "engine":
        a, b = engine_rank(src_parts[1:]), engine_rank(inc_parts[1:])
        if a is None or b is None:
            return "engine folder without a rank (list it in scripts/check_layers.py)"
        if b > a:
            return "engine/%s is above engine/%s" % ("/".join(inc_parts[1:-1]) or ".",
                                                     "/".join(src_parts[1:-1]) or ".")
    if level_folder(src_parts):
        return check_level_include(src_parts, inc, inc_parts)
    return None


def source_files(root):
    for layer in GAME_LAYERS:
        base = os.path.join(root, layer)
        for dirpath, _, files in os.walk(base):
            for f in sorted(files):
                if f.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bad = 0
    for src in source_files(root):
        with open(os.path.join(root, src), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                why = check_include(src, m.group(1))
                if why:
                    print("%s:%d: includes %s: %s" % (src, n, m.group(1), why))
                    bad += 1
    if bad:
        print("check_layers: %d include(s) point up a layer" % bad)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

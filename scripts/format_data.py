#!/usr/bin/env python3
"""Keeps the repository's JSON data files in one readable layout.

    python3 scripts/format_data.py            rewrite every data file that is not in the layout
    python3 scripts/format_data.py --check    change nothing; name each file that would change
                                              (exit 1 if any would, or if any is not valid JSON)
    python3 scripts/format_data.py FILE...    only these files

The layout: a value goes on one line when it is short and flat and the line, with its indent,
key and comma, fits in 100 columns. Short and flat means an array of scalars (a vector
[0.5, 0.5], a colour [1, 1, 1, 1], a rectangle), an array of such arrays ([[0, 0], [0.5, 2]]),
or an object whose values are scalars, arrays of scalars or one-key references such as
{"ref": "Canvas/Button"} (a bound call {"target": {"ref": ...}, "method": "Win", "arg": 1}).
Everything else opens one line per element, indented by the step the file already uses (the
exported level objects and scenes use 1 space); a file without one gets 2. Keys keep their
order, and every string, key and number keeps its exact spelling. Files end with one newline.

The files are the ones git knows (tracked, or new and not ignored) outside build folders; out of a
git checkout, every *.json under the repository except in build and hidden folders.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WIDTH = 100
DEFAULT_INDENT = 2

# Kept as they are on purpose: a fixture that must stay invalid JSON.
SKIP = {
    "tests/engine/fixtures/data_root/resources/Bad/Syntax.json",
}

_WS = re.compile(r"[ \t\n\r]*")
_STRING = re.compile(r'"(?:[^"\\]|\\.)*"', re.S)
_NUMBER = re.compile(r"-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?")
_LITERAL = re.compile(r"true|false|null|NaN|-?Infinity")


# ---------------------------------------------------------------------------------------------
# A tree of the file's own tokens: ("s", text) for a scalar as written, ("a", [items]) and
# ("o", [(key text, value)]). Only text that json.loads accepted comes here.


def _parse(text):
    pos = 0

    def ws():
        nonlocal pos
        pos = _WS.match(text, pos).end()

    def value():
        nonlocal pos
        ws()
        c = text[pos]
        if c == "{":
            pos += 1
            pairs = []
            ws()
            if text[pos] == "}":
                pos += 1
                return ("o", pairs)
            while True:
                ws()
                m = _STRING.match(text, pos)
                pos = m.end()
                ws()
                pos += 1  # ':'
                pairs.append((m.group(), value()))
                ws()
                c = text[pos]
                pos += 1
                if c == "}":
                    return ("o", pairs)
        if c == "[":
            pos += 1
            items = []
            ws()
            if text[pos] == "]":
                pos += 1
                return ("a", items)
            while True:
                items.append(value())
                ws()
                c = text[pos]
                pos += 1
                if c == "]":
                    return ("a", items)
        m = _STRING.match(text, pos) or _LITERAL.match(text, pos) or _NUMBER.match(text, pos)
        pos = m.end()
        return ("s", m.group())

    tree = value()
    ws()
    if pos != len(text):
        raise ValueError("unexpected text after the document at offset %d" % pos)
    return tree


# ---------------------------------------------------------------------------------------------
# Layout.


def _scalar(node):
    return node[0] == "s"


def _scalar_array(node):
    return node[0] == "a" and all(_scalar(v) for v in node[1])


def _reference(node):
    return node[0] == "o" and (not node[1] or len(node[1]) == 1 and _scalar(node[1][0][1]))


def _flat(node):
    """Short and flat enough to be written on one line (when it fits)."""
    kind, body = node
    if kind == "s" or not body:
        return True
    if kind == "a":
        return all(_scalar(v) for v in body) or all(
            v[0] == "a" and v[1] and _scalar_array(v) for v in body
        )
    return all(_scalar(v) or _scalar_array(v) or _reference(v) for _, v in body)


def _one_line(node):
    kind, body = node
    if kind == "s":
        return body
    if kind == "a":
        return "[" + ", ".join(_one_line(v) for v in body) + "]"
    return "{" + ", ".join(k + ": " + _one_line(v) for k, v in body) + "}"


def _lines(node, step, depth, head, tail, out):
    """Appends `node` as lines: `head` (indent and key) before it, `tail` (a comma) after."""
    if _flat(node):
        line = head + _one_line(node) + tail
        if node[0] == "s" or not node[1] or len(line) <= WIDTH:
            out.append(line)
            return
    kind, body = node
    pad = " " * (step * (depth + 1))
    out.append(head + ("[" if kind == "a" else "{"))
    for i, item in enumerate(body):
        comma = "," if i < len(body) - 1 else ""
        if kind == "a":
            _lines(item, step, depth + 1, pad, comma, out)
        else:
            _lines(item[1], step, depth + 1, pad + item[0] + ": ", comma, out)
    out.append(" " * (step * depth) + ("]" if kind == "a" else "}") + tail)


def _indent_step(text):
    """The smallest indent the file uses now, so that a file keeps its step."""
    steps = [len(m.group(1)) for m in re.finditer(r"\n( +)\S", text)]
    return min(steps) if steps else DEFAULT_INDENT


def format_text(text):
    """The file's text in the layout. Raises ValueError (json.JSONDecodeError) if not JSON."""
    json.loads(text)
    out = []
    _lines(_parse(text), _indent_step(text), 0, "", "", out)
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Files.


def _in_build(rel):
    return any(part == "build" or part.startswith("build-") for part in Path(rel).parts[:-1])


def data_files():
    """Relative paths (with /) of the JSON files to keep in the layout, sorted."""
    try:
        listed = subprocess.run(
            ["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
             "--exclude-standard", "--", "*.json"],
            capture_output=True, check=True,
        ).stdout.decode("utf-8")
        files = [p for p in listed.split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(ROOT):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build"
                             and not d.startswith("build-"))
            for n in names:
                if n.endswith(".json") and not os.path.islink(os.path.join(folder, n)):
                    files.append(Path(folder, n).relative_to(ROOT).as_posix())
    files = {p for p in files if not _in_build(p) and p not in SKIP and (ROOT / p).is_file()}
    return sorted(files)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Keeps the JSON data files in one layout.")
    parser.add_argument("--check", action="store_true",
                        help="change nothing; list the files that would change, exit 1 if any")
    parser.add_argument("files", nargs="*", help="only these files (default: every data file)")
    args = parser.parse_args(argv)

    if args.files:
        paths = [Path(f).resolve() for f in args.files]
    else:
        paths = [ROOT / p for p in data_files()]

    changed, broken = [], []
    for path in paths:
        try:
            name = path.relative_to(ROOT).as_posix()
        except ValueError:
            name = str(path)
        try:
            raw = path.read_bytes()
            text = raw.decode("utf-8")
            new = format_text(text)
        except OSError as e:
            broken.append(name)
            print("%s: cannot read: %s" % (name, e.strerror or e), file=sys.stderr)
            continue
        except UnicodeDecodeError as e:
            broken.append(name)
            print("%s: not UTF-8 (byte %d)" % (name, e.start), file=sys.stderr)
            continue
        except json.JSONDecodeError as e:
            broken.append(name)
            print("%s: not valid JSON: %s at line %d, column %d"
                  % (name, e.msg, e.lineno, e.colno), file=sys.stderr)
            continue
        except (ValueError, RecursionError) as e:
            broken.append(name)
            print("%s: cannot be laid out: %s" % (name, e), file=sys.stderr)
            continue
        if new.encode("utf-8") == raw:
            continue
        changed.append(name)
        if args.check:
            print(name)
        else:
            path.write_bytes(new.encode("utf-8"))
            print("reformatted " + name)

    if args.check and changed:
        print("%d data file(s) are not in the layout: run python3 scripts/format_data.py"
              % len(changed), file=sys.stderr)
    if broken:
        print("%d file(s) are not valid JSON" % len(broken), file=sys.stderr)
    return 1 if broken or (args.check and changed) else 0


if __name__ == "__main__":
    sys.exit(main())

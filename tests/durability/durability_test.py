#!/usr/bin/env python3
"""The real program against kills and damaged data folders: what a player earned is never lost.

    durability_test.py ZENTRIX SCRIPTS_DIR [--kills N]

Every case starts `ZENTRIX --headless` on a data folder of its own and judges the run from
outside: the events it writes, its standard error, and what the next start finds. A run that
does not end within its time limit counts as a hang. Exits 0 when every case held.
"""

import argparse
import json
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# A store level whose level wins by one tap (the carrot), and the next one, which also loads.
WIN_STORE = 7
WIN_SCRIPT = "Level4.win.play"
# Game seconds enough for the loading scene and the first level load.
START_SECONDS = "8"
RUN_LIMIT = 60  # wall seconds before a run counts as hung

# Log texts that mean the progress of the run is not kept.
NOT_KEPT = ("cannot use settings file", "will not be kept", "database is locked",
            "already exists")

# How the shell names a store level whose level object is not built.
CANNOT_LOAD = "Cann't load level: "

failures = []


def fail(case, why):
    failures.append(f"{case}: {why}")
    print(f"FAIL {case}: {why}", flush=True)


class Run:
    def __init__(self, events, stderr, code):
        self.events = events
        self.stderr = stderr
        self.code = code

    def loaded_store(self):
        """The store level the first level load asked for (loaded, or named as not loading)."""
        for e in self.events:
            if e.get("event") == "level":
                return e.get("store")
            text = e.get("text", "") if e.get("event") == "log" else ""
            if text.startswith(CANNOT_LOAD):
                return int(text[len(CANNOT_LOAD):].split()[0])
        return None

    def said(self, text):
        """True when the run logged `text` (as a log event or on standard error)."""
        if text in self.stderr:
            return True
        return any(e.get("event") == "log" and text in e.get("text", "") for e in self.events)

    def lines_saying(self, text):
        n = sum(1 for line in self.stderr.splitlines() if text in line)
        n += sum(1 for e in self.events if e.get("event") == "log" and text in e.get("text", ""))
        return n


def environment():
    env = dict(os.environ)
    env.pop("ZENTRIX_LOG_QUIET", None)  # log lines on standard error are part of what is judged
    env.pop("ZENTRIX_DATA_DIR", None)
    return env


def parse_events(text):
    events = []
    for line in text.splitlines():
        line = line.strip()
        if not line:
            continue
        try:
            events.append(json.loads(line))
        except ValueError:
            pass  # a line cut by a kill
    return events


def command(args, data, *extra):
    return [args.zentrix, "--headless", "--data-dir", data, "--events", "-", *extra]


def run(args, case, data, *extra, preexec=None):
    try:
        p = subprocess.run(command(args, data, *extra), capture_output=True, text=True,
                           errors="replace", timeout=RUN_LIMIT, env=environment(),
                           preexec_fn=preexec)
    except subprocess.TimeoutExpired:
        fail(case, f"hung: no end within {RUN_LIMIT} s ({' '.join(extra)})")
        return Run([], "", None)
    r = Run(parse_events(p.stdout), p.stderr, p.returncode)
    if p.returncode < 0:
        fail(case, f"died of signal {-p.returncode}: {p.stderr[-2000:]}")
    return r


def check_kept(case, r):
    for text in NOT_KEPT:
        if r.said(text):
            fail(case, f"logged '{text}': {r.stderr[-1500:]}")
            return False
    return True


def stored_store(args, case, data):
    """The store level the next start plays, as a player would see it."""
    r = run(args, case, data, "--max-seconds", START_SECONDS)
    check_kept(case, r)
    return r.loaded_store()


def keeps(args, case, data, store, then=""):
    """Starts on `data` again and checks the run played store level `store`."""
    got = stored_store(args, case, data)
    if got != store:
        fail(case, f"{then}the next start played store level {got}, not {store}")
        return False
    return True


def new_folder(root, name):
    path = os.path.join(root, name)
    os.makedirs(path)
    return path


# ------------------------------------------------------------------------------ kills


def kill_during_first_start(args, root, rng):
    """A kill at a random moment of the first start on a new folder leaves a usable store."""
    case = "kill during the first start"
    for i in range(args.kills):
        data = new_folder(root, f"first-{i}")
        p = subprocess.Popen(command(args, data, "--level", "5", "--max-seconds", START_SECONDS),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             env=environment())
        time.sleep(rng.uniform(0, 0.12))
        p.send_signal(signal.SIGKILL)
        p.wait()
        r = run(args, case, data, "--level", "6", "--max-seconds", START_SECONDS)
        if not check_kept(case, r) or not keeps(args, case, data, 6, f"kill {i}: "):
            return
    print(f"ok   {case}: {args.kills} kills, the store usable and kept after each", flush=True)


def kill_after_the_win(args, root, rng):
    """The progress of a win is on disk by the time the win is reported."""
    case = "kill right after the win"
    script = os.path.join(args.scripts, WIN_SCRIPT)
    for i in range(args.kills):
        data = new_folder(root, f"win-{i}")
        p = subprocess.Popen(command(args, data, "--level", str(WIN_STORE), "--script", script),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             env=environment())
        won = False
        deadline = time.monotonic() + RUN_LIMIT
        for line in p.stdout:
            if '"event":"win"' in line:
                won = True
                break
            if time.monotonic() > deadline:
                break
        # From at once to a frame or two of real time after the line.
        time.sleep(rng.choice([0, 0, rng.uniform(0, 0.02)]))
        p.send_signal(signal.SIGKILL)
        p.stdout.close()
        p.wait()
        if not won:
            fail(case, f"kill {i}: the win never came")
            return
        if not keeps(args, case, data, WIN_STORE + 1, f"kill {i} after the win: "):
            return
    print(f"ok   {case}: {args.kills} kills, the win kept after each", flush=True)


def script_ends_at_the_win(args, root):
    """A script whose last step is the win exits at once; the win is still kept."""
    case = "script ending at the win"
    data = new_folder(root, "script-end")
    r = run(args, case, data, "--level", str(WIN_STORE), "--script",
            os.path.join(args.scripts, WIN_SCRIPT))
    if r.code != 0:
        fail(case, f"the script failed ({r.code}): {r.stderr[-1500:]}")
        return
    if keeps(args, case, data, WIN_STORE + 1):
        print(f"ok   {case}", flush=True)


# ------------------------------------------------------------------------------ left by a crash


def killed_writer(db, statements):
    """A writer that runs `statements` and dies without closing, as a crash leaves it."""
    program = (
        "import os, sqlite3, sys\n"
        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
        "for s in sys.argv[2:]:\n"
        "    c.execute(s)\n"
        "os.kill(os.getpid(), 9)\n")
    subprocess.run([sys.executable, "-c", program, db, *statements])


def hot_journal(args, root):
    case = "hot journal of a killed first writer"
    data = new_folder(root, "hot-journal")
    db = os.path.join(data, "settings.db")
    killed_writer(db, ["BEGIN"] + [f"CREATE TABLE t{i}(a)" for i in range(3000)])
    if not os.path.exists(db + "-journal"):
        fail(case, "the killed writer left no journal; the case shows nothing")
        return
    r = run(args, case, data, "--level", "6", "--max-seconds", START_SECONDS)
    if check_kept(case, r) and keeps(args, case, data, 6):
        print(f"ok   {case}", flush=True)


def hot_wal(args, root):
    case = "hot WAL of a killed writer"
    data = new_folder(root, "hot-wal")
    db = os.path.join(data, "settings.db")
    r = run(args, case, data, "--level", "5", "--max-seconds", START_SECONDS)
    check_kept(case, r)
    # A committed change of the current level that only the WAL holds.
    killed_writer(db, ["PRAGMA journal_mode=WAL",
                       "UPDATE entries SET value = 9 WHERE key = 'MAIN'"])
    if not os.path.exists(db + "-wal") or os.path.getsize(db + "-wal") == 0:
        fail(case, "the killed writer left no WAL; the case shows nothing")
        return
    if keeps(args, case, data, 9):
        print(f"ok   {case}", flush=True)


# ------------------------------------------------------------------------------ several processes


def several_processes(args, root, rounds=4, count=8):
    case = "eight processes on one new folder"
    for n in range(rounds):
        data = new_folder(root, f"many-{n}")
        procs = [subprocess.Popen(command(args, data, "--level", str(3 + k), "--max-seconds",
                                          START_SECONDS),
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                  errors="replace", env=environment())
                 for k in range(count)]
        for k, p in enumerate(procs):
            try:
                out, err = p.communicate(timeout=RUN_LIMIT)
            except subprocess.TimeoutExpired:
                p.kill()
                fail(case, f"round {n}: process {k} hung")
                return
            if not check_kept(case, Run(parse_events(out), err, p.returncode)):
                return
        got = stored_store(args, case, data)
        if got not in range(3, 3 + count):
            fail(case, f"round {n}: the next start played store level {got}, none of theirs")
            return
    print(f"ok   {case}: {rounds} rounds of {count}, every one kept", flush=True)


# ------------------------------------------------------------------------------ bad data folders


def as_other_user():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


def full_disk():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past the limit fails instead
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


def with_progress(args, case, root, name, store):
    data = new_folder(root, name)
    r = run(args, case, data, "--level", str(store), "--max-seconds", START_SECONDS)
    check_kept(case, r)
    return data


def make_read_only(data):
    """Makes `data` read-only for the next run; returns how that run must start, or a reason
    the machine cannot show the case."""
    for entry in os.listdir(data):
        os.chmod(os.path.join(data, entry), 0o444)
    os.chmod(data, 0o555)
    if os.geteuid() != 0:
        return None, None
    # Root ignores file modes: the immutable flag holds root too. Without it, the run drops to
    # nobody, which needs the program and the game's data readable by others.
    entries = [os.path.join(data, e) for e in os.listdir(data)] + [data]
    if subprocess.run(["chattr", "+i", *entries], capture_output=True).returncode == 0:
        return None, None
    os.chmod(os.path.dirname(data), 0o755)
    if subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "test",
                       "-x", os.path.realpath(sys.argv[1])]).returncode != 0:
        return None, "neither the immutable flag nor another user is available here"
    return as_other_user, None


def release(root):
    """Undoes make_read_only anywhere under `root`, so the folder can be removed."""
    subprocess.run(["chattr", "-R", "-i", root], capture_output=True)
    for dirpath, dirnames, _ in os.walk(root):
        for d in dirnames:
            try:
                os.chmod(os.path.join(dirpath, d), 0o755)
            except OSError:
                pass


def bad_folders(args, root):
    # (case, how the folder is spoilt, run as, what the run must say, store level it must play)
    def pipe_at(name):
        return lambda data: os.mkfifo(os.path.join(data, name))

    def folder_at(name):
        return lambda data: os.mkdir(os.path.join(data, name))

    def start_with(preexec):
        return lambda data: (preexec, None)

    cases = [
        ("settings file is a named pipe", None, pipe_at("settings.db"), "settings.db", 1),
        ("settings file is a folder", None, folder_at("settings.db"), "settings.db", 1),
        ("log file is a named pipe", None, pipe_at("zentrix.log"), "log file", 1),
        ("log file is a folder", None, folder_at("zentrix.log"), "log file is off", 1),
        ("read-only folder", 8, make_read_only, "will not be kept", 8),
        ("full disk", 8, start_with(full_disk), None, 8),
    ]
    for i, (case, progress, spoil, says, store) in enumerate(cases):
        if progress:
            data = with_progress(args, case, root, f"bad-{i}", progress)
        else:
            data = new_folder(root, f"bad-{i}")
        preexec, cannot = spoil(data) or (None, None)
        if cannot:
            print(f"skip {case}: {cannot}", flush=True)
            continue
        r = run(args, case, data, "--max-seconds", START_SECONDS, preexec=preexec)
        if r.code is None:
            continue  # hung, already failed
        if says and not r.said(says):
            fail(case, f"no line saying '{says}': {r.stderr[-1500:]}")
            continue
        if says and r.lines_saying(says) > 2:
            fail(case, f"'{says}' said {r.lines_saying(says)} times, not once")
            continue
        if r.loaded_store() != store:
            fail(case, f"played store level {r.loaded_store()}, not {store}: "
                       f"{r.stderr[-1500:]}")
            continue
        print(f"ok   {case}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zentrix")
    parser.add_argument("scripts")
    parser.add_argument("--kills", type=int, default=12)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"durability: seed {seed} (--seed {seed} repeats these kill moments)", flush=True)
    rng = random.Random(seed)
    root = tempfile.mkdtemp(prefix="zentrix-durability-")
    try:
        kill_during_first_start(args, root, rng)
        kill_after_the_win(args, root, rng)
        script_ends_at_the_win(args, root)
        hot_journal(args, root)
        hot_wal(args, root)
        several_processes(args, root)
        bad_folders(args, root)
    finally:
        release(root)
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print(f"durability: {len(failures)} case(s) failed", flush=True)
        return 1
    print("durability: every case held", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

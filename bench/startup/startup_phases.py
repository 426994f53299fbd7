#!/usr/bin/env python3
"""Where a whole-process start-up spends its wall time, against an empty Qt window.

Each run is launch -> first paint of every shown window -> exit (an LD_PRELOAD shim ends
QApplication::exec() there). The phases, as medians over the runs, in ms:
  load     exec() of the process until the libraries are loaded and relocated
  app      until QApplication is constructed (static set-up, the display connection)
  window   until the first window is shown (the program's work before it, the font
           configuration and database, the style)
  rest     until QApplication::exec(): the other windows, built and shown (and, with no
           session bus, the accessibility bridge waiting for dbus-launch)
  painted  until every shown window is exposed and painted (window manager, painting)
  exit     destructors until the exit handlers run
  reaped   the rest, until the parent has reaped the process

usage: startup_phases.py [--bus] PROGRAM [ARGS...]   (needs a display: X or Xvfb)
  --bus   run inside dbus-run-session, as on a desktop with a session bus
env:    RUNS (default 15)
"""
import os, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
PHASES = ["load", "app", "window", "rest", "painted", "exit", "reaped", "total"]


def build(out):
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "Qt6Widgets", "Qt6Test"], text=True).split()
    subprocess.check_call(["g++", "-O2", "-fPIC", "-shared", "-std=c++20", os.path.join(HERE, "phase_marks.cpp"),
                           "-o", os.path.join(out, "phase_marks.so")] + flags)
    subprocess.check_call(["g++", "-O2", "-fPIC", "-std=c++20", os.path.join(HERE, "empty_window.cpp"),
                           "-o", os.path.join(out, "empty_window")] + flags)


def run(cmd, env):
    start = time.monotonic() * 1000
    p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    end = time.monotonic() * 1000
    if p.returncode != 0:
        sys.exit(f"{cmd[0]} exited with status {p.returncode}")
    marks = {}
    for line in p.stderr.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "phase-mark":
            marks.setdefault(parts[1], float(parts[2]))
    points = [start] + [marks[k] for k in ("loaded", "application", "show", "exec", "painted", "exit")] + [end]
    return [b - a for a, b in zip(points, points[1:])] + [end - start]


def main():
    args = sys.argv[1:]
    if args[:1] == ["--bus"]:
        if not shutil.which("dbus-run-session"):
            sys.exit("dbus-run-session is not installed")
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + args[1:])
    if not args:
        sys.exit(__doc__)
    runs = int(os.environ.get("RUNS", "15"))
    with tempfile.TemporaryDirectory() as out:
        build(out)
        env = dict(os.environ, LD_PRELOAD=os.path.join(out, "phase_marks.so"))
        programs = {"empty window": [os.path.join(out, "empty_window")], "program": args}
        for cmd in programs.values():
            run(cmd, env)  # warm-up
        results = {name: [] for name in programs}
        for _ in range(runs):
            for name, cmd in programs.items():
                results[name].append(run(cmd, env))
    bus = "with" if os.environ.get("DBUS_SESSION_BUS_ADDRESS") else "without"
    print(f"medians of {runs} runs, ms, {bus} a session bus")
    print(f"{'':14s}" + "".join(f"{p:>9s}" for p in PHASES))
    medians = {}
    for name, rows in results.items():
        medians[name] = [statistics.median(r[i] for r in rows) for i in range(len(PHASES))]
        print(f"{name:14s}" + "".join(f"{v:9.1f}" for v in medians[name]))
    diff = [a - b for a, b in zip(medians["program"], medians["empty window"])]
    print(f"{'difference':14s}" + "".join(f"{v:+9.1f}" for v in diff))


main()

#!/usr/bin/env python3
"""Times kelvaro-convert on the generated scenes beside `wc -l` in the same run.

The commands run in turn, so that a busy machine slows them alike, and each is
timed by exec_timer (built with the release preset), so that Python's own process
start falls on neither side. For each scene (the plain one and the one with
--any-numbers): the median time of each command, the median of the per-round
ratios to `wc -l`, and the converter's peak resident memory as a ratio to the
scene's size. With --baseline, an older converter is timed in the same rounds.
"""
import argparse
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SCENE = os.path.join(HERE, "..", "build", "bench-scene.pov")
ANY_NUMBERS_SCENE = os.path.join(HERE, "..", "build", "bench-scene-any-numbers.pov")
EXEC_TIMER = os.environ.get("KELVARO_EXEC_TIMER", os.path.join(HERE, "..", "build", "release", "bench", "exec_timer"))


def timed(command, check=True, quiet=False):
    """Runs a command through exec_timer; returns its wall time in seconds and its peak
    resident memory in bytes. A failing command ends the benchmark unless check is false;
    quiet drops its standard error."""
    if not os.path.exists(EXEC_TIMER):
        sys.exit(f"{EXEC_TIMER} is missing: build the release preset (or set KELVARO_EXEC_TIMER)")
    process = subprocess.run([EXEC_TIMER, *command], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL if quiet else None, text=True)
    if check and process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    nanoseconds, peak = process.stdout.split()
    return int(nanoseconds) / 1e9, int(peak)


def interleaved_medians(runs, repeat):
    """Runs each named command repeat times, taking turns so that a slow moment of the
    machine falls on every command alike; returns each name's median wall time."""
    times = {name: [] for name in runs}
    for _ in range(repeat):
        for name, command in runs.items():
            times[name].append(timed(command)[0])
    return {name: statistics.median(values) for name, values in times.items()}


def ensure_scene(path, *options):
    """Generates the scene at path when it is missing; returns its size in bytes."""
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_scene.py"), path, *options], check=True)
    return os.path.getsize(path)


def bench_scene(scene, size, converters, repeat):
    """Prints the ratios of each converter to `wc -l` on one scene."""
    times = {name: [] for name in ["wc -l", *converters]}
    ratios = {name: [] for name in converters}
    memory = {name: [] for name in converters}
    for _ in range(repeat):
        wc, _ = timed(["wc", "-l", scene])
        times["wc -l"].append(wc)
        for name, converter in converters.items():
            convert, peak = timed([converter, scene, "-o", "/dev/null"])
            times[name].append(convert)
            ratios[name].append(convert / wc)
            memory[name].append(peak / size)

    def listed(values):
        return " ".join(f"{value:.2f}" for value in values)

    print(f"{os.path.basename(scene)}: {size / 1e6:.1f} MB, wc -l median {statistics.median(times['wc -l']) * 1000:.1f} ms")
    for name in converters:
        print(f"  {name}: median {statistics.median(times[name]) * 1000:.1f} ms, "
              f"time / wc -l median {statistics.median(ratios[name]):.2f} (rounds: {listed(ratios[name])}), "
              f"peak memory / scene median {statistics.median(memory[name]):.2f}, largest {max(memory[name]):.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("converter", help="path of the kelvaro-convert binary (a Release build)")
    parser.add_argument("--baseline", help="an older kelvaro-convert, timed in the same rounds")
    parser.add_argument("--scene", action="append",
                        help="a scene to time instead of the generated ones (may be given more than once)")
    parser.add_argument("--repeat", type=int, default=11)
    args = parser.parse_args()

    if args.scene:
        scenes = [(scene, os.path.getsize(scene)) for scene in args.scene]
    else:
        scenes = [(DEFAULT_SCENE, ensure_scene(DEFAULT_SCENE)),
                  (ANY_NUMBERS_SCENE, ensure_scene(ANY_NUMBERS_SCENE, "--any-numbers"))]
    converters = {"kelvaro-convert": args.converter}
    if args.baseline:
        converters["baseline"] = args.baseline
    print("goals: time / wc -l at most 2.5 on the plain scene and 5 with --any-numbers; peak memory near the scene's size")
    for scene, size in scenes:
        bench_scene(scene, size, converters, args.repeat)


if __name__ == "__main__":
    main()

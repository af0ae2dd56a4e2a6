#!/usr/bin/env python3
"""Times kelvaro-convert on the generated scene beside `wc -l` in the same run.

The two run in turn, so that a busy machine slows both alike. Prints the ratio of
their times for each round and the median of those ratios, and the converter's
peak resident memory as a ratio to the scene's size, also for each round.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def timed(command, check=True, quiet=False):
    """Runs a command; returns its wall time and its peak resident memory in bytes.

    A failing command ends the benchmark unless check is false; quiet drops its standard error."""
    start = time.perf_counter()
    with subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL if quiet else None) as process:
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    elapsed = time.perf_counter() - start
    if check and process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss * 1024


def interleaved_medians(runs, repeat):
    """Runs each named command repeat times, taking turns so that a slow moment of the
    machine falls on every command alike; returns each name's median wall time."""
    times = {name: [] for name in runs}
    for _ in range(repeat):
        for name, command in runs.items():
            times[name].append(timed(command)[0])
    return {name: statistics.median(values) for name, values in times.items()}


HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SCENE = os.path.join(HERE, "..", "build", "bench-scene.pov")


def ensure_scene(path):
    """Generates the scene at path when it is missing; returns its size in bytes."""
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_scene.py"), path], check=True)
    return os.path.getsize(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("converter", help="path of the kelvaro-convert binary (a Release build)")
    parser.add_argument("--scene", default=DEFAULT_SCENE)
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()

    size = ensure_scene(args.scene)

    ratios, memory_ratios, convert_times, wc_times = [], [], [], []
    for _ in range(args.repeat):
        wc, _ = timed(["wc", "-l", args.scene])
        convert, peak = timed([args.converter, args.scene, "-o", "/dev/null"])
        wc_times.append(wc)
        convert_times.append(convert)
        ratios.append(convert / wc)
        memory_ratios.append(peak / size)

    def listed(values):
        return " ".join(f"{value:.2f}" for value in values)

    print(f"scene: {size / 1e6:.1f} MB")
    print(f"kelvaro-convert: median {statistics.median(convert_times) * 1000:.0f} ms, "
          f"wc -l: median {statistics.median(wc_times) * 1000:.0f} ms")
    print(f"time ratio to wc -l: median {statistics.median(ratios):.2f} (goal <= 5); rounds: {listed(ratios)}")
    print(f"peak memory / scene size: median {statistics.median(memory_ratios):.2f}, "
          f"largest {max(memory_ratios):.2f} (goal < 1.5); rounds: {listed(memory_ratios)}")


if __name__ == "__main__":
    main()

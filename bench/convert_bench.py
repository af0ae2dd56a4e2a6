#!/usr/bin/env python3
"""Times kelvaro-convert on the generated scene beside `wc -l` in the same run.

Prints the median times, their ratio, the converter's peak resident memory and
its ratio to the scene's size.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def timed(command, check=True):
    """Runs a command; returns its wall time and its peak resident memory in bytes.

    A failing command ends the benchmark unless check is false."""
    start = time.perf_counter()
    with subprocess.Popen(command, stdout=subprocess.DEVNULL) as process:
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    elapsed = time.perf_counter() - start
    if check and process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss * 1024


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
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    size = ensure_scene(args.scene)
    output = args.scene + ".dat"

    convert_times, wc_times, peaks = [], [], []
    for _ in range(args.repeat):
        elapsed, _ = timed(["wc", "-l", args.scene])
        wc_times.append(elapsed)
        elapsed, peak = timed([args.converter, args.scene, "-o", output])
        convert_times.append(elapsed)
        peaks.append(peak)

    convert, wc = statistics.median(convert_times), statistics.median(wc_times)
    peak = max(peaks)
    print(f"scene: {size / 1e6:.1f} MB")
    print(f"kelvaro-convert: {convert * 1000:.0f} ms, wc -l: {wc * 1000:.0f} ms, ratio {convert / wc:.2f} (goal < 5)")
    print(f"peak memory: {peak / 1e6:.1f} MB, {peak / size:.2f} x the scene (goal < 2)")


if __name__ == "__main__":
    main()

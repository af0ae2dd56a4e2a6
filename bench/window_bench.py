#!/usr/bin/env python3
"""Times a load of the generated scene through the window beside kelvaro-convert.

The window's figure runs from the change of the edit's text to the repainted
window, with the model selected and converted (window_bench, offscreen). Prints
the median times, their ratio and the window's peak resident memory against the
scene's size.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

from convert_bench import DEFAULT_SCENE, HERE, ensure_scene, timed


def window_runs(window_bench, scene, repeat):
    """Runs window_bench; returns its load times in seconds and its peak memory per scene byte."""
    environment = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    output = subprocess.run(
        [window_bench, f"--benchmark_repetitions={repeat}", "--benchmark_format=json", scene],
        env=environment, check=True, capture_output=True, text=True).stdout
    runs = [run for run in json.loads(output)["benchmarks"] if run.get("run_type") == "iteration"]
    if not runs or any(run.get("error_occurred") for run in runs):
        sys.exit("window_bench: " + (runs[0].get("error_message", "no runs") if runs else "no runs"))
    return [run["real_time"] / 1000 for run in runs], max(run["peak_rss_per_scene_byte"] for run in runs)


def main():
    build = os.path.join(HERE, "..", "build", "release")
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--window-bench", default=os.path.join(build, "bench", "window_bench"))
    parser.add_argument("--converter", default=os.path.join(build, "src", "cli", "kelvaro-convert"))
    parser.add_argument("--scene", default=DEFAULT_SCENE)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    size = ensure_scene(args.scene)
    output = args.scene + ".dat"

    convert_times = [timed([args.converter, args.scene, "-o", output])[0] for _ in range(args.repeat)]
    window_times, peak_per_byte = window_runs(args.window_bench, args.scene, args.repeat)

    convert, window = statistics.median(convert_times), statistics.median(window_times)
    print(f"scene: {size / 1e6:.1f} MB")
    print(f"window load: {window * 1000:.0f} ms (goal < 1000), kelvaro-convert: {convert * 1000:.0f} ms, "
          f"ratio {window / convert:.2f} (goal < 3)")
    print(f"window peak memory: {peak_per_byte * size / 1e6:.1f} MB, {peak_per_byte:.2f} x the scene (goal < 3)")


if __name__ == "__main__":
    main()

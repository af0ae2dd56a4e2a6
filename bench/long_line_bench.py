#!/usr/bin/env python3
"""Times each action of the window over scenes that hold one huge line.

Three scenes of about 100 MB, each with one line of nearly that size: a comment
inside the model's block, a number of that many digits in a placement of the
block (so that every conversion reads it), and a declaration before the block.
For each scene and action (long_line_bench, offscreen) it prints the slowest of
the repetitions, in wall time and in the window thread's processor time, against
the goal of 200 ms; the times `cat` takes to read the scene and kelvaro-convert
to convert it, as the floor of a load; and the window's peak resident memory after one load, whole and what the
load added to the empty window's, against the scene's size.
"""
import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GOAL_MS = 200
PLACEMENT = "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n"


def scene_texts(size):
    """(name, row of the huge line, text) of each scene."""
    block = "// Input file: car.dat\n#declare car_dot_dat = union {\n" + PLACEMENT
    rest = PLACEMENT * 50 + "}\n"
    return [
        ("comment in the block", 3, block + "\t// " + "x" * size + "\n" + rest),
        ("number in the block", 3, block + "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,1"
         + "5" * size + "> texture { Color4 } }\n" + rest),
        ("line before the block", 1, "// Input file: car.dat\n#declare other = " + "x" * size + "\n"
         "#declare car_dot_dat = union {\n" + rest),
    ]


def run_bench(bench, scene, row, arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    output = subprocess.run([bench, "--benchmark_format=json", *arguments, scene, str(row)],
                            env=environment, check=True, capture_output=True, text=True).stdout
    runs = [run for run in json.loads(output)["benchmarks"] if run.get("run_type") == "iteration"]
    if not runs or any(run.get("error_occurred") for run in runs):
        sys.exit("long_line_bench: " + (runs[0].get("error_message", "no runs") if runs else "no runs"))
    return runs


def slowest_actions(bench, scene, row, repeat):
    """Action name -> (slowest wall ms, slowest processor ms) over the repetitions."""
    slowest = {}
    for run in run_bench(bench, scene, row, [f"--benchmark_repetitions={repeat}"]):
        action = run["run_name"].split("/")[0].removeprefix("BM_")
        wall, cpu = slowest.get(action, (0.0, 0.0))
        slowest[action] = (max(wall, run["real_time"]), max(cpu, run["cpu_time"]))
    return slowest


def run_ms(command):
    """Wall time of a command in ms; a converter that refuses the scene counts too."""
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench", default=os.path.join(HERE, "..", "build", "release", "bench", "long_line_bench"))
    parser.add_argument("--converter", default=os.path.join(HERE, "..", "build", "release", "src", "cli", "kelvaro-convert"))
    parser.add_argument("--folder", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--size", type=int, default=100_000_000, help="bytes of the huge line")
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    print(f"slowest of {args.repeat} runs, wall / processor time in ms (goal < {GOAL_MS} ms each)")
    for index, (name, row, text) in enumerate(scene_texts(args.size)):
        scene = os.path.join(args.folder, f"long-line-{index}.pov")
        with open(scene, "w", newline="\n") as out:
            out.write(text)
        del text
        size = os.path.getsize(scene)
        run_ms(["cat", scene])  # into the page cache first, as a scene just written is
        floor = min(run_ms(["cat", scene]) for _ in range(3))
        converter = min(run_ms([args.converter, scene]) for _ in range(3))
        # Peak memory of one load alone: a reload holds the old scene meanwhile.
        peak = run_bench(args.bench, scene, row, ["--benchmark_filter=BM_Load/"])[0]
        actions = slowest_actions(args.bench, scene, row, args.repeat)
        print(f"\n{name}: {size / 1e6:.1f} MB, huge line at row {row}; cat reads it in {floor:.0f} ms, "
              f"kelvaro-convert converts it in {converter:.0f} ms")
        for action, (wall, cpu) in actions.items():
            mark = "" if wall < GOAL_MS else "  over the goal"
            print(f"  {action:<16} {wall:8.1f} / {cpu:8.1f}{mark}")
        print(f"  peak memory after one load: {peak['peak_rss_per_scene_byte']:.2f} x the scene, "
              f"{peak['added_rss_per_scene_byte']:.2f} x added by the load (goal < 3)")
        os.remove(scene)


if __name__ == "__main__":
    main()

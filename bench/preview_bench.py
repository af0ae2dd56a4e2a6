#!/usr/bin/env python3
"""The picture's memory and time beside LeoCAD's, on the same models and the same real library,
in one run.

Models: a 100 x 100 grid of 3001.dat, the generated scene of 100,000 placements
(generate_scene.py), real corpus scenes, and the first of these placed twice side by side, a real
model of more than 10,000 pieces (no scene holds it, so its whole run is ldraw_picture's). For each:
  - `kelvaro-convert SCENE -o MODEL --png OUT.png --size WxH` with LDRAWDIR set to the library,
    against `leocad -l LIBRARY -i OUT.png -w W -h H MODEL` on the whole model it wrote (on a
    running Xvfb server, whose start is not counted): peak resident memory and wall time;
  - per piece, start-up excluded: the time of drawing the model less the time of drawing an empty
    one, over the pieces, for tests/preview/ldraw_picture and for LeoCAD alike.
Times are medians of runs taken in turns; memory is the largest of them. The goals: memory and
whole runs at most LeoCAD's, time per piece at most half of LeoCAD's on a model of 10,000 pieces
or more.

Usage: preview_bench.py KELVARO_CONVERT LDRAW_PICTURE [--library DIR] [--repeat N] [SCENE...]
Both programs from an optimised build (the release preset).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from convert_bench import timed

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.join(HERE, "..", "..", "shared")
LIBRARY = os.path.join(SHARED, "ldraw", "library")
REAL_SCENES = [os.path.join(SHARED, "corpus", "l3p", "datsville", "l3p_povray_minitest.pov"),
               os.path.join(SHARED, "corpus", "l3p", "datsville-rpg", "graphics_clipping_test_ground.pov")]
DISPLAY = ":197"


def pieces_of(picture, library, model, folder):
    """The placements the picture draws, from ldraw_picture's report."""
    report = subprocess.run([picture, library, model, os.path.join(folder, "count.png"), "80x60"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True).stderr.decode("latin-1")
    return int(report.split("placements ")[-1].split()[0])


def placed_twice(model, output):
    """The model placed twice, 4000 units apart, as the main file of a new multi-part model."""
    text = open(model, "rb").read().decode("latin-1")
    main = next((line.split(None, 2)[2] for line in text.splitlines() if line.startswith("0 FILE ")), None)
    if main is None:
        main, text = "single.ldr", "0 FILE single.ldr\r\n" + text
    placements = "".join(f"1 16 {x} 0 0 1 0 0 0 1 0 0 0 1 {main}\r\n" for x in (0, 4000))
    open(output, "wb").write(("0 FILE twice.ldr\r\n" + placements + text).encode("latin-1"))


def measure(runs, repeat):
    """Each named command repeat times in turns: (median time, largest peak memory) by name."""
    times = {name: [] for name in runs}
    memory = {name: 0 for name in runs}
    for _ in range(repeat):
        for name, command in runs.items():
            elapsed, peak = timed(command, quiet=True)
            times[name].append(elapsed)
            memory[name] = max(memory[name], peak)
    return {name: (statistics.median(times[name]), memory[name]) for name in runs}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("converter")
    parser.add_argument("picture", help="tests/preview/ldraw_picture")
    parser.add_argument("--library", default=LIBRARY)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--size", default="800x600")
    parser.add_argument("scenes", nargs="*", help="real scenes (default: two Datsville scenes of the corpus)")
    args = parser.parse_args()
    if not os.path.isdir(args.library):
        sys.exit(f"no library at {args.library}")
    width, height = args.size.split("x")

    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)
    os.environ.update(DISPLAY=DISPLAY, QT_QPA_PLATFORM="xcb", LDRAWDIR=args.library)
    rows = []
    try:
        with tempfile.TemporaryDirectory() as work:
            grid = os.path.join(work, "grid.pov")
            city = os.path.join(work, "city.pov")
            subprocess.run([sys.executable, os.path.join(HERE, "generate_scene.py"), "--grid", "100", grid], check=True)
            subprocess.run([sys.executable, os.path.join(HERE, "generate_scene.py"), city], check=True)
            empty = os.path.join(work, "empty.ldr")
            open(empty, "w").write("0 Empty\r\n")
            scenes = [("grid of 3001.dat", grid), ("generated scene", city)]
            scenes += [(os.path.basename(scene), scene) for scene in args.scenes or REAL_SCENES]
            for number, (label, scene) in enumerate(scenes + [("first real scene twice", None)]):
                folder = os.path.join(work, str(number))
                os.makedirs(folder)
                model = os.path.join(folder, "model.mpd")
                if scene is None:
                    placed_twice(os.path.join(work, "2", "model.mpd"), model)
                    whole = [args.picture, args.library, model, os.path.join(folder, "kelvaro.png"), args.size]
                else:
                    subprocess.run([args.converter, scene, "-o", model], stderr=subprocess.DEVNULL, check=True)
                    whole = [args.converter, scene, "-o", os.path.join(folder, "again.mpd"), "--png",
                             os.path.join(folder, "kelvaro.png"), "--size", args.size]
                pieces = pieces_of(args.picture, args.library, model, folder)
                leocad = ["leocad", "-l", args.library, "-w", width, "-h", height, "--orthographic",
                          "--camera-angles", "30", "45", "-i"]
                results = measure({
                    "png": whole,
                    "leocad": leocad + [os.path.join(folder, "leocad.png"), model],
                    "picture": [args.picture, args.library, model, os.path.join(folder, "picture.png"), args.size],
                    "picture empty": [args.picture, args.library, empty, os.path.join(folder, "empty.png"), args.size],
                    "leocad empty": leocad + [os.path.join(folder, "leocad-empty.png"), empty],
                }, args.repeat)
                per_piece = (results["picture"][0] - results["picture empty"][0]) / pieces
                leocad_per_piece = (results["leocad"][0] - results["leocad empty"][0]) / pieces
                rows.append((label, pieces, results["png"], results["leocad"], per_piece, leocad_per_piece))
                print(f"{label}: done", file=sys.stderr)
    finally:
        server.terminate()
        server.wait()

    print(f"{args.size}, library {os.path.normpath(args.library)}, medians of {args.repeat} runs in turns\n")
    print("| model | pieces | --png memory | LeoCAD -i memory | --png time | LeoCAD -i time "
          "| per piece | LeoCAD per piece | per-piece ratio |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for label, pieces, png, leocad, per_piece, leocad_per_piece in rows:
        print(f"| {label} | {pieces:,} | {png[1] / 2**20:.0f} MB | {leocad[1] / 2**20:.0f} MB "
              f"| {png[0]:.2f} s | {leocad[0]:.2f} s | {per_piece * 1e6:.1f} µs | {leocad_per_piece * 1e6:.1f} µs "
              f"| {per_piece / leocad_per_piece:.2f} |")
    print("\nGoals: memory and time of --png at most LeoCAD's; per piece at most 0.50 of LeoCAD's "
          "on a model of 10,000 pieces or more. The last row's whole run is ldraw_picture's.")


if __name__ == "__main__":
    main()

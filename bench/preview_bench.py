#!/usr/bin/env python3
"""Times the preview's picture of a whole model beside LeoCAD's picture of it, in one run.

For each scene: kelvaro-convert gives the whole model; with the stand-in library of boxes
that the LeoCAD comparison writes, tests/preview/ldraw_picture loads, flattens and draws it
at 800x600 (and writes the PNG), and LeoCAD renders it with -i on a running Xvfb server
(its start not counted). The medians of several interleaved runs, and their ratio: the goal
is at most half of LeoCAD's time.

Usage: preview_bench.py KELVARO_CONVERT LDRAW_PICTURE [--repeat N] [SCENE...]
Both programs from an optimised build (the release preset).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from convert_bench import interleaved_medians

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "preview"))
from leocad_comparison import placed_boxes, read_sections, write_stand_in_library  # noqa: E402

CORPUS = os.path.join(HERE, "..", "..", "shared", "corpus")
SCENES = [os.path.join(CORPUS, "leocad", "uk.pov"),
          os.path.join(CORPUS, "l3p", "mike-ldraw-models", "visualldconfig_l3p_lgeo_y.pov")]
DISPLAY = ":197"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("converter")
    parser.add_argument("picture", help="tests/preview/ldraw_picture")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--size", default="800x600")
    parser.add_argument("scenes", nargs="*")
    args = parser.parse_args()
    width, height = args.size.split("x")

    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)
    os.environ.update(DISPLAY=DISPLAY, QT_QPA_PLATFORM="xcb")
    try:
        with tempfile.TemporaryDirectory() as work:
            for number, scene in enumerate(args.scenes or SCENES):
                folder = os.path.join(work, str(number))
                library = os.path.join(folder, "library")
                model = os.path.join(folder, "model.mpd")
                os.makedirs(folder)
                converted = subprocess.run([args.converter, scene], stdout=subprocess.PIPE, check=True).stdout
                open(model, "wb").write(converted)
                corners, parts = placed_boxes(read_sections(converted.decode("latin-1")))
                write_stand_in_library(library, parts)
                runs = {
                    "kelvaro": [args.picture, library, model, os.path.join(folder, "kelvaro.png"), args.size],
                    "leocad": ["leocad", "-l", library, "-i", os.path.join(folder, "leocad.png"), "--orthographic",
                               "--camera-angles", "30", "45", "-w", width, "-h", height, model],
                }
                median = interleaved_medians(runs, args.repeat)
                print(f"{os.path.basename(scene)}: {len(corners) // 8} placements, {args.size}")
                for name, value in median.items():
                    print(f"  {name:8} {value * 1000:8.0f} ms (median of {args.repeat})")
                print(f"  ratio    {median['kelvaro'] / median['leocad']:8.2f} (goal: at most 0.50)")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Times kelvaro-convert's whole model beside its classic result (--block), in one run.

For each scene: the median of several runs of each, and their ratio (goal: the whole
model adds at most 50%). With --baseline, an older converter's default output (the
classic result before the whole model existed) is timed too, so the classic result
can be checked for having got no slower.
"""
import argparse
import os

from convert_bench import DEFAULT_SCENE, ensure_scene, interleaved_medians

HERE = os.path.dirname(os.path.abspath(__file__))
MINITEST = os.path.join(HERE, "..", "..", "shared", "corpus", "l3p", "datsville", "l3p_povray_minitest.pov")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("converter", help="path of the kelvaro-convert binary (a Release build)")
    parser.add_argument("--baseline", help="an older kelvaro-convert whose default output is the classic result")
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("scenes", nargs="*", help="scenes to time (default: the corpus's largest L3P scene and the generated one)")
    args = parser.parse_args()

    scenes = args.scenes or [path for path in (MINITEST, DEFAULT_SCENE) if path == DEFAULT_SCENE or os.path.exists(path)]
    for scene in scenes:
        size = ensure_scene(scene) if scene == DEFAULT_SCENE else os.path.getsize(scene)
        runs = {"classic": [args.converter, "--block", scene, "-o", os.devnull],
                "whole": [args.converter, scene, "-o", os.devnull]}
        if args.baseline:
            runs["baseline classic"] = [args.baseline, scene, "-o", os.devnull]
        median = interleaved_medians(runs, args.repeat)
        print(f"{os.path.basename(scene)} ({size / 1e6:.1f} MB):")
        for name, value in median.items():
            print(f"  {name}: {value * 1000:.0f} ms")
        print(f"  whole / classic: {median['whole'] / median['classic']:.2f} (goal <= 1.5)")
        if args.baseline:
            print(f"  classic / baseline classic: {median['classic'] / median['baseline classic']:.2f} (goal <= 1)")


if __name__ == "__main__":
    main()

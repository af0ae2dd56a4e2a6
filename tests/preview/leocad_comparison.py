#!/usr/bin/env python3
"""Compares the outline of Kelvaro's picture of a recovered model with LeoCAD's.

For each scene: kelvaro-convert gives the whole model and its picture; LeoCAD draws the
same model with the same stand-in library (every part a box of one brick, which this
script writes) from the same direction, under Xvfb. Each picture's silhouette is cropped
to its bounding box and scaled to one size; the two must agree to 95% or more
(intersection over union).

Every placement is drawn in black in both, so that no pale colour passes for LeoCAD's
white background.

Usage: leocad_comparison.py KELVARO_CONVERT LDRAW_PICTURE CORPUS_DIR [--size WxH]
Exits 77 (skipped) when leocad, xvfb-run or the corpus scenes are missing.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# A large one-file model, a multi-part one and a small one.
SCENES = [
    "leocad/uk.pov",
    "ldview/ldv_nice_dune_rover_new_lgeo_y.pov",
    "leocad/castle3d.b3f0662.pov",
]
LEAST_AGREEMENT = 0.95
COMPARED_SIZE = 200
# LDraw's usual view: latitude 30, longitude 45, from (0.612, -0.5, -0.612).
LATITUDE = math.radians(30)
LONGITUDE = math.radians(45)
TOWARDS_VIEWER = (math.cos(LATITUDE) * math.sin(LONGITUDE), -math.sin(LATITUDE),
                  -math.cos(LATITUDE) * math.cos(LONGITUDE))
FIELD_OF_VIEW = 30


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


# The picture's right and up directions, as the preview's camera takes them.
RIGHT = cross([-v for v in TOWARDS_VIEWER], [0, -1, 0])
RIGHT = [v / math.sqrt(dot(RIGHT, RIGHT)) for v in RIGHT]
UP = cross(RIGHT, [-v for v in TOWARDS_VIEWER])

BOX = "".join(
    "4 16 " + " ".join("%d %d %d" % (10 if c & 1 else -10, 24 if c & 2 else 0, 10 if c & 4 else -10)
                       for c in face) + "\r\n"
    for face in ((0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4), (1, 3, 7, 5)))


def one_colour(text):
    """The model with every placement, face and edge in black."""
    lines = []
    for line in text.split("\r\n"):
        words = line.split(None, 2)
        if len(words) == 3 and words[0] in ("1", "2", "3", "4"):
            line = "%s 0 %s" % (words[0], words[2])
        lines.append(line)
    return "\r\n".join(lines)


def skip(reason):
    print("skipped: " + reason)
    sys.exit(77)


def read_sections(text):
    """The model's files by lower-case name; the main file under ''."""
    sections, name, lines = {}, "", []
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[0] == "0" and words[1] == "FILE":
            if name or lines:
                sections.setdefault(name, lines)
            name = " ".join(words[2:]).lower().replace("\\", "/")
            if not sections:
                sections[""] = None  # the first section is the main file
                main_name = name
            lines = []
        else:
            lines.append(words)
    sections.setdefault(name, lines)
    if sections.get("") is None:
        sections[""] = sections[main_name]
    return sections


def placed_boxes(sections):
    """Every library part's box as its eight world corners, and the parts' names."""
    corners, parts = [], set()

    def walk(name, matrix, offset, depth):
        for words in sections.get(name, []):
            if len(words) < 15 or words[0] != "1":
                continue
            x, y, z, *m = (float(v) for v in words[2:14])
            inner = [m[0:3], m[3:6], m[6:9]]
            rows = [[sum(matrix[r][k] * inner[k][c] for k in range(3)) for c in range(3)] for r in range(3)]
            at = [sum(matrix[r][k] * (x, y, z)[k] for k in range(3)) + offset[r] for r in range(3)]
            child = " ".join(words[14:]).lower().replace("\\", "/")
            if child in sections and depth < 32:
                walk(child, rows, at, depth + 1)
                continue
            parts.add(child)
            for c in range(8):
                p = (10 if c & 1 else -10, 24 if c & 2 else 0, 10 if c & 4 else -10)
                corners.append([sum(rows[r][k] * p[k] for k in range(3)) + at[r] for r in range(3)])

    walk("", [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0], 0)
    return corners, parts


def write_stand_in_library(library, parts):
    """A library whose every part is the box of one brick, in colour 16."""
    os.makedirs(os.path.join(library, "parts"), exist_ok=True)
    for part in parts:
        path = os.path.join(library, "parts", part)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write("0 Stand-in box\r\n0 Name: %s\r\n%s" % (part, BOX))


def decode_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("%s: not an 8-bit RGB(A) picture" % path)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(row[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = row
    return width, height, rows


def silhouette(rows, is_model):
    """The covered pixels, cropped to their bounding box and scaled to COMPARED_SIZE square."""
    covered = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if is_model(pixel)]
    if not covered:
        return set()
    low_x, high_x = min(x for x, _ in covered), max(x for x, _ in covered)
    low_y, high_y = min(y for _, y in covered), max(y for _, y in covered)
    inside = set(covered)
    scaled = set()
    for v in range(COMPARED_SIZE):
        for u in range(COMPARED_SIZE):
            x = low_x + int((u + 0.5) * (high_x - low_x + 1) / COMPARED_SIZE)
            y = low_y + int((v + 0.5) * (high_y - low_y + 1) / COMPARED_SIZE)
            if (x, y) in inside:
                scaled.add((u, v))
    return scaled


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    convert, draw, corpus = sys.argv[1:4]
    width, height = 800, 600
    if len(sys.argv) == 6 and sys.argv[4] == "--size":
        width, height = (int(v) for v in sys.argv[5].split("x"))
    for tool in ("leocad", "xvfb-run"):
        if shutil.which(tool) is None:
            skip("%s is not installed (Debian: apt-get install leocad xvfb)" % tool)
    missing = [s for s in SCENES if not os.path.isfile(os.path.join(corpus, s))]
    if missing:
        skip("no scenes %s under %s" % (", ".join(missing), corpus))

    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for number, scene in enumerate(SCENES):
            folder = os.path.join(work, str(number))
            library = os.path.join(folder, "library")
            os.makedirs(folder)
            model_path = os.path.join(folder, "model.mpd")
            ours = os.path.join(folder, "kelvaro.png")
            theirs = os.path.join(folder, "leocad.png")
            converted = subprocess.run([convert, os.path.join(corpus, scene)], stdout=subprocess.PIPE, check=True)
            text = one_colour(converted.stdout.decode("latin-1"))
            open(model_path, "w", encoding="latin-1", newline="").write(text)
            corners, parts = placed_boxes(read_sections(text))
            write_stand_in_library(library, parts)

            subprocess.run([draw, library, model_path, ours, "%dx%d" % (width, height)], check=True)

            # LeoCAD's own framing may cut the model off: its orthographic frame is the field of
            # view at the target's distance, so the camera stands just far enough for the model.
            centre = [(min(c[i] for c in corners) + max(c[i] for c in corners)) / 2 for i in range(3)]
            radius = max(math.dist(c, centre) for c in corners)
            half_right = max(abs(dot(sub(c, centre), RIGHT)) for c in corners)
            half_up = max(abs(dot(sub(c, centre), UP)) for c in corners)
            half_height = 1.1 * max(half_up, half_right * height / width)
            distance = half_height / math.tan(math.radians(FIELD_OF_VIEW / 2))
            eye = [centre[i] + distance * TOWARDS_VIEWER[i] for i in range(3)]
            command = ["xvfb-run", "-a", "leocad", "-l", library, "-i", theirs, "--orthographic",
                       "--fov", str(FIELD_OF_VIEW), "--zplanes", "1", str(int(distance + 2 * radius + 10)),
                       "--camera-position-ldraw", *("%.3f" % v for v in eye + centre + [0, -1, 0]),
                       "-w", str(width), "-h", str(height), model_path]
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)

            _, _, our_rows = decode_png(ours)
            _, _, their_rows = decode_png(theirs)
            background = their_rows[0][0]
            mine = silhouette(our_rows, lambda p: p[3] != 0)
            leocads = silhouette(their_rows, lambda p: max(abs(p[i] - background[i]) for i in range(3)) > 8)
            union = len(mine | leocads)
            agreement = len(mine & leocads) / union if union else 0
            verdict = "ok" if agreement >= LEAST_AGREEMENT else "FAILED"
            failed += verdict != "ok"
            print("%s: %d placements of %d parts, silhouettes agree %.1f%% (%s)" %
                  (scene, len(corners) // 8, len(parts), 100 * agreement, verdict))
            keep = os.environ.get("KELVARO_COMPARISON_KEEP")
            if keep:
                for name in ("kelvaro.png", "leocad.png"):
                    shutil.copy(os.path.join(folder, name), os.path.join(keep, "%d-%s" % (number, name)))
    print("%d passed, %d failed" % (len(SCENES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

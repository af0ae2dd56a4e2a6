#!/usr/bin/env python3
"""Compares Kelvaro's picture of a recovered model with LeoCAD's.

For each scene kelvaro-convert gives the whole model; tests/preview/ldraw_picture draws it and
LeoCAD draws the same model from the same direction, under Xvfb. Each picture's silhouette is
cropped to its bounding box and scaled to one size, and the two are compared (intersection over
union).

Without --library, three scenes are drawn with a stand-in library (every part a box of one
brick, which this script writes), and the silhouettes must agree to 95% or more. With --library,
five scenes are drawn with that real parts library (its primitives, BFC and edge lines): the
silhouettes must agree to 98% or more, and where both pictures cover the model the pixels must
show the same LDraw colour (each pixel taken as the nearest of the colours the model uses, lit or
in shadow, or as an edge line; LeoCAD's at the same place or two pixels from it) for 85% or more.

Silhouettes are drawn with every placement in black, so that no pale colour passes for LeoCAD's
white background; the colours are compared on a second drawing in the model's own colours.

Usage: leocad_comparison.py KELVARO_CONVERT LDRAW_PICTURE CORPUS_DIR [--library DIR] [--size WxH]
Exits 77 (skipped) when leocad, xvfb-run, the corpus scenes or the library are missing.
Set KELVARO_COMPARISON_KEEP to a folder to keep the pictures.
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
# With the real library, two more: a castle of many small parts, and a car half of whose
# parts are translucent.
REAL_SCENES = SCENES + [
    "ldview/ldv_nice_yellow_castle_new_lgeo_y.pov",
    "reallib/python-ldraw-history/car_pyldraw_2019-08-14_a8e7b50.pov",
]
LEAST_REAL_AGREEMENT = 0.98
LEAST_COLOUR_AGREEMENT = 0.85
EDGE = "edge"
# How much lighter or darker than its colour a lit or shaded face may be drawn.
SHADES = (0.3, 1.25)
# An edge line is drawn in its colour exactly, to this distance in each channel.
EDGE_TOLERANCE = 2
# LeoCAD frames the model otherwise, so that its pixels are not Kelvaro's: the colours of a
# place are those within two pixels of it.
NEAR = range(-2, 3)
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


BRICK_CORNERS = [(10 if c & 1 else -10, 24 if c & 2 else 0, 10 if c & 4 else -10) for c in range(8)]


def placement(words, matrix, offset):
    """A type-1 line's placement after the parent's: (rows, offset, lower-case name)."""
    x, y, z, *m = (float(v) for v in words[2:14])
    inner = [m[0:3], m[3:6], m[6:9]]
    rows = [[sum(matrix[r][k] * inner[k][c] for k in range(3)) for c in range(3)] for r in range(3)]
    at = [sum(matrix[r][k] * (x, y, z)[k] for k in range(3)) + offset[r] for r in range(3)]
    return rows, at, " ".join(words[14:]).lower().replace("\\", "/")


def apply(rows, at, point):
    return [sum(rows[r][k] * point[k] for k in range(3)) + at[r] for r in range(3)]


def placed_parts(sections, part_corners):
    """The world corners of every placed library part, from the corners part_corners(name)
    gives in the part's own coordinates (none for a part it does not know), and the parts' names."""
    corners, parts = [], set()

    def walk(name, matrix, offset, depth):
        for words in sections.get(name, []):
            if len(words) < 15 or words[0] != "1":
                continue
            rows, at, child = placement(words, matrix, offset)
            if child in sections and depth < 32:
                walk(child, rows, at, depth + 1)
                continue
            parts.add(child)
            corners.extend(apply(rows, at, p) for p in part_corners(child))

    walk("", [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0], 0)
    return corners, parts


def placed_boxes(sections):
    """Every library part's box as its eight world corners, and the parts' names."""
    return placed_parts(sections, lambda _: BRICK_CORNERS)


class Library:
    """A real parts library: each file's bounding box and the colour codes it uses, read once."""

    def __init__(self, folder):
        self.folder = folder
        self.paths = {}
        for top in ("p", "parts"):  # a name in both is the part's
            root = os.path.join(folder, top)
            for place, _, names in os.walk(root):
                for name in names:
                    relative = os.path.relpath(os.path.join(place, name), root)
                    self.paths[relative.replace(os.sep, "/").lower()] = os.path.join(place, name)
        self.bounds, self.codes = {}, set()

    def corners(self, name, depth=0):
        """The eight corners of the file's bounding box, or none when it has no geometry."""
        if name in self.bounds:
            return self.bounds[name]
        self.bounds[name] = []  # a file that places itself adds nothing
        path = self.paths.get(name)
        if path is None or depth > 32:
            return []
        points = []
        identity = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        for line in open(path, encoding="latin-1"):
            words = line.split()
            if len(words) < 2 or words[0] not in ("1", "2", "3", "4", "5"):
                continue
            self.codes.add(words[1])
            if words[0] == "1" and len(words) >= 15:
                rows, at, child = placement(words, identity, [0, 0, 0])
                points.extend(apply(rows, at, p) for p in self.corners(child, depth + 1))
            else:
                # A conditional line's control points lie off the part.
                count = {"2": 2, "3": 3, "4": 4, "5": 2}[words[0]]
                numbers = [float(v) for v in words[2:2 + 3 * count]]
                points.extend(numbers[i:i + 3] for i in range(0, len(numbers) - 2, 3))
        if points:
            low = [min(p[i] for p in points) for i in range(3)]
            high = [max(p[i] for p in points) for i in range(3)]
            self.bounds[name] = [[(high if c >> i & 1 else low)[i] for i in range(3)] for c in range(8)]
        return self.bounds[name]

    def colours(self):
        """Code -> (face rgb, edge rgb) from the library's LDConfig.ldr."""
        table = {}
        for line in open(os.path.join(self.folder, "LDConfig.ldr"), encoding="latin-1"):
            words = line.split()
            if len(words) > 2 and words[:2] == ["0", "!COLOUR"]:
                fields = dict(zip(words, words[1:]))
                if "CODE" in fields and "VALUE" in fields and "EDGE" in fields:
                    rgb = [tuple(int(fields[key][i:i + 2], 16) for i in (1, 3, 5)) for key in ("VALUE", "EDGE")]
                    table[fields["CODE"]] = tuple(rgb)
        return table


def palette(model_text, library):
    """(class, rgb) of every colour the model and its parts use, faces by their code and edges as
    EDGE; the main colour is light grey, as both programs draw it."""
    table = library.colours()
    codes = set(library.codes) | {"7"}
    for line in model_text.splitlines():
        words = line.split()
        if len(words) > 2 and words[0] in ("1", "2", "3", "4", "5"):
            codes.add(words[1])
    entries = []
    # 16 and 24 are the placing line's colours, no colours of their own.
    for code in sorted(codes - {"16", "24"}):
        if code in table:
            face, edge = table[code]
            entries += [(code, face), (EDGE, edge)]
    return entries


def colour_class(pixel, entries):
    """EDGE for a pixel in an edge colour, else the entry whose colour, lit or in shadow, lies
    nearest to it. Greys differ in lightness alone, which light and shadow change: one may be
    taken for another."""
    for name, rgb in entries:
        if name == EDGE and max(abs(pixel[i] - rgb[i]) for i in range(3)) <= EDGE_TOLERANCE:
            return EDGE
    best, best_distance = None, None
    for name, rgb in entries:
        if name == EDGE:
            continue
        length = dot(rgb, rgb)
        shade = min(max(dot(pixel[:3], rgb) / length if length else 1, SHADES[0]), SHADES[1])
        distance = sum((pixel[i] - shade * rgb[i]) ** 2 for i in range(3))
        if best_distance is None or distance < best_distance:
            best, best_distance = name, distance
    return best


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


def sampled(rows, is_model):
    """The picture's pixels on a COMPARED_SIZE square over the bounding box of its covered
    pixels, by (u, v); empty when it covers none."""
    covered = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if is_model(pixel)]
    if not covered:
        return {}
    low_x, high_x = min(x for x, _ in covered), max(x for x, _ in covered)
    low_y, high_y = min(y for _, y in covered), max(y for _, y in covered)
    return {(u, v): (low_x + int((u + 0.5) * (high_x - low_x + 1) / COMPARED_SIZE),
                     low_y + int((v + 0.5) * (high_y - low_y + 1) / COMPARED_SIZE))
            for v in range(COMPARED_SIZE) for u in range(COMPARED_SIZE)}


def silhouette(rows, is_model):
    """The covered pixels of the sampled picture."""
    return {uv for uv, (x, y) in sampled(rows, is_model).items() if is_model(rows[y][x])}


def leocad_command(library, corners, width, height, model_path, picture):
    """LeoCAD drawing the model from LDraw's usual view, orthographic.

    LeoCAD's own framing may cut the model off: its orthographic frame is the field of view at
    the target's distance, so the camera stands just far enough for the model."""
    centre = [(min(c[i] for c in corners) + max(c[i] for c in corners)) / 2 for i in range(3)]
    radius = max(math.dist(c, centre) for c in corners)
    half_right = max(abs(dot(sub(c, centre), RIGHT)) for c in corners)
    half_up = max(abs(dot(sub(c, centre), UP)) for c in corners)
    half_height = 1.1 * max(half_up, half_right * height / width)
    distance = half_height / math.tan(math.radians(FIELD_OF_VIEW / 2))
    eye = [centre[i] + distance * TOWARDS_VIEWER[i] for i in range(3)]
    return ["xvfb-run", "-a", "leocad", "-l", library, "-i", picture, "--orthographic",
            "--fov", str(FIELD_OF_VIEW), "--zplanes", "1", str(int(distance + 2 * radius + 10)),
            "--camera-position-ldraw", *("%.3f" % v for v in eye + centre + [0, -1, 0]),
            "-w", str(width), "-h", str(height), model_path]


def draw_both(draw, library, corners, size, text, folder, name):
    """Kelvaro's and LeoCAD's pictures of the model text, decoded: (ours, theirs)."""
    width, height = size
    model_path = os.path.join(folder, name + ".mpd")
    ours, theirs = (os.path.join(folder, "%s-%s.png" % (name, who)) for who in ("kelvaro", "leocad"))
    open(model_path, "w", encoding="latin-1", newline="").write(text)
    subprocess.run([draw, library, model_path, ours, "%dx%d" % size], check=True)
    subprocess.run(leocad_command(library, corners, width, height, model_path, theirs),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)
    return decode_png(ours)[2], decode_png(theirs)[2]


def leocad_covers(rows):
    """Whether a pixel of LeoCAD's picture shows the model rather than the background."""
    background = rows[0][0]
    return lambda p: max(abs(p[i] - background[i]) for i in range(3)) > 8


def colour_agreement(outlines, pictures, entries):
    """The share of the pixels that both pictures cover where Kelvaro's shows a colour class that
    LeoCAD's shows at the same place or NEAR it (a line a pixel off is the same line), and the
    share where both show the same at the same place.
    outlines are the black drawings, which set where each picture covers and how it is sampled;
    pictures the drawings in the model's colours."""
    ours, theirs = (sampled(rows, covers) for rows, covers in outlines)
    classes = {}

    def class_at(which, x, y):
        key = (which, x, y)
        if key not in classes:
            classes[key] = colour_class(pictures[which][y][x], entries)
        return classes[key]

    height, width = len(pictures[1]), len(pictures[1][0])
    same = exact = both = 0
    for uv in ours:
        (x, y), (their_x, their_y) = ours[uv], theirs[uv]
        if not (outlines[0][1](outlines[0][0][y][x]) and outlines[1][1](outlines[1][0][their_y][their_x])):
            continue
        both += 1
        near = {class_at(1, their_x + dx, their_y + dy) for dx in NEAR for dy in NEAR
                if 0 <= their_x + dx < width and 0 <= their_y + dy < height}
        same += class_at(0, x, y) in near
        exact += class_at(0, x, y) == class_at(1, their_x, their_y)
    return (same / both, exact / both) if both else (0, 0)


def main():
    arguments = sys.argv[1:]
    options = {}
    while len(arguments) > 4 and arguments[-2] in ("--library", "--size"):
        options[arguments[-2]] = arguments[-1]
        arguments = arguments[:-2]
    if len(arguments) != 3:
        print(__doc__)
        return 2
    convert, draw, corpus = arguments
    size = tuple(int(v) for v in options.get("--size", "800x600").split("x"))
    real_library = options.get("--library")
    scenes = REAL_SCENES if real_library else SCENES
    for tool in ("leocad", "xvfb-run"):
        if shutil.which(tool) is None:
            skip("%s is not installed (Debian: apt-get install leocad xvfb)" % tool)
    missing = [s for s in scenes if not os.path.isfile(os.path.join(corpus, s))]
    if missing:
        skip("no scenes %s under %s" % (", ".join(missing), corpus))
    if real_library and not os.path.isfile(os.path.join(real_library, "LDConfig.ldr")):
        skip("no parts library at %s" % real_library)
    library_files = Library(real_library) if real_library else None

    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for number, scene in enumerate(scenes):
            folder = os.path.join(work, str(number))
            os.makedirs(folder)
            converted = subprocess.run([convert, os.path.join(corpus, scene)], stdout=subprocess.PIPE, check=True)
            text = converted.stdout.decode("latin-1")
            black = one_colour(text)
            if library_files:
                library = real_library
                corners, parts = placed_parts(read_sections(text), library_files.corners)
            else:
                library = os.path.join(folder, "library")
                corners, parts = placed_boxes(read_sections(text))
                write_stand_in_library(library, parts)

            our_outline, their_outline = draw_both(draw, library, corners, size, black, folder, "outline")
            mine = silhouette(our_outline, lambda p: p[3] != 0)
            leocads = silhouette(their_outline, leocad_covers(their_outline))
            union = len(mine | leocads)
            agreement = len(mine & leocads) / union if union else 0
            report = "silhouettes agree %.1f%%" % (100 * agreement)
            passed = agreement >= (LEAST_REAL_AGREEMENT if library_files else LEAST_AGREEMENT)
            if library_files:
                pictures = draw_both(draw, library, corners, size, text, folder, "colour")
                outlines = ((our_outline, lambda p: p[3] != 0), (their_outline, leocad_covers(their_outline)))
                colours, exact = colour_agreement(outlines, pictures, palette(text, library_files))
                report += ", colours %.1f%% (%.1f%% pixel for pixel)" % (100 * colours, 100 * exact)
                passed = passed and colours >= LEAST_COLOUR_AGREEMENT
            failed += not passed
            print("%s: %d parts, %s (%s)" % (scene, len(parts), report, "ok" if passed else "FAILED"))
            keep = os.environ.get("KELVARO_COMPARISON_KEEP")
            if keep:
                for name in sorted(os.listdir(folder)):
                    if name.endswith(".png"):
                        shutil.copy(os.path.join(folder, name), os.path.join(keep, "%d-%s" % (number, name)))
    print("%d passed, %d failed" % (len(scenes) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

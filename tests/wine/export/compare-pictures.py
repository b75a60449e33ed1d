#!/usr/bin/env python3
"""compare-pictures.py EXPORT OTHER TEXTS: whether OTHER (a picture another renderer made of the
chart) matches EXPORT (the BMP export) within the tolerance for text rasterisation.

TEXTS lists the boxes of the chart's texts, "left top right bottom" a line; each is taken a pixel
wider on every side, where a smoothed glyph may reach. Outside them at most 0.1 % of the pixels
may differ at all, and at most 0.01 % may equal none of the export's pixels at or next to them (a
line may step a pixel earlier or later). Inside them the pictures are compared by ink: a pixel is
ink when some channel is more than half way from white (glyphs are smoothed, or not, by their own
rules in each renderer); a pixel differs when its ink in one picture is found at none of the
pixels at or next to it in the other, either way round; at most 2 % of all text pixels and at most
8 % of the pixels of any one text's box may differ (glyph advances are rounded differently, so a
longer text may end a pixel or two apart). Exits 1 and says why when they do not match."""
import subprocess
import sys

TEXT_PERCENT = 2.0
BOX_PERCENT = 8.0
ELSEWHERE_PERCENT = 0.1
UNMATCHED_PERCENT = 0.01


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                          check=True).stdout
    magic, size, depth, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or depth != b"255" or len(pixels) != width * height * 3:
        sys.exit(f"{path}: not an 8-bit RGB picture")
    return width, height, pixels


def main():
    export_path, other_path, texts_path = sys.argv[1:4]
    width, height, export = load(export_path)
    other_width, other_height, other = load(other_path)
    if (other_width, other_height) != (width, height):
        sys.exit(f"{other_path} is {other_width} x {other_height}, the export {width} x {height}")
    boxes = []
    with open(texts_path) as texts:
        for line in texts:
            if line.strip():
                left, top, right, bottom = map(int, line.split())
                boxes.append((max(left - 1, 0), max(top - 1, 0), min(right + 1, width),
                              min(bottom + 1, height)))
    in_text = bytearray(width * height)
    for left, top, right, bottom in boxes:
        for y in range(top, bottom):
            in_text[y * width + left:y * width + right] = b"\1" * max(0, right - left)

    def ink(picture, x, y):
        i = (y * width + x) * 3
        return max(255 - picture[i], 255 - picture[i + 1], 255 - picture[i + 2]) > 127

    def around(x, y):
        for ny in range(max(y - 1, 0), min(y + 2, height)):
            for nx in range(max(x - 1, 0), min(x + 2, width)):
                yield nx, ny

    def ink_found(x, y, wanted, picture):
        return any(ink(picture, nx, ny) == wanted for nx, ny in around(x, y))

    def colour_found(x, y):
        i = (y * width + x) * 3
        return any(export[(ny * width + nx) * 3:(ny * width + nx) * 3 + 3] == other[i:i + 3]
                   for nx, ny in around(x, y))

    def text_differs(x, y):
        mine, theirs = ink(other, x, y), ink(export, x, y)
        return mine != theirs and not (ink_found(x, y, mine, export) and
                                       ink_found(x, y, theirs, other))

    text_pixels = sum(in_text)
    worst_text, worst_share, text_differing = None, 0.0, 0
    for left, top, right, bottom in boxes:
        differing = sum(text_differs(x, y) for y in range(top, bottom) for x in range(left, right))
        text_differing += differing
        share = 100.0 * differing / max((right - left) * (bottom - top), 1)
        if share >= worst_share:
            worst_text, worst_share = (left, top, right, bottom), share

    elsewhere_differing = elsewhere_unmatched = 0
    for y in range(height):
        row = y * width
        for x in range(width):
            i = (row + x) * 3
            if not in_text[row + x] and export[i:i + 3] != other[i:i + 3]:
                elsewhere_differing += 1
                if not colour_found(x, y):
                    elsewhere_unmatched += 1
    elsewhere = width * height - text_pixels
    text_share = 100.0 * text_differing / max(text_pixels, 1)
    elsewhere_share = 100.0 * elsewhere_differing / max(elsewhere, 1)
    unmatched_share = 100.0 * elsewhere_unmatched / max(elsewhere, 1)
    print(f"{other_path}: text {text_differing} of {text_pixels} pixels differ "
          f"({text_share:.2f} %; at most {worst_share:.2f} % of the box {worst_text}), elsewhere {elsewhere_differing} of {elsewhere} "
          f"({elsewhere_share:.3f} %), {elsewhere_unmatched} without a match next to them")
    if text_pixels == 0:
        sys.exit("no text boxes: nothing to compare the texts by")
    faults = []
    if unmatched_share > UNMATCHED_PERCENT:
        faults.append(f"more than {UNMATCHED_PERCENT} % of the pixels outside the texts match "
                      "no pixel near them")
    if elsewhere_share > ELSEWHERE_PERCENT:
        faults.append(f"more than {ELSEWHERE_PERCENT} % of the pixels outside the texts differ")
    if text_share > TEXT_PERCENT:
        faults.append(f"more than {TEXT_PERCENT} % of the text pixels differ")
    if worst_share > BOX_PERCENT:
        faults.append(f"more than {BOX_PERCENT} % of the pixels of the text at {worst_text} "
                      "differ")
    if faults:
        sys.exit(f"{other_path} does not match {export_path}: " + "; ".join(faults))


main()

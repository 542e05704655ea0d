#!/usr/bin/env python3
"""The window's guide strip, read back from a screenshot of the window.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  wait-text WINDOW TEXT [--within] [--timeout S]
      polls until the guide reads TEXT (the rows of its panels, left first, joined by " | ";
      --within: TEXT is a part of that), with the labels in yellow, the rest in grey, cyan or
      white (notes)
  wait-picture WINDOW SHOT.png [--timeout S]
      polls until the picture, where the layout with the guide puts it, equals the headless shot
      at every window pixel that lies within one picture pixel: no pixel of the guide lies in it
  wait-hidden WINDOW [--timeout S]
      polls until no strip shows: everything outside the picture laid out without one is black

The guide's layout and the font are those of the program: the layout is worked out here as
platform/window/guide_layout.cpp does, and the glyphs are read from screen/font8x8.cpp.
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_pixels  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WIDTH, HEIGHT, STRETCHED_HEIGHT = 320, 200, 240
GLYPH = 8
STRIP_ROWS, STRIP_MARGIN, SIDE_COLUMNS = 7, 4, 14
LABEL, ACTION, STATE, NOTE = (255, 255, 85), (170, 170, 170), (85, 255, 255), (255, 255, 255)
BLACK = (0, 0, 0)
# The characters that the guide's few symbols stand for in code page 437.
SYMBOLS = {"up": "\u2191", "down": "\u2193", "right": "\u2192", "left": "\u2190", "\u00b0": "\u00b0",
           "\u00b7": "\u00b7", "\u00a3": "\u00a3", "space": " "}


def c_div(a, b):
    """Integer division that truncates toward zero, as C++ does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def font():
    """{8 row bytes: character} from the program's own font source."""
    glyphs = {}
    pattern = re.compile(r"\{((?:0x[0-9A-Fa-f]{2},\s*){7}0x[0-9A-Fa-f]{2})\}[,;)]*\s*//\s*(\S+)")
    with open(os.path.join(REPO, "screen", "font8x8.cpp"), encoding="utf-8") as source:
        for line in source:
            found = pattern.search(line)
            if not found:
                continue
            rows = tuple(int(v, 16) for v in found.group(1).split(","))
            name = found.group(2)
            character = SYMBOLS.get(name, name if len(name) == 1 else None)
            if character is not None:
                glyphs.setdefault(rows, character)
    return glyphs


def layout(width, height):
    """(picture rect, [(text x, text y, columns, rows)] of each panel, font scale), as the window lays
    out the guide: in both side borders where each holds SIDE_COLUMNS at some font scale up to the
    picture's, else in a strip of STRIP_ROWS under a picture made smaller for it."""
    width, height = max(width, 1), max(height, 1)
    left, top, pic_w, pic_h = window_pixels.picture_rect(width, height)
    right = width - left - pic_w
    for scale in range(max(1, pic_w // WIDTH), 0, -1):
        margin, cell = STRIP_MARGIN * scale, GLYPH * scale
        if min(left, right) - 2 * margin >= SIDE_COLUMNS * cell:
            rows = (height - 2 * margin) // cell
            panels = [(margin, margin, (left - 2 * margin) // cell, rows),
                      (left + pic_w + margin, margin, (right - 2 * margin) // cell, rows)]
            return (left, top, pic_w, pic_h), panels, scale
    strip_units = STRIP_ROWS * GLYPH + 2 * STRIP_MARGIN
    scale = max(1, min(width // WIDTH, height // (STRETCHED_HEIGHT + strip_units)))
    strip_h = min(strip_units * scale, height - 1)
    left, _, pic_w, pic_h = window_pixels.picture_rect(width, height - strip_h)
    top = c_div(height - pic_h - strip_h, 2)
    text_w = min(width, max(pic_w, WIDTH * scale))
    text_x = min(max(left + c_div(pic_w - text_w, 2), 0), max(width - text_w, 0))
    text_y = top + pic_h + STRIP_MARGIN * scale
    return (left, top, pic_w, pic_h), [(text_x, text_y, text_w // (GLYPH * scale), STRIP_ROWS)], scale


def read_strip(window, glyphs):
    """(rows of text of every panel, faults) read from the window."""
    width, height, pixel = window_pixels.capture(window)
    _, panels, scale = layout(width, height)
    rows, faults = [], []
    for text_x, text_y, columns, panel_rows in panels:
        for r in range(panel_rows):
            if text_y + (r + 1) * GLYPH * scale > height:
                break
            text = ""
            for c in range(columns):
                x0, y0 = text_x + c * GLYPH * scale, text_y + r * GLYPH * scale
                bits, colours = [], set()
                for gy in range(GLYPH):
                    value = 0
                    for gx in range(GLYPH):
                        colour = pixel(x0 + gx * scale + scale // 2, y0 + gy * scale + scale // 2)
                        if colour != BLACK:
                            value |= 0x80 >> gx
                            colours.add(colour)
                    bits.append(value)
                character = glyphs.get(tuple(bits), "?")
                text += character
                if len(colours) > 1 or colours - {LABEL, ACTION, STATE, NOTE}:
                    faults.append(f"row {r + 1} column {c + 1} ({character!r}) in {sorted(colours)}")
            rows.append(text.rstrip())
    return [row for row in rows if row], faults


def wait_text(args):
    glyphs = font()
    deadline = time.monotonic() + args.timeout
    while True:
        rows, faults = read_strip(args.window, glyphs)
        shown = " | ".join(rows)
        if (args.text in shown if args.within else shown == args.text) and not faults:
            return 0
        if time.monotonic() >= deadline:
            print(f"  the strip reads {rows}, not {args.text!r}" + (f"; colours: {faults[:3]}" if faults else ""))
            return 1
        time.sleep(0.05)


def interior(start, length, pixels):
    """(output position, picture pixel) of every output pixel along an axis that lies wholly within
    one picture pixel: those show its colour whatever the scaling blends where two pixels meet."""
    inside = []
    for offset in range(length):
        first, last = offset * pixels // length, ((offset + 1) * pixels - 1) // length
        if first == last:
            inside.append((start + offset, first))
    return inside


def wait_picture(args):
    """Every output pixel of the picture's rectangle that lies within one picture pixel shows that
    pixel's colour: nothing of the guide lies in the rectangle, and the picture is the shot."""
    indices, palette = window_pixels.read_png(args.shot)
    deadline = time.monotonic() + args.timeout
    while True:
        width, height, pixel = window_pixels.capture(args.window)
        (left, top, pic_w, pic_h), _, _ = layout(width, height)
        columns, rows = interior(left, pic_w, WIDTH), interior(top, pic_h, HEIGHT)
        wrong, first = 0, None
        for y, j in rows:
            for x, i in columns:
                want = palette[indices[j * WIDTH + i]]
                if pixel(x, y) != want:
                    wrong += 1
                    first = first or (x, y, i, j, pixel(x, y), want)
        if not wrong:
            return 0
        if time.monotonic() >= deadline:
            x, y, i, j, got, want = first
            print(f"  window {width}x{height}, picture at {(left, top, pic_w, pic_h)}: {wrong} window pixels differ "
                  f"from {args.shot}, first at {x},{y} (picture {i},{j}): {got} for {want}")
            return 1
        time.sleep(0.05)


def wait_hidden(args):
    deadline = time.monotonic() + args.timeout
    while True:
        _, _, faults = window_pixels.logical_pixels(args.window)
        if not faults:
            return 0
        if time.monotonic() >= deadline:
            print(f"  {len(faults)} samples outside the picture are not black, first at {faults[0]}")
            return 1
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("wait-text")
    p.add_argument("window", type=int)
    p.add_argument("text")
    p.add_argument("--within", action="store_true")
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_text)
    p = commands.add_parser("wait-picture")
    p.add_argument("window", type=int)
    p.add_argument("shot")
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_picture)
    p = commands.add_parser("wait-hidden")
    p.add_argument("window", type=int)
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_hidden)
    args = parser.parse_args()
    try:
        return args.run(args)
    except (OSError, ValueError) as error:
        print(f"  {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The window's guide strip, read back from a screenshot of the window.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  wait-text WINDOW TEXT [--within | --absent] [--timeout S]
      polls until the guide reads TEXT (the rows of its panels, left first, joined by " | ";
      --within: TEXT is a part of that), with the labels in yellow, the rest in grey, cyan or
      white (notes and the probe); --absent: until TEXT is no part of it
  wait-picture WINDOW SHOT.png [--timeout S]
      polls until the picture, where the layout with the guide puts it, equals the headless shot
      at every window pixel that lies within one picture pixel: no pixel of the guide lies in it
  wait-hidden WINDOW [--timeout S]
      polls until no strip shows: everything outside the picture laid out without one is black

The guide's layout and the font are those of the program, as the tool that GUIDE_GEOMETRY names
prints them (tests/window/guide_geometry.cpp).
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_pixels  # noqa: E402

WIDTH, HEIGHT = 320, 200
GLYPH = 8
LABEL, ACTION, STATE, NOTE = (255, 255, 85), (170, 170, 170), (85, 255, 255), (255, 255, 255)
BLACK = (0, 0, 0)


def geometry(*arguments):
    """The lines that the window's own code prints (tests/window/guide_geometry.cpp)."""
    tool = os.environ.get("GUIDE_GEOMETRY")
    if not tool:
        raise SystemExit("guide_strip.py: GUIDE_GEOMETRY names no tool (run_guide_tests.sh sets it)")
    return subprocess.run([tool, *arguments], check=True, capture_output=True, text=True).stdout.splitlines()


# The characters that the guide's symbols stand for, where code page 437 as Python reads it has
# control characters.
SYMBOLS = {24: "\u2191", 25: "\u2193", 26: "\u2192", 27: "\u2190", 28: "\u03bb"}


def font():
    """{8 row bytes: character} of the program's own font, for the characters that the guide uses."""
    glyphs = {}
    for line in geometry("font"):
        code, *rows = line.split()
        code = int(code)
        character = SYMBOLS.get(code) or bytes([code]).decode("cp437")
        if code in SYMBOLS or character.isprintable():
            glyphs.setdefault(tuple(int(row, 16) for row in rows), character)
    return glyphs


LAYOUTS = {}


def layout(width, height):
    """(picture rect, [(text x, text y, columns, rows, row pitch)] of each panel, font scale), as the window lays
    out the guide in a window of this size."""
    if (width, height) not in LAYOUTS:
        picture, panels, scale = None, [], 1
        for line in geometry("layout", str(width), str(height)):
            kind, *values = line.split()
            numbers = tuple(int(value) for value in values)
            if kind == "picture":
                picture = numbers
            elif kind == "scale":
                scale = numbers[0]
            else:
                panels.append(numbers)
        LAYOUTS[(width, height)] = (picture, panels, scale)
    return LAYOUTS[(width, height)]


def read_strip(window, glyphs):
    """(rows of text of every panel, faults) read from the window."""
    width, height, pixel = window_pixels.capture(window)
    _, panels, scale = layout(width, height)
    rows, faults = [], []
    for text_x, text_y, columns, panel_rows, pitch in panels:
        for r in range(panel_rows):
            if text_y + r * pitch + GLYPH * scale > height:
                break
            text = ""
            for c in range(columns):
                x0, y0 = text_x + c * GLYPH * scale, text_y + r * pitch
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
        if args.absent:
            if args.text not in shown and not faults:
                return 0
        elif (args.text in shown if args.within else shown == args.text) and not faults:
            return 0
        if time.monotonic() >= deadline:
            wanted = f"without {args.text!r}" if args.absent else f"not {args.text!r}"
            print(f"  the strip reads {rows}, {wanted}" + (f"; colours: {faults[:3]}" if faults else ""))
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
    p.add_argument("--absent", action="store_true")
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
    except (OSError, ValueError, subprocess.CalledProcessError) as error:
        print(f"  {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())

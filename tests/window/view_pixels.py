#!/usr/bin/env python3
"""Pixel checks of the wave view in the window against the headless view pictures.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  wait-view WINDOW VIEW.png [--over SHOT.png] [--timeout S]
      polls window screenshots until the picture's area, at the window's own resolution, equals
      the headless NAME-view.png pixel for pixel; with --over (the program's own shot of the
      editor), the output pixels that blend one of the shot's pixels of a colour other than 0 with
      its neighbour (the wedges' edges, where the window blends and the view picture cannot) are
      left out
  wait-marks WINDOW VIEW.png --at X,Y [--at X,Y ...] [--over SHOT.png] [--timeout S]
      polls until the picture's area differs from the headless NAME-view.png (left out as for
      wait-view) only within 8 picture columns of the places given (on the picture, where pixel
      (i, j) covers i <= x < i + 1), and somewhere near each: the view's marks there and nowhere else
  wait-change WINDOW BEFORE.png [--fraction F] [--timeout S]
      polls until at least F (default 0.1) of the picture area's pixels differ from BEFORE.png, a
      save-png of the same window: the view itself moved, not just a wedge over it

The window must show the picture alone, 4:3 and centred (--no-guide).
"""

import argparse
import sys
import time

from window_pixels import WIDTH, HEIGHT, capture_rows, decode_png, picture_rect, run_command


def covered(i, count, length):
    """The picture pixels, first and last, that output pixel i of count along an axis covers."""
    return i * length // count, ((i + 1) * length - 1) // count


def area_rows(window):
    width, height, rows = capture_rows(window)
    left, top, rect_w, rect_h = picture_rect(width, height)
    return (rect_w, rect_h), [row[3 * left:3 * (left + rect_w)] for row in rows[top:top + rect_h]]


def wanted_rows(view_path, over_path):
    """Rows of the view's colours as r, g, b bytes, and for each row the columns left out."""
    width, height, colour_type, rows, palette = decode_png(view_path)
    if colour_type != 3:
        raise ValueError(f"{view_path}: not an indexed PNG")
    table = [bytes(c) for c in palette]
    colours = [b"".join(table[i] for i in row) for row in rows]
    left_out = [set() for _ in range(height)]
    if over_path:
        _, _, _, shot_rows, _ = decode_png(over_path)
        over = [[i % 16 != 0 for i in row] for row in shot_rows]
        columns = [covered(x, width, WIDTH) for x in range(width)]
        for y in range(height):
            top, bottom = covered(y, height, HEIGHT)
            for x, (first, last) in enumerate(columns):
                if top == bottom and first == last:
                    continue
                if any(over[j][i] for j in range(top, bottom + 1) for i in range(first, last + 1)):
                    left_out[y].add(x)
    return (width, height), colours, left_out


def wait_view(args):
    size, colours, left_out = wanted_rows(args.view, args.over)
    deadline = time.monotonic() + args.timeout
    while True:
        got_size, rows = area_rows(args.window)
        wrong = []
        if got_size == size:
            for y, (got, want) in enumerate(zip(rows, colours)):
                if got == want:
                    continue
                wrong.extend((x, y) for x in range(size[0])
                             if x not in left_out[y] and got[3 * x:3 * x + 3] != want[3 * x:3 * x + 3])
        if got_size == size and not wrong:
            return 0
        if time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    if got_size != size:
        print(f"  the picture area is {got_size[0]}x{got_size[1]}, the view picture {size[0]}x{size[1]}")
        return 1
    print(f"  {len(wrong)} pixels differ from {args.view}"
          f" ({sum(len(s) for s in left_out)} left out at the edges of what lies over it)")
    for x, y in wrong[:5]:
        print(f"    ({x},{y}): window {tuple(rows[y][3 * x:3 * x + 3])}, view {tuple(colours[y][3 * x:3 * x + 3])}")
    return 1


def marks_fault(size, rows, colours, left_out, places):
    """"" when the rows differ from the view's colours only near the places, and near each; else why not."""
    width, height = size
    reach = 8 * max(1, width / WIDTH)
    near = [0] * len(places)
    far = []
    for y, (got, want) in enumerate(zip(rows, colours)):
        if got == want:
            continue
        for x in range(width):
            if x in left_out[y] or got[3 * x:3 * x + 3] == want[3 * x:3 * x + 3]:
                continue
            at = [i for i, (px, py) in enumerate(places)
                  if abs(x + 0.5 - px * width / WIDTH) <= reach and abs(y + 0.5 - py * height / HEIGHT) <= reach]
            if at:
                near[at[0]] += 1
            else:
                far.append((x, y))
    if far:
        return f"{len(far)} pixels away from the marks differ from the view, first at {far[0]}"
    missing = [place for place, count in zip(places, near) if count == 0]
    return f"no mark at {missing}" if missing else ""


def wait_marks(args):
    size, colours, left_out = wanted_rows(args.view, args.over)
    places = [tuple(float(v) for v in place.split(",")) for place in args.at]
    deadline = time.monotonic() + args.timeout
    while True:
        got_size, rows = area_rows(args.window)
        fault = marks_fault(size, rows, colours, left_out, places) if got_size == size else \
            f"the picture area is {got_size[0]}x{got_size[1]}, the view picture {size[0]}x{size[1]}"
        if not fault:
            return 0
        if time.monotonic() >= deadline:
            print(f"  {fault}")
            return 1
        time.sleep(0.05)


def wait_change(args):
    width, height, colour_type, before_rows, _ = decode_png(args.before)
    left, top, rect_w, rect_h = picture_rect(width, height)
    before = [row[3 * left:3 * (left + rect_w)] for row in before_rows[top:top + rect_h]]
    deadline = time.monotonic() + args.timeout
    while True:
        _, rows = area_rows(args.window)
        differ = sum(1 for a, b in zip(rows, before) for x in range(0, 3 * rect_w, 3) if a[x:x + 3] != b[x:x + 3])
        fraction = differ / (rect_w * rect_h)
        if fraction >= args.fraction:
            return 0
        if time.monotonic() >= deadline:
            print(f"  {fraction:.1%} of the picture area changed, not {args.fraction:.0%}")
            return 1
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("wait-view")
    p.add_argument("window", type=int)
    p.add_argument("view")
    p.add_argument("--over")
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_view)
    p = commands.add_parser("wait-marks")
    p.add_argument("window", type=int)
    p.add_argument("view")
    p.add_argument("--at", action="append", required=True)
    p.add_argument("--over")
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_marks)
    p = commands.add_parser("wait-change")
    p.add_argument("window", type=int)
    p.add_argument("before")
    p.add_argument("--fraction", type=float, default=0.1)
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_change)
    return run_command(parser)


if __name__ == "__main__":
    sys.exit(main())

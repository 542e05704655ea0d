#!/usr/bin/env python3
"""Every picture the program's window shows after the mouse moves, as the X server receives it.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  first-frame WINDOW SHOT.png --to X Y [--timeout S]
      moves the mouse to (X, Y) of the window, its buttons as they are, and checks that the first
      picture the window shows after that which differs from the one before equals the headless
      shot: the program's picture of all the move's keys, with nothing of the way there
  time-steps WINDOW --gap-ms MS STEP... [--timeout S]      STEP: X,Y,SHOT.png
      moves the mouse to each step's place in turn, MS apart, and prints for each step the
      milliseconds from its move to the first picture that shows it or a later step, one a line

The window tells of each drawing through the DAMAGE extension; the server is grabbed while the
picture is read, so that what is read is one drawing whole, and the next one tells again. A
drawing a loaded machine reads late may be one later still: a check can pass that should not,
but never fails one that should pass. The mouse moves through XTEST, as xdotool moves it.
"""

import argparse
import operator
import os
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import damage, xtest  # noqa: F401  (registers the extensions' requests)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_pixels  # noqa: E402


class Watch:
    def __init__(self, window_id):
        self.display = display.Display()
        if not self.display.has_extension("DAMAGE"):
            raise ValueError("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.window = self.display.create_resource_object("window", window_id)
        self.root = self.display.screen().root
        self.damage = self.window.damage_create(damage.DamageReportNonEmpty)
        self.display.sync()
        self.notify = self.display.extension_event.DamageNotify
        self.size = None

    def picture(self):
        """The logical pixels shown now, and the damage so far taken away, in one grab."""
        self.display.grab_server()
        try:
            self.display.damage_subtract(self.damage)
            geometry = self.window.get_geometry()
            image = self.window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        finally:
            self.display.ungrab_server()
            self.display.flush()
        return self.logical(geometry.width, geometry.height, image.data)

    def logical(self, width, height, data):
        """The red, green and blue of each logical pixel, as bytes: taken a row at a time by a
        getter made once for the window's size, so that a picture is read well within a frame."""
        if self.size != (width, height):
            left, top, rect_w, rect_h = window_pixels.picture_rect(width, height)
            xs = [left + (2 * i + 1) * rect_w // (2 * window_pixels.WIDTH) for i in range(window_pixels.WIDTH)]
            self.rows = [4 * width * (top + (2 * j + 1) * rect_h // (2 * window_pixels.HEIGHT))
                         for j in range(window_pixels.HEIGHT)]
            # Pixels are blue, green, red and a pad byte in memory.
            self.getter = operator.itemgetter(*[4 * x + channel for x in xs for channel in (2, 1, 0)])
            self.stride = 4 * width
            self.size = (width, height)
        return b"".join(bytes(self.getter(data[at:at + self.stride])) for at in self.rows)

    def move(self, x, y):
        place = self.root.translate_coords(self.window, x, y)
        self.display.xtest_fake_input(X.MotionNotify, x=place.x, y=place.y)
        self.display.flush()
        return time.monotonic()

    def next_drawing(self, deadline):
        """The time of the next drawing and its picture, or None at the deadline."""
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == self.notify:
                    return time.monotonic(), self.picture()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)


def wanted(shot):
    indices, palette = window_pixels.read_png(shot)
    return b"".join(bytes(palette[i]) for i in indices)


def first_frame(args):
    watch = Watch(args.window)
    before = watch.picture()
    want = wanted(args.shot)
    watch.move(*args.to)
    deadline = time.monotonic() + args.timeout
    while True:
        drawing = watch.next_drawing(deadline)
        if drawing is None:
            print(f"  the window showed no new picture within {args.timeout} s")
            return 1
        colours = drawing[1]
        if colours == before:
            continue
        if colours == want:
            return 0
        wrong = [k for k in range(len(want) // 3) if colours[3 * k:3 * k + 3] != want[3 * k:3 * k + 3]]
        k = wrong[0]
        print(f"  the first new picture differs from {args.shot} in {len(wrong)} pixels, first at "
              f"({k % window_pixels.WIDTH},{k // window_pixels.WIDTH}): {tuple(colours[3 * k:3 * k + 3])} "
              f"for {tuple(want[3 * k:3 * k + 3])}")
        return 1


def time_steps(args):
    watch = Watch(args.window)
    steps = []
    for step in args.steps:
        x, y, shot = step.split(",", 2)
        steps.append((int(x), int(y), wanted(shot)))
    moved = [None] * len(steps)
    shown = [None] * len(steps)
    deadline = time.monotonic() + args.timeout
    next_move, gap = time.monotonic(), args.gap_ms / 1000
    sent = 0
    while None in shown:
        if sent < len(steps) and time.monotonic() >= next_move:
            moved[sent] = watch.move(steps[sent][0], steps[sent][1])
            sent += 1
            next_move += gap
        until = min(next_move, deadline) if sent < len(steps) else deadline
        drawing = watch.next_drawing(until)
        if drawing is None:
            if time.monotonic() >= deadline:
                print("  not every step showed within the time", file=sys.stderr)
                return 1
            continue
        at, colours = drawing
        # The latest step this picture shows; every step moved before it has then shown.
        for k in range(sent - 1, -1, -1):
            if colours == steps[k][2]:
                for earlier in range(k + 1):
                    if shown[earlier] is None:
                        shown[earlier] = at
                break
    for m, s in zip(moved, shown):
        print(f"{(s - m) * 1000:.1f}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("first-frame")
    p.add_argument("window", type=int)
    p.add_argument("shot")
    p.add_argument("--to", type=int, nargs=2, required=True)
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=first_frame)
    p = commands.add_parser("time-steps")
    p.add_argument("window", type=int)
    p.add_argument("steps", nargs="+")
    p.add_argument("--gap-ms", type=float, default=10)
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=time_steps)
    args = parser.parse_args()
    try:
        return args.run(args)
    except (OSError, ValueError) as error:
        print(f"  {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks of a GIF the window recorded, read with no library but this one.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  view GIF WIDTH HEIGHT [--changes N]
      the GIF is WIDTH x HEIGHT, every frame covers it whole and lasts at least 4 hundredths (25
      frames a second at the most), and at least N frames (default 3) differ from the one before:
      the moving view's recording
  picture GIF SCALE
      the GIF is 320 x 200 times SCALE: the program's exact picture
"""

import argparse
import sys


def sub_blocks(data, at):
    """The bytes of the sub-blocks from at on, and where they end."""
    out = bytearray()
    while data[at]:
        out += data[at + 1:at + 1 + data[at]]
        at += 1 + data[at]
    return bytes(out), at + 1


def lzw_decode(code_size, data, count):
    """The first count pixels of an image's LZW codes."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    width, bits, held, at = code_size + 1, 0, 0, 0
    table, previous, out = [], None, bytearray()

    def reset():
        table[:] = [bytes([i]) for i in range(clear)] + [b"", b""]

    reset()
    while len(out) < count:
        while held < width:
            if at >= len(data):
                return bytes(out)
            bits |= data[at] << held
            held += 8
            at += 1
        code = bits & ((1 << width) - 1)
        bits >>= width
        held -= width
        if code == clear:
            reset()
            width, previous = code_size + 1, None
            continue
        if code == end:
            break
        if previous is None:
            entry = table[code]
        else:
            entry = table[code] if code < len(table) else previous + previous[:1]
            table.append(previous + entry[:1])
            if len(table) == 1 << width and width < 12:
                width += 1
        out += entry
        previous = entry
    return bytes(out)


def read_gif(path):
    """The screen's size and each frame as (left, top, width, height, delay, (its colour table, its
    pixels' indices)): two frames whose tables have no colour twice look alike when those are equal."""
    data = open(path, "rb").read()
    if data[:6] != b"GIF89a":
        raise ValueError("not a GIF89a")
    width, height, flags = data[6] | data[7] << 8, data[8] | data[9] << 8, data[10]
    at = 13
    global_table = b""
    if flags & 0x80:
        size = 3 * (2 << (flags & 7))
        global_table, at = data[at:at + size], at + size
    frames, delay = [], 0
    while data[at] != 0x3B:
        if data[at] == 0x21:
            if data[at + 1] == 0xF9:
                delay = data[at + 4] | data[at + 5] << 8
            _, at = sub_blocks(data, at + 2)
        elif data[at] == 0x2C:
            left, top = data[at + 1] | data[at + 2] << 8, data[at + 3] | data[at + 4] << 8
            w, h, image_flags = data[at + 5] | data[at + 6] << 8, data[at + 7] | data[at + 8] << 8, data[at + 9]
            at += 10
            table = global_table
            if image_flags & 0x80:
                size = 3 * (2 << (image_flags & 7))
                table, at = data[at:at + size], at + size
            code_size = data[at]
            codes, at = sub_blocks(data, at + 1)
            frames.append((left, top, w, h, delay, (table, lzw_decode(code_size, codes, w * h))))
        else:
            raise ValueError(f"unexpected byte {data[at]:#x} at {at}")
    return width, height, frames


def check_view(args):
    width, height, frames = read_gif(args.gif)
    if (width, height) != (args.width, args.height):
        print(f"the GIF is {width} x {height}, not {args.width} x {args.height}")
        return 1
    for n, (left, top, w, h, delay, _) in enumerate(frames):
        if (left, top, w, h) != (0, 0, width, height):
            print(f"frame {n} covers {w} x {h} at {left}, {top}, not the whole view")
            return 1
        if delay < 4:
            print(f"frame {n} lasts {delay} hundredths: more than 25 frames a second")
            return 1
    changes = sum(1 for a, b in zip(frames, frames[1:]) if a[5] != b[5])
    if changes < args.changes:
        print(f"{changes} of {len(frames)} frames differ from the one before: the view did not move")
        return 1
    return 0


def check_picture(args):
    width, height, _ = read_gif(args.gif)
    if (width, height) != (320 * args.scale, 200 * args.scale):
        print(f"the GIF is {width} x {height}, not the picture at scale {args.scale}")
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    view = sub.add_parser("view")
    view.add_argument("gif")
    view.add_argument("width", type=int)
    view.add_argument("height", type=int)
    view.add_argument("--changes", type=int, default=3)
    view.set_defaults(run=check_view)
    picture = sub.add_parser("picture")
    picture.add_argument("gif")
    picture.add_argument("scale", type=int)
    picture.set_defaults(run=check_picture)
    args = parser.parse_args()
    try:
        return args.run(args)
    except (OSError, ValueError, IndexError) as error:
        print(f"{args.gif}: {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())

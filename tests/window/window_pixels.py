#!/usr/bin/env python3
"""Pixel checks between the program's window and its headless shots.

Subcommands (exit 0 when the check holds, 1 when it does not, 2 on bad use):
  wait-match WINDOW SHOT.png [--exclude INDEX]... [--timeout S] [--keep FILE.ppm]
             [--ignore-where-differs OTHER.png]
      polls window screenshots until every logical pixel equals the shot's colour;
      --ignore-where-differs leaves out the pixels where OTHER differs from the shot, such as the
      editor's title text, which goes after 3 s
  wait-dark WINDOW [--fraction F] [--like SHOT.png] [--timeout S]
      polls until at least F of the logical pixels are black, and every colour is one of the shot's:
      a moving picture such as the closing title can be told by that but not matched pixel for pixel
  same-picture A.png B.png
      the two indexed PNGs show the same colours at every pixel
  copy-matches COPY.png SHOT.png
      COPY is a 1280x960 RGB PNG whose every logical pixel's centre has the shot's colour
  note-shown WINDOW [--timeout S]
      polls until a note shows beside the picture: white text in the side borders of a wide window
  save-png WINDOW FILE.png
      the window as the X server holds it, as an RGB PNG
  close WINDOW
      asks the window to close the way a window manager would (WM_DELETE_WINDOW)

Pictures need only the standard library: PNGs are decoded here, and screenshots come from xwd,
whose format is a header and raw pixels, so that no converter can change a colour on the way.
"""

import argparse
import struct
import subprocess
import sys
import time
import zlib

WIDTH, HEIGHT = 320, 200
# The window shows the picture 4:3: each of the 200 rows is 1.2 times as tall as a pixel is wide.
STRETCHED_HEIGHT = 240


def decode_png(path):
    """(width, height, colour type, rows of bytes, palette or None) of an 8-bit PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette, header = 8, [], None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour_type not in (2, 3):
        raise ValueError(f"{path}: not an 8-bit indexed or RGB PNG: {header}")
    bpp = 3 if colour_type == 2 else 1
    raw = zlib.decompress(b"".join(idat))
    rows, previous = [], bytearray(width * bpp)
    stride = width * bpp + 1
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width * bpp):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            up_left = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[x] = (line[x] + predictor) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, colour_type, rows, palette


def read_png(path):
    """(indices as bytes of WIDTH*HEIGHT, palette as a list of (r, g, b))."""
    width, height, colour_type, rows, palette = decode_png(path)
    if (width, height, colour_type) != (WIDTH, HEIGHT, 3) or palette is None:
        raise ValueError(f"{path}: not a {WIDTH}x{HEIGHT} indexed PNG")
    indices = b"".join(rows)
    if max(indices) >= len(palette):
        raise ValueError(f"{path}: a pixel's index is beyond the palette")
    return indices, palette


def xwd_pixels(window):
    """(width, height, bytes per line, little-endian, raw pixels) of the window's screenshot."""
    data = subprocess.run(["xwd", "-silent", "-id", str(window)], check=True, capture_output=True,
                          timeout=10).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, pixmap_format, depth, width, height = fields[0], fields[2], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colour_count = fields[14:17], fields[19]
    if pixmap_format != 2 or depth != 24 or bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise ValueError(f"unexpected screenshot layout: format {pixmap_format}, depth {depth}, "
                         f"{bits_per_pixel} bits, masks {[hex(m) for m in masks]}")
    # Raw pixel values are taken as the colours: Xvfb's colour maps at depth 24 are the identity,
    # which the screenshot's own colour map shows; anything else is refused below.
    colour_map = data[header_size:header_size + 12 * colour_count]
    levels = [tuple(v >> 8 for v in struct.unpack(">IHHH", colour_map[12 * i:12 * i + 10])[1:])
              for i in range(colour_count)]
    if levels != [(i, i, i) for i in range(256)]:
        raise ValueError("the screen's colour map is not the identity")
    return width, height, bytes_per_line, byte_order == 0, data[header_size + 12 * colour_count:]


def capture(window):
    """(width, height, pixel(x, y) -> (r, g, b)) of the window as the X server holds it."""
    width, height, bytes_per_line, little, pixels = xwd_pixels(window)

    def pixel(x, y):
        at = y * bytes_per_line + 4 * x
        b0, b1, b2, b3 = pixels[at:at + 4]
        return (b2, b1, b0) if little else (b1, b2, b3)

    return width, height, pixel


def capture_rows(window):
    """(width, height, rows of r, g, b bytes) of the window, for comparing every pixel of it."""
    width, height, bytes_per_line, little, pixels = xwd_pixels(window)
    channels = (2, 1, 0) if little else (1, 2, 3)
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        row = bytearray(3 * width)
        for k, channel in enumerate(channels):
            row[k::3] = line[channel::4]
        rows.append(bytes(row))
    return width, height, rows


def picture_rect(width, height):
    """Where the backend puts the picture: the largest centred 4:3 rectangle, sizes rounded."""
    width, height = max(width, 1), max(height, 1)
    if width * STRETCHED_HEIGHT > height * WIDTH:
        rect_h = height
        rect_w = (height * WIDTH * 2 + STRETCHED_HEIGHT) // (STRETCHED_HEIGHT * 2)
    else:
        rect_w = width
        rect_h = (width * STRETCHED_HEIGHT * 2 + WIDTH) // (WIDTH * 2)
    return (width - rect_w) // 2, (height - rect_h) // 2, rect_w, rect_h


def logical_pixels(window):
    """The colour at the centre of each of the 320x200 picture pixels, and the bars' faults."""
    return logical_of(*capture(window))


def logical_of(width, height, pixel):
    """logical_pixels of a window width x height whose colours pixel(x, y) gives."""
    left, top, rect_w, rect_h = picture_rect(width, height)
    xs = [left + (2 * i + 1) * rect_w // (2 * WIDTH) for i in range(WIDTH)]
    ys = [top + (2 * j + 1) * rect_h // (2 * HEIGHT) for j in range(HEIGHT)]
    colours = [pixel(x, y) for y in ys for x in xs]
    # The bars around the picture are black; a few samples across each is enough to see a stray.
    bar_faults = []
    for y in range(0, height, 7):
        for x in list(range(0, left, 5)) + list(range(left + rect_w, width, 5)):
            if pixel(x, y) != (0, 0, 0):
                bar_faults.append((x, y))
    for x in range(0, width, 7):
        for y in list(range(0, top, 5)) + list(range(top + rect_h, height, 5)):
            if pixel(x, y) != (0, 0, 0):
                bar_faults.append((x, y))
    return (width, height, (left, top, rect_w, rect_h)), colours, bar_faults


def write_ppm(path, colours):
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT))
        out.write(bytes(c for rgb in colours for c in rgb))


def wait_match(args):
    indices, palette = read_png(args.shot)
    excluded = set(args.exclude)
    wanted = [None if i in excluded else palette[i] for i in indices]
    if args.ignore_where_differs:
        other, other_palette = read_png(args.ignore_where_differs)
        wanted = [None if other_palette[o] != palette[i] else w for w, i, o in zip(wanted, indices, other)]
    deadline = time.monotonic() + args.timeout
    while True:
        geometry, colours, bar_faults = logical_pixels(args.window)
        wrong = [k for k, (got, want) in enumerate(zip(colours, wanted)) if want is not None and got != want]
        if not wrong and not bar_faults:
            return 0
        if time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    if args.keep:
        write_ppm(args.keep, colours)
    width, height, rect = geometry
    print(f"  window {width}x{height}, picture at {rect}: {len(wrong)} of {len(wanted)} pixels differ "
          f"from {args.shot}" + (f", {len(bar_faults)} bar samples not black" if bar_faults else ""))
    for k in wrong[:5]:
        print(f"    ({k % WIDTH},{k // WIDTH}): window {colours[k]}, shot {wanted[k]} (index {indices[k]})")
    return 1


def wait_dark(args):
    allowed = None
    if args.like:
        indices, palette = read_png(args.like)
        allowed = {palette[i] for i in set(indices)}
    deadline = time.monotonic() + args.timeout
    while True:
        _, colours, _ = logical_pixels(args.window)
        dark = sum(c == (0, 0, 0) for c in colours) / len(colours)
        strangers = set(colours) - allowed if allowed is not None else set()
        if dark >= args.fraction and not strangers:
            return 0
        if time.monotonic() >= deadline:
            print(f"  {dark:.0%} of the picture is black; colours not in {args.like}: {sorted(strangers)[:5]}")
            return 1
        time.sleep(0.05)


def same_picture(args):
    (a, pa), (b, pb) = read_png(args.first), read_png(args.second)
    wrong = [k for k in range(WIDTH * HEIGHT) if pa[a[k]] != pb[b[k]]]
    if wrong:
        k = wrong[0]
        print(f"  {len(wrong)} pixels differ, first at ({k % WIDTH},{k // WIDTH}): {pa[a[k]]} vs {pb[b[k]]}")
    return 1 if wrong else 0


def copy_matches(args):
    width, height, colour_type, rows, _ = decode_png(args.copy)
    if (width, height, colour_type) != (1280, 960, 2):
        print(f"  {args.copy}: {width}x{height}, colour type {colour_type}; wanted 1280x960 RGB")
        return 1
    indices, palette = read_png(args.shot)
    wrong = 0
    for j in range(HEIGHT):
        row = rows[(2 * j + 1) * height // (2 * HEIGHT)]
        for i in range(WIDTH):
            x = (2 * i + 1) * width // (2 * WIDTH)
            if tuple(row[3 * x:3 * x + 3]) != palette[indices[j * WIDTH + i]]:
                wrong += 1
    if wrong:
        print(f"  {wrong} logical pixels of {args.copy} differ from {args.shot}")
    return 1 if wrong else 0


def note_shown(args):
    deadline = time.monotonic() + args.timeout
    while True:
        width, height, pixel = capture(args.window)
        left, _, rect_w, _ = picture_rect(width, height)
        beside = list(range(0, left, 2)) + list(range(left + rect_w, width, 2))
        white = sum(pixel(x, y) == (255, 255, 255) for y in range(0, height, 2) for x in beside)
        if white > 20:
            return 0
        if time.monotonic() >= deadline:
            print(f"  no note beside the picture of the {width}x{height} window: {white} white samples")
            return 1
        time.sleep(0.05)


def save_png(args):
    width, height, pixel = capture(args.window)
    raw = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(args.file, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    return 0


def close(args):
    # The message a window manager sends when the user closes a window: unlike destroying the
    # window or killing the client, it lets the program end on its own terms.
    from Xlib import X, display, protocol
    connection = display.Display()
    window = connection.create_resource_object("window", args.window)
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    if delete not in (window.get_wm_protocols() or []):
        print("  the window does not take WM_DELETE_WINDOW")
        return 1
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    # A round trip, not just a flush: a client that hangs up at once may have its last requests
    # dropped by the server unread, and the close request would be lost now and then.
    connection.sync()
    connection.close()
    return 0


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("wait-match")
    p.add_argument("window", type=int)
    p.add_argument("shot")
    p.add_argument("--exclude", type=int, action="append", default=[])
    p.add_argument("--timeout", type=float, default=10)
    p.add_argument("--keep")
    p.add_argument("--ignore-where-differs")
    p.set_defaults(run=wait_match)
    p = commands.add_parser("wait-dark")
    p.add_argument("window", type=int)
    p.add_argument("--fraction", type=float, default=0.9)
    p.add_argument("--like")
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=wait_dark)
    p = commands.add_parser("same-picture")
    p.add_argument("first")
    p.add_argument("second")
    p.set_defaults(run=same_picture)
    p = commands.add_parser("copy-matches")
    p.add_argument("copy")
    p.add_argument("shot")
    p.set_defaults(run=copy_matches)
    p = commands.add_parser("note-shown")
    p.add_argument("window", type=int)
    p.add_argument("--timeout", type=float, default=10)
    p.set_defaults(run=note_shown)
    p = commands.add_parser("save-png")
    p.add_argument("window", type=int)
    p.add_argument("file")
    p.set_defaults(run=save_png)
    p = commands.add_parser("close")
    p.add_argument("window", type=int)
    p.set_defaults(run=close)
    return run_command(parser)


def run_command(parser):
    """Runs the subcommand the arguments name; a failure to read or capture is a check that fails."""
    args = parser.parse_args()
    try:
        return args.run(args)
    except (OSError, ValueError, subprocess.SubprocessError) as error:
        print(f"  {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes resources/dovra_icon.ico, the program's icon: a framed landscape picture with the
arrow pointer on it. One 32 x 32 image, 16 colours (4 bits a pixel) from the classic VGA
palette, with an AND mask for the transparent corners.

    python3 tools/make_icon.py [ICO_PATH] [--preview PNG_PATH]

--preview also writes the icon scaled up 8 times over a grey check pattern, to look at it.
"""

import os
import struct
import sys
import zlib

SIZE = 32

# The 16 colours of a VGA screen in their usual order, each with the letter the pictures
# below use for it. '.' is transparent.
PALETTE = [
    ('K', (0x00, 0x00, 0x00)),  # black
    ('r', (0x80, 0x00, 0x00)),  # dark red
    ('g', (0x00, 0x80, 0x00)),  # dark green
    ('y', (0x80, 0x80, 0x00)),  # olive
    ('b', (0x00, 0x00, 0x80)),  # navy
    ('m', (0x80, 0x00, 0x80)),  # purple
    ('c', (0x00, 0x80, 0x80)),  # teal
    ('s', (0xC0, 0xC0, 0xC0)),  # silver
    ('d', (0x80, 0x80, 0x80)),  # grey
    ('R', (0xFF, 0x00, 0x00)),  # red
    ('G', (0x00, 0xFF, 0x00)),  # lime
    ('Y', (0xFF, 0xFF, 0x00)),  # yellow
    ('B', (0x00, 0x00, 0xFF)),  # blue
    ('M', (0xFF, 0x00, 0xFF)),  # fuchsia
    ('C', (0x00, 0xFF, 0xFF)),  # aqua
    ('W', (0xFF, 0xFF, 0xFF)),  # white
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}

# The picture inside the frame, 22 x 18: sky, sun, cloud, hills and a little house.
SCENE = [
    "BBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBB",
    "BBBBYYYBBBBBBBBBBBBBBB",
    "BBBYYYYYBBBBBBBBWWWBBB",
    "BBYYYYYYYBBBBBWWWWWWBB",
    "BBYYYYYYYBBBBWWWWWWWWB",
    "BBYYYYYYYBBBBBBBBBBBBB",
    "BBBYYYYYBBBBBBBBBBBBBB",
    "BBBBYYYBBBBRBBBBBBBBBB",
    "BBBBBBBBBBRRRBBBBBgggB",
    "BBBBBBBBBRRRRRBBgggggg",
    "BBBBGGGGGGWrWGBggggggg",
    "GGGGGGGGGGWrWGGggggggg",
    "GGGGGGGGGGGGGGGGgggggg",
    "GGGGGGGGGGGGGGGGGGGGgg",
    "GGGGGGGGGGGGGGGGGGGGGG",
    "GGGGGGGGGGGGGGGGGGGGGG",
    "GGGGGGGGGGGGGGGGGGGGGG",
]

# The classic arrow pointer, its tip at the top left.
ARROW = [
    "K.........",
    "KK........",
    "KWK.......",
    "KWWK......",
    "KWWWK.....",
    "KWWWWK....",
    "KWWWWWK...",
    "KWWWWWWK..",
    "KWWWWWWWK.",
    "KWWWWKKKKK",
    "KWWKWWK...",
    "KWK.KWWK..",
    "KK..KWWK..",
    "K....KWWK.",
    ".....KWWK.",
    "......KK..",
]

FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM = 0, 2, 27, 25  # inclusive
SCENE_LEFT, SCENE_TOP = FRAME_LEFT + 3, FRAME_TOP + 3
ARROW_LEFT, ARROW_TOP = 19, 14


def fill(canvas, left, top, right, bottom, letter):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            canvas[y][x] = letter


def paint(canvas, left, top, rows):
    width = len(rows[0])
    assert all(len(row) == width for row in rows), 'picture rows differ in length'
    assert left + width <= SIZE and top + len(rows) <= SIZE, 'picture runs off the icon'
    for dy, row in enumerate(rows):
        for dx, letter in enumerate(row):
            if letter != '.':
                canvas[top + dy][left + dx] = letter


def draw_frame(canvas):
    """A gilt frame three pixels wide, lit from the top left, with a shadow behind it."""
    l, t, r, b = FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM
    fill(canvas, l + 2, t + 2, r + 1, b + 1, 'd')  # shadow, one pixel down and right
    fill(canvas, l, t, r, b, 'K')
    fill(canvas, l + 1, t + 1, r - 1, b - 1, 'y')
    fill(canvas, l + 1, t + 1, r - 2, t + 1, 'Y')
    fill(canvas, l + 1, t + 1, l + 1, b - 2, 'Y')
    fill(canvas, l + 2, t + 2, r - 2, b - 2, 'K')


def compose():
    canvas = [['.'] * SIZE for _ in range(SIZE)]
    draw_frame(canvas)
    paint(canvas, SCENE_LEFT, SCENE_TOP, SCENE)
    paint(canvas, ARROW_LEFT, ARROW_TOP, ARROW)
    return canvas


def ico_bytes(canvas):
    """ICONDIR, one entry, then the image: BITMAPINFOHEADER (height doubled for the mask),
    the palette, the 4-bit colour rows and the 1-bit AND mask rows, both bottom-up."""
    colour_row = (SIZE * 4 + 31) // 32 * 4
    mask_row = (SIZE + 31) // 32 * 4
    colours = b''.join(bytes(
        (INDEX.get(row[x], 0) << 4) | INDEX.get(row[x + 1], 0) for x in range(0, SIZE, 2)
    ).ljust(colour_row, b'\0') for row in reversed(canvas))
    mask = b''
    for row in reversed(canvas):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (row[x] == '.')
        mask += bits.to_bytes(SIZE // 8, 'big').ljust(mask_row, b'\0')
    palette = b''.join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 16, 0)
    image = header + palette + colours + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png_bytes(canvas, scale):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    colours = dict(PALETTE)
    raw = b''
    for y, row in enumerate(canvas):
        line = b''
        for x, letter in enumerate(row):
            check = (0xE0, 0xE0, 0xE0) if ((x + y) % 2) else (0xB0, 0xB0, 0xB0)
            line += bytes(colours.get(letter, check)) * scale
        raw += (b'\0' + line) * scale
    side = SIZE * scale
    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def main(args):
    here = os.path.dirname(os.path.abspath(__file__))
    ico_path = os.path.join(here, '..', 'resources', 'dovra_icon.ico')
    preview = None
    while args:
        arg = args.pop(0)
        if arg == '--preview' and args:
            preview = args.pop(0)
        else:
            ico_path = arg
    canvas = compose()
    with open(ico_path, 'wb') as f:
        f.write(ico_bytes(canvas))
    if preview:
        with open(preview, 'wb') as f:
            f.write(png_bytes(canvas, 8))


if __name__ == '__main__':
    main(sys.argv[1:])

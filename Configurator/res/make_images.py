#!/usr/bin/env python3
"""Draws the program's icon (icon128.png), its item-image strip (bitmap146.png)
and the icon of the desktop menu at the hicolor theme's sizes (hicolor/SIZE.png)
and as a scalable picture (hicolor/scalable.svg).

The strip is drawn for each screen scale the program picks from
(bitmap146@1.5x.png, bitmap146@2x.png): the same shapes on the finer grid, so
that a scaled screen shows them sharp instead of blown up. The 1.5x and 2x
icon are hicolor/48.png and hicolor/64.png.

Only the standard library: the pictures are drawn pixel by pixel and the PNG
bytes are written here. Run it from anywhere; it writes beside itself.
"""

import math
import os
import struct
import zlib

MAGENTA = (255, 0, 255)  # the strip's mask colour: these pixels are transparent
CLEAR_MAGENTA = MAGENTA + (0,)  # the finer strips' clear pixels, mask colour and transparent


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, fill, outline=None):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if d <= r - 0.5:
                    self.put(x, y, fill)
                elif outline and d <= r + 0.5:
                    self.put(x, y, outline)

    def polygon(self, points, colour):
        """Fills a polygon by testing pixel centres."""
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(points) - 1
                for i, (xi, yi) in enumerate(points):
                    xj, yj = points[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.put(x, y, colour)

    def glyphs(self, x, y, text, colour):
        """Draws text in a 3x5 pixel font, one column between letters."""
        for ch in text:
            for row, bits in enumerate(FONT[ch]):
                for col in range(3):
                    if bits[col] == "#":
                        self.put(x + col, y + row, colour)
            x += 4

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y0 + y, other.pixels[y][x])


class ScaledCanvas:
    """Canvas's drawing calls on its 16-unit grid, drawn `scale` times finer.

    Straight edges land on whole pixels, so boxes and frames stay as crisp as
    at 1x; round and slanted edges are smoothed: each pixel averages 4x4
    samples and is as opaque as the part of it the shapes cover. Strokes are
    as many pixels wide as the scale's whole part."""

    SAMPLES = 4

    def __init__(self, width, height, scale):
        self.scale = scale
        self.width, self.height = round(width * scale), round(height * scale)
        self.stroke = max(1, int(scale))
        n = self.SAMPLES
        self.samples = [[None] * (self.width * n) for _ in range(self.height * n)]

    def snap(self, v):  # a grid line to the pixel edge nearest to it
        return math.floor(v * self.scale + 0.5)

    def box(self, x0, y0, x1, y1, colour):  # whole pixels [x0, x1) x [y0, y1)
        n = self.SAMPLES
        for sy in range(max(0, y0 * n), min(self.height, y1) * n):
            row = self.samples[sy]
            for sx in range(max(0, x0 * n), min(self.width, x1) * n):
                row[sx] = colour

    def cover(self, left, top, right, bottom, inside, colour):
        """Sets the samples within the pixel bounds whose centre (in pixels) is inside."""
        n = self.SAMPLES
        for sy in range(max(0, math.floor(top * n)), min(self.height * n, math.ceil(bottom * n))):
            y = (sy + 0.5) / n
            row = self.samples[sy]
            for sx in range(max(0, math.floor(left * n)), min(self.width * n, math.ceil(right * n))):
                if inside((sx + 0.5) / n, y):
                    row[sx] = colour

    def put(self, x, y, colour):
        self.box(self.snap(x), self.snap(y), self.snap(x + 1), self.snap(y + 1), colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.box(self.snap(x0), self.snap(y0), self.snap(x1 + 1), self.snap(y1 + 1), colour)

    def frame(self, x0, y0, x1, y1, colour):
        left, top, right, bottom = self.snap(x0), self.snap(y0), self.snap(x1 + 1), self.snap(y1 + 1)
        t = self.stroke
        self.box(left, top, right, top + t, colour)
        self.box(left, bottom - t, right, bottom, colour)
        self.box(left, top, left + t, bottom, colour)
        self.box(right - t, top, right, bottom, colour)

    def line(self, x0, y0, x1, y1, colour):
        s, t = self.scale, self.stroke
        if x0 == x1 or y0 == y1:  # along the grid: whole pixels
            if x0 == x1:
                left = math.floor((x0 + 0.5) * s - t / 2 + 0.5)
                self.box(left, self.snap(min(y0, y1)), left + t, self.snap(max(y0, y1) + 1), colour)
            else:
                top = math.floor((y0 + 0.5) * s - t / 2 + 0.5)
                self.box(self.snap(min(x0, x1)), top, self.snap(max(x0, x1) + 1), top + t, colour)
            return
        ax, ay, bx, by = (x0 + 0.5) * s, (y0 + 0.5) * s, (x1 + 0.5) * s, (y1 + 0.5) * s
        half = s / 2
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy

        def near(x, y):
            k = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            return (x - ax - k * dx) ** 2 + (y - ay - k * dy) ** 2 <= half * half

        self.cover(min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half, near, colour)

    def disc(self, cx, cy, r, fill, outline=None):
        # Canvas fills the pixels whose centre lies within r - 0.5 of
        # (cx, cy) and rings them with one pixel more: on the grid, a disc
        # of radius r + 1 (with the ring) around the centre of pixel (cx, cy).
        s = self.scale
        x, y = (cx + 0.5) * s, (cy + 0.5) * s
        outer = (r + 1) * s if outline else r * s
        inner = outer - self.stroke if outline else outer
        if outline:
            self.cover(x - outer, y - outer, x + outer, y + outer,
                       lambda px, py: (px - x) ** 2 + (py - y) ** 2 <= outer * outer, outline)
        self.cover(x - inner, y - inner, x + inner, y + inner,
                   lambda px, py: (px - x) ** 2 + (py - y) ** 2 <= inner * inner, fill)

    def polygon(self, points, colour):
        scaled = [(x * self.scale, y * self.scale) for x, y in points]

        def inside(px, py):
            result = False
            j = len(scaled) - 1
            for i, (xi, yi) in enumerate(scaled):
                xj, yj = scaled[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        xs, ys = [x for x, _ in scaled], [y for _, y in scaled]
        self.cover(min(xs), min(ys), max(xs), max(ys), inside, colour)

    glyphs = Canvas.glyphs

    def image(self):
        """The picture as an RGBA canvas; uncovered pixels are clear magenta."""
        n = self.SAMPLES
        c = Canvas(self.width, self.height, CLEAR_MAGENTA)
        for py in range(self.height):
            for px in range(self.width):
                covered = [self.samples[py * n + sy][px * n + sx] for sy in range(n) for sx in range(n)]
                covered = [colour for colour in covered if colour is not None]
                if covered:
                    c.put(px, py, tuple(round(sum(v) / len(covered)) for v in zip(*covered))
                          + (round(255 * len(covered) / n ** 2),))
        return c


FONT = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
}

BLACK = (0, 0, 0)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
WHITE = (255, 255, 255)
BROWN = (150, 90, 30)
TAN = (222, 170, 100)
LIGHT_TAN = (245, 210, 150)
YELLOW = (240, 200, 60)
DARK_YELLOW = (180, 130, 20)
BLUE = (40, 90, 200)
LIGHT_BLUE = (150, 190, 240)
GREEN = (30, 150, 50)
RED = (200, 40, 40)


def tile(scale):
    return Canvas(16, 16, MAGENTA) if scale == 1 else ScaledCanvas(16, 16, scale)


def closed_box(scale):
    c = tile(scale)
    c.rect(2, 5, 13, 13, TAN)
    c.frame(2, 5, 13, 13, BROWN)
    c.rect(1, 3, 14, 5, LIGHT_TAN)
    c.frame(1, 3, 14, 5, BROWN)
    c.line(7, 6, 7, 12, BROWN)
    c.line(8, 6, 8, 12, BROWN)
    return c


def open_box(scale):
    c = tile(scale)
    c.rect(2, 7, 13, 14, TAN)
    c.frame(2, 7, 13, 14, BROWN)
    c.polygon([(2, 7), (0, 3), (4, 3), (6, 7)], LIGHT_TAN)   # left flap
    c.polygon([(10, 7), (12, 3), (16, 3), (14, 7)], LIGHT_TAN)  # right flap
    c.line(2, 7, 0, 3, BROWN)
    c.line(13, 7, 15, 3, BROWN)
    c.rect(3, 8, 12, 9, BROWN)  # the dark inside
    return c


def folder(scale, open_):
    c = tile(scale)
    c.rect(1, 3, 6, 5, DARK_YELLOW)
    c.rect(1, 5, 14, 13, DARK_YELLOW)
    c.rect(2, 6, 13, 12, YELLOW)
    if open_:
        c.polygon([(4, 8), (16, 8), (13, 14), (1, 14)], (250, 225, 120))
        c.line(4, 8, 15, 8, DARK_YELLOW)
        c.line(1, 14, 13, 14, DARK_YELLOW)
    return c


def list_bars(scale, expanded):
    c = tile(scale)
    for i, y in enumerate((2, 6, 10)):
        indent = 4 if expanded and i > 0 else 0
        c.rect(1 + indent, y, 2 + indent, y + 1, BLUE)
        c.rect(4 + indent, y, 14, y + 1, DARK)
    if expanded:
        c.line(1, 4, 1, 11, GREY)
        c.line(2, 7, 3, 7, GREY)
        c.line(2, 11, 3, 11, GREY)
    else:
        c.rect(1, 14, 14, 14, GREY)
    return c


def circle_down_arrow(scale):
    c = tile(scale)
    c.disc(7.5, 7.5, 7, LIGHT_BLUE, BLUE)
    c.polygon([(4, 6), (12, 6), (8, 11)], BLACK)
    return c


def check_mark(scale):
    c = tile(scale)
    for d in range(3):
        c.line(2, 8 + d, 6, 12 + d, GREEN)
        c.line(6, 12 + d, 13, 3 + d, GREEN)
    return c


def plain_circle(scale):
    c = tile(scale)
    c.disc(7.5, 7.5, 5, (120, 200, 120), GREEN)
    return c


def circle_with_star(scale):
    c = tile(scale)
    c.disc(7.5, 7.5, 7, (250, 230, 150), DARK_YELLOW)
    star = []
    for i in range(10):
        r = 5 if i % 2 == 0 else 2.2
        a = -math.pi / 2 + i * math.pi / 5
        star.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
    c.polygon(star, RED)
    return c


def three_dots(scale):
    c = tile(scale)
    c.frame(0, 3, 15, 12, GREY)
    c.rect(1, 4, 14, 11, (235, 235, 235))
    for x in (3, 7, 11):
        c.rect(x, 9, x + 1, 10, BLACK)
    return c


def abc(scale):
    c = tile(scale)
    c.glyphs(2, 5, "ABC", BLUE)
    c.line(2, 12, 12, 12, GREY)
    return c


def numbered_list(scale):
    c = tile(scale)
    for i, y in enumerate((1, 6, 11)):
        c.glyphs(0, y, str(i + 1), BLUE)
        c.rect(5, y + 2, 15, y + 2, DARK)
    return c


def arrow(scale):
    c = tile(scale)
    c.rect(1, 6, 9, 9, GREEN)
    c.polygon([(9, 2), (16, 8), (9, 14)], GREEN)
    return c


# Index order: 0, 1, 4, 5, 6, 8, 9 and 10 are the pictures the editor asks for.
STRIP = [
    closed_box, open_box, lambda s: folder(s, False), lambda s: folder(s, True),
    lambda s: list_bars(s, False), lambda s: list_bars(s, True), circle_down_arrow, check_mark,
    plain_circle, circle_with_star, three_dots, abc, numbered_list, arrow,
]
# The screen scales the strip is drawn for, and the file of each.
STRIP_FILES = {1: "bitmap146.png", 1.5: "bitmap146@1.5x.png", 2: "bitmap146@2x.png"}


def strip(scale=1):
    size = round(16 * scale)
    c = Canvas(size * len(STRIP), size, MAGENTA if scale == 1 else CLEAR_MAGENTA)
    for i, draw in enumerate(STRIP):
        drawn = draw(scale)
        c.paste(drawn if scale == 1 else drawn.image(), size * i, 0)
    return c


def icon():
    """A slider panel: the tool sets the game's options."""
    clear = (0, 0, 0, 0)
    c = Canvas(32, 32, clear)
    panel, edge = (52, 96, 176, 255), (24, 48, 110, 255)
    c.rect(2, 2, 29, 29, panel)
    c.frame(2, 2, 29, 29, edge)
    for corner in ((2, 2), (29, 2), (2, 29), (29, 29)):
        c.put(*corner, clear)
    for y, knob in ((9, 20), (16, 10), (23, 16)):
        c.rect(6, y - 1, 25, y, (210, 225, 250, 255))
        c.disc(knob + 0.5, y - 0.5, 3, (250, 200, 60, 255), (120, 80, 10, 255))
    return c


HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)


def smooth_icon(size):
    """The slider panel of icon() as shapes on its 32-unit grid, drawn at any size.

    Each pixel averages 4x4 samples, so the edges stay smooth when the picture is
    scaled up and the sliders stay readable when it is scaled down."""
    panel, edge = (52, 96, 176), (24, 48, 110)
    track, knob_fill, knob_edge = (210, 225, 250), (250, 200, 60), (120, 80, 10)
    sliders = ((9, 20), (16, 10), (23, 16))  # (track row, knob column) as in icon()

    def colour_at(x, y):  # a point on the grid, or None where the icon is clear
        for row, column in sliders:
            d = ((x - column - 1) ** 2 + (y - row) ** 2) ** 0.5
            if d <= 2.5:
                return knob_fill
            if d <= 3.5:
                return knob_edge
            if 6 <= x < 26 and row - 1 <= y < row + 1:
                return track
        # The panel's corners are rounded off by a quarter circle of radius 1.5.
        cx, cy = min(max(x, 3.5), 28.5), min(max(y, 3.5), 28.5)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > 1.5:
            return None
        return edge if d > 0.5 or not (3 <= x < 29 and 3 <= y < 29) else panel

    samples = 4
    c = Canvas(size, size, (0, 0, 0, 0))
    for py in range(size):
        for px in range(size):
            sums, covered = [0, 0, 0], 0
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_at((px + (sx + 0.5) / samples) * 32 / size,
                                       (py + (sy + 0.5) / samples) * 32 / size)
                    if colour:
                        covered += 1
                        sums = [a + b for a, b in zip(sums, colour)]
            if covered:
                c.put(px, py, tuple(round(v / covered) for v in sums)
                      + (round(255 * covered / samples ** 2),))
    return c


def scalable_icon():
    """The slider panel of smooth_icon() as an SVG picture on the same grid."""
    def colour(rgb):
        return "#%02x%02x%02x" % rgb

    panel, edge = (52, 96, 176), (24, 48, 110)
    track, knob_fill, knob_edge = (210, 225, 250), (250, 200, 60), (120, 80, 10)
    shapes = [
        f'<rect x="2" y="2" width="28" height="28" rx="1.5" fill="{colour(edge)}"/>',
        f'<rect x="3" y="3" width="26" height="26" rx="0.5" fill="{colour(panel)}"/>',
    ]
    for row, column in ((9, 20), (16, 10), (23, 16)):
        shapes.append(f'<rect x="6" y="{row - 1}" width="20" height="2" fill="{colour(track)}"/>')
    for row, column in ((9, 20), (16, 10), (23, 16)):
        shapes.append(f'<circle cx="{column + 1}" cy="{row}" r="3.5" fill="{colour(knob_edge)}"/>')
        shapes.append(f'<circle cx="{column + 1}" cy="{row}" r="2.5" fill="{colour(knob_fill)}"/>')
    body = "\n  ".join(shapes)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f'  {body}\n</svg>\n')


def png_bytes(canvas):
    alpha = len(canvas.pixels[0][0]) == 4
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in canvas.pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = [(name, strip(scale)) for scale, name in STRIP_FILES.items()] + [("icon128.png", icon())]
    for name, canvas in pictures:
        with open(os.path.join(here, name), "wb") as out:
            out.write(png_bytes(canvas))
    os.makedirs(os.path.join(here, "hicolor"), exist_ok=True)
    for size in HICOLOR_SIZES:
        with open(os.path.join(here, "hicolor", f"{size}.png"), "wb") as out:
            out.write(png_bytes(smooth_icon(size)))
    with open(os.path.join(here, "hicolor", "scalable.svg"), "w", encoding="utf-8") as out:
        out.write(scalable_icon())


if __name__ == "__main__":
    main()

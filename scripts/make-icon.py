#!/usr/bin/env python3
"""Draws Tovrel's icon and writes it as the window's .ico and the desktop's PNG and SVG files.

The drawing is a function of a point in the unit square, sampled 4x4 times per pixel. The
.ico holds twelve images: 48, 32, 24 and 16 pixels at 16 colours, then at 256 colours,
then at 32 bits with alpha. The SVG draws the same shapes as vectors, for desktops that
scale the icon to sizes the PNG files do not have. Run it from the project folder:

    python3 scripts/make-icon.py
"""
import struct
import zlib

BLUE_TOP = (70, 130, 225)
BLUE_BOTTOM = (30, 80, 170)
PAPER = (250, 250, 250)
FOLD = (200, 210, 225)
INK = (150, 160, 175)
ORANGE = (245, 150, 30)
WHITE = (255, 255, 255)


def rounded_box(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """The drawing: a blue tile, a sheet of paper, and an orange badge with an arrow."""
    badge = (x - 0.70) ** 2 + (y - 0.70) ** 2
    if badge <= 0.24 ** 2:
        # A right-pointing arrow: a shaft and a head.
        shaft = 0.56 <= x <= 0.74 and abs(y - 0.70) <= 0.045
        head = 0.72 <= x <= 0.86 and abs(y - 0.70) <= (0.86 - x) * 0.9
        return WHITE if shaft or head else ORANGE
    if 0.20 <= x <= 0.62 and 0.14 <= y <= 0.82:
        # The top right corner is folded over.
        if x > 0.50 and y < 0.14 + (x - 0.50):
            return tile(y)
        if x > 0.50 and y < 0.26:
            return FOLD
        for line in (0.34, 0.44, 0.54, 0.64):
            if abs(y - line) <= 0.022 and 0.27 <= x <= 0.55:
                return INK
        return PAPER
    if rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.18):
        return tile(y)
    return None


def tile(y):
    return tuple(round(a + (b - a) * y) for a, b in zip(BLUE_TOP, BLUE_BOTTOM))


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    samples = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += c[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(t / covered) for t in total) + (round(255 * covered / samples ** 2),))
        rows.append(row)
    return rows


# The 16 colours of the standard Windows palette.
PALETTE_16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
              (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
# 256 colours: a 6x6x6 cube, then greys.
PALETTE_256 = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
PALETTE_256 += [(round(i * 255 / 39),) * 3 for i in range(40)]


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((p - c) ** 2 for p, c in zip(palette[i], colour)))


def and_mask(rows, size):
    """The transparency mask: one bit a pixel, set where the pixel is transparent."""
    stride = ((size + 31) // 32) * 4
    data = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bytes(bits)
    return data


def dib(rows, size, bits):
    """A device-independent bitmap as an .ico stores it: header, palette, pixels, mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    if bits == 32:
        pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
        return header + pixels + and_mask(rows, size)
    palette = PALETTE_16 if bits == 4 else PALETTE_256
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    stride = ((size * bits + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (r, g, b, a) in enumerate(row):
            index = nearest(palette, (r, g, b)) if a >= 128 else 0
            if bits == 8:
                line[x] = index
            else:
                line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    return header + table + pixels + and_mask(rows, size)


def ico(images):
    """images: (size, bits, data) in their order in the file."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        colours = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    """The shapes of colour_at as SVG, in a 256-unit square, painted in the same order."""
    scale = 256

    def n(value):
        return f"{value * scale:g}"

    def hex_colour(colour):
        return "#" + "".join(f"{c:02x}" for c in colour)

    def polygon(points, colour):
        coordinates = " ".join(f"{n(x)},{n(y)}" for x, y in points)
        return f'  <polygon points="{coordinates}" fill="{hex_colour(colour)}"/>\n'

    def rect(x0, y0, x1, y1, colour):
        return (f'  <rect x="{n(x0)}" y="{n(y0)}" width="{n(x1 - x0)}" height="{n(y1 - y0)}" '
                f'fill="{hex_colour(colour)}"/>\n')

    # tile(y) runs from BLUE_TOP at the top of the square to BLUE_BOTTOM at its foot.
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{scale}" height="{scale}" '
           f'viewBox="0 0 {scale} {scale}">\n'
           '  <defs>\n'
           f'    <linearGradient id="tile" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
           f'y2="{scale}">\n'
           f'      <stop offset="0" stop-color="{hex_colour(BLUE_TOP)}"/>\n'
           f'      <stop offset="1" stop-color="{hex_colour(BLUE_BOTTOM)}"/>\n'
           '    </linearGradient>\n'
           '  </defs>\n'
           f'  <rect x="{n(0.04)}" y="{n(0.04)}" width="{n(0.92)}" height="{n(0.92)}" '
           f'rx="{n(0.18)}" fill="url(#tile)"/>\n')
    # The paper without its folded-over corner, then the fold, then the lines of ink.
    out += polygon([(0.20, 0.14), (0.50, 0.14), (0.62, 0.26), (0.62, 0.82), (0.20, 0.82)], PAPER)
    out += polygon([(0.50, 0.14), (0.62, 0.26), (0.50, 0.26)], FOLD)
    for line in (0.34, 0.44, 0.54, 0.64):
        out += rect(0.27, line - 0.022, 0.55, line + 0.022, INK)
    out += f'  <circle cx="{n(0.70)}" cy="{n(0.70)}" r="{n(0.24)}" fill="{hex_colour(ORANGE)}"/>\n'
    out += rect(0.56, 0.70 - 0.045, 0.74, 0.70 + 0.045, WHITE)
    half_head = (0.86 - 0.72) * 0.9
    out += polygon([(0.72, 0.70 - half_head), (0.86, 0.70), (0.72, 0.70 + half_head)], WHITE)
    return out + "</svg>\n"


def main():
    sizes = (48, 32, 24, 16)
    drawn = {size: render(size) for size in sizes + (64, 128, 256)}
    images = [(size, bits, dib(drawn[size], size, bits)) for bits in (4, 8, 32) for size in sizes]
    with open("app/resources/tovrel.ico", "wb") as f:
        f.write(ico(images))
    for size in (16, 24, 32, 48, 64, 128, 256):
        with open(f"app/resources/icons/tovrel-{size}.png", "wb") as f:
            f.write(png(drawn[size], size))
    with open("app/resources/icons/tovrel.svg", "w", encoding="ascii") as f:
        f.write(svg())


if __name__ == "__main__":
    main()

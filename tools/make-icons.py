#!/usr/bin/env python3
"""Draws the program's small pictures into resources/:

  beacon.png  16 x 16, 16-colour palette with one transparent entry: a beacon mast
              sending radio waves, the icon shown on the map at the beacon on the air.
  korvel.png  32 x 32 RGBA window icon: a globe with a yellow great-circle path.
  info.png    150 x 150 RGBA picture of the Info tab: the globe with a mast on it
              sending radio waves along a path across the Atlantic.

The globes are orthographic views of resources/daymap.png (made by tools/make-maps.sh
from the NASA Blue Marble, public domain); everything else is drawn here: the beacon icon
pixel by pixel, the other two at four times their size and averaged down, which smooths
the edges. Only the Python standard library is used, and the output is byte-for-byte the
same on every run.

Usage: python3 tools/make-icons.py   (after tools/make-maps.sh)
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "resources")
SS = 4  # supersampling factor


# ---------------------------------------------------------------- PNG in and out

def read_png_rgb(path):
    """Reads an 8-bit RGB, non-interlaced PNG (what make-maps.sh writes for the day map)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, ctype, interlace) != (8, 2, 0):
                raise ValueError(path + ": expected 8-bit RGB without interlace")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, width, height, ctype, depth, raw_rows, palette=None, trns=None):
    out = b"\x89PNG\r\n\x1a\n"
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, 0))
    if palette is not None:
        out += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += png_chunk(b"tRNS", bytes(trns))
    out += png_chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + bytes(r) for r in raw_rows), 9))
    out += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------- drawing

class Canvas:
    """A supersampled RGBA canvas; shapes are painted opaque, edges smoothed by downsampling."""

    def __init__(self, size):
        self.size = size
        self.n = size * SS
        self.px = [[None] * self.n for _ in range(self.n)]

    def put(self, x, y, colour):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = colour

    def disc(self, cx, cy, r, colour):
        """Disc in picture units (centre, radius); colour may be a function of (x, y)."""
        s = SS
        for y in range(max(0, int((cy - r) * s)), min(self.n, int((cy + r) * s) + 2)):
            fy = (y + 0.5) / s - cy
            for x in range(max(0, int((cx - r) * s)), min(self.n, int((cx + r) * s) + 2)):
                fx = (x + 0.5) / s - cx
                if fx * fx + fy * fy <= r * r:
                    c = colour(fx, fy) if callable(colour) else colour
                    if c is not None:
                        self.px[y][x] = c

    def polyline(self, points, width, colour):
        """Stroke through the points with round ends and joins."""
        r = width / 2
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * SS * 2))
            for i in range(steps + 1):
                t = i / steps
                self.stamp(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, colour)
        if len(points) == 1:
            self.stamp(points[0][0], points[0][1], r, colour)

    def stamp(self, cx, cy, r, colour):
        s = SS
        rr = (r * s) ** 2
        for y in range(int((cy - r) * s), int((cy + r) * s) + 2):
            dy = y + 0.5 - cy * s
            for x in range(int((cx - r) * s), int((cx + r) * s) + 2):
                dx = x + 0.5 - cx * s
                if dx * dx + dy * dy <= rr:
                    self.put(x, y, colour)

    def pixels(self):
        """Averages each SS x SS block: rows of (r, g, b, a) tuples, 0..255."""
        rows = []
        for Y in range(self.size):
            row = []
            for X in range(self.size):
                r = g = b = a = 0.0
                for y in range(Y * SS, Y * SS + SS):
                    for x in range(X * SS, X * SS + SS):
                        c = self.px[y][x]
                        if c is not None:
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            a += 1
                if a == 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append((int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5),
                                int(a * 255 / (SS * SS) + 0.5)))
            rows.append(row)
        return rows


def save_rgba(canvas, name):
    rows = [[v for p in row for v in p] for row in canvas.pixels()]
    write_png(os.path.join(RES, name), canvas.size, canvas.size, 6, 8, rows)


# ---------------------------------------------------------------- the globe

class Globe:
    """Orthographic view of the day map, centred on (lat0, lon0), degrees, east positive."""

    def __init__(self, daymap, lat0, lon0):
        self.w, self.h, self.rows = daymap
        self.phi0 = math.radians(lat0)
        self.lam0 = math.radians(lon0)

    def sample(self, lat, lon):
        # Column x shows longitude -180 + x / 1.75, row y latitude 90 - y x 90 / 157.
        x = ((lon + 180.0) * 1.75) % self.w
        y = min(max((90.0 - lat) * 157.0 / 90.0, 0.0), self.h - 1.0)
        x0, y0 = int(x), int(y)
        x1, y1 = (x0 + 1) % self.w, min(y0 + 1, self.h - 1)
        tx, ty = x - x0, y - y0
        out = []
        for ch in range(3):
            top = self.rows[y0][x0 * 3 + ch] * (1 - tx) + self.rows[y0][x1 * 3 + ch] * tx
            bot = self.rows[y1][x0 * 3 + ch] * (1 - tx) + self.rows[y1][x1 * 3 + ch] * tx
            out.append(top * (1 - ty) + bot * ty)
        return out

    def shade(self, radius):
        """Colour function for Canvas.disc: the map seen on the sphere, lit from the upper left."""
        light = (-0.45, 0.55, 0.70)
        norm = math.sqrt(sum(v * v for v in light))
        light = tuple(v / norm for v in light)
        sp, cp = math.sin(self.phi0), math.cos(self.phi0)

        def colour(fx, fy):
            x, y = fx / radius, -fy / radius
            rho2 = x * x + y * y
            if rho2 > 1.0:
                return None
            z = math.sqrt(1.0 - rho2)
            lat = math.degrees(math.asin(max(-1.0, min(1.0, z * sp + y * cp))))
            lon = math.degrees(self.lam0 + math.atan2(x, z * cp - y * sp))
            lon = (lon + 180.0) % 360.0 - 180.0
            r, g, b = self.sample(lat, lon)
            lit = 0.30 + 0.85 * max(0.0, x * light[0] + y * light[1] + z * light[2])
            rim = max(0.0, (math.sqrt(rho2) - 0.80) / 0.20) ** 2 * 0.45  # thin blue air
            return (min(255.0, (r * lit) * (1 - rim) + 110 * rim),
                    min(255.0, (g * lit) * (1 - rim) + 160 * rim),
                    min(255.0, (b * lit) * (1 - rim) + 255 * rim))
        return colour

    def project(self, lat, lon, cx, cy, radius):
        """Picture point of (lat, lon) on the globe drawn at (cx, cy), or None on the far side."""
        phi, lam = math.radians(lat), math.radians(lon)
        cosc = (math.sin(self.phi0) * math.sin(phi)
                + math.cos(self.phi0) * math.cos(phi) * math.cos(lam - self.lam0))
        if cosc < 0:
            return None
        x = math.cos(phi) * math.sin(lam - self.lam0)
        y = (math.cos(self.phi0) * math.sin(phi)
             - math.sin(self.phi0) * math.cos(phi) * math.cos(lam - self.lam0))
        return (cx + x * radius, cy - y * radius)


def great_circle(lat1, lon1, lat2, lon2, n):
    """n + 1 points from (lat1, lon1) to (lat2, lon2), degrees, east positive."""
    p1, l1, p2, l2 = map(math.radians, (lat1, lon1, lat2, lon2))
    a = (math.cos(p1) * math.cos(l1), math.cos(p1) * math.sin(l1), math.sin(p1))
    b = (math.cos(p2) * math.cos(l2), math.cos(p2) * math.sin(l2), math.sin(p2))
    omega = math.acos(max(-1.0, min(1.0, sum(u * v for u, v in zip(a, b)))))
    pts = []
    for i in range(n + 1):
        t = i / n
        ka = math.sin((1 - t) * omega) / math.sin(omega)
        kb = math.sin(t * omega) / math.sin(omega)
        v = [ka * u + kb * w for u, w in zip(a, b)]
        pts.append((math.degrees(math.asin(v[2])), math.degrees(math.atan2(v[1], v[0]))))
    return pts


def path_on_globe(globe, ends, cx, cy, radius):
    pts = [globe.project(lat, lon, cx, cy, radius) for lat, lon in great_circle(*ends, 60)]
    return [p for p in pts if p is not None]


def waves(cx, cy, radii, centre_deg, spread_deg):
    """Arcs of radio waves around (cx, cy), opening toward centre_deg (0 = right, 90 = up)."""
    arcs = []
    for r in radii:
        arc = []
        for i in range(25):
            a = math.radians(centre_deg - spread_deg / 2 + spread_deg * i / 24)
            arc.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        arcs.append(arc)
    return arcs


# Colours
BLACK = (0, 0, 0)
MAST = (70, 70, 78)
RED = (220, 30, 30)
YELLOW = (255, 230, 0)
WAVE = (255, 120, 0)

LONDON_NEW_YORK = (51.5, -0.1, 40.7, -74.0)


def make_window_icon(daymap):
    c = Canvas(32)
    g = Globe(daymap, 30.0, -30.0)
    c.disc(16, 16, 15.2, (20, 30, 60))
    c.disc(16, 16, 14.5, g.shade(14.5))
    c.polyline(path_on_globe(g, LONDON_NEW_YORK, 16, 16, 14.5), 1.6, YELLOW)
    save_rgba(c, "korvel.png")


def make_info_picture(daymap):
    c = Canvas(150)
    cx, cy, r = 75.0, 91.0, 56.0
    g = Globe(daymap, 32.0, -35.0)
    c.disc(cx, cy, r + 1.5, (20, 30, 60))
    c.disc(cx, cy, r, g.shade(r))
    c.polyline(path_on_globe(g, LONDON_NEW_YORK, cx, cy, r), 2.5, YELLOW)
    # A lattice mast standing on London, sending waves toward the far end of the path.
    foot = g.project(51.5, -0.1, cx, cy, r)
    fx, fy = foot
    top = (fx + 3.0, fy - 32.0)
    left, right = (fx - 6.0, fy), (fx + 6.0, fy)
    for a, b in ((left, top), (right, top)):
        c.polyline([a, b], 2.2, MAST)
    for k in range(1, 6):  # cross braces
        t0, t1 = (k - 1) / 5, k / 5
        pl = (left[0] + (top[0] - left[0]) * t0, left[1] + (top[1] - left[1]) * t0)
        pr = (right[0] + (top[0] - right[0]) * t1, right[1] + (top[1] - right[1]) * t1)
        c.polyline([pl, pr], 1.2, MAST)
        pr0 = (right[0] + (top[0] - right[0]) * t0, right[1] + (top[1] - right[1]) * t0)
        pl1 = (left[0] + (top[0] - left[0]) * t1, left[1] + (top[1] - left[1]) * t1)
        c.polyline([pr0, pl1], 1.2, MAST)
    c.polyline([left, right], 2.2, MAST)
    for arc in waves(top[0], top[1], (9, 16, 23), 160.0, 70.0):
        c.polyline(arc, 3.0, WAVE)
    for arc in waves(top[0], top[1], (9, 16, 23), 20.0, 70.0):
        c.polyline(arc, 3.0, WAVE)
    c.disc(top[0], top[1], 3.2, RED)
    save_rgba(c, "info.png")


# The beacon icon is pixel art: at 16 x 16 a hand-placed glyph is crisper than a scaled
# drawing. Each letter is one entry of its 16-colour palette; '.' is the transparent entry 0.
BEACON_PALETTE = [
    (0, 0, 0), BLACK, RED, YELLOW, WAVE, (205, 205, 210), (140, 140, 148), (60, 60, 68),
    (255, 255, 255), (128, 0, 0), (0, 128, 0), (0, 0, 128), (128, 128, 0), (128, 0, 128),
    (0, 128, 128), (192, 192, 192),
]
BEACON_KEYS = ".KRYOWGD"
BEACON_GLYPH = [
    ".O............O.",
    "O..Y...KK...Y..O",
    "O.Y...KRRK...Y.O",
    "O.Y...KRRK...Y.O",
    "O..Y...KK...Y..O",
    ".O.....DD.....O.",
    "......DWWD......",
    "......DWWD......",
    ".....DWGGWD.....",
    ".....DGWWGD.....",
    ".....DWGGWD.....",
    "....DWGWWGWD....",
    "....DGWGGWGD....",
    "....DWGWWGWD....",
    "...DWGWGGWGWD...",
    "...DDDDDDDDDD...",
]


def make_beacon_icon():
    rows = []
    for text in BEACON_GLYPH:
        assert len(text) == 16 and text == text[::-1], text  # the glyph is symmetric
        idx = [BEACON_KEYS.index(ch) for ch in text]
        rows.append(bytes((idx[i] << 4) | idx[i + 1] for i in range(0, 16, 2)))
    write_png(os.path.join(RES, "beacon.png"), 16, 16, 3, 4, rows,
              palette=BEACON_PALETTE, trns=[0])


def main():
    daymap = read_png_rgb(os.path.join(RES, "daymap.png"))
    make_beacon_icon()
    make_window_icon(daymap)
    make_info_picture(daymap)


if __name__ == "__main__":
    main()

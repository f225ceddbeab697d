#!/usr/bin/env python3
"""Draws the about page's animation and assembles it into mivra.gif.

A yellow capital M with red shading on black twists, is blown apart by a mushroom-shaped
explosion and forms again: 82 frames of 51 x 45 pixels, each with its own delay, looping.
The frames are drawn here as PPM files; ImageMagick's convert makes the GIF.

usage: make_animation.py [output.gif]
"""

import math
import os
import random
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 51, 45
SUPERSAMPLE = 3
CENTRE_X = 25.0
BLACK = (0, 0, 0)

# The letter's outline, clockwise from its lower left corner.
LETTER = [(8, 38), (8, 6), (15, 6), (25, 21), (35, 6), (42, 6), (42, 38), (35, 38),
          (35, 18), (27, 30), (23, 30), (15, 18), (15, 38)]


def inside(x, y):
    """Even-odd rule against the letter's outline."""
    result = False
    for (x1, y1), (x2, y2) in zip(LETTER, LETTER[1:] + LETTER[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def letter_colour(x, y):
    """The letter's face: yellow, lit at its upper left edges, red in its lower right ones."""
    if not inside(x, y):
        return None
    if not inside(x + 1.6, y + 1.6):
        return (200, 20, 0)
    if not inside(x + 3.0, y + 3.0):
        return (240, 110, 0)
    if not inside(x - 1.2, y - 1.2):
        return (255, 255, 170)
    shade = (y - 6) / 32.0
    return (255, int(235 - 60 * shade), int(40 - 40 * shade))


def mix(colour, other, amount):
    return tuple(int(round(c + (o - c) * amount)) for c, o in zip(colour, other))


def render(sample):
    """A frame from sample(x, y) -> colour or None, averaged over sub-pixels."""
    frame = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0, 0, 0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    colour = sample(px + (sx + 0.5) / SUPERSAMPLE, py + (sy + 0.5) / SUPERSAMPLE)
                    if colour:
                        total = [t + c for t, c in zip(total, colour)]
            row.append(tuple(t // SUPERSAMPLE ** 2 for t in total))
        frame.append(row)
    return frame


def still_letter():
    return render(letter_colour)


def twisted_letter(phase, twist):
    """Each row turns about the vertical axis, the rows further apart turning further."""
    def sample(x, y):
        angle = phase + twist * (y - 22.0) / 32.0
        scale = math.cos(angle)
        if abs(scale) < 0.06:
            return None
        colour = letter_colour(CENTRE_X + (x - CENTRE_X) / scale, y)
        if colour and scale < 0:
            colour = mix(colour, (150, 0, 0), 0.55)  # the letter's back
        return colour
    return render(sample)


def glowing_letter(heat):
    return render(lambda x, y: (c := letter_colour(x, y)) and mix(c, (255, 255, 255), heat))


class Fragment:
    """A 2 x 2 piece of the letter with its pixels and its flight."""

    def __init__(self, x, y, pixels, rng):
        self.home = (x, y)
        self.pixels = pixels
        dx, dy = x + 1 - CENTRE_X, y + 1 - 26.0
        distance = math.hypot(dx, dy) or 1.0
        speed = rng.uniform(1.2, 3.4)
        self.velocity = (dx / distance * speed, dy / distance * speed - rng.uniform(0.6, 1.8))

    def position(self, t):
        gravity = 0.1
        return (self.home[0] + self.velocity[0] * t,
                self.home[1] + self.velocity[1] * t + 0.5 * gravity * t * t)


def fragments(letter, rng):
    pieces = []
    for y in range(0, HEIGHT, 2):
        for x in range(0, WIDTH, 2):
            pixels = [(dx, dy, letter[y + dy][x + dx]) for dy in (0, 1) for dx in (0, 1)
                      if y + dy < HEIGHT and x + dx < WIDTH and letter[y + dy][x + dx] != BLACK]
            if pixels:
                pieces.append(Fragment(x, y, pixels, rng))
    return pieces


def blank():
    return [[BLACK] * WIDTH for _ in range(HEIGHT)]


def draw_fragments(frame, pieces, t, cooling):
    for piece in pieces:
        fx, fy = piece.position(t)
        for dx, dy, colour in piece.pixels:
            px, py = int(round(fx + dx)), int(round(fy + dy))
            if 0 <= px < WIDTH and 0 <= py < HEIGHT:
                frame[py][px] = mix(colour, (90, 0, 0), cooling)


def fire_colour(heat):
    """White through yellow, orange and red to the grey of smoke as the fire cools."""
    stops = [(0.0, (40, 36, 34)), (0.25, (110, 20, 0)), (0.45, (220, 50, 0)),
             (0.7, (255, 170, 0)), (0.85, (255, 240, 90)), (1.0, (255, 255, 255))]
    for (h1, c1), (h2, c2) in zip(stops, stops[1:]):
        if heat <= h2:
            return mix(c1, c2, (heat - h1) / (h2 - h1))
    return stops[-1][1]


def draw_mushroom(frame, age, fade):
    """The fireball rises on its stem and rolls out into the mushroom's cap."""
    rise = min(age / 0.7, 1.0)
    cap_y = 27 - 15 * rise
    cap_rx, cap_ry = 4 + 13 * rise, 3 + 5 * rise
    stem_half = 1.5 + 1.5 * rise
    heat = max(0.0, 1.0 - age * 0.9)
    for py in range(HEIGHT):
        for px in range(WIDTH):
            x, y = px + 0.5, py + 0.5
            cap = ((x - CENTRE_X) / cap_rx) ** 2 + ((y - cap_y) / cap_ry) ** 2
            # The cap rolls: its underside curls back towards the stem.
            curl = y > cap_y and abs(x - CENTRE_X) < cap_rx * 0.45 and cap > 0.45
            stem = y > cap_y and abs(x - CENTRE_X) < stem_half * (1 + (y - cap_y) / 30)
            skirt = y > 40 and abs(x - CENTRE_X) < 4 + 14 * rise * (y - 40) / 5
            if (cap <= 1 and not curl) or stem or (skirt and rise > 0.3):
                billow = 0.12 * math.sin(px * 1.7 + py * 0.9 + age * 9) * math.sin(py * 1.3)
                core = 0.25 * max(0.0, 1 - cap) if cap <= 1 else 0.0
                colour = fire_colour(max(0.0, min(1.0, heat + core + billow)))
                frame[py][px] = mix(colour, BLACK, fade)


def write_ppm(path, frame):
    with open(path, "wb") as file:
        file.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT))
        file.write(bytes(channel for row in frame for pixel in row for channel in pixel))


def frames_and_delays():
    """The frames with their delays in hundredths of a second."""
    rng = random.Random(1)
    letter = still_letter()
    pieces = fragments(letter, rng)
    sequence = [(letter, 200)]

    twists = 28
    for i in range(1, twists + 1):
        t = i / (twists + 1)
        sequence.append((twisted_letter(2 * math.pi * t, math.pi * math.sin(math.pi * t)), 15))
    sequence.append((letter, 200))

    for heat, delay in ((0.25, 20), (0.5, 20), (0.75, 20), (1.0, 30)):
        sequence.append((glowing_letter(heat), delay))

    blast = 24
    for i in range(blast):
        frame = blank()
        draw_mushroom(frame, i / (blast - 1), 0.0)
        draw_fragments(frame, pieces, i * 1.2, min(1.0, i / 12))
        sequence.append((frame, 25))

    for i in range(1, 5):
        frame = blank()
        draw_mushroom(frame, 1.0, i / 5)
        sequence.append((frame, 50))
    sequence.append((blank(), 200))

    gather = 18
    for i in range(gather):
        remaining = 1 - (i + 1) / gather
        frame = blank()
        draw_fragments(frame, pieces, 18 * remaining, remaining)
        sequence.append((frame, 25))
    sequence.append((letter, 200))
    return sequence


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "mivra.gif")
    sequence = frames_and_delays()
    delays = [delay for _, delay in sequence]
    assert len(sequence) == 82, len(sequence)
    assert sum(delays) == 2560, sum(delays)
    assert all(15 <= delay <= 200 for delay in delays)
    with tempfile.TemporaryDirectory() as folder:
        command = ["convert", "-loop", "0"]
        for number, (frame, delay) in enumerate(sequence):
            path = os.path.join(folder, "frame%02d.ppm" % number)
            write_ppm(path, frame)
            command += ["-delay", str(delay), path]
        subprocess.run(command + [output], check=True)


if __name__ == "__main__":
    main()

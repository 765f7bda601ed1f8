"""The outlines the stand-in figures are drawn in: a soldier, a general, a head, a rider, a keep, a tower...

A shape is a list of parts in the unit square (x right, y down), each filled
with a role: MAIN is the figure's own colour (a team's, for a city), the other
roles fixed colours (skin, wood, stone...), CUT clears what an earlier part
filled. The edge of every filled area is drawn dark, so a figure reads against
any ground. tools/make_standin_res.py names the shapes in its lists and calls
picture() for the pixels.
"""

import functools
import math

CUT, MAIN, DARK, LIGHT, EDGE, SKIN, WOOD, STEEL, STONE, SHADE, GOLD, HOLE = range(12)

FIXED = {EDGE: (30, 28, 34), SKIN: (235, 195, 155), WOOD: (130, 88, 48), STEEL: (205, 210, 220),
         STONE: (160, 152, 138), SHADE: (110, 104, 94), GOLD: (250, 212, 60), HOLE: (24, 22, 30)}


def rect(x0, y0, x1, y1, role):
    return ("rect", (x0, y0, x1, y1), role)


def ellipse(cx, cy, rx, ry, role):
    return ("ellipse", (cx, cy, rx, ry), role)


def poly(points, role):
    return ("poly", points, role)


def bar(x0, y0, x1, y1, width, role):
    """A stick from (x0, y0) to (x1, y1), `width` wide."""
    length = math.hypot(x1 - x0, y1 - y0) or 1
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    return poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], role)


def crenels(x0, x1, y0, y1, count, role):
    """Battlements: `count` teeth between x0 and x1."""
    step = (x1 - x0) / (2 * count - 1)
    return [rect(x0 + 2 * i * step, y0, x0 + (2 * i + 1) * step, y1, role) for i in range(count)]


def soldier(weapon):
    parts = [rect(.34, .66, .47, .98, DARK), rect(.53, .66, .66, .98, DARK), rect(.28, .3, .72, .68, MAIN),
             rect(.28, .56, .72, .61, WOOD), rect(.16, .32, .28, .6, MAIN), rect(.72, .32, .84, .6, MAIN),
             ellipse(.5, .2, .15, .11, SKIN), ellipse(.5, .12, .17, .08, STEEL)]
    if weapon == "spear":
        parts += [rect(.86, .04, .94, .96, WOOD), poly([(.9, 0), (.84, .1), (.96, .1)], STEEL)]
    elif weapon == "bow":
        parts += [ellipse(.12, .45, .11, .32, WOOD), ellipse(.16, .45, .08, .28, CUT), rect(.08, .14, .1, .76, LIGHT)]
    return parts


def rider():
    return [rect(.2, .66, .28, .98, WOOD), rect(.62, .66, .7, .98, WOOD), ellipse(.45, .62, .34, .14, WOOD),
            poly([(.72, .58), (.9, .34), (.98, .42), (.8, .66)], WOOD), rect(.36, .28, .6, .6, MAIN),
            ellipse(.48, .18, .12, .1, SKIN), ellipse(.48, .11, .14, .07, STEEL), bar(.2, .5, .98, .06, .05, STEEL)]


def general():
    """A commander: plumed helmet, cape behind, sword raised, a gold star on the chest."""
    return [poly([(.22, .3), (.78, .3), (.86, .96), (.14, .96)], DARK), rect(.36, .66, .47, .98, SHADE),
            rect(.53, .66, .64, .98, SHADE), rect(.3, .3, .7, .68, MAIN), rect(.3, .58, .7, .63, GOLD),
            ellipse(.5, .44, .06, .05, GOLD), rect(.18, .32, .3, .58, MAIN), rect(.7, .32, .82, .58, MAIN),
            ellipse(.5, .2, .13, .1, SKIN), ellipse(.5, .12, .15, .07, GOLD), poly([(.5, .06), (.62, 0), (.56, .1)], MAIN),
            bar(.78, .56, .94, .08, .05, STEEL), rect(.72, .5, .88, .54, GOLD)]


def head(sex):
    """A player's head and shoulders; long hair for a girl."""
    parts = [ellipse(.5, 1.02, .42, .3, MAIN), rect(.43, .6, .57, .76, SKIN)]
    if sex == "girl":  # hair falling to the shoulders either side of the face
        parts += [ellipse(.5, .42, .29, .28, WOOD), rect(.21, .4, .33, .74, WOOD), rect(.67, .4, .79, .74, WOOD)]
    parts += [ellipse(.5, .45, .22, .25, SKIN), ellipse(.5, .28, .24, .13, WOOD),
              ellipse(.42, .46, .03, .04, HOLE), ellipse(.58, .46, .03, .04, HOLE), rect(.45, .58, .55, .6, SHADE)]
    return parts


def avatar_part(part, width, height):
    """A piece of a player's figure, drawn where it lies on the figure: the pieces stand centred on one point, one
    over another (face, hair, clothes), each on a picture of its own size. Points are given from that centre in
    pixels (y down) and placed on the piece's picture."""
    def at(x, y):
        return .5 + x / width, .5 + y / height

    def box(x0, y0, x1, y1, role):
        return rect(*at(x0, y0), *at(x1, y1), role)

    def oval(cx, cy, rx, ry, role):
        return ellipse(*at(cx, cy), rx / width, ry / height, role)

    locks = [box(-32, -20, -22, 36, MAIN), box(22, -20, 32, 36, MAIN)]
    parts = {
        "face": [box(-10, 20, 10, 42, SKIN), oval(-26, 2, 5, 8, SKIN), oval(26, 2, 5, 8, SKIN),
                 oval(0, 0, 26, 30, SKIN), oval(-10, -2, 3, 4, HOLE), oval(10, -2, 3, 4, HOLE),
                 box(-7, 14, 7, 16, SHADE)],
        "short_hair": [oval(0, -18, 30, 13, MAIN), box(-28, -18, -22, 4, MAIN), box(22, -18, 28, 4, MAIN)],
        "short_hair_sides": [box(-28, -15, -22, 4, MAIN), box(22, -15, 28, 4, MAIN)],
        "long_hair": [oval(0, -18, 31, 14, MAIN)] + locks,
        "long_hair_sides": locks,
        "clothes": [oval(0, 62, 62, 32, MAIN), poly([at(-10, 31), at(0, 44), at(10, 31)], SKIN)],
    }
    return parts[part]


def star():
    """A five-pointed star."""
    points = [(.5 + (.48 if i % 2 == 0 else .2) * math.sin(math.pi * i / 5),
               .54 - (.48 if i % 2 == 0 else .2) * math.cos(math.pi * i / 5)) for i in range(10)]
    return [poly(points, MAIN)]


def tick():
    """A check mark: a short stroke down to the foot and a long one up to the right."""
    return [bar(.16, .52, .42, .8, .16, MAIN), bar(.38, .8, .86, .2, .16, MAIN)]


def coin():
    """A gold coin: a rim round a lighter face with a bar struck in it."""
    return [ellipse(.5, .5, .46, .46, MAIN), ellipse(.5, .5, .32, .32, LIGHT), rect(.44, .3, .56, .7, DARK)]


def gem():
    """A cut gem: a diamond with a lighter facet down its middle."""
    return [poly([(.5, .05), (.94, .4), (.5, .95), (.06, .4)], MAIN),
            poly([(.5, .05), (.68, .4), (.5, .95), (.32, .4)], LIGHT)]


def bolt():
    """A bolt of lightning, the sign of action power: a zigzag from the top right down to a point at the bottom."""
    return [poly([(.62, .04), (.2, .56), (.46, .56), (.34, .96), (.8, .4), (.54, .4), (.7, .04)], MAIN)]


def spear():
    """A spear lying across the picture above its foot: a wooden shaft, a steel head at the top right."""
    return [bar(.14, .76, .74, .3, .08, WOOD), poly([(.94, .06), (.64, .22), (.78, .36)], STEEL)]


def ring():
    """A ring round a clear middle: the mark round what the guide asks to be tapped."""
    return [ellipse(.5, .5, .47, .47, MAIN), ellipse(.5, .5, .33, .33, CUT)]


def pointer():
    """An arrow pointing down: "tap here", "tap to go on"."""
    return [rect(.38, .04, .62, .5, MAIN), poly([(.1, .46), (.9, .46), (.5, .96)], MAIN)]


def adviser():
    """The guide's adviser: a bare head over a long robe, a scroll held across the chest."""
    return [poly([(.3, .3), (.7, .3), (.86, .98), (.14, .98)], MAIN), rect(.3, .52, .7, .56, GOLD),
            ellipse(.5, .18, .14, .11, SKIN), ellipse(.5, .1, .15, .06, DARK),
            rect(.34, .4, .66, .46, LIGHT), ellipse(.34, .43, .03, .05, WOOD), ellipse(.66, .43, .03, .05, WOOD)]


def dummy():
    return [rect(.45, .3, .55, .98, WOOD), rect(.12, .36, .88, .44, WOOD), ellipse(.5, .52, .2, .14, MAIN),
            ellipse(.5, .2, .16, .13, MAIN), rect(.3, .9, .7, .98, WOOD)]


def ghost():
    wave = [(.2 + .12 * i, .92 if i % 2 else .8) for i in range(6)]
    return [ellipse(.5, .36, .3, .3, MAIN), poly([(.2, .36), (.8, .36), (.8, .8)] + wave[::-1], MAIN),
            ellipse(.4, .34, .05, .07, HOLE), ellipse(.6, .34, .05, .07, HOLE)]


def keep(pips=0):
    parts = [rect(.04, .42, .96, 1, STONE)] + crenels(.04, .96, .34, .43, 7, STONE) + [
        rect(.3, .16, .7, .6, STONE)] + crenels(.3, .7, .1, .17, 3, STONE) + [
        rect(.04, .62, .96, .68, MAIN), rect(.4, .72, .6, 1, HOLE), ellipse(.5, .72, .1, .06, HOLE),
        rect(.45, .3, .55, .42, HOLE), rect(.49, 0, .52, .12, WOOD), rect(.52, 0, .7, .08, MAIN)]
    return parts + level_pips(pips)


def tower(pips=0):
    return [rect(.3, .22, .7, 1, STONE), rect(.2, .14, .8, .26, STONE), poly([(.18, .15), (.5, 0), (.82, .15)], MAIN),
            rect(.3, .5, .7, .56, MAIN), rect(.45, .34, .55, .46, HOLE), rect(.42, .8, .58, 1, HOLE)] + level_pips(pips)


def storehouse(pips=0):
    return [rect(.1, .46, .9, 1, WOOD), poly([(.04, .5), (.5, .14), (.96, .5)], MAIN), rect(.4, .66, .6, 1, HOLE),
            rect(.16, .6, .3, .72, LIGHT), rect(.7, .6, .84, .72, LIGHT)] + level_pips(pips)


def windmill(frame=1, pips=0):
    parts = [rect(.32, .5, .68, 1, STONE), poly([(.28, .52), (.5, .3), (.72, .52)], MAIN), rect(.44, .78, .56, 1, HOLE)]
    for blade in range(4):
        angle = math.radians(45 * frame + 90 * blade)
        parts.append(bar(.5, .36, .5 + .34 * math.cos(angle), .36 + .34 * math.sin(angle), .09, LIGHT))
    return parts + [ellipse(.5, .36, .05, .05, WOOD)] + level_pips(pips)


def ford():
    return [ellipse(.5, .5, .48, .38, MAIN), rect(.2, .42, .5, .46, LIGHT), rect(.45, .56, .8, .6, LIGHT)]


def level_pips(count):
    """A city's level: gold pips along its foot."""
    return [rect(.08 + .1 * i, .9, .15 + .1 * i, .97, GOLD) for i in range(count)]


SHAPES = {"soldier": soldier, "general": general, "head": head, "avatar_part": avatar_part, "star": star, "tick": tick,
          "rider": rider, "dummy": dummy, "ghost": ghost, "keep": keep, "tower": tower, "storehouse": storehouse,
          "windmill": windmill, "ford": ford, "ring": ring, "pointer": pointer, "adviser": adviser,
          "coin": coin, "gem": gem, "spear": spear, "bolt": bolt}


def inside(kind, shape, u, v):
    if kind == "rect":
        x0, y0, x1, y1 = shape
        return x0 <= u < x1 and y0 <= v < y1
    if kind == "ellipse":
        cx, cy, rx, ry = shape
        return ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1
    crossings = False
    for (ax, ay), (bx, by) in zip(shape, shape[1:] + shape[:1]):
        if (ay > v) != (by > v) and u < ax + (v - ay) * (bx - ax) / (by - ay):
            crossings = not crossings
    return crossings


def bounds(kind, shape):
    """The part's box in the unit square: left, top, right, bottom."""
    if kind == "rect":
        return shape
    if kind == "ellipse":
        cx, cy, rx, ry = shape
        return cx - rx, cy - ry, cx + rx, cy + ry
    return min(x for x, _ in shape), min(y for _, y in shape), max(x for x, _ in shape), max(y for _, y in shape)


@functools.lru_cache(maxsize=None)
def roles(shape, width, height):
    """The role of each pixel of the shape (kind, *arguments), rows top first; CUT where nothing is drawn."""
    grid = [[CUT] * width for _ in range(height)]
    for kind, part, role in SHAPES[shape[0]](*shape[1:]):
        left, top, right, bottom = bounds(kind, part)
        for y in range(max(0, int(top * height) - 1), min(height, int(bottom * height) + 1)):
            for x in range(max(0, int(left * width) - 1), min(width, int(right * width) + 1)):
                if inside(kind, part, (x + .5) / width, (y + .5) / height):
                    grid[y][x] = role
    # A drawn pixel beside a cut one or the picture's border is an edge.
    edged = [row[:] for row in grid]
    cut = [CUT] * width
    for y, row in enumerate(grid):
        above = grid[y - 1] if y > 0 else cut
        below = grid[y + 1] if y + 1 < height else cut
        for x in range(width):
            if row[x] != CUT and (x == 0 or x + 1 == width or CUT in (row[x - 1], row[x + 1], above[x], below[x])):
                edged[y][x] = EDGE
    return edged


def shade(colour, factor):
    return tuple(max(0, min(255, int(channel * factor))) for channel in colour)


def rimmed(width, height, rim, fill=(0, 0, 0, 0), thickness=4):
    """RGBA rows of a frame: a rim of the colour round the fill, clear by default."""
    rim = tuple(rim) + (255,)
    return [[rim if min(x, y, width - 1 - x, height - 1 - y) < thickness else fill for x in range(width)]
            for y in range(height)]


def picture(shape, width, height, colour):
    """RGBA rows of the shape (kind, *arguments) in its colour, clear around it."""
    grid = roles(tuple(shape), width, height)
    palette = dict(FIXED)
    palette.update({MAIN: colour, DARK: shade(colour, .6), LIGHT: shade(colour, 1.35)})
    pixels = [(0, 0, 0, 0) if role == CUT else palette[role] + (255,) for role in range(HOLE + 1)]
    return [[pixels[role] for role in row] for row in grid]


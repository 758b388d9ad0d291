#!/usr/bin/env python3
"""Writes the City world, content/scenes/City.toml.

    python3 tools/city/make_city.py            # rewrites content/scenes/City.toml
    python3 tools/city/make_city.py --check    # fails when the committed file differs
    python3 tools/city/make_city.py -o FILE    # writes elsewhere

The city is a grid of five streets each way, 60 m apart, with 6 x 6 blocks between them.
The street pieces, their paint, the blocks' pavements and kerbs, the buildings and the street
furniture follow rules below; the plaza's and the park's furniture, the quests, the clan and the player
are laid out by hand in the tables further down. Everything random comes from one seeded
stream (`Dice`), so the same script always writes the same file: change a rule or a table,
run the script, and commit the script and the scene together. See tools/city/README.md.
"""

import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "content" / "scenes" / "City.toml"

STREETS = [-120, -60, 0, 60, 120]  # the avenues' centre lines, both ways
QUEST_STREETS = [-60, 0, 60]       # the three the quests and the street furniture keep to
BLOCKS = [-150, -90, -30, 30, 90, 150]
HALF_EXTENT = 176                  # the streets run out to the far blocks' outer kerbs
STREET_WIDTH = 12
PIECE = 12                         # streets are laid in short pieces, so the fog takes them as it takes the ground

ASPHALT = [0.25, 0.26, 0.28, 1]
PAINT = [0.93, 0.92, 0.86, 1]
PAVEMENT = [0.6, 0.59, 0.56, 1]
KERB = [0.78, 0.77, 0.74, 1]

WALLS = [[0.74, 0.5, 0.4, 1], [0.82, 0.74, 0.62, 1], [0.9, 0.88, 0.84, 1], [0.62, 0.66, 0.7, 1],
         [0.86, 0.82, 0.72, 1], [0.58, 0.42, 0.36, 1], [0.7, 0.72, 0.62, 1], [0.8, 0.66, 0.46, 1]]
TRIMS = [[0.4, 0.3, 0.24, 1], [0.92, 0.9, 0.86, 1], [0.3, 0.28, 0.28, 1]]
AWNINGS = [[0.72, 0.18, 0.16, 1], [0.5, 0.22, 0.46, 1], [0.18, 0.3, 0.58, 1], [0.16, 0.4, 0.3, 1],
           [0.86, 0.58, 0.14, 1]]
NO_SHOP = [0, 0, 0, 0]
CAR_PAINTS = [[0.3, 0.52, 0.34, 1], [0.55, 0.58, 0.62, 1], [0.75, 0.12, 0.12, 1], [0.9, 0.9, 0.88, 1],
              [0.14, 0.3, 0.62, 1], [0.85, 0.62, 0.16, 1], [0.18, 0.18, 0.2, 1]]

# What stands on each block, by its centre. The far ring (every block touching the city's
# edge) is tall flats that close the view; the plaza and the park have no buildings.
DISTRICTS = {
    (-90, -90): "flats", (-90, -30): "flats", (90, 30): "flats", (90, 90): "flats",
    (-30, -30): "market", (-30, 30): "oldtown",
    (30, -30): "plaza", (30, 30): "park",
}
# Storeys by district: (lowest, highest) roof in metres.
HEIGHTS = {"ring": (20, 40), "flats": (16, 33), "shops": (16, 34), "market": (10, 17), "oldtown": (8, 13)}


def district(bx, bz):
    if abs(bx) == 150 or abs(bz) == 150:
        return "ring"
    return DISTRICTS.get((bx, bz), "shops")


class Dice:
    """A small seeded stream (splitmix64) that gives the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() >> 11) / float(1 << 53)

    def pick(self, items):
        return items[self.next() % len(items)]

    def chance(self, p):
        return self.uniform(0, 1) < p


# ---------------------------------------------------------------------------------------------
# Writing TOML

def num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(v, 3)
    if r == int(r):
        return str(int(r))
    return repr(r)


def value(v):
    if isinstance(v, bool) or isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, str):
        return '"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(v, dict):
        return "{ " + ", ".join(f"{k} = {value(x)}" for k, x in v.items()) + " }"
    if isinstance(v, list):
        return "[" + ", ".join(value(x) for x in v) + "]"
    raise TypeError(v)


class Scene:
    def __init__(self):
        self.lines = []
        self.counters = {}

    def comment(self, *text):
        for t in text:
            self.lines.append("# " + t if t else "#")

    def blank(self):
        self.lines.append("")

    def count(self, kind):
        n = self.counters.get(kind, 0)
        self.counters[kind] = n + 1
        return n

    def object(self, name, *components, gap=True, **fields):
        """One [[object]]: its fields in the order given, then its components. A component is
        a dict whose "type" comes first; a string among them is a comment line; a
        `(key, [tables])` field of a component is written one table a line."""
        self.lines.append("[[object]]")
        self.lines.append(f'name = "{name}"')
        for k, v in fields.items():
            if v is not None:
                self.lines.append(f"{k} = {value(v)}")
        for c in components:
            if isinstance(c, str):
                self.lines.append("# " + c if c else "")
                continue
            self.lines.append("[[object.component]]")
            for k, v in c.items():
                if isinstance(v, Rows):
                    self.lines.append(f"{k} = [")
                    for row in v.rows:
                        self.lines.append(f"    {value(row)},")
                    self.lines.append("]")
                else:
                    self.lines.append(f"{k} = {value(v)}")
        if gap:
            self.lines.append("")

    def text(self):
        while self.lines and self.lines[-1] == "":
            self.lines.pop()
        return "\n".join(self.lines) + "\n"


class Rows:
    def __init__(self, rows):
        self.rows = rows


def box(size, color, material, shadows=False):
    c = {"type": "PrimitiveMesh", "shape": "Box", "size": size, "color": color, "material": material}
    if not shadows:
        c["castShadows"] = False
    return c


def shape(kind, size, color, material):
    return {"type": "PrimitiveMesh", "shape": kind, "size": size, "color": color, "material": material}


def pieces(start, end, length=PIECE):
    """Splits [start, end] into about `length`-metre pieces: (centre, piece length)."""
    n = max(1, round((end - start) / length))
    step = (end - start) / n
    return [(start + step * (i + 0.5), step) for i in range(n)]


# ---------------------------------------------------------------------------------------------
# The world

def world(s):
    s.comment("The City world: the edge of a town on flat ground. Five streets run north to south (x -120",
              "to 120) and five east to west, each 12 m of asphalt with a dashed centre line and parking",
              "lanes, between kerbed pavements; the quests keep to the middle three of each (-60, 0, 60).",
              "Between them stand blocks of buildings with shops on the ground floor, the market block,",
              "the plaza with its fountain and cafe, the old town and the park; taller blocks close the",
              "view all round. Street props (benches, crates, signs, parasols, street lights, bins, maples",
              "in planters, parked cars and a bus) sound by their names through the scene's sound table",
              "and tremble when bitten. Under \"Quests\" the content of each of the city's 6 quests; the",
              "player's animal and the quest screen are placed at the end.",
              "",
              "Written by tools/city/make_city.py: change the script and run it rather than editing here.")
    s.blank()
    s.object("Terrain",
             {"type": "TerrainRecipe", "samples": 97, "spacing": 4, "color": [0.34, 0.46, 0.24],
              "hills": [], "pads": [], "lakes": []},
             {"type": "TerrainRenderer", "grassDensity": 0, "bushDensity": 0},
             layer="terrain", static=True)
    s.object("Air", {"type": "SceneAir", "fogStart": 55, "fogEnd": 190})
    s.comment("A high sun in the east: short shadows that fall beside what throws them, so neither a",
              "plaza maple nor the animal in its briefing lays a long dark blot across the square.")
    s.object("Sun", {"type": "Light"}, rotation=[-64, 64, 0])
    s.comment("The sound table of the street props: wood, metal, leaves, masonry and cars.")
    s.object("Sounds", {"type": "AudioSource"},
             {"type": "SoundManager", "WoodSound": "wood", "MetalSound": "metal", "GrassSound": "grass",
              "TreeSound": "treeFall", "BuildingHitSound": "hit", "CarHitSound": "hit2"})


def streets(s):
    s.comment("The streets: asphalt, centre lines, crossings at every junction.")
    s.object("Streets", static=True)
    for i, c in enumerate(STREETS):
        for k, (t, length) in enumerate(pieces(-HALF_EXTENT, HALF_EXTENT)):
            s.object(f"AvenueNS{i}_{k}", box([STREET_WIDTH, 0.04, length], ASPHALT, "Asphalt"),
                     parent="Streets", static=True, position=[c, 0.02, t])
        for k, (t, length) in enumerate(pieces(-HALF_EXTENT, HALF_EXTENT)):
            s.object(f"AvenueEW{i}_{k}", box([length, 0.04, STREET_WIDTH], ASPHALT, "Asphalt"),
                     parent="Streets", static=True, position=[t, 0.021, c])
    s.object("Markings", parent="Streets", static=True)
    for c in STREETS:
        markings(s, c)


def markings(s, c):
    """The paint of the north-south avenue at x = c and of the east-west one at z = c; the
    east-west paint lies a millimetre higher, so where the two cross neither flickers."""
    def paint(name, pos, size):
        s.object(name, box(size, PAINT, "Paint"), parent="Streets/Markings", static=True, position=pos)

    # The dashed centre line, broken where it crosses another avenue.
    for t in range(-174, 174, 6):
        if any(abs(t - j) < 12 for j in STREETS):
            continue
        paint(f"Dash{s.count('mark')}", [c, 0.045, t], [0.15, 0.01, 3])
        paint(f"Dash{s.count('mark')}", [t, 0.046, c], [3, 0.01, 0.15])
    # The solid edge lines of the parking lanes, between the crossings.
    ends = [-HALF_EXTENT] + [j for j in STREETS for _ in (0, 1)] + [HALF_EXTENT]
    for a, b in zip(ends[0::2], ends[1::2]):
        start = a if a == -HALF_EXTENT else a + 10
        end = b if b == HALF_EXTENT else b - 10
        for side in (-3.4, 3.4):
            n = s.count("mark")
            for k, (t, length) in enumerate(pieces(start, end)):
                paint(f"Edge{n}_{k}", [c + side, 0.045, t], [0.12, 0.01, length])
            n = s.count("mark")
            for k, (t, length) in enumerate(pieces(start, end)):
                paint(f"Edge{n}_{k}", [t, 0.046, c + side], [length, 0.01, 0.12])
    # A zebra crossing on both sides of every junction.
    for j in STREETS:
        for side in (-8.2, 8.2):
            for k in range(6):
                off = -4.5 + 2 * k
                paint(f"Zebra{s.count('mark')}", [c + off, 0.046, j + side], [0.9, 0.01, 3])
                paint(f"Zebra{s.count('mark')}", [c + side, 0.047, j + off], [3, 0.01, 0.9])


def blocks(s, dice):
    s.comment("The blocks between the streets, each on its kerbed pavement; the cat halts in front of",
              "their walls (tagged \"Obstacle\") rather than grinding into them.")
    s.object("Blocks", static=True)
    for bx in BLOCKS:
        for bz in BLOCKS:
            kind = district(bx, bz)
            if kind == "plaza":
                plaza(s)
            elif kind == "park":
                park(s)
            else:
                block_ground(s, f"Block{bx}_{bz}", bx, bz, PAVEMENT, "Pavement")
                buildings(s, dice, bx, bz, kind)
    fountain(s)


def kerbs(s, prefix, x0, x1, z0, z1):
    """The four kerbs round the rectangle x0..x1, z0..z1: north, south, west, east."""
    n = 0
    for z in (z0, z1):
        for k, (x, length) in enumerate(pieces(x0, x1)):
            s.object(f"{prefix}Kerb{n}_{k}", box([length, 0.16, 0.3], KERB, "Kerb"),
                     parent="Blocks", static=True, position=[x, 0.08, z])
        n += 1
    for x in (x0, x1):
        for k, (z, length) in enumerate(pieces(z0, z1)):
            s.object(f"{prefix}Kerb{n}_{k}", box([0.3, 0.16, length], KERB, "Kerb"),
                     parent="Blocks", static=True, position=[x, 0.08, z])
        n += 1


def block_ground(s, prefix, bx, bz, color, material):
    x0, x1, z0, z1 = bx - 24, bx + 24, bz - 24, bz + 24
    k = 0
    for x, _ in pieces(x0, x1):
        for z, _ in pieces(z0, z1):
            s.object(f"{prefix}Pavement_{k}", box([PIECE, 0.1, PIECE], color, material),
                     parent="Blocks", static=True, position=[x, 0.05, z])
            k += 1
    kerbs(s, prefix, x0, x1, z0, z1)


def frontage(dice, length=40):
    """Widths of the buildings along one 40 m side of a block, none narrower than 8 m."""
    widths = []
    left = length
    while left > 20:
        w = dice.pick([10, 12, 14, 16])
        if left - w >= 8:
            widths.append(w)
            left -= w
    widths.append(left)
    return widths


def buildings(s, dice, bx, bz, kind):
    """A block's buildings: a row facing the street on the north and on the south, and one
    facing each of the side streets, every shop front to its street."""
    lo, hi = HEIGHTS[kind]
    shops = kind in ("shops", "market", "oldtown")

    def building(x, z, yaw, width):
        height = round(dice.uniform(lo, hi), 3)
        awning = dice.pick(AWNINGS) if shops else NO_SHOP
        s.object(f"Building{s.count('building')}",
                 {"type": "CityBuilding", "size": [width, height, 13], "wall": dice.pick(WALLS),
                  "trim": dice.pick(TRIMS), "awning": awning},
                 {"type": "BoxCollider", "size": [width, height, 13], "center": [0, round(height / 2, 3), 0]},
                 parent="Blocks", tag="Obstacle", layer="props", static=True,
                 position=[x, 0.1, z], rotation=[0, yaw, 0])

    for z, yaw in ((bz - 13.5, 0), (bz + 13.5, 180)):
        x = bx - 20
        for w in frontage(dice):
            building(x + w / 2, z, yaw, w)
            x += w
    building(bx - 13.5, bz, 90, 14)
    building(bx + 13.5, bz, -90, 14)


def plaza(s):
    """The plaza between the market and the park: warm stone in nested squares round the
    fountain."""
    block_ground(s, "Plaza", 30, -30, [0.8, 0.74, 0.64, 1], "PlazaStone")
    bands = [(12, 0.104, [0.7, 0.62, 0.52, 1], "PlazaBand0", 18), (14, 0.106, [0.82, 0.76, 0.66, 1], "PlazaBand1", 14),
             (10, 0.108, [0.7, 0.62, 0.52, 1], "PlazaBand0", 10)]
    for n, (size, y, color, material, half) in enumerate(bands):
        k = 0
        for x, _ in pieces(30 - half, 30 + half, size):
            for z, _ in pieces(-30 - half, -30 + half, size):
                s.object(f"PlazaBand{n}_{k}", box([size, 0.012, size], color, material),
                         parent="Blocks", static=True, position=[x, y, z])
                k += 1
    s.object("PlazaBand3", box([12, 0.012, 12], [0.82, 0.76, 0.66, 1], "PlazaBand1"),
             parent="Blocks", static=True, position=[30, 0.11, -30])


def park(s):
    """The park: grass inside a pavement walk with its kerb, and gravel paths crossing it."""
    walks = [("x", 8, 6), ("x", 52, 54), ("z", 8, 6), ("z", 52, 54)]
    for n, (axis, walk, kerb) in enumerate(walks):
        for k, (t, length) in enumerate(pieces(6, 54)):
            pos, size = ([t, 0.05, walk], [length, 0.1, 4]) if axis == "x" else ([walk, 0.05, t], [4, 0.1, length])
            s.object(f"ParkWalk{n}_{k}", box(size, PAVEMENT, "Pavement"), parent="Blocks", static=True, position=pos)
        for k, (t, length) in enumerate(pieces(6, 54)):
            pos, size = ([t, 0.08, kerb], [length, 0.16, 0.3]) if axis == "x" else ([kerb, 0.08, t], [0.3, 0.16, length])
            s.object(f"ParkKerb{n}_{k}", box(size, KERB, "Kerb"), parent="Blocks", static=True, position=pos)
    gravel = [0.76, 0.68, 0.52, 1]
    for k, (t, length) in enumerate(pieces(10, 50)):
        s.object(f"ParkPathNS_{k}", box([3, 0.06, length], gravel, "Gravel"), parent="Blocks", static=True,
                 position=[22, 0.03, t])
    for k, (t, length) in enumerate(pieces(10, 50)):
        s.object(f"ParkPathEW_{k}", box([length, 0.06, 3], gravel, "Gravel"), parent="Blocks", static=True,
                 position=[t, 0.031, 42])


def fountain(s):
    stone = [0.74, 0.7, 0.64, 1]
    s.comment("The plaza fountain: a stone basin, water and a column.")
    s.object("Fountain", {"type": "CapsuleCollider", "radius": 3.6, "height": 1.6, "center": [0, 0.8, 0]},
             parent="Blocks", tag="Obstacle", layer="props", static=True, position=[30, 0.1, -30])
    parts = [("Basin", 0.35, "Cylinder", [3.6, 0.7, 3.6], stone, "FountainStone"),
             ("Water", 0.66, "Cylinder", [3.3, 0.05, 3.3], [0.3, 0.55, 0.72, 1], "FountainWater"),
             ("Column", 1.2, "Cylinder", [0.5, 2.4, 0.35], stone, "FountainStone"),
             ("Bowl", 2.4, "Cylinder", [1.2, 0.25, 1.4], stone, "FountainStone"),
             ("Spout", 2.75, "Sphere", [0.45, 0.45, 0.45], [0.62, 0.8, 0.92, 1], "FountainSpray")]
    for name, y, kind, size, color, material in parts:
        s.object(name, shape(kind, size, color, material), parent="Blocks/Fountain", position=[0, y, 0])


# ---------------------------------------------------------------------------------------------
# Street furniture

ROW = ["Bench", "Maple", "trash", "StreetLight"]  # the repeating order along a pavement, 10 m apart
PREFAB = {"Bench": "CityBench", "Maple": "CityMaple", "trash": "CityTrash", "StreetLight": "CityStreetLight",
          "Sign": "CitySign", "LetterBox": "CityLetterBox", "Vehicle": "CityVehicle", "Crate": "CityCrate",
          "BeverageMachine": "CityBeverageMachine", "Parasol": "CityParasol", "flowerbed": "CityFlowerbed"}


def prop(s, kind, x, z, yaw, *overrides, prefab=None):
    s.object(f"{kind}{s.count(kind)}", *overrides, parent="Props", prefab=prefab or PREFAB[kind],
             position=[x, 0, z], rotation=[0, yaw, 0])


def cross_row_clear(t):
    """The cross street's copy of a pavement item stands 5 m on; none next to a junction and
    none in the stretch by the far avenue, where the parked cars are."""
    return t >= -100 and all(abs(t - j) > 6 for j in STREETS)


# Pavement spots left empty: the bin by the park's east gate stood in the way of quest 5's start.
KEEP_CLEAR = {(50.8, 30)}


def pavements(s, c):
    """The pavements either side of the north-south street at x = c, and a copy of the row
    along the east-west street at z = c (bins only along the north-south streets)."""
    for side in (-1, 1):
        for k in range(23):
            t = -110 + 10 * k
            if t % 60 == 0:
                continue  # the junction
            kind = ROW[k % 4]
            kerbside = kind in ("Maple", "StreetLight")
            off = round(c + side * (6.9 if kerbside else 9.2), 3)
            if (off, t) in KEEP_CLEAR:
                continue
            # Benches face the street; lamp arms reach over it.
            yaw = {"Bench": 90 * side, "StreetLight": -90 * side}.get(kind, 0)
            prop(s, kind, off, t, yaw)
            if kind != "trash" and cross_row_clear(t + 5):
                yaw = {"Bench": 90 + 90 * side, "StreetLight": 90 - 90 * side}.get(kind, 0)
                prop(s, kind, t + 5, off, yaw)
    # Every junction: two signs on opposite corners and a letter box.
    for j in QUEST_STREETS:
        prop(s, "Sign", c + 7, j + 7, 45)
        prop(s, "Sign", c - 7, j - 7, 225)
        prop(s, "LetterBox", c - 7.2, j + 7.6, 90)


BUS_STOP = (-4.4, -30)  # on Market Street's west lane; the bus is 11 m long


def in_a_quests_way(x, z):
    """A car parked beside a quest's start would stand in the animal's first steps."""
    return any(abs(x - q["at"][0]) < 6 and abs(z - q["at"][1]) < 8 for q in QUESTS)


def parked_cars(s, dice):
    """Cars in the parking lanes of the three middle streets, both ways, nose to the traffic's
    direction; about half the bays between the junctions are taken, none at the bus stop."""
    for c in QUEST_STREETS:
        for lane in (-4.6, 4.6):
            for a, b in zip(STREETS[:-1], STREETS[1:]):
                t = a + 14
                while t <= b - 14:
                    at_stop = abs(c + lane - BUS_STOP[0]) < 1 and abs(t - BUS_STOP[1]) < 9
                    if dice.chance(0.42) and not at_stop and not in_a_quests_way(c + lane, t):
                        paint = {"type": "PrimitiveMesh", "at": "Body", "color": dice.pick(CAR_PAINTS)}
                        prop(s, "Vehicle", c + lane, t, 0 if lane < 0 else 180, paint)
                    if dice.chance(0.42) and not in_a_quests_way(t + 2, c + lane):
                        paint = {"type": "PrimitiveMesh", "at": "Body", "color": dice.pick(CAR_PAINTS)}
                        prop(s, "Vehicle", t + 2, c + lane, -90 if lane < 0 else 90, paint)
                    t += 9


# The market, the plaza's cafe and the park, laid out by hand: (kind, x, z, yaw[, canopy]).
MARKET = [
    ("Crate", -47.5, -8.5, 80), ("Crate", -46.3, -8.4, 0), ("Crate", -47, -9.6, 10),
    ("Crate", -12.5, -47, 10), ("Crate", -12.4, -45.8, 80), ("Crate", -13.4, -46.4, 80),
    ("Crate", -20, -8.4, 0), ("Crate", -36, -51.4, 80),
    ("BeverageMachine", -8.6, -20, -90), ("BeverageMachine", 8.4, -40, 90),
]
CAFE_RED, CAFE_WHITE = [0.86, 0.22, 0.2, 1], [0.96, 0.94, 0.88, 1]
PLAZA = [
    ("Parasol", 12, -48, 0, CAFE_RED), ("Parasol", 17, -48, 0, CAFE_WHITE), ("Parasol", 22, -48, 60, CAFE_RED),
    ("Parasol", 12, -42, 30, CAFE_WHITE), ("Parasol", 17, -42, 60, CAFE_RED),
    # The benches round the fountain; the one before it on the south side faces the street.
    ("Bench", 22, -30, 90), ("Bench", 38, -30, -90), ("Bench", 30, -22, 180), ("Bench", 30, -38, 0),
    ("Maple", 10, -10, 0), ("Maple", 50, -10, 0), ("Maple", 50, -50, 0), ("Maple", 10, -30, 0), ("Maple", 50, -30, 0),
    ("StreetLight", 18, -18, 45), ("StreetLight", 42, -18, 45), ("StreetLight", 18, -42, 45),
    ("StreetLight", 42, -42, 45),
    ("Sign", 8, -14, 90),
]
PARK = [
    ("Maple", 10, 10, 0), ("Maple", 10, 20, 0), ("Maple", 10, 30, 0), ("Maple", 10, 40, 0), ("Maple", 10, 50, 0),
    ("Maple", 20, 50, 0), ("Maple", 30, 50, 0), ("Maple", 40, 50, 0),
    ("Bench", 19.5, 22, 90), ("Bench", 19.5, 34, 90), ("Bench", 26, 46.5, 180), ("Bench", 36, 46.5, 180),
    ("flowerbed", 44, 46, 0), ("flowerbed", 16, 40, 90), ("flowerbed", 16, 14, 90),
    ("StreetLight", 20, 46, 0), ("StreetLight", 40, 14, 0),
]


def props(s, dice):
    s.comment("Street furniture, each named after its kind: its name picks the sound of a bite on it.")
    s.object("Props")
    for c in QUEST_STREETS:
        pavements(s, c)
    parked_cars(s, dice)
    # The bus waits at its stop on Market Street.
    prop(s, "Vehicle", -4.4, -30, 0, prefab="CityBus")
    for row in MARKET + PLAZA + PARK:
        kind, x, z, yaw = row[:4]
        canopy = [{"type": "PrimitiveMesh", "at": "Canopy", "color": row[4]}] if len(row) > 4 else []
        prop(s, kind, x, z, yaw, *canopy)


# ---------------------------------------------------------------------------------------------
# The quests

def cut_scene(s):
    s.comment("The cut scene before quest 1: the camera flies down Market Street toward the plaza.")
    s.object("CutScene0", active=False)
    s.object("Bars", parent="CutScene0", prefab="CutSceneBars")
    s.object("Camera",
             {"type": "Camera", "depth": 10, "skyTop": [0.3, 0.52, 0.82], "skyHorizon": [0.82, 0.88, 0.94],
              "farClipPlane": 600},
             {"type": "CameraPath", "points": [[-2, 12, 84], [-2, 11.5, 60], [0, 10.5, 36], [4, 9.5, 12], [10, 8.5, -4]],
              "lookAt": "CutScene0/Focus", "duration": 7},
             parent="CutScene0")
    s.object("Focus", parent="CutScene0", position=[30, 2, -30])


# Each quest: its objective (the words of the briefing), what it counts, where the player
# starts (facing the root's local -z) and what its root holds, in the root's own frame.
QUESTS = [
    {"objective": "A hare has strayed into Market Street. Hunt it down and eat it.",
     "kills": 1, "eats": 1, "marks": 0, "time": 0, "at": [0, 40], "yaw": 0,
     "animals": [("Hare", "JungleHare", 0, -12, 0), ("Hare", "JungleHare", 2.5, -24, 40)]},
    {"objective": "Foxes raid the bins behind the market. Hunt down 2 of them.",
     "kills": 2, "eats": 0, "marks": 0, "time": 0, "at": [-60, 40], "yaw": 0,
     "animals": [("Fox", "Fox", -2, -12, 0), ("Fox", "Fox", 2.5, -18, 60), ("Fox", "Fox", 0, -26, 120)]},
    {"objective": "Find the 3 glowing marks around the plaza before the time runs out.",
     "kills": 0, "eats": 0, "marks": 3, "time": 120, "at": [30, -2], "yaw": 0,
     "beacons": [(-16, -12), (18, -44), (-60, -58)]},
    {"objective": "Stray wolves prowl the street by the old town. Defeat 2 of them.",
     "kills": 2, "eats": 0, "marks": 0, "time": 0, "at": [-60, -40], "yaw": 180,
     "animals": [("Wolf", "WildWolf", -2, -30, 180), ("Wolf", "WildWolf", 2, -36, 160),
                 ("Wolf", "WildWolf", 0, -44, 200)]},
    {"objective": "Foxes hide among the flowerbeds of the park. Hunt down 2 foxes.",
     "kills": 2, "eats": 0, "marks": 0, "time": 0, "at": [30, 2], "yaw": 180,
     "animals": [("Fox", "Fox", -6, -14, 0), ("Fox", "Fox", 5, -20, 70), ("Fox", "Fox", 0, -30, 140),
                 ("Hare", "JungleHare", 8, -10, 30), ("Hare", "JungleHare", -8, -24, 100)]},
    {"objective": "Knock down the 3 marked trees of the park.",
     "kills": 0, "eats": 0, "marks": 3, "time": 0, "at": [60, 30], "yaw": 90,
     "trees": [(-4, -12), (6, -18), (-2, -24)]},
]
MARK_GOLD = [1, 0.85, 0.2, 1]


def minimap_marker(s, parent):
    s.object("MinimapMarker", {"type": "MinimapMarker", "color": MARK_GOLD, "size": 4}, parent=parent)


def beacon(s, root, n, x, z):
    """A glowing mark to find: a column of light over a ring, a trigger the player walks into."""
    path = f"{root}/CheckPoint{n}"
    s.object(f"CheckPoint{n}",
             {"type": "BoxCollider", "isTrigger": True, "size": [4, 4, 4], "center": [0, 2, 0]},
             {"type": "StandOnGround"},
             parent=root, tag="CheckPoint", layer="trigger", position=[x, 0, z])
    s.object("Beacon", shape("Cylinder", [0.5, 6, 0.5], [1, 0.82, 0.25, 0.45], "Beacon"), parent=path,
             position=[0, 3, 0])
    s.object("Ring", shape("Cylinder", [2, 0.1, 2], [1, 0.86, 0.3, 0.35], "BeaconRing"), parent=path,
             position=[0, 0.12, 0])
    minimap_marker(s, path)


def marked_tree(s, root, n, x, z):
    """A young maple with a gold band and a pillar of light; a bite or a charge knocks it down."""
    path = f"{root}/CheckPoint{n}"
    s.object(f"CheckPoint{n}",
             {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 5, 0.9], "center": [0, 2.5, 0]},
             {"type": "Rigidbody", "mass": 5, "isKinematic": True, "useGravity": False},
             {"type": "StandOnGround"},
             parent=root, tag="CheckPoint", layer="trigger", position=[x, 0, z])
    s.object("Glow", shape("Cylinder", [1.6, 0.1, 1.6], [1, 0.86, 0.3, 0.5], "BeaconRing"), parent=path,
             position=[0, 0.12, 0])
    s.object("Band", shape("Cylinder", [0.3, 0.5, 0.3], [1, 0.78, 0.15, 1], "MarkBand"), parent=path + "/Glow",
             position=[0, 1.6, 0])
    s.object("Pillar", shape("Cylinder", [0.35, 5, 0.35], [1, 0.82, 0.25, 0.45], "Beacon"), parent=path + "/Glow",
             position=[0, 7, 0])
    s.object("Trunk", shape("Cylinder", [0.2, 2.8, 0.15], [0.38, 0.27, 0.17, 1], "Bark"), parent=path,
             position=[0, 1.4, 0])
    s.object("Crown", shape("Sphere", [1.5, 1.5, 1.5], [0.24, 0.48, 0.18, 1], "MapleLeaves"), parent=path,
             position=[0, 3.6, 0])
    minimap_marker(s, path)


def quests(s):
    s.comment("-" * 87,
              "The quests. Each root's pose is where the player starts it (facing its local -z); a root is",
              "hidden until its quest starts and holds what the quest needs: its animals (named after",
              "their kind, which is what the kill count of some quests looks for) and its checkpoints.")
    s.object("Quests")
    for i, q in enumerate(QUESTS):
        root = f"Quests/Quest{i}"
        s.comment(f"Quest {i}: {q['objective']}")
        s.object(f"Quest{i}", parent="Quests", active=False, position=[q["at"][0], 0.05, q["at"][1]],
                 rotation=[0, q["yaw"], 0])
        counts = {}
        for kind, prefab, x, z, yaw in q.get("animals", []):
            n = counts.get(kind, 0)
            counts[kind] = n + 1
            s.object(f"{kind}{n}", parent=root, prefab=prefab, position=[x, 0.3, z], rotation=[0, yaw, 0])
        for n, (x, z) in enumerate(q.get("beacons", [])):
            beacon(s, root, n, x, z)
        for n, (x, z) in enumerate(q.get("trees", [])):
            marked_tree(s, root, n, x, z)


# ---------------------------------------------------------------------------------------------
# The clan, the player and the quest screen

def ally(s, name, parent, pos, skin, kind, label, health, atk, defence, radius, height, step,
         reach, bite_radius, scale=None):
    path = f"{parent}/{name}" if parent else name
    body = {"type": "AnimalBody", "species": "wolf", "skin": skin, "kind": kind}
    if scale is not None:
        body["scale"] = scale
    s.object(name,
             {"type": "Animator"}, body,
             {"type": "AnimalStates", "followRoaming": False},
             {"type": "CharacterController", "radius": radius, "height": height, "center": [0, height / 2, 0],
              "stepOffset": step},
             {"type": "CharacterMotor", "canControl": False},
             {"type": "StatusC", "characterName": label, "maxHealth": health, "health": health, "atk": atk,
              "def": defence},
             {"type": "AIfriendC", "attackPrefab": f"{path}/Bite", "attackPoint": f"{path}/AttackPoint",
              "useMecanim": True, "approachDistance": reach, "master": "Player",
              "attackAnimation": ["Attack1", "Attack2"]},
             parent=parent, tag="Ally", layer="ally", active=None if parent else False, position=pos)
    s.comment("The bite lands in front of the jaws.")
    s.object("AttackPoint", parent=path, position=[0, height / 2, -(0.75 if parent else 0.45)], gap=False)
    s.object("Bite", {"type": "SphereCollider", "radius": bite_radius, "isTrigger": True},
             {"type": "AttackStatus", "minDamage": 6, "maxDamage": 10, "variance": 15, "flinch": True,
              "lifetime": 0.25},
             parent=path, active=False, gap=False)


def clan(s):
    s.comment("-" * 87,
              "The clan the predator calls (hidden until then) and the cub, both following the player;",
              "the free-roam start (the city has none of its own), the hearts and the enemy templates of",
              "the wave spawner (none in the city).",
              "Called, the clan comes out round the cat wherever it is, a little behind it.")
    s.object("Clan", {"type": "ComesToPlayer", "offset": [0, 0, 4]}, active=False, position=[0, 0.05, 46],
             gap=False)
    for n, (x, skin) in enumerate([(-3, "grey"), (0, "white"), (3, "wolf")]):
        ally(s, f"ClanWolf{n}", "Clan", [x, 0.3, 2], skin, "ClanWolf", "Clan wolf", 120, 12, 4,
             0.35, 1.1, 0.35, 1.8, 0.7)
    ally(s, "WolfKid", None, [2, 0.3, 43], "white", "WolfKid", "Cub", 60, 4, 1, 0.2, 0.6, 0.2, 1.2, 0.5, scale=0.55)
    s.object("FreeMode", active=False, position=[0, 0.05, 40], gap=False)
    s.object("HeartParticles", {"type": "ParticleEmitter", "preset": "Hearts", "rate": 10}, active=False,
             position=[30, 3, -30], gap=False)
    s.object("Enemies", active=False)


SCREEN = "QuestManager/MainCanvas"
POPUPS = "QuestManager/PopUpCanvas"


def player(s):
    s.comment("-" * 87, "The player and the quest screen, and what ties them to each other and to the world.")
    s.blank()
    s.object("Player",
             "The predator actions drive the game screen's controls and the more-rage offer.",
             {"type": "GamePlay", "EatBtn": f"{SCREEN}/GameBtns/EatBtn", "watchVideoPnl": f"{POPUPS}/watchVideoPnl",
              "RageMode": f"{SCREEN}/GameBtns/RageMode", "clan": f"{SCREEN}/GameBtns/clan",
              "rageImg": f"{SCREEN}/GameBtns/RageMode/rageImg",
              "rageLeft": f"{SCREEN}/GameBtns/RageMode/Count/rageLeft"},
             "The status canvas fills the bars of the game screen.",
             {"type": "HealthBarCanvasC", "hpBar": f"{SCREEN}/StatusBars/hpBar", "mpBar": f"{SCREEN}/StatusBars/mpBar",
              "expBar": f"{SCREEN}/StatusBars/ExpPnl/expBar", "hpText": f"{SCREEN}/StatusBars/hpText",
              "mpText": f"{SCREEN}/StatusBars/mpText", "expText": f"{SCREEN}/StatusBars/ExpPnl/expText",
              "LevelNo": f"{SCREEN}/StatusBars/LevelPnl/LevelNo"},
             "The red flash of a hit.",
             {"type": "AttackTriggerC", "HurtPnl": f"{SCREEN}/HurtPnl"},
             "The special attack's count, strike button and offer of a charge.",
             {"type": "HitOnpoint", "WatchVideoMsg": f"{POPUPS}/WatchVideoMsg",
              "AttackLeftText": f"{SCREEN}/GameBtns/SpecialBtn/Count/AttackLeftText",
              "attackBtn": f"{SCREEN}/attackBtn"},
             prefab="Predator", position=[0, 0.2, 45])
    rows = [{"Quest": f"Quests/Quest{i}", "QuestObjective": q["objective"], "EnemyKillInLevel": q["kills"],
             "EatsInLevel": q["eats"], "CheckPointsInLevel": q["marks"], "FindTime": q["time"]}
            for i, q in enumerate(QUESTS)]
    on_player = lambda at: {"type": "Button", "at": at, "onClickObject": "Player"}
    s.object("QuestManager",
             "The quest list and the world objects the quest controller shows and hides.",
             {"type": "QuestManager", "Quest": Rows(rows), "CutScene": ["CutScene0"], "companion": "Clan",
              "WolfKid": "WolfKid", "FreeMode": "FreeMode", "FindParticles": "Player/FindParticles",
              "HeartParticles": "HeartParticles", "Enemies": []},
             "",
             "The last quest's and a failed run's words speak of the city.",
             {"type": "Text", "at": "PopUpCanvas/QuestEndPanel/Card/Line",
              "text": "You finished every quest of the city. Your bonus for the last hunt:"},
             {"type": "Text", "at": "PopUpCanvas/FailurePanel/Card/Line",
              "text": "The city won this time. Coins from your hunt:"},
             "",
             "The player's animal, its body renderer, hats, armor sets and skins (catalogue names, in",
             "shop order), and its status and cameras.",
             {"type": "QuestManager", "Player": ["Player"],
              "Hats": ["Player/HatNone", "Player/HatCrown", "Player/HatHorns", "Player/HatCap", "Player/HatWizard"],
              "MyArmor": [{"armoreParts": []}, {"armoreParts": ["Player/Armor1_chest", "Player/Armor1_neck"]},
                          {"armoreParts": ["Player/Armor2_chest", "Player/Armor2_neck", "Player/Armor2_shoulders"]},
                          {"armoreParts": ["Player/Armor3_chest", "Player/Armor3_neck", "Player/Armor3_shoulders",
                                           "Player/Armor3_helm"]}],
              "P_BodyTex": ["SkinTawny", "SkinSnowLeopard", "SkinTiger", "SkinPanther", "SkinCrimson", "SkinGhost"],
              "P_HairTex": ["HairTawny", "HairSnowLeopard", "HairTiger", "HairPanther", "HairCrimson", "HairGhost"],
              "status": "Player", "MainCam": "Player/Maincam", "OtherCam": "Player/OtherCam"},
             {"type": "MinimapCamera", "at": "MinimapCam", "target": "Player"},
             "The skill, rage and clan buttons and the more-rage offer call the player's own actions.",
             on_player("MainCanvas/GameBtns/FireBallAttackBtn"), on_player("MainCanvas/GameBtns/IceAttackBtn"),
             on_player("MainCanvas/GameBtns/RageMode"), on_player("MainCanvas/GameBtns/clan"),
             on_player("PopUpCanvas/watchVideoPnl/Card/Yes"), on_player("PopUpCanvas/watchVideoPnl/Card/No"),
             "The special attack's button, strike and cancel call the player's special attack.",
             {"type": "SpecialAttackScreen", "special": "Player"},
             on_player("MainCanvas/GameBtns/SpecialBtn"), on_player("MainCanvas/attackBtn"),
             on_player("MainCanvas/PickingPnl/CancelBtn"),
             prefab="QuestManager")
    s.comment("The sparkle of a found checkpoint goes with the player's animal, where the player sees it.")
    s.object("FindParticles", {"type": "ParticleEmitter", "preset": "Sparks", "rate": 40}, parent="Player",
             position=[0, 1.2, 0], active=False)


def build():
    s = Scene()
    dice = Dice(0xC17E)
    world(s)
    streets(s)
    blocks(s, dice)
    props(s, dice)
    cut_scene(s)
    quests(s)
    clan(s)
    player(s)
    return s.text()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", type=pathlib.Path, default=SCENE)
    parser.add_argument("--check", action="store_true", help="fail when the scene on disk is not this output")
    args = parser.parse_args()
    text = build()
    if args.check:
        current = args.output.read_text() if args.output.exists() else ""
        if current != text:
            print(f"{args.output} is not what tools/city/make_city.py writes; run the script", file=sys.stderr)
            return 1
        return 0
    args.output.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

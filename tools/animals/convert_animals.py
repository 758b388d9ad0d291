#!/usr/bin/env python3
"""Converts the rigged animals of the art package into the game's content/animals/*.glb.

    tools/animals/fetch_and_convert.sh        # downloads the package, streams the files out, runs this
    convert_animals.py SOURCE_DIR OUT_DIR     # SOURCE_DIR holds the members under their zip paths

Each species becomes one binary glTF: one skinned mesh (positions, normals, uvs, four joints
and weights a vertex), a flat list of joints under one root (the source poses are
whole-model transforms, so no joint needs a parent), every clip as an animation, one
material per skin with its texture as PNG, and in the scene's extras the table that maps
the game's clip names to the clips this animal has.

Only the Python standard library is used: the skins come as DXT1/DXT3/DXT5 and are decoded here.
"""
import json
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# ---------------------------------------------------------------- species

# clip: (name in the glb, source clip, loops)
# table: game clip name -> [clip, speed, from, to]; from/to are fractions of the clip, and
# a from above to plays it backwards. Every game clip name must be covered (the loader checks).
FELINE = {
    "mesh": "tiger", "skeleton": "feline_blender.xml",
    "length": 2.9,
    "clips": [("idle", "feline_idle_01", True), ("idle2", "feline_idle_02", True), ("idle3", "feline_idle_03", True),
              ("idle4", "feline_idle_04", True), ("walk", "feline_walk", True), ("run", "feline_run", True),
              ("attack", "feline_attack", False), ("attack2", "feline_attack_02", False), ("death", "feline_death", False)],
    "table": {"attack3": ["attack", 1.3, 0, 1], "special": ["attack2", 1.2, 0, 1], "skill": ["attack", 1.0, 0, 1],
              "Eat": ["idle4", 1.0, 0, 1]},
}

SPECIES = {
    "tiger": dict(FELINE, skins=[("tiger", "animal_tiger"), ("cheetah", "@cheetah"), ("leopard", "@leopard")]),
    "lion": {
        "mesh": "animal_lion", "length": 2.9, "skins": [("lion", "animal_lion")],
        "clips": [("idle", "lion_idle_01", True), ("idle2", "lion_idle_02", True), ("idle3", "lion_idle_03", True),
                  ("walk", "lion_walk", True), ("run", "lion_run", True), ("death", "lion_death", False)],
        # No attack of its own: a short burst of the run, faster, reads as a pounce.
        "table": {"attack1": ["run", 1.6, 0, 1], "attack2": ["run", 1.8, 0, 1], "attack3": ["run", 2.0, 0, 1],
                  "special": ["run", 1.6, 0, 1], "skill": ["run", 1.6, 0, 1], "Eat": ["idle3", 1.0, 0, 1]},
    },
    "lioness": {
        "mesh": "animal_lioness", "length": 2.6, "skins": [("lioness", "animal_lioness")],
        "clips": [("idle", "lion_idle_01", True), ("idle2", "lion_idle_02", True), ("idle3", "lion_idle_03", True),
                  ("walk", "lion_walk", True), ("run", "lion_run", True), ("death", "lion_death", False)],
        "table": {"attack1": ["run", 1.6, 0, 1], "attack2": ["run", 1.8, 0, 1], "attack3": ["run", 2.0, 0, 1],
                  "special": ["run", 1.6, 0, 1], "skill": ["run", 1.6, 0, 1], "Eat": ["idle3", 1.0, 0, 1]},
    },
    "wolf": {
        "mesh": "wolf", "skeleton": "wolf.xml", "length": 1.7,
        "skins": [("wolf", "animal_wolf"), ("grey", "animal_wolf_grey"), ("white", "animal_wolf_white")],
        # The first idle of the source lies down: a wolf of the game stands, and lies only when stunned.
        "clips": [("idle", "wolf_idle_02", True), ("idle2", "wolf_idle_01", True), ("idle3", "wolf_idle_03", True),
                  ("walk", "wolf_walk", True), ("run", "wolf_run", True), ("attack", "wolf_attack_01", False),
                  ("attack2", "wolf_attack_02", False), ("death", "wolf_death_01", False), ("death2", "wolf_death_02", False)],
        "table": {"attack3": ["attack", 1.3, 0, 1], "special": ["attack2", 1.2, 0, 1], "skill": ["attack", 1.0, 0, 1],
                  "Eat": ["idle3", 1.0, 0, 1]},
    },
    "bear": {
        "mesh": "bear", "skeleton": "ursidae_armature.xml", "length": 2.3,
        "skins": [("brown", "animal_bear_brown"), ("black", "animal_bear_black")],
        "clips": [("idle", "bear_idle_01", True), ("idle2", "bear_idle_02", True), ("idle3", "bear_idle_03", True),
                  ("idle4", "bear_idle_04", True), ("walk", "bear_walk", True), ("run", "bear_run", True),
                  ("attack", "bear_attack_01", False), ("attack2", "bear_attack_02", False),
                  ("attack3", "bear_attack_03", False), ("death", "bear_death_01", False)],
        "table": {"special": ["attack3", 1.0, 0, 1], "skill": ["attack2", 1.0, 0, 1], "Eat": ["idle4", 1.0, 0, 1]},
    },
    "polar_bear": {
        "mesh": "bear_polar", "skeleton": "ursidae_armature.xml", "length": 2.6, "skins": [("polar", "animal_bear_white")],
        "clips": [("idle", "bear_idle_01", True), ("idle2", "bear_idle_02", True), ("idle3", "bear_idle_03", True),
                  ("idle4", "bear_idle_04", True), ("walk", "bear_walk", True), ("run", "bear_run", True),
                  ("attack", "bear_attack_01", False), ("attack2", "bear_attack_02", False),
                  ("attack3", "bear_attack_03", False), ("death", "bear_death_01", False)],
        "table": {"special": ["attack3", 1.0, 0, 1], "skill": ["attack2", 1.0, 0, 1], "Eat": ["idle4", 1.0, 0, 1]},
    },
    "boar": {
        "mesh": "animal_boar", "skeleton": "boar.xml", "length": 1.5, "skins": [("boar", "animal_boar_01")],
        "clips": [("eat", "animal_boar_idle_01", True), ("idle", "animal_boar_idle_02", True),
                  ("walk", "animal_boar_walk_01", True), ("run", "animal_boar_run_01", True),
                  ("attack", "animal_boar_attack_01", False), ("death", "animal_boar_death_01", False)],
        "table": {"attack2": ["attack", 1.2, 0, 1], "attack3": ["attack", 1.4, 0, 1], "special": ["attack", 1.2, 0, 1],
                  "skill": ["attack", 1.0, 0, 1]},
    },
    "deer": {
        "mesh": "deer_mesh", "skeleton": "deer.xml", "length": 1.9,
        "skins": [("grey", "animal_deer_01"), ("brown", "animal_deer_02"), ("freckled", "animal_deer_03")],
        "clips": [("idle", "deer_idle_01", True), ("idle2", "deer_idle_02", True), ("idle3", "deer_idle_03", True),
                  ("eat", "deer_idle_04", True), ("walk", "deer_walk_01", True), ("walk2", "deer_walk_02", True),
                  ("run", "deer_run_01", True), ("attack", "deer_attack_01", False), ("death", "deer_death_01", False),
                  ("death2", "deer_death_02", False)],
        "table": {"attack2": ["attack", 1.2, 0, 1], "attack3": ["attack", 1.4, 0, 1], "special": ["attack", 1.2, 0, 1],
                  "skill": ["attack", 1.0, 0, 1]},
    },
    "moose": {
        "mesh": "deer_mesh", "skeleton": "deer.xml", "length": 2.9, "antlers": True,
        "skins": [("moose", "animal_deer_02")],
        "clips": [("idle", "deer_idle_01", True), ("idle2", "deer_idle_02", True), ("idle3", "deer_idle_03", True),
                  ("eat", "deer_idle_04", True), ("walk", "deer_walk_01", True), ("walk2", "deer_walk_02", True),
                  ("run", "deer_run_01", True), ("attack", "deer_attack_01", False), ("death", "deer_death_01", False)],
        "table": {"attack2": ["attack", 1.2, 0, 1], "attack3": ["attack", 1.4, 0, 1], "special": ["attack", 1.2, 0, 1],
                  "skill": ["attack", 1.0, 0, 1]},
    },
    "fox": {
        "mesh": "fox", "skeleton": "fox_armature.xml", "length": 1.1, "skins": [("red", "animal_fox_red"), ("arctic", "animal_fox_arctic")],
        "clips": [("idle", "fox_idle", True), ("eat", "fox_feeding", True), ("walk", "fox_walk", True),
                  ("run", "fox_run", True), ("death", "fox_death", False)],
        # No attack: a quick lunge out of the run.
        "table": {"attack1": ["run", 1.5, 0, 1], "attack2": ["run", 1.7, 0, 1], "attack3": ["run", 1.9, 0, 1],
                  "special": ["run", 1.5, 0, 1], "skill": ["run", 1.5, 0, 1]},
    },
    "hare": {
        "mesh": "rabbit_01", "length": 0.55,
        "skins": [("brown", "animal_rabbit_01"), ("sand", "animal_rabbit_02"), ("dark", "animal_rabbit_03"),
                  ("grey", "animal_rabbit_04"), ("light", "animal_rabbit_05")],
        "clips": [("idle", "rabbit_idle_01", True), ("idle2", "rabbit_idle_02", True), ("idle3", "rabbit_idle_03", True),
                  ("walk", "rabbit_walk", True), ("death", "rabbit_death", False)],
        # The walk, twice as fast, is the hare's run.
        "table": {"run": ["walk", 2.0, 0, 1], "attack1": ["walk", 2.2, 0, 1], "attack2": ["walk", 2.2, 0, 1],
                  "attack3": ["walk", 2.2, 0, 1], "special": ["walk", 2.2, 0, 1], "skill": ["walk", 2.2, 0, 1],
                  "Eat": ["idle2", 1.0, 0, 1]},
    },
    "crocodile": {
        "mesh": "Croc", "skeleton": "crocodile.xml", "length": 3.6, "skins": [("crocodile", "animal_crocodile")],
        "clips": [("idle", "Croc_idle1", True), ("idle2", "Croc_idle2", True), ("idle3", "Croc_idle3", True),
                  ("walk", "Croc_walk", True), ("run", "Croc_run", True), ("swim", "Croc_swim", True),
                  ("attack", "Croc_attack", False), ("death", "Croc_death", False)],
        "table": {"attack2": ["attack", 1.2, 0, 1], "attack3": ["attack", 1.4, 0, 1], "special": ["attack", 1.2, 0, 1],
                  "skill": ["attack", 1.0, 0, 1], "Eat": ["attack", 0.6, 0, 1]},
    },
}

# The names the game's animation drivers and AI ask for. What a species does not list goes
# by these defaults (the first clip of the list that the animal has).
GAME_CLIPS = {
    "idle": [["idle", 1.0, 0, 1]],
    "walk": [["walk", 1.0, 0, 1]],
    "run": [["run", 1.0, 0, 1]],
    "back": [["walk", -1.0, 0, 1]],
    "left": [["walk", 1.0, 0, 1]],
    "right": [["walk", 1.0, 0, 1]],
    "jump": [["run", 1.3, 0, 1], ["walk", 2.0, 0, 1]],
    # A stagger: the first fifth of the fall, out and back.
    "hurt": [["death", 1.5, 0, 0.2, "bounce"]],
    "attack1": [["attack", 1.0, 0, 1]],
    "attack2": [["attack2", 1.0, 0, 1], ["attack", 1.2, 0, 1]],
    "attack3": [["attack3", 1.0, 0, 1], ["attack", 1.4, 0, 1]],
    "skill": [["attack", 1.0, 0, 1]],
    "special": [["attack2", 1.0, 0, 1], ["attack", 1.2, 0, 1]],
    "death": [["death", 1.0, 0, 1]],
    # Getting up: the fall played backwards.
    "Revive": [["death", 1.0, 1, 0]],
    "Eat": [["eat", 1.0, 0, 1], ["idle2", 1.0, 0, 1]],
    "Swiming": [["swim", 1.0, 0, 1], ["walk", 0.7, 0, 1]],
    # Frozen in ice or stunned: the standing pose, held.
    "iced": [["idle", 0.0, 0, 1]],
    "stun": [["idle2", 0.3, 0, 1], ["idle", 0.3, 0, 1]],
}

# ---------------------------------------------------------------- source formats


def read_pmd(path):
    d = open(path, "rb").read()
    magic, version, _size = struct.unpack_from("<4sII", d, 0)
    if magic != b"PSMD":
        raise ValueError(f"{path}: not a mesh")
    o = 12
    (count,) = struct.unpack_from("<I", d, o)
    o += 4
    uv_sets = 1
    if version >= 4:
        (uv_sets,) = struct.unpack_from("<I", d, o)
        o += 4
    verts = []
    for _ in range(count):
        p = struct.unpack_from("<3f", d, o)
        n = struct.unpack_from("<3f", d, o + 12)
        uv = struct.unpack_from("<2f", d, o + 24)
        o += 24 + 8 * uv_sets
        b = struct.unpack_from("<4B", d, o)
        w = struct.unpack_from("<4f", d, o + 4)
        o += 20
        verts.append((p, n, uv, b, w))
    (faces,) = struct.unpack_from("<I", d, o)
    o += 4
    tris = [struct.unpack_from("<3H", d, o + 6 * i) for i in range(faces)]
    o += 6 * faces
    (bones,) = struct.unpack_from("<I", d, o)
    o += 4
    binds = [(struct.unpack_from("<3f", d, o + 28 * i), struct.unpack_from("<4f", d, o + 28 * i + 12)) for i in range(bones)]
    o += 28 * bones
    props = {}
    if version >= 2:
        (np_,) = struct.unpack_from("<I", d, o)
        o += 4
        for _ in range(np_):
            (ln,) = struct.unpack_from("<I", d, o)
            o += 4
            name = d[o:o + ln].decode()
            o += ln
            t = struct.unpack_from("<3f", d, o)
            r = struct.unpack_from("<4f", d, o + 12)
            (bone,) = struct.unpack_from("<B", d, o + 28)
            o += 29
            props[name] = (t, r, bone)
    if o != len(d):
        raise ValueError(f"{path}: {len(d) - o} bytes left after the mesh")
    return {"verts": verts, "tris": tris, "binds": binds, "props": props}


def read_psa(path):
    d = open(path, "rb").read()
    magic, _version, _size = struct.unpack_from("<4sII", d, 0)
    if magic != b"PSSA":
        raise ValueError(f"{path}: not a clip")
    o = 12
    (ln,) = struct.unpack_from("<I", d, o)
    o += 4 + ln
    frame_ms, bones, frames = struct.unpack_from("<fII", d, o)
    o += 12
    keys = []
    for _ in range(frames):
        row = []
        for _ in range(bones):
            row.append((struct.unpack_from("<3f", d, o), struct.unpack_from("<4f", d, o + 12)))
            o += 28
        keys.append(row)
    return {"frame": frame_ms / 1000.0, "bones": bones, "keys": keys}


def bone_names(skeleton_dir, count, file_name):
    """Joint names from the species' standard skeleton, when its bone count matches."""
    if not file_name:
        return None, None
    for fn in [file_name]:
        try:
            root = ET.parse(os.path.join(skeleton_dir, fn)).getroot()
        except ET.ParseError:
            continue
        for std in root.iter("standard_skeleton"):
            names = [b.get("name") for b in std.iter("bone")]
            if len(names) == count:
                return names, std.get("id")
    return None, None


# ---------------------------------------------------------------- DDS


def rgb565(c):
    return ((c >> 11) & 31) * 255 // 31, ((c >> 5) & 63) * 255 // 63, (c & 31) * 255 // 31


def colour_block(d, o, four):
    c0, c1, bits = struct.unpack_from("<HHI", d, o)
    a, b = rgb565(c0), rgb565(c1)
    if c0 > c1 or not four:
        pal = [a + (255,), b + (255,), tuple((2 * x + y) // 3 for x, y in zip(a, b)) + (255,),
               tuple((x + 2 * y) // 3 for x, y in zip(a, b)) + (255,)]
    else:
        pal = [a + (255,), b + (255,), tuple((x + y) // 2 for x, y in zip(a, b)) + (255,), (0, 0, 0, 0)]
    return [pal[(bits >> (2 * i)) & 3] for i in range(16)]


def alpha_dxt5(d, o):
    a0, a1 = d[o], d[o + 1]
    bits = int.from_bytes(d[o + 2:o + 8], "little")
    if a0 > a1:
        pal = [a0, a1] + [((7 - i) * a0 + i * a1) // 7 for i in range(1, 7)]
    else:
        pal = [a0, a1] + [((5 - i) * a0 + i * a1) // 5 for i in range(1, 5)] + [0, 255]
    return [pal[(bits >> (3 * i)) & 7] for i in range(16)]


def read_dds(path):
    d = open(path, "rb").read()
    if d[:4] != b"DDS ":
        raise ValueError(f"{path}: not a DDS picture")
    height, width = struct.unpack_from("<II", d, 12)
    fourcc = d[84:88]
    px = bytearray(width * height * 4)
    o = 128
    for by in range(0, height, 4):
        for bx in range(0, width, 4):
            if fourcc == b"DXT1":
                cols = colour_block(d, o, True)
                o += 8
            elif fourcc == b"DXT3":
                ab = int.from_bytes(d[o:o + 8], "little")
                cols = [c[:3] + ((((ab >> (4 * i)) & 15) * 17),) for i, c in enumerate(colour_block(d, o + 8, False))]
                o += 16
            elif fourcc == b"DXT5":
                al = alpha_dxt5(d, o)
                cols = [c[:3] + (al[i],) for i, c in enumerate(colour_block(d, o + 8, False))]
                o += 16
            else:
                raise ValueError(f"{path}: compression {fourcc!r} is not read")
            for i, c in enumerate(cols):
                x, y = bx + (i & 3), by + (i >> 2)
                if x < width and y < height:
                    k = (y * width + x) * 4
                    px[k:k + 4] = bytes(c)
    return width, height, px


def png(width, height, px):
    # Animals are drawn opaque (the cut-out cards are gone): skins go without their alpha,
    # a quarter smaller; the loader asks for RGBA anyway.
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        row = bytearray(px[y * width * 4:(y + 1) * width * 4])
        del row[3::4]
        raw += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def spotted(width, height, px, base, spot, ring, seed):
    """Our own spotted coat over the tiger's skin: the tiger's shading (light belly, dark
    back) stays, its stripes go, and round spots are laid on in texture space."""
    out = bytearray(px)
    lum = [0.0] * (width * height)
    for i in range(width * height):
        r, g, b = px[4 * i], px[4 * i + 1], px[4 * i + 2]
        lum[i] = (0.3 * r + 0.59 * g + 0.11 * b) / 255.0
    # Stripes are the dark pixels: lift them to the fur's brightness around them.
    rng = seed
    spots = []
    for _ in range(int(width * height / 260)):
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        x = rng % width
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        y = rng % height
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        spots.append((x, y, 2.0 + (rng % 100) / 100.0 * 3.0))
    cell = 16
    grid = {}
    for s in spots:
        grid.setdefault((int(s[0]) // cell, int(s[1]) // cell), []).append(s)
    for y in range(height):
        for x in range(width):
            i = y * width + x
            shade = max(lum[i], 0.45) * 1.25
            c = [min(255, int(base[k] * shade)) for k in range(3)]
            best = 99.0
            for gx in (x // cell - 1, x // cell, x // cell + 1):
                for gy in (y // cell - 1, y // cell, y // cell + 1):
                    for sx, sy, sr in grid.get((gx, gy), ()):
                        dd = math.hypot(sx - x, sy - y) / sr
                        best = min(best, dd)
            if best < 1.0:
                tone = spot if ring is None or best > 0.55 else ring
                c = [min(255, int(tone[k] * max(lum[i], 0.45) * 1.4)) for k in range(3)]
            out[4 * i:4 * i + 3] = bytes(c)
    return out


# ---------------------------------------------------------------- maths


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qrot(q, v):
    x, y, z, w = q
    vx, vy, vz = v
    tx, ty, tz = 2 * (y * vz - z * vy), 2 * (z * vx - x * vz), 2 * (x * vy - y * vx)
    return (vx + w * tx + y * tz - z * ty, vy + w * ty + z * tx - x * tz, vz + w * tz + x * ty - y * tx)


def qnorm(q):
    n = math.sqrt(sum(c * c for c in q)) or 1.0
    return tuple(c / n for c in q)


def mirror_p(p):
    return (p[0], p[1], -p[2])


def mirror_q(q):
    return qnorm((-q[0], -q[1], q[2], q[3]))


def inverse_bind(t, q):
    """Column-major inverse of the rigid transform (t, q)."""
    x, y, z, w = q
    r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    rt = [[r[j][i] for j in range(3)] for i in range(3)]
    it = [-sum(rt[i][k] * t[k] for k in range(3)) for i in range(3)]
    return [rt[0][0], rt[1][0], rt[2][0], 0, rt[0][1], rt[1][1], rt[2][1], 0, rt[0][2], rt[1][2], rt[2][2], 0,
            it[0], it[1], it[2], 1]


# ---------------------------------------------------------------- glb


class Glb:
    def __init__(self):
        self.bin = bytearray()
        self.views = []
        self.accessors = []

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin += data
        self.views.append(v)
        return len(self.views) - 1

    def accessor(self, fmt, comp, kind, rows, target=None, minmax=False, normalized=False):
        data = b"".join(struct.pack("<" + fmt, *r) for r in rows)
        a = {"bufferView": self.view(data, target), "componentType": comp, "count": len(rows), "type": kind}
        if normalized:
            a["normalized"] = True
        if minmax:
            a["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            a["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.accessors.append(a)
        return len(self.accessors) - 1


def convert(name, spec, src, out_dir):
    art = os.path.join(src, "art")
    mesh = read_pmd(os.path.join(art, "meshes/skeletal", spec["mesh"] + ".dae.cached.pmd"))
    binds = mesh["binds"]
    nb = len(binds)
    names, skeleton = bone_names(os.path.join(art, "skeletons"), nb, spec.get("skeleton"))
    if names is None:
        names = [f"joint{i}" for i in range(nb)]

    # Size: the body's length along its facing, tail included, becomes spec["length"].
    zs = [v[0][2] for v in mesh["verts"]]
    scale = spec["length"] / (max(zs) - min(zs))

    verts = [(mirror_p(v[0]), mirror_p(v[1]), (v[2][0], 1.0 - v[2][1]), v[3], v[4]) for v in mesh["verts"]]
    verts = [(tuple(c * scale for c in p), n, uv, b, w) for p, n, uv, b, w in verts]
    # The source winds its triangles the other way round: mirrored, they face their normals.
    tris = list(mesh["tris"])
    bind_t = [tuple(c * scale for c in mirror_p(t)) for t, _ in binds]
    bind_q = [mirror_q(q) for _, q in binds]

    if spec.get("antlers"):
        prop = read_pmd(os.path.join(art, "meshes/props/deer_antlers.dae.cached.pmd"))
        pt, pr, bone = mesh["props"]["antler"]
        # A prop point sits in its bone's space at the bind pose; the antlers follow the bone alone.
        bt, bq = binds[bone]
        base = len(verts)
        for p, n, uv, _, _ in prop["verts"]:
            wp = qrot(bq, tuple(a + b for a, b in zip(qrot(pr, p), pt)))
            wp = tuple(a + b for a, b in zip(wp, bt))
            wn = qrot(bq, qrot(pr, n))
            verts.append((tuple(c * scale for c in mirror_p(wp)), mirror_p(wn), (uv[0], 1.0 - uv[1]), (bone, 255, 255, 255),
                          (1.0, 0.0, 0.0, 0.0)))
        tris += [(base + a, base + b, base + c) for a, b, c in prop["tris"]]

    # Cut-out cards (the tiger's whiskers) would need an alpha test in every shader that draws
    # animals; they are a few triangles too fine to see at the game's distances, so they go.
    first = spec["skins"][0][1]
    w0, h0, px0 = read_dds(os.path.join(art, "textures/skins/skeletal", first + ".png.cached.dds"))

    def alpha_at(uv):
        x = min(w0 - 1, max(0, int(uv[0] % 1.0 * w0)))
        y = min(h0 - 1, max(0, int(uv[1] % 1.0 * h0)))
        return px0[(y * w0 + x) * 4 + 3]

    def seen(t):
        uvs_ = [verts[i][2] for i in t]
        centre = (sum(u[0] for u in uvs_) / 3, sum(u[1] for u in uvs_) / 3)
        return (alpha_at(centre) + sum(alpha_at(u) for u in uvs_)) / 4 >= 128

    tris = [t for t in tris if seen(t)]

    g = Glb()
    pos = g.accessor("3f", 5126, "VEC3", [v[0] for v in verts], 34962, minmax=True)
    nor = g.accessor("3f", 5126, "VEC3", [v[1] for v in verts], 34962)
    uvs = g.accessor("2f", 5126, "VEC2", [v[2] for v in verts], 34962)
    joints, weights = [], []
    for _, _, _, b, w in verts:
        js = [bb if bb != 255 else 0 for bb in b]
        ws = [ww if bb != 255 else 0.0 for bb, ww in zip(b, w)]
        total = sum(ws) or 1.0
        joints.append(tuple(js))
        weights.append(tuple(x / total for x in ws))
    jnt = g.accessor("4B", 5121, "VEC4", joints, 34962)
    wgt = g.accessor("4f", 5126, "VEC4", weights, 34962)
    idx = g.accessor("3H", 5123, "SCALAR", tris, 34963)
    g.accessors[idx]["count"] = len(tris) * 3
    ibm = g.accessor("16f", 5126, "MAT4", [inverse_bind(t, q) for t, q in zip(bind_t, bind_q)])

    # Nodes: 0 the root, 1 the mesh, 2.. the joints (children of the root).
    nodes = [{"name": name, "children": [1] + [2 + i for i in range(nb)]}, {"name": name + "_mesh", "mesh": 0, "skin": 0}]
    for i in range(nb):
        nodes.append({"name": names[i], "translation": list(bind_t[i]), "rotation": list(bind_q[i])})

    # Skins, one material each.
    images, textures, materials = [], [], []
    tiger_pixels = None
    for skin_name, source in spec["skins"]:
        if source.startswith("@"):
            w, h, px = tiger_pixels
            if source == "@cheetah":
                px = spotted(w, h, px, (232, 178, 96), (40, 28, 18), None, 7)
            else:
                px = spotted(w, h, px, (226, 170, 82), (46, 30, 16), (150, 96, 40), 11)
        else:
            w, h, px = read_dds(os.path.join(art, "textures/skins/skeletal", source + ".png.cached.dds"))
            if tiger_pixels is None:
                tiger_pixels = (w, h, px)
        # Cut-out masks (the tiger's alpha) are kept as alpha; a skin fully opaque drops nothing.
        images.append({"name": skin_name, "mimeType": "image/png", "bufferView": g.view(png(w, h, px))})
        textures.append({"source": len(images) - 1, "sampler": 0})
        materials.append({"name": skin_name, "pbrMetallicRoughness": {"baseColorTexture": {"index": len(textures) - 1},
                                                                      "metallicFactor": 0.0, "roughnessFactor": 0.9},
                          "doubleSided": False})

    # Clips.
    animations = []
    clip_info = {}
    for clip_name, source, loops in spec["clips"]:
        clip = read_psa(os.path.join(art, "animation/quadraped", source + ".dae.cached.psa"))
        if clip["bones"] != nb:
            raise ValueError(f"{name}: clip {source} moves {clip['bones']} joints, the mesh has {nb}")
        keys = clip["keys"]
        if loops:
            keys = keys + [keys[0]]  # the source's last frame is not its first
        times = [(i * clip["frame"],) for i in range(len(keys))]
        t_acc = g.accessor("f", 5126, "SCALAR", times, minmax=True)
        channels, samplers = [], []
        for j in range(nb):
            tr = g.accessor("3f", 5126, "VEC3", [tuple(c * scale for c in mirror_p(f[j][0])) for f in keys])
            ro = g.accessor("4f", 5126, "VEC4", [mirror_q(f[j][1]) for f in keys])
            samplers.append({"input": t_acc, "output": tr, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 2 + j, "path": "translation"}})
            samplers.append({"input": t_acc, "output": ro, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 2 + j, "path": "rotation"}})
        animations.append({"name": clip_name, "channels": channels, "samplers": samplers, "extras": {"loop": loops}})
        clip_info[clip_name] = loops

    table = {}
    for game, choices in GAME_CLIPS.items():
        for c in choices:
            if c[0] in clip_info:
                table[game] = c
                break
    table.update({k: v for k, v in spec["table"].items()})
    for game, entry in table.items():
        if entry[0] not in clip_info:
            raise ValueError(f"{name}: the clip table sends {game} to {entry[0]}, which this animal lacks")
    missing = sorted(set(GAME_CLIPS) - set(table))
    if missing:
        raise ValueError(f"{name}: no clip for {missing}")

    # Attachment points: the head and the chest (or the middle of the back), by name when
    # the skeleton names them, else by place (the head is the highest joint in front).
    def pick(endings):
        for e in endings:
            for i, n in enumerate(names):
                if n.lower().endswith(e):
                    return i
        return None

    head = pick(["head"])
    if head is None:
        front = [i for i in range(nb) if bind_t[i][2] > 0]
        head = max(front or range(nb), key=lambda i: bind_t[i][1] + bind_t[i][2])
    body = pick(["spine_2", "spine2", "_body", "chest", "spine1"])
    if body is None:
        mid_z = (max(b[2] for b in bind_t) + min(b[2] for b in bind_t)) / 2
        body = min(range(nb), key=lambda i: abs(bind_t[i][2] - mid_z) - 0.2 * bind_t[i][1])
    ys = [v[0][1] for v in verts]
    top_of_head = max((v[0][1] for v in verts if v[3][0] == head and v[4][0] > 0.5), default=bind_t[head][1])
    back = max(v[0][1] for v in verts if abs(v[0][2] - bind_t[body][2]) < 0.15 * spec["length"])

    doc = {
        "asset": {"version": "2.0", "generator": "apex tools/animals/convert_animals.py",
                  "copyright": "CC BY-SA 3.0, Wildfire Games (converted for Apex)"},
        "scene": 0,
        "scenes": [{"nodes": [0], "extras": {
            "species": name, "clipTable": table, "height": max(ys),
            "attachments": {"head": {"joint": 2 + head, "top": top_of_head},
                            "body": {"joint": 2 + body, "top": back}},
            "skeleton": skeleton or ""}}],
        "nodes": nodes,
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor, "TEXCOORD_0": uvs,
                                                                 "JOINTS_0": jnt, "WEIGHTS_0": wgt},
                                                  "indices": idx, "material": 0}]}],
        "skins": [{"inverseBindMatrices": ibm, "joints": [2 + i for i in range(nb)], "skeleton": 0}],
        "animations": animations,
        "materials": materials,
        "textures": textures,
        "images": images,
        "samplers": [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}],
        "accessors": g.accessors,
        "bufferViews": g.views,
        "buffers": [{"byteLength": len(g.bin)}],
    }
    js = json.dumps(doc, separators=(",", ":")).encode()
    js += b" " * (-len(js) % 4)
    binary = bytes(g.bin) + b"\0" * (-len(g.bin) % 4)
    total = 12 + 8 + len(js) + 8 + len(binary)
    path = os.path.join(out_dir, name + ".glb")
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(js), 0x4E4F534A) + js)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + binary)
    print(f"{path}: {len(tris)} triangles, {nb} joints, {len(animations)} clips, {len(images)} skins, "
          f"head {names[head]}, body {names[body]}")


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: convert_animals.py SOURCE_DIR OUT_DIR [species...]")
    src, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    wanted = sys.argv[3:] or list(SPECIES)
    for name in wanted:
        convert(name, SPECIES[name], src, out)


if __name__ == "__main__":
    main()

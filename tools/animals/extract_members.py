#!/usr/bin/env python3
"""Streams the few files the animal converter needs out of the art package's one big zip.

The zip inside the .deb holds every member stored (uncompressed), so reading local headers
in order and skipping what is not wanted takes one pass over the stream, with nothing
unpacked to disk but the kept members.

    dpkg-deb --fsys-tarfile 0ad-data_*.deb | tar -xO ./usr/share/games/0ad/mods/public/public.zip \
        | extract_members.py OUT_DIR

OUT_DIR gets the kept members under their zip paths and `members.txt`, the name and size of
every member (useful to look for a file without another pass).
"""
import os
import re
import struct
import sys

# What the converter reads: skeletal animal meshes, quadruped clips, animal skins, the
# skeleton and actor descriptions, and the props (antlers) some animals wear.
KEEP = [
    re.compile(r"^art/meshes/skeletal/.*(tiger|lion|wolf|bear|boar|deer|fox|rabbit|croc).*\.pmd$", re.I),
    re.compile(r"^art/animation/quadraped/.*\.psa$", re.I),
    re.compile(r"^art/textures/skins/skeletal/animal_.*\.dds$", re.I),
    re.compile(r"^art/skeletons/.*\.xml$", re.I),
    re.compile(r"^art/actors/fauna/.*\.xml$", re.I),
    re.compile(r"^art/meshes/props/.*(antler|deer|moose|elk).*\.pmd$", re.I),
    re.compile(r"^art/textures/skins/props/.*(antler|deer|moose|elk).*\.dds$", re.I),
    re.compile(r"^art/LICENSE\.txt$", re.I),
]

CHUNK = 1 << 20


def read_exact(stream, n):
    parts = []
    while n > 0:
        b = stream.read(min(n, CHUNK))
        if not b:
            raise EOFError("the zip stream ended inside a member")
        parts.append(b)
        n -= len(b)
    return b"".join(parts)


def skip(stream, n):
    while n > 0:
        b = stream.read(min(n, CHUNK))
        if not b:
            raise EOFError("the zip stream ended inside a member")
        n -= len(b)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: extract_members.py OUT_DIR  (the zip on standard input)")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    stream = sys.stdin.buffer
    names = []
    kept = 0
    while True:
        sig = stream.read(4)
        if sig != b"PK\x03\x04":
            break  # the central directory (PK\1\2) ends the members
        head = read_exact(stream, 26)
        (_ver, flags, method, _time, _date, _crc, csize, size, nlen, xlen) = struct.unpack("<HHHHHIIIHH", head)
        name = read_exact(stream, nlen).decode("utf-8", "replace")
        skip(stream, xlen)
        if flags & 0x08:
            sys.exit(f"{name}: sizes come after the data; this reader cannot skip such a member")
        names.append(f"{name}\t{size}")
        if method == 0 and any(k.search(name) for k in KEEP):
            data = read_exact(stream, csize)
            path = os.path.join(out, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            kept += 1
        else:
            skip(stream, csize)
    with open(os.path.join(out, "members.txt"), "w") as f:
        f.write("\n".join(names) + "\n")
    print(f"{len(names)} members read, {kept} kept in {out}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Unpacks a WOFF 1.0 font into the plain TrueType/OpenType file it wraps.

The program embeds its icon font: a plain font file is opened in place, where a compressed one is
inflated again each time the font system opens it (at start, once to list the font and once to draw
with it).

Usage: woff_to_sfnt.py IN.woff OUT.ttf
"""
import struct
import sys
import zlib


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def unpack(woff: bytes) -> bytes:
    signature, flavor, length, count = struct.unpack_from(">4sIIH", woff, 0)
    if signature != b"wOFF" or length != len(woff):
        raise ValueError("not a WOFF 1.0 font")
    tables = {}
    for i in range(count):
        tag, offset, packed, size, _ = struct.unpack_from(">4sIIII", woff, 44 + 20 * i)
        data = woff[offset:offset + packed]
        tables[tag] = zlib.decompress(data) if packed < size else data
        if len(tables[tag]) != size:
            raise ValueError(f"table {tag!r} has the wrong length")

    # Offset table and table records, sorted by tag, then the tables, each on a 4-byte boundary.
    tags = sorted(tables)
    power = 1 << (count.bit_length() - 1)
    header = struct.pack(">IHHHH", flavor, count, power * 16, power.bit_length() - 1, (count - power) * 16)
    offset = len(header) + 16 * count
    records, body = b"", b""
    for tag in tags:
        data = tables[tag]
        if tag == b"head":  # the whole-font checksum is set below
            data = data[:8] + b"\0\0\0\0" + data[12:]
        records += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + records + body)
    if b"head" in tables:
        head = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
        struct.pack_into(">I", font, head + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], "rb") as source:
        font = unpack(source.read())
    with open(sys.argv[2], "wb") as target:
        target.write(font)

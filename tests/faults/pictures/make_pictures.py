#!/usr/bin/env python3
"""Writes the hostile pictures of the fault tests into this folder (standard library only).

Each one is what a game service could send as an icon:
  text-chunk-2gib.png       1 KiB: a 16 x 16 picture whose tEXt chunk claims 0x7FFFFFFF bytes
  ztxt-bomb.png             a whole 64 x 64 picture whose zTXt chunk inflates to 32 MiB
  huge-header-tiny-data.png an 8192 x 2048 header followed by 100 bytes of picture data
  unknown-compression.tif   64 x 64 RGB, compression scheme 12345, random strip bytes
  lzw-random.tif            64 x 64 RGB, LZW, random strip bytes
  deflate-random.tif        64 x 64 RGB, deflate, random strip bytes
The random bytes come from a fixed seed, so the files are the same on every run.
"""
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data, length=None):
    size = len(data) if length is None else length
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", size) + kind + data + struct.pack(">I", crc)


def ihdr(width, height):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))


def idat(width, height):
    rows = b"".join(b"\0" + bytes([200, 40, 40, 255]) * width for _ in range(height))
    return chunk(b"IDAT", zlib.compress(rows, 9))


SIGNATURE = b"\x89PNG\r\n\x1a\n"


def text_chunk_2gib():
    head = SIGNATURE + ihdr(16, 16) + struct.pack(">I", 0x7FFFFFFF) + b"tEXt" + b"Comment\0"
    return head + b"A" * (1024 - len(head))


def ztxt_bomb():
    bomb = zlib.compress(b"\0" * (32 * 1024 * 1024), 9)
    return (SIGNATURE + ihdr(64, 64) + chunk(b"zTXt", b"Comment\0\0" + bomb) + idat(64, 64) +
            chunk(b"IEND", b""))


def huge_header_tiny_data():
    return SIGNATURE + ihdr(8192, 2048) + chunk(b"IDAT", zlib.compress(b"\0" * 4096)[:100]) + chunk(b"IEND", b"")


def tiff(compression, strip):
    width = height = 64
    entries = [
        (256, 3, 1, width),          # ImageWidth
        (257, 3, 1, height),         # ImageLength
        (258, 3, 3, None),           # BitsPerSample 8,8,8 (stored after the directory)
        (259, 3, 1, compression),    # Compression
        (262, 3, 1, 2),              # Photometric RGB
        (273, 4, 1, None),           # StripOffsets
        (277, 3, 1, 3),              # SamplesPerPixel
        (278, 3, 1, height),         # RowsPerStrip
        (279, 4, 1, len(strip)),     # StripByteCounts
        (284, 3, 1, 1),              # PlanarConfiguration contiguous
    ]
    directory_at = 8
    directory_size = 2 + 12 * len(entries) + 4
    bits_at = directory_at + directory_size
    strip_at = bits_at + 6
    out = b"II*\0" + struct.pack("<I", directory_at) + struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_at
        elif tag == 273:
            value = strip_at
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0) + struct.pack("<HHH", 8, 8, 8)
    return out + strip


def main():
    rng = random.Random(22)
    noise = bytes(rng.randrange(256) for _ in range(64 * 64 * 3))
    files = {
        "text-chunk-2gib.png": text_chunk_2gib(),
        "ztxt-bomb.png": ztxt_bomb(),
        "huge-header-tiny-data.png": huge_header_tiny_data(),
        "unknown-compression.tif": tiff(12345, noise),
        "lzw-random.tif": tiff(5, noise),
        "deflate-random.tif": tiff(8, noise),
    }
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

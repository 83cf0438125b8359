#!/usr/bin/env python3
"""Writes palette/vortale.ico from the pixel rows in icon/app_icon.cpp.

The icon resource and the windows' own icon come from one table; run this
after changing the rows and commit both files.
"""
import pathlib
import re
import struct
import sys

COLOURS = {  # letter -> (blue, green, red), the order a DIB stores
    "B": (255, 0, 0),
    "W": (255, 255, 255),
    "K": (0, 0, 0),
    "C": (255, 255, 0),
}


def read_rows(source: str) -> list[str]:
    block = source.split("// icon-rows-begin", 1)[1].split("// icon-rows-end", 1)[0]
    rows = re.findall(r'"([BWKC]+)"', block)
    if len(rows) != 16 or any(len(row) != 16 for row in rows):
        sys.exit("app_icon.cpp: expected 16 rows of 16 pixels")
    return rows


def icon_bytes(rows: list[str]) -> bytes:
    size = 16
    # A DIB lists rows bottom first; 255 alpha everywhere since the icon is opaque.
    xor = b"".join(
        bytes(COLOURS[letter]) + b"\xff" for row in reversed(rows) for letter in row
    )
    mask_row = 4  # 16 bits padded to a 32-bit boundary
    and_mask = bytes(mask_row * size)  # all zero: every pixel drawn
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main() -> None:
    root = pathlib.Path(__file__).resolve().parent.parent
    rows = read_rows((root / "icon" / "app_icon.cpp").read_text(encoding="utf-8"))
    (root / "palette" / "vortale.ico").write_bytes(icon_bytes(rows))


if __name__ == "__main__":
    main()

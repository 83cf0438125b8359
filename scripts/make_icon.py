#!/usr/bin/env python3
"""Writes palette/vortale.ico from the tables in icon/app_icon.cpp.

The icon resource and the windows' own icon come from one pattern and one
table of sizes; run this after changing either and commit both files.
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


def block(source: str, name: str) -> str:
    return source.split(f"// {name}-begin", 1)[1].split(f"// {name}-end", 1)[0]


def read_rows(source: str) -> list[str]:
    rows = re.findall(r'"([BWKC]+)"', block(source, "icon-rows"))
    if len(rows) != 16 or any(len(row) != 16 for row in rows):
        sys.exit("app_icon.cpp: expected 16 rows of 16 pixels")
    return rows


def read_layouts(source: str) -> list[tuple[str, str]]:
    """Per size: how many pixels each row and each column of the pattern takes."""
    layouts = re.findall(r'\{"([1-9]{16})", "([1-9]{16})"\}', block(source, "icon-sizes"))
    for rows, columns in layouts:
        if sum(map(int, rows)) != sum(map(int, columns)):
            sys.exit("app_icon.cpp: an icon layout is not square")
    if not layouts:
        sys.exit("app_icon.cpp: no icon layouts")
    return layouts


def cells(widths: str) -> list[int]:
    return [cell for cell, width in enumerate(widths) for _ in range(int(width))]


def image_bytes(rows: list[str], layout: tuple[str, str]) -> bytes:
    row_cells, column_cells = cells(layout[0]), cells(layout[1])
    size = len(row_cells)
    pixels = [[rows[row][column] for column in column_cells] for row in row_cells]
    # A DIB lists rows bottom first; 255 alpha everywhere since the icon is opaque.
    xor = b"".join(
        bytes(COLOURS[letter]) + b"\xff" for row in reversed(pixels) for letter in row
    )
    mask_row = (size + 31) // 32 * 4  # one bit a pixel, rows padded to 32 bits
    and_mask = bytes(mask_row * size)  # all zero: every pixel drawn
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def icon_bytes(rows: list[str], layouts: list[tuple[str, str]]) -> bytes:
    images = [image_bytes(rows, layout) for layout in layouts]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for layout, image in zip(layouts, images):
        size = sum(map(int, layout[0]))
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main() -> None:
    root = pathlib.Path(__file__).resolve().parent.parent
    source = (root / "icon" / "app_icon.cpp").read_text(encoding="utf-8")
    (root / "palette" / "vortale.ico").write_bytes(icon_bytes(read_rows(source), read_layouts(source)))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the prefix's stand-in for the Windows gothic: BIZ UDGothic Regular
under its own name, with one hinting fix.

Under Wine BIZ UDGothic is the one Debian gothic with the Windows font's
widths at the tool's 13-pixel height (7 and 13) and its 13-pixel line. Its
hyphen, though, is hinted by rounding both edges of the stroke to the grid
on their own; at 13 pixels both land on the same line and the stroke has no
height, so "SXF USER-17" reads "SXF USER 17". Here the lower edge keeps at
least one pixel from the upper one; every other glyph and every metric stay
as they are.

usage: make_font.py SOURCE.ttf TARGET.ttf
"""
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import ttProgram

FAMILY = "Vortale Gothic"
POSTSCRIPT = "VortaleGothic-Regular"


def fix_hyphen(font):
    glyph = font["glyf"]["hyphen"]
    points = glyph.getCoordinates(font["glyf"])[0]
    # The stroke is the rectangle 0 (top left) .. 3 (bottom left).
    if len(points) != 4 or points[0][1] <= points[3][1]:
        raise SystemExit("make_font.py: the hyphen is not the rectangle this fix is for")
    program = ttProgram.Program()
    program.fromAssembly([
        "PUSHB[ ]", "3", "0",
        "SVTCA[0]",     # y
        "MDAP[1]",      # top edge to the grid
        "MDRP[01100]",  # bottom edge: rounded, at least one pixel below
        "IUP[0]", "IUP[1]",
    ])
    glyph.program = program


def rename(font):
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 21):
            record.string = FAMILY
        elif record.nameID in (6, 20):
            record.string = POSTSCRIPT
        elif record.nameID == 3:
            record.string = POSTSCRIPT + ";derived"
    if "CFF " in font:
        raise SystemExit("make_font.py: expected a TrueType font")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    font = TTFont(sys.argv[1])
    fix_hyphen(font)
    rename(font)
    font.save(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
